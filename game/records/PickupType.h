#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// What a pickup spawn point holds (flag values, as the pickers combine them) and
// how hard a spot is; the flights' settings name pickup types by these names.
enum class PickupType : int32_t {
    Key = 1,
    CoinMagnet = 2,
    SuperSneakers = 4,
    JetPack = 8,
    MysteryBox = 16,
    MultiplierScore2x = 32,
    MysteryPowerup = 64,
    LetterHuntCharacter = 128,
    SuperMysteryBox = 256,
    TokenHunt = 512,
    LetterHuntDaily = 1024,
    PogoStick = 2048,
};
BOOST_DESCRIBE_ENUM(PickupType, Key, CoinMagnet, SuperSneakers, JetPack, MysteryBox, MultiplierScore2x, MysteryPowerup,
                    LetterHuntCharacter, SuperMysteryBox, TokenHunt, LetterHuntDaily, PogoStick)

enum class SpawnPointDifficulty : int32_t { Easy = 1, Medium = 2 };
BOOST_DESCRIBE_ENUM(SpawnPointDifficulty, Easy, Medium)
