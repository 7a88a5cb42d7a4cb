#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Label.h"
#include "ui/framework/widgets/layouts/Layout.h"

#include <string_view>
#include <utility>

// The referenced parts of a template turned on or off, given a text or laid out
// again: one that is missing or already destroyed is left alone. Main thread only.
namespace refparts {

// A callback to a member of the object while the object lives: once it is destroyed
// the call does nothing. It holds only the reference, so it fits where a lambda
// holding one did.
template <auto Member, class T>
auto WhileAlive(T& object) {
    return [ref = engine::Ref<T>(&object)](auto&&... args) {
        if (T* alive = ref.get()) (alive->*Member)(std::forward<decltype(args)>(args)...);
    };
}

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.get()) go->SetActive(active);
}

// A component's object: a sprite, a label, a helper.
template <class C>
void SetActive(const engine::Ref<C>& part, bool active) {
    if (C* c = part.get()) c->gameObject()->SetActive(active);
}

// On itself, whatever its parents; a missing part is not shown.
template <class C>
bool IsShown(const engine::Ref<C>& part) {
    const C* c = part.get();
    return c && c->gameObject()->activeSelf();
}

inline void Align(const engine::Ref<UI::Generic::Layout::Layout>& layout, bool once = false) {
    if (UI::Generic::Layout::Layout* l = layout.get()) l->Align(once);
}

inline void SetText(const engine::Ref<engine::ui::Label>& label, std::string_view text) {
    if (engine::ui::Label* l = label.get()) l->SetText(text);
}

} // namespace refparts
