#pragma once
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <vector>

// The flashing children of the lightning effects: collected and switched off when
// an effect is created, switched on for a flash and off again after it.
namespace EffectChildren {

inline std::vector<engine::Ref<engine::GameObject>> CollectSwitchedOff(engine::Transform* parent) {
    std::vector<engine::Ref<engine::GameObject>> children;
    for (int32_t i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        child->SetActive(false);
        children.emplace_back(child);
    }
    return children;
}

inline void SwitchOn(const std::vector<engine::Ref<engine::GameObject>>& children) {
    for (const auto& child : children)
        if (engine::GameObject* c = child.get()) c->SetActive(true);
}

// Runs on the shared runner, so it ends the flash even when the effect is switched
// off; it touches only children that still exist, read from the effect, which owns
// the list (no copy: a flash takes nothing from the heap). A destroyed effect took
// its children with it.
inline engine::Routine SwitchOffAfter(engine::Ref<engine::Behaviour> effect,
                                      const std::vector<engine::Ref<engine::GameObject>>* children, float duration) {
    co_yield engine::WaitForSeconds{duration};
    if (!effect) co_return;
    for (const auto& child : *children)
        if (engine::GameObject* c = child.get()) c->SetActive(false);
}

} // namespace EffectChildren
