#pragma once
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "progression/records/PurchaseData.h"

// The two filler items the store sells for coins or keys (a pack of character
// tokens, a pack of super mystery boxes), each with a price and a payout per tier
// index: the settings asset "Info/IngameShopItems". The kind of a filler deal is
// stored in the local record, so its numbers are fixed.
class IngameShopItems {
public:
    static constexpr const char* RESOURCE_PATH = "Info/IngameShopItems";

    enum class IngameShopItemType : int32_t { fillercharactertokens = 0, fillersupermysterybox = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(IngameShopItemType, fillercharactertokens, fillersupermysterybox)

    struct IngameShopItem {
        std::string nameStringID;
        std::string descriptionStringID;
        std::string mysteryBoxDescriptionStringID;
        std::vector<int32_t> _prices;
        std::vector<int32_t> _payoutAmounts;
        // Keys means keys; anything else coins.
        PurchaseData::UnlockType priceType = PurchaseData::UnlockType::Coins;
        std::string iconNameMenu;
        int32_t weight = 0;

        const std::vector<int32_t>& prices() const { return _prices; }
        const std::vector<int32_t>& payoutAmounts() const { return _payoutAmounts; }

        BOOST_DESCRIBE_CLASS(IngameShopItem, (),
                             (nameStringID, descriptionStringID, mysteryBoxDescriptionStringID, _prices, _payoutAmounts,
                              priceType, iconNameMenu, weight),
                             (), ())
    };

    IngameShopItem _fillerCharacterTokens;
    IngameShopItem _fillerSuperMysteryBox;

    // The asset, loaded on the first read that finds it and kept; none while the
    // resource is missing (each read tries again).
    static std::shared_ptr<const IngameShopItems> instance();
    // None for a value that names no item.
    const IngameShopItem* GetItem(IngameShopItemType type) const;

    // Forgets the loaded asset (tests).
    static void ResetForTests();

    BOOST_DESCRIBE_CLASS(IngameShopItems, (), (_fillerCharacterTokens, _fillerSuperMysteryBox), (), ())
};
