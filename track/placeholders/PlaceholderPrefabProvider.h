#pragma once
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"
#include "platform/DeviceInfo.h"
#include "track/placeholders/PlaceholderPrefabProviderBase.h"

// One template, chosen once for the component's life: its themed form when the
// device reaches the minimum performance level, else nothing, for good.
class PlaceholderPrefabProvider : public PlaceholderPrefabProviderBase {
public:
    DeviceInfo::PerformanceLevel MinDevicePerformance = DeviceInfo::PerformanceLevel::Low;

    engine::Transform* Prefab() const { return _prefab.get(); }
    void SetPrefab(engine::Transform* prefab) { _prefab = prefab; }

    void Evaluate() override;
    int32_t PrefabCount() const override { return 1; }
    engine::Transform* GetPrefab(int32_t) const override { return _prefab.get(); }

private:
    engine::Ref<engine::Transform> _prefab;
    // Whether it chose its prefab; a copy chooses again.
    struct Evaluated {
        bool evaluated = false;
    };
    engine::FreshInCopies<Evaluated> _evaluation;
};
