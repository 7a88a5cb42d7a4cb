/*
 * Chooses the templates that a placeholder spawns next. Evaluate puts the choice, in its themed
 * form, into _prefabsToSpawn, where the placeholder reads it. The single provider decides once.
 * The multiple one filters its candidates by device in Initialize and then, at each Evaluate, by
 * the last picks that such providers share in a static map.
 */
#include "engine/loop/Application.h"
#include "engine/math/Random.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/text/GameObjectUtil.h"
#include "track/placeholders/MultiplePlaceholderPrefabProvider.h"
#include "track/placeholders/PlaceholderPrefabProvider.h"
#include "track/placeholders/SpawnSettings.h"
#include "track/themes/ThemeManager.h"

#include <algorithm>

engine::Transform* PlaceholderPrefabProviderBase::GetThemedPrefab(engine::Transform* prefab) {
    // A null template, a missing manager and a theme without a replacement all end in returning
    // the argument.
    ThemeManager* theme = prefab ? ThemeManager::Instance() : nullptr;
    engine::Transform* themed = theme ? theme->TryGetThemePrefabFromGeneric(prefab) : nullptr;
    return themed ? themed : prefab;
}

// ---- one template

void PlaceholderPrefabProvider::Evaluate() {
    InitializeCheck();
    if (_evaluation.evaluated) return;
    // Set before the test, so a missing template or a device below the minimum settles the matter
    // too. The list is not cleared here, so later calls leave the first choice in place.
    _evaluation.evaluated = true;
    if (_prefab && DeviceInfo::Instance().IsDeviceCapablePerformance(MinDevicePerformance))
        _prefabsToSpawn.push_back(GetThemedPrefab(_prefab.get()));
}

// ---- several templates

void MultiplePlaceholderPrefabProvider::Initialize() {
    PlaceholderPrefabProviderBase::Initialize();
    if (engine::Application::isPlaying()) {
        // Candidates the device cannot show leave the list itself, so PrefabCount and GetPrefab no
        // longer see them either.
        std::erase_if(_prefabList, [](const GenericSpawnInfo& info) {
            return !DeviceInfo::Instance().IsDeviceCapablePerformance(info.MinDevicePerformance);
        });
        for (const GenericSpawnInfo& info : _prefabList) {
            const engine::GameObject* target = info.Target.get();
            const SpawnSettings* settings = target ? target->GetComponent<SpawnSettings>() : nullptr;
            if (!settings || !settings->DontRepeatInMultiplePlaceholders) continue;
            _picking._nonRepeatablePrefabs.push_back(target);
            // Adds an entry only if there is none, so a provider that starts later does not wipe a
            // last pick already recorded.
            _nonRepeatableToLastPrefabDict.try_emplace(target);
        }
    }
    _picking._weightSum = 0;
    for (const GenericSpawnInfo& info : _prefabList)
        _picking._weightSum += info.Weight;
    _picking._prefabPickingList = _prefabList;
}

engine::Transform* MultiplePlaceholderPrefabProvider::GetPrefab(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= _prefabList.size()) return nullptr;
    const engine::GameObject* target = _prefabList[static_cast<size_t>(index)].Target.get();
    return target ? target->transform() : nullptr;
}

bool MultiplePlaceholderPrefabProvider::CanPickPrefab(const engine::GameObject* prefab) const {
    for (const engine::GameObject* nonRepeatable : _picking._nonRepeatablePrefabs) {
        auto it = _nonRepeatableToLastPrefabDict.find(nonRepeatable);
        if (it != _nonRepeatableToLastPrefabDict.end() && it->second.get() == prefab) return false;
    }
    return true;
}

void MultiplePlaceholderPrefabProvider::RecomputePickingList() {
    if (!NeedRecomputePickingList()) return;
    _picking._prefabPickingList.clear();
    for (const GenericSpawnInfo& info : _prefabList)
        if (CanPickPrefab(info.Target.get())) _picking._prefabPickingList.push_back(info);
}

void MultiplePlaceholderPrefabProvider::Evaluate() {
    InitializeCheck();
    _prefabsToSpawn.clear();
    RecomputePickingList();
    _picking._weightSum = 0;
    for (const GenericSpawnInfo& info : _picking._prefabPickingList)
        _picking._weightSum += info.Weight;
    // Leaves nothing to spawn, and keeps SelectPrefab from drawing an index into an empty list.
    if (_picking._prefabPickingList.empty()) return;
    if (_spawnAll) {
        for (const GenericSpawnInfo& info : _prefabList)
            if (const engine::GameObject* target = info.Target.get())
                _prefabsToSpawn.push_back(GetThemedPrefab(target->transform()));
        return;
    }
    engine::GameObject* picked = SelectPrefab();
    _picking._lastSelectedObject = picked;
    if (!picked) return;
    _prefabsToSpawn.push_back(GetThemedPrefab(picked->transform()));
    // The pick is noted under each marked template of this provider, whether or not it is marked
    // itself. Say T is marked and U is not: picking T makes providers that list T refuse it next,
    // and picking U afterwards lets T back in and makes them refuse U.
    for (const engine::GameObject* nonRepeatable : _picking._nonRepeatablePrefabs)
        _nonRepeatableToLastPrefabDict[nonRepeatable] = picked;
}

engine::GameObject* MultiplePlaceholderPrefabProvider::SelectPrefab() {
    bool weightedFailed = false;
    if (_spawnWeighted) {
        // With weights 1 and 3 the sum is 4: a draw of 0.5 is below 1 and picks the first, while a
        // draw of 2 is not below 1 but is below 4 and picks the second. A chosen candidate without
        // a target, or a draw that no running sum exceeds, ends in the uniform choice below.
        const float r = engine::Random::Range(0.0f, _picking._weightSum);
        float running = 0;
        for (const GenericSpawnInfo& info : _picking._prefabPickingList) {
            running += info.Weight;
            if (r < running) {
                if (engine::GameObject* target = info.Target.get()) return target;
                break;
            }
        }
        weightedFailed = true;
    }
    const auto index =
        static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(_picking._prefabPickingList.size())));
    if (weightedFailed)
        SDebug::LogError("Failed to pick prefab based on weight and resorted on uniform choice. Something wrong at " +
                             VARNOK::Common::Utilities::GameObjectUtil::GetLongName(this),
                         this);
    return _picking._prefabPickingList[index].Target.get();
}
