#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "progression/records/Boards.h"
#include "progression/records/HoverboardThemes.h"

// A product of the in-app store. So far it holds what analytics names a product
// by (its id, its type and, for a bundle, the type and item of each part) and what
// the interface announces of a purchase (the amount a coin or key offer pays, the
// amount of each bundle part); the product catalogue comes with the store.
class InAppItemModel {
public:
    enum class ItemType : int32_t {
        Undefined = 0,
        Character = 1,
        CharacterOutfit = 2,
        Board = 3,
        BoardAbility = 4,
        Coins = 5,
        Keys = 6,
        Bundle = 7,
        DoubleCoins = 8,
        Hoverboards = 9,
        Headstarts = 10,
        Scoreboosters = 11,
        Jetpack = 12,
        SuperSneakers = 13,
        CoinMagnet = 14,
        DoubleMultiplier = 15,
        Gachabox = 16,
        SkipMission = 17,
        CharacterToken = 18,
        Trophy = 19,
        AdRemoval = 20,
        CharacterSkip = 21,
        tokenMysteryBox = 22,
    };
    BOOST_DESCRIBE_NESTED_ENUM(ItemType, Undefined, Character, CharacterOutfit, Board, BoardAbility, Coins, Keys,
                               Bundle, DoubleCoins, Hoverboards, Headstarts, Scoreboosters, Jetpack, SuperSneakers,
                               CoinMagnet, DoubleMultiplier, Gachabox, SkipMission, CharacterToken, Trophy, AdRemoval,
                               CharacterSkip, tokenMysteryBox)

    // One item of a bundle.
    struct BundleItem {
        ItemType type = ItemType::Undefined;
        Info::Boards::BoardId boardId = Info::Boards::BoardId::normal;
        HoverboardThemes::ThemeIdentifier themeIdentifier = HoverboardThemes::ThemeIdentifier::none;
        int32_t amount = 0;
    };

    std::optional<std::string> itemId; // the store's product id; none when undefined
    ItemType itemType = ItemType::Undefined;
    // Coins or keys of a coin or key offer.
    int32_t payoutAmount = 0;
};
