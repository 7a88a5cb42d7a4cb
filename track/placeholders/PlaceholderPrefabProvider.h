#pragma once
#include "engine/scene/Object.h"
#include "platform/DeviceInfo.h"
#include "track/placeholders/PlaceholderPrefabProviderBase.h"

// One template, chosen once for the component's life: its themed form when the
// device reaches the minimum performance level, else nothing, for good.
class PlaceholderPrefabProvider : public PlaceholderPrefabProviderBase {
public:
    PlaceholderPrefabProvider() = default;
    PlaceholderPrefabProvider(const PlaceholderPrefabProvider& other)
        : PlaceholderPrefabProviderBase(other), MinDevicePerformance(other.MinDevicePerformance),
          _prefab(other._prefab) {}

    DeviceInfo::PerformanceLevel MinDevicePerformance = DeviceInfo::PerformanceLevel::Low;

    engine::Transform* Prefab() const { return _prefab.get(); }
    void SetPrefab(engine::Transform* prefab) { _prefab = prefab; }

    void Evaluate() override;
    int32_t PrefabCount() const override { return 1; }
    engine::Transform* GetPrefab(int32_t) const override { return _prefab.get(); }

private:
    engine::Ref<engine::Transform> _prefab;
    bool evaluated = false;
};
