#pragma once
#include "foundation/scheduling/singletons/SingletonBehaviour.h"
#include "track/environment/EnvironmentEnums.h"

#include <vector>

// Start, middle and end templates of one environment type's logic (any may be none).
struct EnvironmentSequentialSegments {
    engine::Ref<engine::Transform> Start;
    engine::Ref<engine::Transform> Mid;
    engine::Ref<engine::Transform> End;
};

struct EnvironmentAssets {
    EnvironmentSequentialSegments station;
    EnvironmentSequentialSegments tube;
    EnvironmentSequentialSegments pillars;
};

// The obstacle logic that goes with tube, pillar and station pieces; their visible
// models come from the theme.
class LogicAssetsManager : public VARNOK::Components::Utilities::SingletonBehaviour<LogicAssetsManager> {
public:
    LogicAssetsManager() = default;
    LogicAssetsManager(const LogicAssetsManager& other) : SingletonBehaviour(other), environment(other.environment) {}

    void SubclassInitialize() override;

    bool HasEnvironmentSegmentLogic(EnvironmentType type);
    // A spawned instance (from the pool) for the piece, or none.
    engine::Transform* SpawnEnvironmentSegmentLogic(EnvironmentType type, EnvironmentSequence sequence);
    void DespawnEnvironmentSegmentLogic(engine::Transform* piece);

    EnvironmentAssets environment;
};
