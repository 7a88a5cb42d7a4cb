#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Label.h"

#include <string_view>

// The referenced parts of a template turned on or off or given a text: one that is
// missing or already destroyed is left alone. Main thread only.
namespace refparts {

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.get()) go->SetActive(active);
}

// A component's object: a sprite, a label, a helper.
template <class C>
void SetActive(const engine::Ref<C>& part, bool active) {
    if (C* c = part.get()) c->gameObject()->SetActive(active);
}

inline void SetText(const engine::Ref<engine::ui::Label>& label, std::string_view text) {
    if (engine::ui::Label* l = label.get()) l->SetText(text);
}

} // namespace refparts
