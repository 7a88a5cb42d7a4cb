#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"
#include "platform/DeviceInfo.h"
#include "track/placeholders/PlaceholderPrefabProviderBase.h"

#include <unordered_map>
#include <vector>

// A candidate template of a provider.
struct GenericSpawnInfo {
    engine::Ref<engine::GameObject> Target;
    float Weight = 1;
    DeviceInfo::PerformanceLevel MinDevicePerformance = DeviceInfo::PerformanceLevel::Low;
};

// Several templates, chosen afresh at every spawn: all of them, one by weight, or
// one uniformly, among the candidates the device can show. A template marked not to
// repeat is refused by every provider listing it right after any of them picked it
// (and such a provider refuses its own last pick too), so the same object does not
// stand in two such placeholders in a row. The shared memory of last picks lives for
// the process. Picks draw from the engine's random source. Main thread only.
class MultiplePlaceholderPrefabProvider : public PlaceholderPrefabProviderBase {
public:
    void SetSpawnWeighted(bool value) { _spawnWeighted = value; }
    void SetSpawnAll(bool value) { _spawnAll = value; }
    std::vector<GenericSpawnInfo>& PrefabList() { return _prefabList; }
    engine::GameObject* LastSelectedObject() const { return _picking._lastSelectedObject.get(); }

    void Initialize() override;
    void Evaluate() override;
    int32_t PrefabCount() const override { return static_cast<int32_t>(_prefabList.size()); }
    engine::Transform* GetPrefab(int32_t index) const override;
    virtual void RecomputePickingList();
    virtual bool NeedRecomputePickingList() const { return !_picking._nonRepeatablePrefabs.empty(); }
    virtual bool CanPickPrefab(const engine::GameObject* prefab) const;
    virtual engine::GameObject* SelectPrefab();

    // Forgets the shared last picks (tests).
    static void ResetSharedMemoryForTests() { _nonRepeatableToLastPrefabDict.clear(); }

private:
    static inline std::unordered_map<const engine::GameObject*, engine::Ref<engine::GameObject>>
        _nonRepeatableToLastPrefabDict;

    bool _spawnWeighted = false;
    bool _spawnAll = false;
    std::vector<GenericSpawnInfo> _prefabList;
    // The picking lists and weights it builds, and what it picked last; a copy builds its own.
    struct Picking {
        float _weightSum = 0;
        engine::Ref<engine::GameObject> _lastSelectedObject;
        std::vector<const engine::GameObject*> _nonRepeatablePrefabs;
        std::vector<GenericSpawnInfo> _prefabPickingList;
    };
    engine::FreshInCopies<Picking> _picking;
};
