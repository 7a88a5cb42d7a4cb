/*
 * Makes a cell from a template, then parents, measures and places it through the instance's
 * transform. That transform is looked up on each call, so these steps do nothing once the instance
 * is gone.
 */
#include "ui/framework/list/Container.h"

#include "engine/scene/Transform.h"
#include "engine/ui/core/WidgetBounds.h"
#include "foundation/extensions/TransformExtensions.h"

#include <cstdio>

namespace UI::TScrollView {

Container::Container(const engine::GameObject& prefab) : prefabInstance(engine::Instantiate(&prefab)) {}

Container::Container(const engine::GameObject& prefab, engine::Transform* parent)
    : prefabInstance(engine::Instantiate(&prefab, parent)) {
    // Without a parent the flag stays false, so a later SetParent still takes effect.
    if (!parent) return;
    Tessal::Common::Extensions::TransformExtensions::Reset(modelTransform());
    _parentSet = true;
}

engine::Transform* Container::modelTransform() const {
    engine::GameObject* instance = prefabInstance.get();
    return instance ? instance->transform() : nullptr;
}

void Container::Measure(bool includeInactive) {
    if (isMeasured) return;
    const engine::Transform* t = modelTransform();
    if (!t) return;
    // Relative to the cell's own transform, so its place in the list does not count towards its
    // size.
    bounds = engine::ui::WidgetBounds::CalculateRelative(*t, *t, includeInactive);
    width = bounds.size().x;
    height = bounds.size().y;
    isMeasured = true;
}

void Container::SetPosition() {
    if (engine::Transform* t = modelTransform()) t->SetLocalPosition({coordinates.x, coordinates.y, 0.0f});
}

void Container::SetParent(engine::Transform* parent) {
    // A later call changes nothing, even with another parent, so a reused cell is not reset again.
    if (_parentSet) return;
    engine::Transform* t = modelTransform();
    if (!t) return;
    t->SetParent(parent, false);
    Tessal::Common::Extensions::TransformExtensions::Reset(t);
    _parentSet = true;
}

std::string Container::ToString() const {
    // A longer text is cut to 223 characters and the terminator.
    char text[224];
    std::snprintf(text, sizeof text,
                  "Container top %g bottom %g left %g right %g size %gx%g entry %d model %d at (%g, %g)",
                  static_cast<double>(top), static_cast<double>(bottom), static_cast<double>(left),
                  static_cast<double>(right), static_cast<double>(width), static_cast<double>(height), positionIndex,
                  modelType, static_cast<double>(coordinates.x), static_cast<double>(coordinates.y));
    return text;
}

} // namespace UI::TScrollView
