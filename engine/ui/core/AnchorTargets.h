#pragma once
// Rectangles that anchors and panels measure against; the toolkit's own sources
// include this.
#include "engine/math/Vector3.h"
#include "engine/ui/core/AnchorRead.h"

#include <array>
#include <cstdint>

namespace engine {
class Transform;
}

namespace engine::ui {
class EventCamera;
class Widget;

namespace detail {

// Reads the target of an anchor of `asking` (engine/ui/core/AnchorRead.h).
AnchorTargetRead ReadAnchorTarget(const Transform& target, const Widget* asking);
// The world corners a read stands for (a widget and a point are measured now).
std::array<Vector3, 4> CornersOf(const AnchorTargetRead& read);

// What an anchor of `asking` sees of its target, as world corners (bottom-left,
// top-left, top-right, bottom-right): a widget's rectangle (settled first when it is
// anchored itself), a panel's clip region, an event camera's view, a root's screen,
// else the target's position.
std::array<Vector3, 4> AnchorTargetCorners(const Transform& target, const Widget* asking);
// The view of an event camera at its plane.
std::array<Vector3, 4> CameraViewCorners(const EventCamera& camera);
// The screen as the object at `object` is seen: the view of the event camera that sees
// its layer, else the view its root would give, else the screen in pixels at the origin.
std::array<Vector3, 4> ScreenCornersFor(const Transform& object);

} // namespace detail
} // namespace engine::ui
