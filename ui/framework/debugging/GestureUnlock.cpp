/*
 * Follows a drag along a path of points, one step per Update. Position is the index of the last
 * point reached, or -1 while waiting for a press at the first. Path points are turned into pixels
 * before measuring, and distances into inches by the screen's dpi, so the tolerance is the same
 * physical size on every screen.
 */
#include "ui/framework/debugging/GestureUnlock.h"

#include "engine/input/Input.h"
#include "engine/rendering/Screen.h"
#include "platform/hooks/DebugSettings.h"
#include "startup/records/Globals.h"

namespace Tessal::Common::Logging {

using engine::Vector2;

namespace {

Vector2 ToPixels(Vector2 point) {
    return {point.x * static_cast<float>(engine::Screen::width()),
            point.y * static_cast<float>(engine::Screen::height())};
}

bool PointerWentDown() {
    // Touch goes before the mouse, as in GetMouseScreenPosition, so press and position come from
    // the same pointer.
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
    return engine::Input::GetMouseButtonDown(0);
}

bool PointerWentUp() {
    if (engine::Input::touchCount() > 0) {
        const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
        return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
    }
    return engine::Input::GetMouseButtonUp(0);
}

} // namespace

ENGINE_REMAP_REFERENCES(GestureUnlock, engine::Behaviour)

bool GestureUnlock::IsAllowed() {
    return Globals::DEBUG || DebugSettings::IsAllowed();
}

bool GestureUnlock::Near(float pixels) const {
    // At 160 dpi and a width of 0.25 this accepts distances under 40 pixels.
    return pixels / engine::Screen::dpi() < InchWidth;
}

bool GestureUnlock::AtPosition(Vector2 input, Vector2 point) const {
    return Near((input - ToPixels(point)).magnitude());
}

bool GestureUnlock::DistanceGreen(Vector2 input, Vector2 point1, Vector2 point2) const {
    return Near(DistancePointToLineSegment(input, ToPixels(point1), ToPixels(point2)));
}

float GestureUnlock::DistancePointToLineSegment(Vector2 point, Vector2 a, Vector2 b) {
    const Vector2 d = b - a;
    const float lengthSquared = Vector2::Dot(d, d);
    // Equal ends would make the division below 0 / 0.
    if (lengthSquared == 0.0f) return (point - a).magnitude();
    // The point's place along the segment, 0 at a and 1 at b. For a (0,0) and b (10,0), point
    // (5,3) gives 0.5 and distance 3; point (13,4) gives 1.3, so it is measured to b: 5.
    const float t = Vector2::Dot(point - a, d) / lengthSquared;
    if (t < 0.0f) return (point - a).magnitude();
    if (t > 1.0f) return (point - b).magnitude();
    return (point - (a + d * t)).magnitude();
}

Vector2 GestureUnlock::GetMouseScreenPosition() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    return {mouse.x, mouse.y};
}

void GestureUnlock::Update() {
    if (!IsAllowed() || Gesture.size() < 2) return;
    const Vector2 p = GetMouseScreenPosition();
    if (Position < 0) {
        if (PointerWentDown() && AtPosition(p, Gesture[0])) Position = 0;
        return;
    }
    const auto next = static_cast<size_t>(Position) + 1;
    // Tested before the corridor and the release, so lifting in the very frame that reaches a
    // point still counts it.
    if (next < Gesture.size() && AtPosition(p, Gesture[next])) {
        ++Position;
        if (next + 1 == Gesture.size()) {
            OnUnlock.Invoke();
            if (engine::Behaviour* target = Target.get()) target->SetEnabled(true);
            // Reset before disabling, so that enabling it again starts from the first point.
            Position = -1;
            SetEnabled(false);
        }
        return;
    }
    if (next >= Gesture.size() || !DistanceGreen(p, Gesture[static_cast<size_t>(Position)], Gesture[next]) ||
        PointerWentUp())
        Position = -1;
}

} // namespace Tessal::Common::Logging
