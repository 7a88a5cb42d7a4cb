#pragma once
#include "engine/scene/GameObject.h"
#include "foundation/scheduling/singletons/SingletonBehaviour.h"
#include "track/environment/EnvironmentEnums.h"
#include "track/environment/EnvironmentPieces.h"
#include "track/obstacles/ObstacleEnums.h"

#include <vector>

// Start, middle and end templates of one environment type's logic (any may be none).
using EnvironmentSequentialSegments = EnvironmentPieces<engine::Ref<engine::Transform>>;

struct EnvironmentAssets {
    EnvironmentSequentialSegments station;
    EnvironmentSequentialSegments tube;
    EnvironmentSequentialSegments pillars;
};

// Obstacle templates by type, authoring data that no run logic reads; each entry
// starts with its type and no template.
template <class T>
struct ObstaclePrefab {
    explicit ObstaclePrefab(T type) : Type(type) {}
    T Type;
    engine::Ref<engine::GameObject> Prefab;
};
using BasicObstaclePrefab = ObstaclePrefab<BasicObstacleType>;
using BlockerObstaclePrefab = ObstaclePrefab<BlockerObstacleType>;
using EnvironmentObstaclePrefab = ObstaclePrefab<EnvironmentObstacleType>;

// The obstacle logic that goes with tube, pillar and station pieces; their visible
// models come from the theme.
class LogicAssetsManager : public VARNOK::Components::Utilities::SingletonBehaviour<LogicAssetsManager> {
public:
    struct ObstacleAssets {
        ObstacleAssets();
        std::vector<BasicObstaclePrefab> basicObstacles;
        std::vector<BasicObstaclePrefab> basicObstaclesWithCoins;
        std::vector<BlockerObstaclePrefab> blockerObstacles;
        std::vector<BlockerObstaclePrefab> blockerObstaclesWithCoins;
        std::vector<EnvironmentObstaclePrefab> environmentObstacles;
        std::vector<EnvironmentObstaclePrefab> environmentObstaclesExtended;
    };

    LogicAssetsManager() = default;

    void SubclassInitialize() override;

    bool HasEnvironmentSegmentLogic(EnvironmentType type);
    // A spawned instance (from the pool) for the piece, or none.
    engine::Transform* SpawnEnvironmentSegmentLogic(EnvironmentType type, EnvironmentSequence sequence);
    void DespawnEnvironmentSegmentLogic(engine::Transform* piece);

    ObstacleAssets obstacles;
    EnvironmentAssets environment;
};
