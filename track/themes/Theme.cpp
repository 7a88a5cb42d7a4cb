/*
 * Finds the themed template or the lower-level material that stands in for a given one, and sets
 * how many instances the pools preload. Initialize turns the authored lists into two lookup
 * tables, and each table lookup calls it first, so callers need not care about order. Prepooling,
 * transitions and the background distance read their own lists directly and work without the
 * tables.
 */
#include "track/themes/Theme.h"

#include "engine/loop/Application.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"
#include "foundation/random/pools/Stowage.h"
#include "track/environment/EnvironmentText.h"
#include "track/placeholders/PlaceholderPrefab.h"
#include "track/scenery/EnvironmentTransitionController.h"
#include "track/themes/PreloadSetting.h"

#include <algorithm>

using VARNOK::Components::Utilities::PrefabPool;
using VARNOK::Components::Utilities::Stowage;

// The amount is this level's share, not a total: PrepoolPrefabs adds up the shares of the levels
// the device is capable of.
int32_t ThemePreloadSetting::GetPreloadAmount(DeviceInfo::PerformanceLevel perfLevel) const {
    switch (perfLevel) {
    case DeviceInfo::PerformanceLevel::Low:
        return _preloadAmountLowPerf;
    case DeviceInfo::PerformanceLevel::Medium:
        return _preloadAmountMediumPerf;
    case DeviceInfo::PerformanceLevel::High:
        return _preloadAmountHighPerf;
    }
    SDebug::LogError("Unhandled performance level in preload settings");
    return 0;
}

// Changes only this setting. Pools receive the amount in PrepoolPrefabs, so a change made after
// that has no effect on them until it runs again.
void ThemePreloadSetting::SetPreloadAmount(DeviceInfo::PerformanceLevel perfLevel, int32_t amount) {
    SDebug::Log(EnumText(perfLevel) + " : " + std::to_string(amount) + " : " + _prefabName);
    switch (perfLevel) {
    case DeviceInfo::PerformanceLevel::Low:
        _preloadAmountLowPerf = amount;
        return;
    case DeviceInfo::PerformanceLevel::Medium:
        _preloadAmountMediumPerf = amount;
        return;
    case DeviceInfo::PerformanceLevel::High:
        _preloadAmountHighPerf = amount;
        return;
    }
    SDebug::LogError("Unhandled performance level in preload settings");
}

void Theme::Initialize() {
    // The tables are built once; edits to the authored lists after this point do not reach them.
    if (_initialized) return;
    _genericToThemePrefabDict.clear();
    _devicePerformanceRelativeMaterialsDict.clear();
    for (const GenericAndThemePrefabGroup& group : _prefabMappingsGeneric) {
        for (const GenericAndThemePrefab& mapping : group.PrefabMappings) {
            if (!mapping.GenericPrefab || !mapping.ThemePrefab) continue;
            // When a generic template is mapped twice, the first mapping wins, because try_emplace
            // leaves an existing entry alone. The material table below works the other way: a
            // later group overwrites an earlier one.
            _genericToThemePrefabDict.try_emplace(mapping.GenericPrefab.get(), mapping.ThemePrefab);
            engine::GameObject* themed = mapping.ThemePrefab->gameObject();
            // A template gets no callbacks, so the lists are filled here: a placeholder
            // spawning the themed form switches and visits only what they hold.
            if (!themed->GetComponent<PlaceholderPrefab>()) themed->AddComponent<PlaceholderPrefab>()->Initialize();
        }
    }
    const DeviceInfo::PerformanceLevel level = DeviceInfo::Instance().performanceLevel();
    // On High the authored materials are already the right ones, so the table stays empty and each
    // material lookup answers false.
    if (engine::Application::isPlaying() && level != DeviceInfo::PerformanceLevel::High) {
        for (const MaterialGroup& group : _devicePerformanceRelativeMaterials) {
            if (!group.HighPerformance) continue;
            const auto& replacement =
                level == DeviceInfo::PerformanceLevel::Medium ? group.MediumPerformance : group.LowPerformance;
            // The key is the High material: for a group of A, B and C from High to Low, a Low
            // device maps A to C. A group without a replacement for the level gets no entry, so
            // the caller keeps A.
            if (replacement) _devicePerformanceRelativeMaterialsDict[group.HighPerformance.get()] = replacement;
        }
    }
    _initialized = true;
}

