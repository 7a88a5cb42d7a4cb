#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

// Turning a referenced part of a reward screen on or off: one that is missing or
// already destroyed is left alone. Main thread only.
namespace rewards {

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.get()) go->SetActive(active);
}

} // namespace rewards
