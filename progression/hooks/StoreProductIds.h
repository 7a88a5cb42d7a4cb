#pragma once
#include <string>
#include <string_view>

#include "progression/records/Boards.h"
#include "progression/records/Characters.h"

// The store's product ids: the character or board a real-money product sells, and
// an id without its known prefixes. The store sits above progression and installs
// its catalogue here; until then no product names an item and ids stay as given.
class StoreProductIds {
public:
    class ISource {
    public:
        virtual ~ISource() = default;
        virtual bool TryConvertDynamicPurchaseIdToCharacterType(std::string_view productId,
                                                                Characters::CharacterId& characterId) const = 0;
        virtual bool TryConvertDynamicBoardIdToBoardType(std::string_view productId,
                                                         Info::Boards::BoardId& boardId) const = 0;
        virtual std::string StripProductPrefixes(std::string_view productId) const = 0;
    };

    static ISource* source() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSource(ISource* source) { Slot() = source; }

    static bool TryConvertDynamicPurchaseIdToCharacterType(std::string_view productId,
                                                           Characters::CharacterId& characterId) {
        return source() && source()->TryConvertDynamicPurchaseIdToCharacterType(productId, characterId);
    }
    static bool TryConvertDynamicBoardIdToBoardType(std::string_view productId, Info::Boards::BoardId& boardId) {
        return source() && source()->TryConvertDynamicBoardIdToBoardType(productId, boardId);
    }
    static std::string StripProductPrefixes(std::string_view productId) {
        return source() ? source()->StripProductPrefixes(productId) : std::string(productId);
    }

private:
    static ISource*& Slot() {
        static ISource* installed = nullptr;
        return installed;
    }
};
