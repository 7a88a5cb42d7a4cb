/*
 * Stores what obstacle templates are and brings their fields into line with their type on each
 * Set.
 */
#include "track/obstacles/Obstacles.h"

// Pure virtual in the class, yet it needs a body because derived destructors call it.
Obstacle::~Obstacle() = default;

void BasicObstacle::Set(BasicObstacleType type, bool withCoins) {
    _obstacleType = type;
    _withCoins = withCoins && type != BasicObstacleType::LightSignal;
}

void BlockerObstacle::Set(BlockerObstacleType types, bool withCoins, bool noLaneRailsUntilNextBlocker) {
    _blockerTypes = types;
    _withCoins = withCoins;
    _noLaneRailsUntilNextBlocker = noLaneRailsUntilNextBlocker;
}

void EnvironmentObstacle::Set(EnvironmentObstacleType type, TrackLane blockedLanes, EnvironmentSegmentLength length,
                              const ::EnvironmentConstraint& constraint) {
    _obstacleType = type;
    _blockedLanes = blockedLanes;
    _obstacleLength = length;
    _environmentConstraint = constraint;
    // Runs last, so what the type fixes overrides the values just passed in.
    ApplyTypeRules();
}

void EnvironmentObstacle::ApplyTypeRules() {
    switch (_obstacleType) {
    case EnvironmentObstacleType::Pillar:
        _blockedLanes = TrackLane::None;
        _obstacleLength = EnvironmentSegmentLength::Standard;
        _environmentConstraint = {EnvironmentType::Pillars, EnvironmentDensity::Default,
                                  EnvironmentSegmentLength::Standard};
        break;
    // The authored length is kept and copied into the constraint, so the two agree.
    case EnvironmentObstacleType::Station:
        _blockedLanes = TrackLane::Sides;
        _environmentConstraint = {EnvironmentType::Station, EnvironmentDensity::Default, _obstacleLength};
        break;
    // The blocked lanes stay as authored; only length and constraint are fixed.
    case EnvironmentObstacleType::Gates:
        _obstacleLength = EnvironmentSegmentLength::Extended;
        _environmentConstraint = {EnvironmentType::Gates, EnvironmentDensity::Default,
                                  EnvironmentSegmentLength::Extended};
        break;
    // Every authored value stands, the constraint included.
    case EnvironmentObstacleType::None:
        break;
    }
}
