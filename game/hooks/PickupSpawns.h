#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

#include "foundation/Event.h"

// The kinds of pickup placed on the track, as bit values.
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

// Every pickup the pickup manager places on the track, with its kind; the run
// statistics count them per run. It lives here so that the statistics can subscribe
// before the track exists.
class PickupSpawns {
public:
    static inline Event<PickupType> OnPickupSpawned;
};
