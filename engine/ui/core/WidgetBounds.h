#pragma once
#include "engine/math/Bounds.h"

// The box around the widgets of a subtree (the content object's own widgets and
// those beneath it): their rectangles' corners, in the space of another transform
// or in the world. Only enabled widgets on active objects count unless inactive ones
// are asked for. Without any widget the box is empty at the origin.
namespace engine {
class Transform;
}

namespace engine::ui::WidgetBounds {

Bounds CalculateRelative(const Transform& relativeTo, const Transform& content, bool considerInactive = false);
Bounds CalculateAbsolute(const Transform& content, bool considerInactive = false);
// The box around the widgets beneath the parent (its own left out); false when there
// are none.
bool CalculateChildren(const Transform& relativeTo, const Transform& parent, Bounds& out,
                       bool considerInactive = false);

} // namespace engine::ui::WidgetBounds
