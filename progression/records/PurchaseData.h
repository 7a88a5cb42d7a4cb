#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// How a character, board, outfit or board theme is obtained. The catalogues, the
// outfits asset and the store's offers name it; its numbers are stored.
class PurchaseData {
public:
    enum class UnlockType : int32_t {
        AlwaysUnlocked = 0, // owned from the start, without any save entry
        Tokens = 1,
        Coins = 2,
        WeeklyHunt = 3,
        HiddenUntilUnlocked = 4, // listed only once owned
        Keys = 5,
        InApp = 6,
        Facebook = 7,
        RewardForInApp = 8,
        WatchVideo = 9,
        Redirect = 10, // only through a store offer
    };
    BOOST_DESCRIBE_NESTED_ENUM(UnlockType, AlwaysUnlocked, Tokens, Coins, WeeklyHunt, HiddenUntilUnlocked, Keys, InApp,
                               Facebook, RewardForInApp, WatchVideo, Redirect)
};
