/*
 * Carries one world look as plain public fields and declares the queries that answer from them.
 * ThemeManager reads the fog, background and glow fields directly when it pushes the theme to the
 * renderer, so a changed field shows only after the next push. The two private maps belong to the
 * template and material replacement queries and share one flag that tells whether they are built.
 */
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/math/Color.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/effects/ThemeEffect.h"
#include "track/environment/EnvironmentKind.h"
#include "track/environment/EnvironmentModelAssets.h"
#include "track/scenery/Background.h"
#include "track/scenery/DistantObjectConfig.h"
#include "track/scenery/TransitionConfig.h"
#include "track/themes/ThemeRecords.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// One world look of the track: sky background, fog, glow, themed replacements of
// generic templates, the segment and ground models, weaker-device materials, roofed
// culling, runner effects, roll-impact colours and music. Fields are authored; the
// defaults are those of a new theme. The two lookups are built on first use and
// again after Reinitialize.
class Theme : public engine::Object {
public:
    explicit Theme(std::string name = "Theme") : engine::Object(std::move(name)) {}

    Background _background;
    DistantObjectGlobalConfig _distantObjectGlobalConfig;
    std::vector<DistantObjectConfig> _distantObjectConfigs;
    std::vector<TransitionConfig> _environmentTransitionConfigs;
    engine::Color _fogColor{0, 0, 0, 0};
    // Start may lie beyond end: the manager sends both distances and the reciprocal of end minus
    // start, here 1 / (300 - 700) = -0.0025.
    float _fogStartDistance = 700;
    float _fogEndDistance = 300;
    float _backgroundStartDistance = 1000;
    // Equal start and end distances are allowed. Their difference is 0, and the manager then sends
    // 0 as the transition reciprocal instead of dividing by it.
    float _distantFogStartDistance = 850;
    float _distantFogEndDistance = 850;
    float _distantBackgroundStartDistance = 1500;
    engine::Color _glowGoldColor{0, 0, 0, 0};
    std::shared_ptr<engine::Material> _glowGold;
    // Used twice by the manager: as the glow material's falloff and as the distance at which
    // transparent effects are culled.
    float _glowGoldFalloff = 200;
    std::vector<std::shared_ptr<ThemeEffect>> _effects;
    bool _roofedCullingEnabled = false;
    std::vector<EnvironmentType> _roofedCullingEnvironmentsHigh;
    std::vector<EnvironmentType> _roofedCullingEnvironmentsLow;
    std::vector<CustomRoofedCulling> _roofedCullingEnvironmentsCustom;
    engine::Color _rollImpactRockColor = engine::Color::white();
    engine::Color _rollImpactDustColorMin = engine::Color::white();
    engine::Color _rollImpactDustColorMax = engine::Color::white();
    std::vector<MaterialGroup> _devicePerformanceRelativeMaterials;
    std::vector<GenericAndThemePrefabGroup> _prefabMappingsGeneric;
    std::vector<RouteEnvironmentModelAssets> _routeEnvironmentModelAssets;
    GroundAssetGroup _groundAssets;
    std::vector<EnvironmentKind> _baseIgnoredEnvironmentKinds;
    std::shared_ptr<engine::AudioClip> _gameMusic;
    std::vector<ThemePreloadSetting> _themePreloadSettings;

    // Follows the object's name, so renaming a theme moves its path; the default name gives
    // "Assets/Themes/Theme".
    std::string ThemePath() const { return "Assets/Themes/" + name(); }
    const Background& GetBackground() const { return _background; }
    // Edits made through this reference reach the shaders only when the manager sends its values
    // again.
    Background& GetBackground() { return _background; }
    const GroundAssetGroup& GroundAssets() const { return _groundAssets; }

    void Initialize();
    // Forgets the lookups (the asset was re-enabled or edited).
    void Reinitialize() {
        // Cleared first, so that Initialize does not take the earlier build for a current one.
        _initialized = false;
        Initialize();
    }

    bool TryGetThemePrefabFromGeneric(engine::Transform* genericPrefab, engine::Transform*& themePrefab);
    bool TryGetSynchronizedThemeAssetFromGeneric(engine::Transform* genericPrefab, engine::Transform*& themePrefab);
    bool TryGetDevicePerformanceRelativeMaterial(const engine::Material* material,
                                                 std::shared_ptr<engine::Material>& performanceRelative);
    bool ShouldIgnoreBase(const EnvironmentKind& envKind) const;
    void InitializeEnvironmentTransitions();
    void PrepoolPrefabs();
    float GetCameraDistanceToClosestBackgroundLayer() const;

private:
    bool _initialized = false;
    // Keyed by address: two templates with equal content are still different keys.
    std::unordered_map<const engine::Transform*, engine::Ref<engine::Transform>> _genericToThemePrefabDict;
    std::unordered_map<const engine::Material*, std::shared_ptr<engine::Material>>
        _devicePerformanceRelativeMaterialsDict;
};
