#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <string>
#include <utility>

// The building blocks of screen templates made in code: a named child object at a
// local position, and one carrying a widget of a size and depth.
namespace uitemplate {

inline engine::GameObject* Part(engine::GameObject& parent, std::string name, engine::Vector3 position = {}) {
    engine::GameObject* part = engine::GameObject::CreateAsset(std::move(name));
    part->transform()->SetParent(parent.transform(), false);
    part->transform()->SetLocalPosition(position);
    return part;
}

template <class W>
W* WidgetPart(engine::GameObject& parent, std::string name, int32_t width, int32_t height, int32_t depth,
              engine::Vector3 position = {}) {
    auto* widget = Part(parent, std::move(name), position)->template AddComponent<W>();
    widget->SetDimensions(width, height);
    widget->SetDepth(depth);
    return widget;
}

} // namespace uitemplate
