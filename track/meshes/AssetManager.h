#pragma once
#include "foundation/scheduling/singletons/SingletonBehaviour.h"
#include "track/environment/EnvironmentBaseInfo.h"
#include "track/themes/ThemeRecords.h"

#include "engine/scene/Subscription.h"
#include <array>
#include <cstdint>
#include <unordered_map>

// Builds, once at start-up, one merged ground-and-track model per ground base from
// three copies of the current theme's ground models (left at x -20, middle at 0,
// right at +20), and hands them out as pool templates to the route chunks. The
// models are not rebuilt when the theme changes later.
class AssetManager : public VARNOK::Components::Utilities::SingletonBehaviour<AssetManager> {
public:
    using Part = engine::Ref<engine::Transform> GroundAssetGroup::*;
    struct BaseRow {
        EnvironmentBaseInfo Base;
        Part Left;
        Part Middle;
        Part Right;
        int32_t PreloadAmount;
    };
    static const std::array<BaseRow, 18> BaseTable;

    void SubclassInitialize() override;

    // Builds from the given ground models (the current theme's at initialisation).
    void CombineGroundModels(const GroundAssetGroup& groundAssets);
    // A template to spawn from the pool, or none when the base has no model.
    engine::Transform* GetEnvironmentBaseModel(const EnvironmentBaseInfo& envBaseInfo);
    // Left, middle and right templates of a base from the current theme.
    static std::array<engine::Transform*, 3> GetEnvironmentBasePrefabs(const EnvironmentBaseInfo& envBaseInfo);
    static std::array<engine::Transform*, 3> GetEnvironmentBasePrefabs(const EnvironmentBaseInfo& envBaseInfo,
                                                                       const GroundAssetGroup& groundAssets);
    int32_t CombinedModelCount() const { return static_cast<int32_t>(_combined._combinedEnvBaseModels.size()); }

private:
    struct InfoHash {
        size_t operator()(const EnvironmentBaseInfo& info) const { return static_cast<size_t>(info.GetHashCode()); }
    };
    void CombineEnvironmentBaseModelsAndStore(const EnvironmentBaseInfo& base, engine::Transform* left,
                                              engine::Transform* middle, engine::Transform* right,
                                              int32_t preloadAmount);

    // The models it combined; a copy combines its own.
    struct Combined {
        std::unordered_map<EnvironmentBaseInfo, engine::Ref<engine::Transform>, InfoHash> _combinedEnvBaseModels;
    };
    engine::FreshInCopies<Combined> _combined;
};
