#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>
#include <memory>

// A camera's projection, kept as data: nothing is drawn, but screen and world
// points convert as the real projection would (perspective by field of view, or
// orthographic by half-height), with the screen size of engine/rendering/Screen.h. Screen
// points are pixels from the bottom-left with z the distance in front of the camera.
// The camera draws into its viewport (`rect`, a fraction of the screen, or of the
// target texture when it has one); points convert within that viewport. The aspect
// follows the viewport unless a value is set; a disabled camera keeps its settings
// and converts points all the same. Cameras with a higher depth draw later (on top)
// and see input first.
namespace engine {

class RenderTexture;

enum class CameraClearFlags : int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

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
    // Viewport width over height, or the value set.
    float aspect() const;
    void SetAspect(float value) { m_aspect = value; }
    // Back to following the viewport.
    void ResetAspect() { m_aspect = 0.0f; }
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value) { m_enabled = value; }

    float depth() const { return m_depth; }
    void SetDepth(float value) { m_depth = value; }
    // Render layers the camera sees, one bit per layer; every layer by default.
    int32_t cullingMask() const { return m_cullingMask; }
    void SetCullingMask(int32_t mask) { m_cullingMask = mask; }
    bool SeesLayer(int32_t layer) const { return layer >= 0 && layer < 32 && (m_cullingMask >> layer & 1) != 0; }
    CameraClearFlags clearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    // Where the camera draws instead of the screen; none is the screen.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return m_targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);

    // The viewport as fractions of the target (0..1 each, clamped).
    Rect rect() const { return m_rect; }
    void SetRect(Rect value);
    // The viewport in pixels of the target (the screen, or the target texture).
    Rect pixelRect() const;
    int32_t pixelWidth() const;
    int32_t pixelHeight() const;

    Color backgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Color value) { m_backgroundColor = value; }
    // One distance per render layer beyond which objects of that layer are culled;
    // 0 means the far plane.
    const std::array<float, 32>& layerCullDistances() const { return m_layerCullDistances; }
    void SetLayerCullDistances(const std::array<float, 32>& value) { m_layerCullDistances = value; }

    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 WorldToScreenPoint(Vector3 position) const;
    // Viewport points run 0..1 across the camera's viewport (z the distance in front).
    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    Vector3 ViewportToScreenPoint(Vector3 position) const;

private:
    // Half the view's height at distance 1 (perspective) or in units (orthographic).
    float HalfHeight(float distance) const;

    float m_fieldOfView = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    bool m_orthographic = false;
    float m_orthographicSize = 5.0f;
    float m_aspect = 0.0f; // 0: the viewport's
    bool m_enabled = true;
    float m_depth = 0.0f;
    int32_t m_cullingMask = ~0;
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    std::shared_ptr<RenderTexture> m_targetTexture;
    Rect m_rect{0.0f, 0.0f, 1.0f, 1.0f};
    Color m_backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    std::array<float, 32> m_layerCullDistances{};
};

} // namespace engine
