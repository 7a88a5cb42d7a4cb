/*
 * Numbers the event kinds and categories and describes both enums to Boost.Describe. A new
 * enumerator must also be added to its macro: without that it still compiles, but code that walks
 * the description will not find it.
 */
#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// The kinds of special event; the cloud record keeps the last one shown.
enum class OvEventType : int32_t {
    None = 0,
    SpecialPowerBoard = 1,
    SuperMysteryBox = 2,
    ExpiredLimitedCharacter = 3,
    BiggerJackpot = 4,
    MysteryPowerup = 5,
    ExpiredLimitedBoard = 6,
    CharacterDay = 7,
    CharacterName = 8,
};
BOOST_DESCRIBE_ENUM(OvEventType, None, SpecialPowerBoard, SuperMysteryBox, ExpiredLimitedCharacter, BiggerJackpot,
                    MysteryPowerup, ExpiredLimitedBoard, CharacterDay, CharacterName)

enum class OvEventCategory : int32_t { None = 0, Cat1 = 1, Cat2 = 2, Cat3 = 3 };
BOOST_DESCRIBE_ENUM(OvEventCategory, None, Cat1, Cat2, Cat3)
