/*
 * Defines the obstacle kinds and describes them to Boost, so a new enumerator must be added to its
 * enum and its describe list alike.
 */
#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// The kinds of obstacle templates. Values are fixed; BlockerObstacleType is bit flags.

enum class BasicObstacleType : int32_t { LightSignal = 0, Bush = 1, BushMix = 2, BushAndPowerbox = 3, Dumpster = 4 };
BOOST_DESCRIBE_ENUM(BasicObstacleType, LightSignal, Bush, BushMix, BushAndPowerbox, Dumpster)

enum class BlockerObstacleType : int32_t {
    BlockerStandard = 1,
    BlockerJump = 2,
    BlockerRoll = 4,
    // Sets all 31 bits below the sign, so it contains each blocker flag.
    All = 2147483647,
};
BOOST_DESCRIBE_ENUM(BlockerObstacleType, BlockerStandard, BlockerJump, BlockerRoll, All)

enum class EnvironmentObstacleType : int32_t { None = 0, Pillar = 1, Station = 2, Gates = 4 };
BOOST_DESCRIBE_ENUM(EnvironmentObstacleType, None, Pillar, Station, Gates)
