/*
 * Keeps the logic templates for tube, pillar and station pieces and hands out pooled instances of
 * them. A spawn picks the segment set by environment type, then the template by sequence, and gets
 * the instance through Stowage; the despawn method gives it back the same way. The obstacle lists
 * are separate and start with types only.
 */
#include "track/themes/LogicAssetsManager.h"

#include "foundation/logging/SDebug.h"
#include "foundation/random/pools/Stowage.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "track/environment/EnvironmentText.h"

using VARNOK::Common::Utilities::HierarchyPathType;
using VARNOK::Common::Utilities::HierarchyUtility;
using VARNOK::Components::Utilities::Stowage;

LogicAssetsManager::ObstacleAssets::ObstacleAssets() {
    // Both lists get the same types in the same order, so an index means the same type in each:
    // index 2 is BushMix with or without coins.
    for (auto* list : {&basicObstacles, &basicObstaclesWithCoins})
        for (BasicObstacleType type :
             {BasicObstacleType::LightSignal, BasicObstacleType::Bush, BasicObstacleType::BushMix,
              BasicObstacleType::BushAndPowerbox, BasicObstacleType::Dumpster})
            list->emplace_back(type);
    for (auto* list : {&blockerObstacles, &blockerObstaclesWithCoins})
        for (BlockerObstacleType type :
             {BlockerObstacleType::BlockerStandard, BlockerObstacleType::BlockerRoll, BlockerObstacleType::BlockerJump})
            list->emplace_back(type);
    for (EnvironmentObstacleType type :
         {EnvironmentObstacleType::Pillar, EnvironmentObstacleType::Station, EnvironmentObstacleType::Gates})
        environmentObstacles.emplace_back(type);
    environmentObstaclesExtended.emplace_back(EnvironmentObstacleType::Station);
}

void LogicAssetsManager::SubclassInitialize() {
    HierarchyUtility::ReparentByHierarchyPathType(transform(), HierarchyPathType::DynamicManagers, false);
}

// Keep this in step with the switch in SpawnEnvironmentSegmentLogic: a type accepted here but
// without a case there would log an error and spawn nothing.
bool LogicAssetsManager::HasEnvironmentSegmentLogic(EnvironmentType type) {
    return type == EnvironmentType::Tube || type == EnvironmentType::Pillars || type == EnvironmentType::Station;
}

engine::Transform* LogicAssetsManager::SpawnEnvironmentSegmentLogic(EnvironmentType type,
                                                                    EnvironmentSequence sequence) {
    const EnvironmentSequentialSegments* segments = nullptr;
    switch (type) {
    case EnvironmentType::Tube:
        segments = &environment.tube;
        break;
    case EnvironmentType::Pillars:
        segments = &environment.pillars;
        break;
    case EnvironmentType::Station:
        segments = &environment.station;
        break;
    default:
        SDebug::LogError("No logic defined for environment type " + EnumText(type));
        return nullptr;
    }
    // There may be no entry for the sequence, or an entry with an empty reference. Both give null
    // without an error, since a piece may have no logic.
    const engine::Ref<engine::Transform>* piece = segments->For(sequence);
    engine::Transform* prefab = piece ? piece->get() : nullptr;
    return prefab ? Stowage::Spawn(prefab) : nullptr;
}

void LogicAssetsManager::DespawnEnvironmentSegmentLogic(engine::Transform* piece) {
    Stowage::Despawn(piece);
}
