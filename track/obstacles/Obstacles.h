#pragma once
#include "engine/scene/Behaviour.h"
#include "game/character/CharacterEnums.h"
#include "track/environment/EnvironmentEnums.h"
#include "track/obstacles/ObstacleEnums.h"

// What an obstacle template is, as authored data beside its colliders. Nothing in
// the run reads it; the setters keep the fields consistent as the authoring tool
// does whenever a field is edited (the track content builds through them).

class Obstacle : public engine::Behaviour {
public:
    ~Obstacle() override = 0;
};

// A plain obstacle (signal, bush, dumpster), not one of the Obstacle family.
class BasicObstacle : public engine::Behaviour {
public:
    BasicObstacleType ObstacleType() const { return _obstacleType; }
    bool WithCoins() const { return _withCoins; }
    // A light signal never carries coins.
    void Set(BasicObstacleType type, bool withCoins);

private:
    BasicObstacleType _obstacleType = BasicObstacleType::LightSignal;
    bool _withCoins = false;
};

// A barrier across a lane: which ways past it there are.
class BlockerObstacle : public Obstacle {
public:
    BlockerObstacleType BlockerTypes() const { return _blockerTypes; }
    bool WithCoins() const { return _withCoins; }
    bool NoLaneRailsUntilNextBlocker() const { return _noLaneRailsUntilNextBlocker; }
    void Set(BlockerObstacleType types, bool withCoins, bool noLaneRailsUntilNextBlocker);

private:
    BlockerObstacleType _blockerTypes = BlockerObstacleType::All;
    bool _withCoins = false;
    bool _noLaneRailsUntilNextBlocker = false;
};

// The environment an environment obstacle needs around it.
struct EnvironmentConstraint {
    EnvironmentType Type = EnvironmentType::None;
    EnvironmentDensity SideDensity = EnvironmentDensity::Default;
    EnvironmentSegmentLength SegmentLength = EnvironmentSegmentLength::Short;
    bool operator==(const EnvironmentConstraint&) const = default;
};

// Pillars, a station or gates: the lanes they block, their length and the scenery
// they need.
class EnvironmentObstacle : public Obstacle {
public:
    EnvironmentObstacleType ObstacleType() const { return _obstacleType; }
    TrackLane BlockedLanes() const { return _blockedLanes; }
    EnvironmentSegmentLength ObstacleLength() const { return _obstacleLength; }
    const ::EnvironmentConstraint& EnvironmentConstraint() const { return _environmentConstraint; }
    // Takes the authored values, then what the type fixes: pillars block no lane
    // and are standard length, a station blocks the sides, gates are extended;
    // each type but None names the environment it needs.
    void Set(EnvironmentObstacleType type, TrackLane blockedLanes, EnvironmentSegmentLength length,
             const ::EnvironmentConstraint& constraint);

private:
    void ApplyTypeRules();

    EnvironmentObstacleType _obstacleType = EnvironmentObstacleType::Pillar;
    TrackLane _blockedLanes = TrackLane::None;
    EnvironmentSegmentLength _obstacleLength = EnvironmentSegmentLength::Standard;
    ::EnvironmentConstraint _environmentConstraint;
};
