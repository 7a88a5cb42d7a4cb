#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/core/Describable.h"

#include <cstdint>
#include <vector>

// Makes the camera on its object one that the interface is touched through. Touches
// go to event cameras in order of camera depth, highest first (ties: the one enabled
// first); a camera takes the touches inside its viewport on colliders of the layers
// it sees (its culling mask and the event mask). Thresholds are in screen pixels: a
// held touch that travelled farther than the drag threshold starts a drag, and a
// press released farther than the click threshold from where it began is no click.
// Points convert exactly for an orthographic camera (the interface's); a
// perspective one converts through the engine camera.
namespace engine {
class Camera;
}

namespace engine::ui {

class EventCamera : public Behaviour, public IDescribable {
public:
    static constexpr float kDefaultDragThreshold = 40.0f;
    static constexpr float kDefaultClickThreshold = 40.0f;

    EventCamera() = default;
    EventCamera(const EventCamera&) = default;

    float dragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels < 0 ? 0 : pixels; }
    float clickThreshold() const { return m_clickThreshold; }
    void SetClickThreshold(float pixels) { m_clickThreshold = pixels < 0 ? 0 : pixels; }
    int32_t eventMask() const { return m_eventMask; }
    void SetEventMask(int32_t mask) { m_eventMask = mask; }

    Camera* camera() const;
    // An enabled camera that sees the layer through both masks.
    bool SeesLayer(int32_t layer) const;
    // Whether the screen point lies in the camera's viewport.
    bool ContainsScreenPoint(Vector2 screen) const;

    // The world point under a screen point, on the camera's plane (orthographic).
    Vector3 ScreenToWorld(Vector2 screen) const;
    // The direction a tap at the screen point looks along, in the world.
    Vector3 RayDirection(Vector2 screen) const;
    // Pixels from the bottom-left of the screen.
    Vector2 WorldToScreen(Vector3 world) const;
    // Screen pixels per world unit at the camera's plane (orthographic).
    float pixelsPerUnit() const;

    // Enabled event cameras in the order they see touches.
    static const std::vector<EventCamera*>& list();
    static EventCamera* first();
    // The first event camera that sees the layer.
    static EventCamera* FindForLayer(int32_t layer);

    void Describe(std::string& out) const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_dragThreshold = kDefaultDragThreshold;
    float m_clickThreshold = kDefaultClickThreshold;
    int32_t m_eventMask = ~0;
};

} // namespace engine::ui
