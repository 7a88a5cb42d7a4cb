/*
 * Finds the four world corners that anchors measure against, and takes snapshots of the same
 * targets that can be compared instead of measured again. ReadAnchorTarget chooses the kind of
 * snapshot, CornersOf turns one back into corners, and the equality operators tell whether
 * anything an anchor depends on has changed. ReadAnchorTarget and AnchorTargetCorners must go on
 * treating a target alike, widget first, or a snapshot would stand for other corners than those
 * measured.
 */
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

#include <bit>
#include <cstring>

namespace engine::ui::detail {

namespace {

// Corners run bottom left, top left, top right, bottom right, the order CameraViewCorners uses as
// well. Width 200 and height 100 around the origin give (−100, −50), (−100, 50), (100, 50), (100,
// −50).
std::array<Vector3, 4> Centred(Vector3 centre, float width, float height) {
    const float hw = width * 0.5f, hh = height * 0.5f;
    return {centre + Vector3{-hw, -hh, 0.0f}, centre + Vector3{-hw, hh, 0.0f}, centre + Vector3{hw, hh, 0.0f},
            centre + Vector3{hw, -hh, 0.0f}};
}

// Takes the first listed camera for which Root::Find gives this very root; null if there is none,
// and RootCorners then falls back to the root's screen size around its position.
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
    // Without a Camera the view is taken to fill the whole screen.
    const Rect pixels = [&] {
        if (const Camera* c = camera.camera()) return c->pixelRect();
        return Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    }();
    return {camera.ScreenToWorld({pixels.xMin(), pixels.yMin()}), camera.ScreenToWorld({pixels.xMin(), pixels.yMax()}),
            camera.ScreenToWorld({pixels.xMax(), pixels.yMax()}), camera.ScreenToWorld({pixels.xMax(), pixels.yMin()})};
}

// Tries the event camera for the object's layer, then the root found for the object, and last a
// rectangle of the screen's size around the world origin, one unit to a pixel.
std::array<Vector3, 4> ScreenCornersFor(const Transform& object) {
    if (EventCamera* camera = EventCamera::FindForLayer(object.gameObject()->layer()))
        return CameraViewCorners(*camera);
    if (Root* root = Root::Find(&object)) return RootCorners(*root);
    return Centred({0.0f, 0.0f, 0.0f}, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

namespace {

// Bit for bit, so that a read that differs only in the sign of a zero counts as a change.
bool SameCorners(const std::array<Vector3, 4>& a, const std::array<Vector3, 4>& b) {
    // Comparing bytes also makes a NaN equal to an identical NaN, where a float comparison would
    // report a change every time. This needs a Vector3 without padding bytes.
    return std::memcmp(a.data(), b.data(), sizeof(a)) == 0;
}

bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// The pose version of a transform whose world pose is composed: a later change of it
// or of a parent changes the version (a transform not composed is not told).
uint64_t ComposedPose(const Transform& t) {
    (void)t.position();
    return t.poseVersion();
}

} // namespace

bool AnchorRead::operator==(const AnchorRead& other) const {
    if (targetCount != other.targetCount || pose != other.pose || width != other.width || height != other.height ||
        pivot != other.pivot || aspectSource != other.aspectSource || !SameBits(aspectRatio, other.aspectRatio))
        return false;
    for (size_t i = 0; i < sides.size(); ++i)
        if (sides[i].target != other.sides[i].target || !SameBits(sides[i].relative, other.sides[i].relative) ||
            !SameBits(sides[i].absolute, other.sides[i].absolute))
            return false;
    // Entries past targetCount are not in use and may differ. The counts were found equal above,
    // so the index suits both arrays.
    for (int32_t i = 0; i < targetCount; ++i)
        if (!(targets[static_cast<size_t>(i)] == other.targets[static_cast<size_t>(i)])) return false;
    return true;
}

bool AnchorTargetRead::operator==(const AnchorTargetRead& other) const {
    if (target != other.target || kind != other.kind) return false;
    // Compares just the fields that ReadAnchorTarget fills for the kind; the others keep their
    // defaults.
    switch (kind) {
    case Kind::Widget:
        return widget == other.widget && pose == other.pose && width == other.width && height == other.height &&
               pivot == other.pivot;
    case Kind::Point:
        return pose == other.pose;
    case Kind::Measured:
        return SameCorners(corners, other.corners);
    }
    return false;
}

AnchorTargetRead ReadAnchorTarget(const Transform& target, const Widget* asking) {
    AnchorTargetRead read;
    read.target = &target;
    const GameObject* go = target.gameObject();
    // The asking widget is not taken as its own target, which would mean settling it while its
    // anchors are being read. Its object goes on to the tests below and, with no panel, event
    // camera or root on it, is read as a point.
    if (Widget* widget = go->GetComponent<Widget>(); widget && widget != asking) {
        // Must come before the pose and size are read, since settling can move or resize the
        // widget and leave the snapshot out of date.
        WidgetAccess::SettleFirst(*widget, State().settling, State().settlePass);
        read.kind = AnchorTargetRead::Kind::Widget;
        read.widget = widget;
        read.pose = ComposedPose(target);
        read.width = widget->width();
        read.height = widget->height();
        read.pivot = static_cast<int32_t>(widget->pivot());
        return read;
    }
    if (go->GetComponent<Panel>() || go->GetComponent<EventCamera>() || go->GetComponent<Root>()) {
        read.kind = AnchorTargetRead::Kind::Measured;
        read.corners = AnchorTargetCorners(target, asking);
        return read;
    }
    read.kind = AnchorTargetRead::Kind::Point;
    read.pose = ComposedPose(target);
    return read;
}

std::array<Vector3, 4> CornersOf(const AnchorTargetRead& read) {
    switch (read.kind) {
    case AnchorTargetRead::Kind::Widget:
        // Measured from the live widget, as the snapshot holds only a pointer for this kind; the
        // widget must still exist. The same goes for the target of a point below.
        return read.widget->worldCorners();
    case AnchorTargetRead::Kind::Point: {
        const Vector3 p = read.target->position();
        return {p, p, p, p};
    }
    case AnchorTargetRead::Kind::Measured:
        break;
    }
    return read.corners;
}

std::array<Vector3, 4> AnchorTargetCorners(const Transform& target, const Widget* asking) {
    const GameObject* go = target.gameObject();
    if (Widget* widget = go->GetComponent<Widget>(); widget && widget != asking) {
        WidgetAccess::SettleFirst(*widget, State().settling, State().settlePass);
        return widget->worldCorners();
    }
    // When an object carries several of these components, the panel wins over the event camera,
    // and the camera over the root.
    if (const Panel* panel = go->GetComponent<Panel>()) return panel->worldCorners();
    if (const EventCamera* camera = go->GetComponent<EventCamera>()) return CameraViewCorners(*camera);
    if (const Root* root = go->GetComponent<Root>()) return RootCorners(*root);
    // A plain object acts as a box of no size: its left and right edges coincide, as do its bottom
    // and top.
    const Vector3 p = target.position();
    return {p, p, p, p};
}

} // namespace engine::ui::detail