bool Theme::TryGetThemePrefabFromGeneric(engine::Transform* genericPrefab, engine::Transform*& themePrefab) {
    Initialize();
    themePrefab = nullptr;
    auto it = _genericToThemePrefabDict.find(genericPrefab);
    if (it == _genericToThemePrefabDict.end()) return false;
    themePrefab = it->second.get();
    // Initialize stores only mappings with both sides set, so this covers a themed template that
    // has gone since. The caller then gets the generic one and still sees true.
    if (!themePrefab) {
        SDebug::LogError("Theme.TryGetThemePrefabFromGeneric(): generic prefab is set, but theme specific missing. "
                         "Setting theme prefab to generic " +
                         genericPrefab->name());
        themePrefab = genericPrefab;
    }
    return true;
}

// Stricter than TryGetThemePrefabFromGeneric: a themed template that is gone gives false and null
// instead of the generic one.
bool Theme::TryGetSynchronizedThemeAssetFromGeneric(engine::Transform* genericPrefab, engine::Transform*& themePrefab) {
    Initialize();
    themePrefab = nullptr;
    if (!genericPrefab) return false;
    auto it = _genericToThemePrefabDict.find(genericPrefab);
    if (it == _genericToThemePrefabDict.end()) return false;
    if (!it->second) {
        SDebug::LogErrorFormat("Theme.TryGetSharedThemePrefabFromGeneric(): generic prefab is set, but theme specific "
                               "missing. Generic: {0}",
                               genericPrefab->name());
        return false;
    }
    themePrefab = it->second.get();
    return true;
}

// The output is written only on success, so on false the caller's pointer keeps its value, whereas
// the template lookups clear theirs first.
bool Theme::TryGetDevicePerformanceRelativeMaterial(const engine::Material* material,
                                                    std::shared_ptr<engine::Material>& performanceRelative) {
    Initialize();
    auto it = _devicePerformanceRelativeMaterialsDict.find(material);
    if (it == _devicePerformanceRelativeMaterialsDict.end()) return false;
    performanceRelative = it->second;
    return true;
}

bool Theme::ShouldIgnoreBase(const EnvironmentKind& envKind) const {
    return std::find(_baseIgnoredEnvironmentKinds.begin(), _baseIgnoredEnvironmentKinds.end(), envKind) !=
           _baseIgnoredEnvironmentKinds.end();
}

void Theme::InitializeEnvironmentTransitions() {
    for (TransitionConfig& config : _environmentTransitionConfigs)
        config.Initialize();
    EnvironmentTransitionController::Instance();
}

void Theme::PrepoolPrefabs() {
    for (const GenericAndThemePrefabGroup& group : _prefabMappingsGeneric) {
        for (const GenericAndThemePrefab& mapping : group.PrefabMappings) {
            if (!mapping.GenericPrefab || !mapping.ThemePrefab) continue;
            // The amount is authored on the generic template, but the pool it applies to is the
            // themed template's.
            auto* setting = mapping.GenericPrefab->gameObject()->GetComponent<PreloadSetting>();
            if (!setting) continue;
            if (PrefabPool* pool = Stowage::GetPrefabPool(mapping.ThemePrefab.get()))
                pool->preloadAmount = setting->PreloadAmount();
        }
    }
    const DeviceInfo& device = DeviceInfo::Instance();
    // This pass comes second, so for a template named in both lists its sum replaces the amount
    // set above.
    for (const ThemePreloadSetting& setting : _themePreloadSettings) {
        // With shares of 4, 2 and 3 for Low, Medium and High, a device capable of Low and Medium
        // gets 4 + 2 = 6.
        int32_t sum = 0;
        for (auto level : {DeviceInfo::PerformanceLevel::Low, DeviceInfo::PerformanceLevel::Medium,
                           DeviceInfo::PerformanceLevel::High})
            if (device.IsDeviceCapablePerformance(level)) sum += setting.GetPreloadAmount(level);
        // A sum below 1 leaves the pool's amount as it was, so zero shares do not cancel an amount
        // from the first pass.
        if (sum < 1 || !setting.Prefab()) continue;
        if (PrefabPool* pool = Stowage::GetPrefabPool(setting.Prefab())) pool->preloadAmount = sum;
    }
}

float Theme::GetCameraDistanceToClosestBackgroundLayer() const {
    const BackgroundLayer* closest = nullptr;
    // Starting at -1 lets index 0 qualify and leaves negative indices out; on a tie the first
    // layer stays.
    int32_t best = -1;
    for (const BackgroundLayer& layer : _background.Layers)
        if (layer.LayerIndex > best) {
            best = layer.LayerIndex;
            closest = &layer;
        }
    // The highest index counts as closest, as each step takes one LayerSpacing off the distance.
    // With index 3, spacing 100 and an offset z of 20 the result is 20 - 300 + 1000 = 720; with no
    // qualifying layer it is the base 1000.
    if (!closest) return 1000;
    return closest->_offsetFromLayerDefault.z - static_cast<float>(closest->LayerIndex) * _background.LayerSpacing +
           1000;
}
