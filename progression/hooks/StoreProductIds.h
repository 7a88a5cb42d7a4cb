#pragma once
#include <string>
#include <string_view>

#include "foundation/HookSlot.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"

// The store's product ids: the character or board a real-money product sells, and
// an id without its known prefixes. Installed by the store's catalogue (store/, not
// built yet); until then no product names an item and ids stay as given.
class IStoreProductIds {
public:
    virtual ~IStoreProductIds() = default;
    virtual bool TryConvertDynamicPurchaseIdToCharacterType(std::string_view productId,
                                                            Characters::CharacterId& characterId) const = 0;
    virtual bool TryConvertDynamicBoardIdToBoardType(std::string_view productId,
                                                     Info::Boards::BoardId& boardId) const = 0;
    virtual std::string StripProductPrefixes(std::string_view productId) const = 0;
};

class StoreProductIds : public HookSlot<IStoreProductIds> {
public:
    static bool TryConvertDynamicPurchaseIdToCharacterType(std::string_view productId,
                                                           Characters::CharacterId& characterId) {
        return Call<&IStoreProductIds::TryConvertDynamicPurchaseIdToCharacterType>(productId, characterId);
    }
    static bool TryConvertDynamicBoardIdToBoardType(std::string_view productId, Info::Boards::BoardId& boardId) {
        return Call<&IStoreProductIds::TryConvertDynamicBoardIdToBoardType>(productId, boardId);
    }
    static std::string StripProductPrefixes(std::string_view productId) {
        return CallOr<&IStoreProductIds::StripProductPrefixes>(std::string(productId), productId);
    }
};
