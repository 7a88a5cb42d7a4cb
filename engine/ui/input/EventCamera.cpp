#include "engine/ui/input/EventCamera.h"

#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/DumpFormat.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/ToolkitState.h"
#include "engine/ui/core/UiSpace.h"

#include <algorithm>

namespace engine::ui {

namespace {

// World units per pixel at an orthographic camera's plane; 0 for an empty view.
float UnitsPerPixel(const Camera& camera) {
    const Rect pixels = camera.pixelRect();
    return pixels.height > 0.0f ? 2.0f * camera.orthographicSize() / pixels.height : 0.0f;
}

} // namespace

Camera* EventCamera::camera() const {
    return GetComponent<Camera>();
}

bool EventCamera::SeesLayer(int32_t layer) const {
    const Camera* c = camera();
    return c && c->enabled() && isActiveAndEnabled() && c->SeesLayer(layer) && layer >= 0 && layer < 32 &&
           (m_eventMask >> layer & 1) != 0;
}

bool EventCamera::ContainsScreenPoint(Vector2 screen) const {
    const Camera* c = camera();
    return c && c->pixelRect().Contains(screen);
}

Vector3 EventCamera::ScreenToWorld(Vector2 screen) const {
    const Camera* c = camera();
    if (!c) return {screen.x, screen.y, 0.0f};
    if (!c->orthographic()) return c->ScreenToWorldPoint({screen.x, screen.y, c->nearClipPlane()});
    const Rect pixels = c->pixelRect();
    const float upp = UnitsPerPixel(*c);
    Vector3 local{(screen.x - (pixels.x + pixels.width * 0.5f)) * upp,
                  (screen.y - (pixels.y + pixels.height * 0.5f)) * upp, 0.0f};
    const Transform* t = c->transform();
    if (!IsIdentity(t->rotation())) local = t->rotation() * local;
    return t->position() + local;
}

Vector3 EventCamera::RayDirection(Vector2 screen) const {
    const Camera* c = camera();
    if (!c) return {0.0f, 0.0f, 1.0f};
    const Transform* t = c->transform();
    if (c->orthographic()) return IsIdentity(t->rotation()) ? Vector3{0.0f, 0.0f, 1.0f} : t->forward();
    return (c->ScreenToWorldPoint({screen.x, screen.y, 1.0f}) - t->position()).normalized();
}

Vector2 EventCamera::WorldToScreen(Vector3 world) const {
    const Camera* c = camera();
    if (!c) return {world.x, world.y};
    if (!c->orthographic()) {
        const Vector3 p = c->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    const Transform* t = c->transform();
    Vector3 local = world - t->position();
    if (!IsIdentity(t->rotation())) local = Quaternion::Inverse(t->rotation()) * local;
    const Rect pixels = c->pixelRect();
    const float upp = UnitsPerPixel(*c);
    if (upp == 0.0f) return {pixels.x, pixels.y};
    return {pixels.x + pixels.width * 0.5f + local.x / upp, pixels.y + pixels.height * 0.5f + local.y / upp};
}

float EventCamera::pixelsPerUnit() const {
    const Camera* c = camera();
    if (!c) return 1.0f;
    const float upp = UnitsPerPixel(*c);
    return upp > 0.0f ? 1.0f / upp : 0.0f;
}

const std::vector<EventCamera*>& EventCamera::list() {
    detail::ToolkitState& s = detail::State();
    s.sortedCameras.assign(s.cameras.begin(), s.cameras.end());
    auto depthOf = [](const EventCamera* e) {
        const Camera* c = e->camera();
        return c ? c->depth() : 0.0f;
    };
    detail::StableSortInPlace(s.sortedCameras,
                              [&](const EventCamera* a, const EventCamera* b) { return depthOf(a) > depthOf(b); });
    return s.sortedCameras;
}

EventCamera* EventCamera::first() {
    const auto& cameras = list();
    return cameras.empty() ? nullptr : cameras.front();
}

EventCamera* EventCamera::FindForLayer(int32_t layer) {
    for (EventCamera* camera : list())
        if (camera->SeesLayer(layer)) return camera;
    return nullptr;
}

void EventCamera::Describe(std::string& out) const {
    out += "[EventCamera";
    if (const Camera* c = camera()) {
        out += " depth=";
        dump::Number(out, c->depth());
    }
    out += " drag=";
    dump::Number(out, m_dragThreshold);
    out += " click=";
    dump::Number(out, m_clickThreshold);
    out += ']';
}

void EventCamera::OnEnable() {
    detail::AddOnce(detail::State().cameras, this);
    if (const Root* root = Root::Find(transform())) root->UpdateCameras();
}

void EventCamera::OnDisable() {
    detail::RemoveKeepingOrder(detail::State().cameras, this);
}

} // namespace engine::ui
