/*
 * Names the runner's states, hits and lanes with fixed integer values, and pairs each enum with a
 * BOOST_DESCRIBE_ENUM line that makes its enumerators visible to Boost.Describe at compile time.
 * The two lists have to be kept in step by hand: an enumerator missing from the macro still
 * compiles, but reflection does not see it. Similar enums do not share one numbering, so convert
 * between them by case and not by cast.
 */
#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// The runner's enumerations; the values are fixed (events and analytics carry them).

// What the runner runs on.
enum class RunPositions : int32_t { ground = 0, station = 1, train = 2, movingTrain = 3, air = 4 };
BOOST_DESCRIBE_ENUM(RunPositions, ground, station, train, movingTrain, air)

// How a lane change off the road is handled.
enum class StumbleState : int32_t { Standard = 0, Safe = 1, None = 2 };
BOOST_DESCRIBE_ENUM(StumbleState, Standard, Safe, None)

enum class StumbleType : int32_t { Normal = 0, Bush = 1, Side = 2 };
BOOST_DESCRIBE_ENUM(StumbleType, Normal, Bush, Side)

enum class StumbleHorizontalHit : int32_t { Left = 0, LeftCorner = 1, Center = 2, RightCorner = 3, Right = 4 };
// Five steps against the three of ImpactX, so the numbers do not line up: 2 is Center here but
// Right there.
BOOST_DESCRIBE_ENUM(StumbleHorizontalHit, Left, LeftCorner, Center, RightCorner, Right)

enum class StumbleVerticalHit : int32_t { Upper = 0, Middle = 1, Lower = 2 };
BOOST_DESCRIBE_ENUM(StumbleVerticalHit, Upper, Middle, Lower)

enum class DeathCause : int32_t { None = 0, RepeatedStumble = 1, CriticalHit = 2, KillSwitch = 3 };
BOOST_DESCRIBE_ENUM(DeathCause, None, RepeatedStumble, CriticalHit, KillSwitch)

enum class ObstacleType : int32_t {
    None = 0,
    Sides = 1,
    MinorObstacle = 2,
    Train = 3,
    MovingTrain = 4,
    TrainRamp = 5,
    BarrierStandard = 6,
    BarrierJump = 7,
    BarrierJumpHigh = 8,
    BarrierRoll = 9,
    Pillar = 10,
    Gates = 11,
    StationPlatform = 12,
    Blocker = 13,
    Environment = 14,
};
BOOST_DESCRIBE_ENUM(ObstacleType, None, Sides, MinorObstacle, Train, MovingTrain, TrainRamp, BarrierStandard,
                    BarrierJump, BarrierJumpHigh, BarrierRoll, Pillar, Gates, StationPlatform, Blocker, Environment)

enum class ObstaclePassType : int32_t { None = 0, Roll = 1, Jump = 2, JumpHigh = 3 };
BOOST_DESCRIBE_ENUM(ObstaclePassType, None, Roll, Jump, JumpHigh)

enum class CriticalHitType : int32_t { Train = 0, Barrier = 1, MovingTrain = 2, None = 3 };
// None is 3 and zero is Train, so a value-initialised field would read as a train hit; set None
// explicitly.
BOOST_DESCRIBE_ENUM(CriticalHitType, Train, Barrier, MovingTrain, None)

enum class OnChangeTrackDirection : int32_t { Left = 0, Right = 1 };
// Not the signed movement of a lane change, where left is -1 and right is 1.
BOOST_DESCRIBE_ENUM(OnChangeTrackDirection, Left, Right)

// Where a solid obstacle touches the runner's capsule.
enum class ImpactX : int32_t { Left = 0, Middle = 1, Right = 2 };
BOOST_DESCRIBE_ENUM(ImpactX, Left, Middle, Right)
enum class ImpactY : int32_t { Upper = 0, Middle = 1, Lower = 2 };
BOOST_DESCRIBE_ENUM(ImpactY, Upper, Middle, Lower)
enum class ImpactZ : int32_t { Before = 0, Middle = 1, After = 2 };
BOOST_DESCRIBE_ENUM(ImpactZ, Before, Middle, After)

// The lanes as flags, as track objects name the lanes they stand in.
enum class TrackLane : int32_t {
    // Single lanes are one bit each, 1 << lane index, and the pairs are their sums: MidLeft is 1 +
    // 2, Sides is 1 + 4.
    None = 0,
    Left = 1,
    Mid = 2,
    MidLeft = 3,
    Right = 4,
    Sides = 5,
    MidRight = 6,
    // Every bit but the sign, so Left, Mid and Right combined give 7, which does not compare equal
    // to All.
    All = 2147483647,
};
BOOST_DESCRIBE_ENUM(TrackLane, None, Left, Mid, MidLeft, Right, Sides, MidRight, All)
