#pragma once
#include "engine/scene/Behaviour.h"

#include <cstdint>

// When a sizing component acts by itself: when enabled, when started, every frame,
// every physics step or after every frame's work (Off: only when asked). Both
// components that act this way declare the same members.
namespace UI::Generic {

enum class ExecuteMode : int32_t {
    Off = 0,
    OnEnable = 1,
    OnStart = 2,
    OnUpdate = 3,
    OnFixedUpdate = 4,
    OnLateUpdate = 5
};

// Runs Act at the moments its mode names.
class ExecutingBehaviour : public engine::Behaviour {
public:
    void OnEnable() override { ActIf(ExecuteMode::OnEnable); }
    void Start() override { ActIf(ExecuteMode::OnStart); }
    void Update() override { ActIf(ExecuteMode::OnUpdate); }
    void FixedUpdate() override { ActIf(ExecuteMode::OnFixedUpdate); }
    void LateUpdate() override { ActIf(ExecuteMode::OnLateUpdate); }

protected:
    ExecutingBehaviour() = default;
    ExecutingBehaviour(const ExecutingBehaviour&) = default;
    virtual ExecuteMode executeMode() const = 0;
    virtual void Act() = 0;

private:
    void ActIf(ExecuteMode moment) {
        if (executeMode() == moment) Act();
    }
};

} // namespace UI::Generic
