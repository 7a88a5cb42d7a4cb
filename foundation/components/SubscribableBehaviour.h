#pragma once
#include "engine/loop/Event.h"
#include "engine/scene/Behaviour.h"

// Republishes its per-frame, after-frame, physics-step, enable and disable
// notifications as events, for code that wants the frame without being a component
// (the state-machine scheduler).
namespace VARNOK::Common {

class SubscribableBehaviour : public engine::Behaviour {
public:
    engine::Event<> OnUpdate;
    engine::Event<> OnLateUpdate;
    engine::Event<> OnFixedUpdate;
    engine::Event<> OnOnDisable;
    engine::Event<> OnOnEnable;

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnEnable() override;
};

} // namespace VARNOK::Common
