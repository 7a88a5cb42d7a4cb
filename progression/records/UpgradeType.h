#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// What a power-up, consumable or pickup is. Stored in the save records (counts,
// tiers, pending rewards) and in purchases by number, gaps included; the catalogue
// keyed by it is Upgrades.
enum class UpgradeType : int32_t {
    _notset = 0,
    hoverboard = 1,
    headstart2000 = 3,
    mysterybox = 4,
    tokenmysterybox = 5,
    jetpack = 6,
    supersneakers = 7,
    coinmagnet = 8,
    letters = 9,
    doubleMultiplier = 10,
    scorebooster = 15,
    saveMeToken = 17,
    pogostick = 18,
    mysteryPowerup = 24,
    dailyGiftMiniMysteryBox = 25,
    doubleCoinsMysteryPowerup = 26,
    doubleJump = 27,
    plusMultiplier = 28,
    characterLetter = 29,
};
BOOST_DESCRIBE_ENUM(UpgradeType, _notset, hoverboard, headstart2000, mysterybox, tokenmysterybox, jetpack,
                    supersneakers, coinmagnet, letters, doubleMultiplier, scorebooster, saveMeToken, pogostick,
                    mysteryPowerup, dailyGiftMiniMysteryBox, doubleCoinsMysteryPowerup, doubleJump, plusMultiplier,
                    characterLetter)
