#include "engine/ui/core/AnchorTargets.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/ToolkitState.h"
#include "engine/ui/core/UiSpace.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/core/WidgetAccess.h"
#include "engine/ui/input/EventCamera.h"

namespace engine::ui::detail {

namespace {

std::array<Vector3, 4> Centred(Vector3 centre, float width, float height) {
    const float hw = width * 0.5f, hh = height * 0.5f;
    return {centre + Vector3{-hw, -hh, 0.0f}, centre + Vector3{-hw, hh, 0.0f}, centre + Vector3{hw, hh, 0.0f},
            centre + Vector3{hw, -hh, 0.0f}};
}

EventCamera* CameraUnderRoot(const Root& root) {
    for (EventCamera* camera : EventCamera::list())
        if (Root::Find(camera->transform()) == &root) return camera;
    return nullptr;
}

std::array<Vector3, 4> RootCorners(const Root& root) {
    if (EventCamera* camera = CameraUnderRoot(root)) return CameraViewCorners(*camera);
    const Vector2 size = root.screenSize();
    return Centred(root.transform()->position(), size.x, size.y);
}

} // namespace

std::array<Vector3, 4> CameraViewCorners(const EventCamera& camera) {
    const Rect pixels = [&] {
        if (const Camera* c = camera.camera()) return c->pixelRect();
        return Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    }();
    return {camera.ScreenToWorld({pixels.xMin(), pixels.yMin()}), camera.ScreenToWorld({pixels.xMin(), pixels.yMax()}),
            camera.ScreenToWorld({pixels.xMax(), pixels.yMax()}), camera.ScreenToWorld({pixels.xMax(), pixels.yMin()})};
}

std::array<Vector3, 4> ScreenCornersFor(const Transform& object) {
    if (EventCamera* camera = EventCamera::FindForLayer(object.gameObject()->layer()))
        return CameraViewCorners(*camera);
    if (Root* root = Root::Find(&object)) return RootCorners(*root);
    return Centred({0.0f, 0.0f, 0.0f}, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

std::array<Vector3, 4> AnchorTargetCorners(const Transform& target, const Widget* asking) {
    const GameObject* go = target.gameObject();
    if (Widget* widget = go->GetComponent<Widget>(); widget && widget != asking) {
        WidgetAccess::SettleFirst(*widget, State().settling, State().settlePass);
        return widget->worldCorners();
    }
    if (const Panel* panel = go->GetComponent<Panel>()) return panel->worldCorners();
    if (const EventCamera* camera = go->GetComponent<EventCamera>()) return CameraViewCorners(*camera);
    if (const Root* root = go->GetComponent<Root>()) return RootCorners(*root);
    const Vector3 p = target.position();
    return {p, p, p, p};
}

} // namespace engine::ui::detail
