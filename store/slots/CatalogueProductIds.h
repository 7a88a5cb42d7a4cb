/*
 * Adapts the IStoreProductIds interface to InAppData's static functions, passing arguments and
 * results through unchanged and holding no state, so code that knows only the interface can query
 * the catalogue.
 */
#pragma once
#include "progression/hooks/StoreProductIds.h"
#include "store/records/InAppData.h"

// The collection's questions about product ids, answered by the store's catalogue.
class CatalogueProductIds final : public IStoreProductIds {
public:
    // characterId goes by reference straight to the catalogue; it is neither reset nor checked
    // here.
    bool TryConvertDynamicPurchaseIdToCharacterType(std::string_view productId,
                                                    Characters::CharacterId& characterId) const override {
        return InAppData::TryConvertDynamicPurchaseIdToCharacterType(productId, characterId);
    }
    bool TryConvertDynamicBoardIdToBoardType(std::string_view productId,
                                             Info::Boards::BoardId& boardId) const override {
        return InAppData::TryConvertDynamicBoardIdToBoardType(productId, boardId);
    }
    std::string StripProductPrefixes(std::string_view productId) const override {
        return InAppData::StripProductPrefixes(productId);
    }
};
