#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

// A marker on screen while the tester switch that turns the ad system off is set in
// a debug build; decided once, when the component is created. Without a marker
// object the component's own object hides.
namespace DevTools {

class DebugAdSystemDisabledIndicator : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _indicatorObject;

    DebugAdSystemDisabledIndicator() = default;
    DebugAdSystemDisabledIndicator(const DebugAdSystemDisabledIndicator&) = default;

    void Awake() override;

protected:
    ENGINE_REFERENCES(DebugAdSystemDisabledIndicator, _indicatorObject);
};

} // namespace DevTools
