#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/math/Vector3.h"

#include <array>

// A camera's projection, kept as data: nothing is drawn, but screen and world
// points convert as the real projection would (perspective by field of view, or
// orthographic by half-height), with the screen size of engine/rendering/Screen.h. Screen
// points are pixels from the bottom-left with z the distance in front of the camera.
// The aspect follows the screen unless a value is set; a disabled camera keeps its
// settings and converts points all the same.
namespace engine {

class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera&) = default;

    float fieldOfView() const { return m_fieldOfView; } // vertical, degrees
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    float nearClipPlane() const { return m_near; }
    void SetNearClipPlane(float value) { m_near = value; }
    float farClipPlane() const { return m_far; }
    void SetFarClipPlane(float value) { m_far = value; }
    bool orthographic() const { return m_orthographic; }
    void SetOrthographic(bool value) { m_orthographic = value; }
    float orthographicSize() const { return m_orthographicSize; } // half the view height
    void SetOrthographicSize(float value) { m_orthographicSize = value; }
    // Screen width over height, or the value set.
    float aspect() const;
    void SetAspect(float value) { m_aspect = value; }
    // Back to following the screen.
    void ResetAspect() { m_aspect = 0.0f; }
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value) { m_enabled = value; }

    Color backgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Color value) { m_backgroundColor = value; }
    // One distance per render layer beyond which objects of that layer are culled;
    // 0 means the far plane.
    const std::array<float, 32>& layerCullDistances() const { return m_layerCullDistances; }
    void SetLayerCullDistances(const std::array<float, 32>& value) { m_layerCullDistances = value; }

    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 WorldToScreenPoint(Vector3 position) const;

private:
    // Half the view's height at distance 1 (perspective) or in units (orthographic).
    float HalfHeight(float distance) const;

    float m_fieldOfView = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    bool m_orthographic = false;
    float m_orthographicSize = 5.0f;
    float m_aspect = 0.0f; // 0: the screen's
    bool m_enabled = true;
    Color m_backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    std::array<float, 32> m_layerCullDistances{};
};

} // namespace engine
