/*
 * Converts points between world space, screen pixels and viewport fractions by arithmetic on the
 * camera's settings. The viewport's pixel rectangle is worked out from the target's current size
 * at each call, so a resized target needs no update here. World and viewport points convert by way
 * of screen pixels, so the two screen-world formulas must stay inverses of each other.
 */
#include "engine/rendering/Camera.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace engine {

namespace {

// The size of what the camera draws into, in pixels.
void TargetSize(const Camera& camera, float& width, float& height) {
    if (const auto& texture = camera.targetTexture()) {
        width = static_cast<float>(texture->width());
        height = static_cast<float>(texture->height());
    } else {
        width = static_cast<float>(Screen::width());
        height = static_cast<float>(Screen::height());
    }
}

} // namespace

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    // Creation comes before the camera holds the texture; null skips it and puts the camera back
    // on the screen.
    if (texture && !texture->IsCreated()) texture->Create();
    m_targetTexture = std::move(texture);
}

void Camera::SetRect(Rect value) {
    // The viewport stays inside the target, as a real one is cut to it.
    const float xMin = Mathf::Clamp01(value.xMin()), yMin = Mathf::Clamp01(value.yMin());
    // The upper edges are clamped from the lower ones up, so the size is never negative. A rect
    // from -0.25 to 0.75 is cut to 0..0.75, not shifted, and one wholly outside, 1.5 to 2, becomes
    // empty at 1.
    const float xMax = Mathf::Clamp(value.xMax(), xMin, 1.0f), yMax = Mathf::Clamp(value.yMax(), yMin, 1.0f);
    m_rect = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

Rect Camera::pixelRect() const {
    float width, height;
    TargetSize(*this, width, height);
    return {m_rect.x * width, m_rect.y * height, m_rect.width * width, m_rect.height * height};
}

int32_t Camera::pixelWidth() const {
    return Mathf::RoundToInt(pixelRect().width);
}

int32_t Camera::pixelHeight() const {
    return Mathf::RoundToInt(pixelRect().height);
}

float Camera::aspect() const {
    // Zero or a negative value counts as not set.
    if (m_aspect > 0.0f) return m_aspect;
    const Rect pixels = pixelRect();
    // An empty viewport keeps the target's shape rather than dividing by zero.
    if (pixels.width <= 0.0f || pixels.height <= 0.0f) {
        float width, height;
        TargetSize(*this, width, height);
        return width / height;
    }
    return pixels.width / pixels.height;
}

// Perspective grows with distance: 60 degrees at distance 10 gives 10 * tan(30°), about 5.77.
// Orthographic ignores the distance.
float Camera::HalfHeight(float distance) const {
    return m_orthographic ? m_orthographicSize : distance * std::tan(m_fieldOfView * 0.5f * Mathf::Deg2Rad);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    const Rect pixels = pixelRect();
    // Maps the viewport to -1..1: with x 100 and width 200, pixel 250 gives 0.75 * 2 - 1 = 0.5. An
    // empty viewport gives 0, the view's centre line.
    const float ndcX = pixels.width > 0.0f ? (position.x - pixels.x) / pixels.width * 2.0f - 1.0f : 0.0f;
    const float ndcY = pixels.height > 0.0f ? (position.y - pixels.y) / pixels.height * 2.0f - 1.0f : 0.0f;
    const float halfHeight = HalfHeight(position.z);
    const Vector3 local{ndcX * halfHeight * aspect(), ndcY * halfHeight, position.z};
    const Transform* t = transform();
    if (!t) return local;
    // The view ignores the transform's scale.
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    const Transform* t = transform();
    Vector3 local = t ? Quaternion::Inverse(t->rotation()) * (position - t->position()) : position;
    const float halfHeight = HalfHeight(local.z);
    const Rect pixels = pixelRect();
    // A perspective point level with the camera has no projection; the viewport's corner stands in
    // for a division by zero.
    if (halfHeight == 0) return {pixels.x, pixels.y, local.z};
    // Behind a perspective camera the half height is negative, so x and y come out mirrored;
    // callers tell such points by their negative z.
    const float ndcX = local.x / (halfHeight * aspect());
    const float ndcY = local.y / halfHeight;
    return {pixels.x + (ndcX + 1.0f) * 0.5f * pixels.width, pixels.y + (ndcY + 1.0f) * 0.5f * pixels.height, local.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
    const Rect pixels = pixelRect();
    return {pixels.width > 0.0f ? (position.x - pixels.x) / pixels.width : 0.0f,
            pixels.height > 0.0f ? (position.y - pixels.y) / pixels.height : 0.0f, position.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
    const Rect pixels = pixelRect();
    return {pixels.x + position.x * pixels.width, pixels.y + position.y * pixels.height, position.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    return ScreenToViewportPoint(WorldToScreenPoint(position));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(position));
}

} // namespace engine
