#pragma once
#include <cstdint>
#include <string>

// Building interface trees in code.
namespace engine {
class GameObject;
}

namespace engine::ui {

class BoxCollider;

// A new child on the parent's layer, at the parent's origin.
GameObject* AddChild(GameObject& parent, std::string name = "GameObject");
// A copy of the template as a child, on the parent's layer (its whole tree).
GameObject* AddChild(GameObject& parent, const GameObject& prefab);
// A new child holding a widget of type T (named after its kind), in front of the
// widgets already beneath the parent's root unless a depth is given.
template <class T>
T* AddWidget(GameObject& parent, int32_t depth);
template <class T>
T* AddWidget(GameObject& parent);
// The box collider of the object matched to its widget (added when missing).
BoxCollider* AddWidgetCollider(GameObject& object);
// One more than the deepest widget in the tree (active or not); 0 without widgets.
int32_t CalculateNextDepth(const GameObject& root);

} // namespace engine::ui

#include "engine/scene/GameObject.h"

namespace engine::ui {

template <class T>
T* AddWidget(GameObject& parent, int32_t depth) {
    GameObject* child = AddChild(parent);
    T* widget = child->AddComponent<T>();
    child->SetName(widget->kind());
    widget->SetDepth(depth);
    return widget;
}

template <class T>
T* AddWidget(GameObject& parent) {
    return AddWidget<T>(parent, CalculateNextDepth(*parent.transform()->root()->gameObject()));
}

} // namespace engine::ui
