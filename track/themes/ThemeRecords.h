#pragma once
#include "engine/math/Vector4.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "platform/DeviceInfo.h"
#include "track/environment/EnvironmentEnums.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The plain records a theme holds.

// A material and its replacements on weaker devices.
struct MaterialGroup {
    std::string Name;
    std::shared_ptr<engine::Material> HighPerformance;
    std::shared_ptr<engine::Material> MediumPerformance;
    std::shared_ptr<engine::Material> LowPerformance;
};

struct GenericAndThemePrefab {
    engine::Ref<engine::Transform> GenericPrefab;
    engine::Ref<engine::Transform> ThemePrefab;
};

struct GenericAndThemePrefabGroup {
    std::string Name;
    std::vector<GenericAndThemePrefab> PrefabMappings;
};

// The thirteen ground and track models, in this order.
struct GroundAssetGroup {
    engine::Ref<engine::Transform> Ground;
    engine::Ref<engine::Transform> GroundShadowMid;
    engine::Ref<engine::Transform> GroundShortShadowStart;
    engine::Ref<engine::Transform> GroundShortShadowEnd;
    engine::Ref<engine::Transform> Track;
    engine::Ref<engine::Transform> TrackShadowStart;
    engine::Ref<engine::Transform> TrackShadowMid;
    engine::Ref<engine::Transform> TrackShadowEnd;
    engine::Ref<engine::Transform> TrackShortShadowStart;
    engine::Ref<engine::Transform> TrackShortShadowEnd;
    engine::Ref<engine::Transform> TracksGates;
    engine::Ref<engine::Transform> TracksGatesShadow;
    engine::Ref<engine::Transform> TracksSpecial;
};

// An environment type whose roof is culled with its own bounds: start z offset,
// start y, end z offset, end y.
struct CustomRoofedCulling {
    ::EnvironmentType EnvironmentType = ::EnvironmentType::None;
    engine::Vector4 CullingBounds;
};

// Pool sizes of one theme template per device level; a device adds the amounts of
// every level it can handle.
class ThemePreloadSetting {
public:
    ThemePreloadSetting() = default;
    explicit ThemePreloadSetting(engine::Transform* prefab)
        : _prefabName(prefab ? prefab->name() : std::string()), _prefab(prefab) {}

    engine::Transform* Prefab() const { return _prefab.get(); }
    const std::string& PrefabName() const { return _prefabName; }
    int32_t GetPreloadAmount(DeviceInfo::PerformanceLevel perfLevel) const;
    void SetPreloadAmount(DeviceInfo::PerformanceLevel perfLevel, int32_t amount);

private:
    std::string _prefabName;
    engine::Ref<engine::Transform> _prefab;
    int32_t _preloadAmountLowPerf = 0;
    int32_t _preloadAmountMediumPerf = 0;
    int32_t _preloadAmountHighPerf = 0;
};
