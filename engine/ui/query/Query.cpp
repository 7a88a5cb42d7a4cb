/*
 * Finds interface objects and tells how they stand on screen. Searches start from the parentless
 * objects that aren't assets and descend through the children whether active or not. Geometry runs
 * from the world corners of a widget or collider through the event camera of the object's layer to
 * pixels, and the state checks build on that same centre point. Corners are read as they stand, so
 * the methods that measure settle the layout first. Describe gathers the separate checks into one
 * record, while the dumps write whole trees as text.
 */
#include "engine/ui/query/Query.h"

#include "engine/gui/GUI.h"

#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/DumpFormat.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/Toolkit.h"
#include "engine/ui/core/UiSpace.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/EventCamera.h"
#include "engine/ui/input/PointerHandler.h"
#include "engine/ui/widgets/Label.h"

#include <algorithm>
#include <array>

namespace engine::ui {

namespace {

// Appends the parent before its children, so the result is in depth-first order; whatever is
// already in the list stays.
void Walk(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    Transform* t = object.transform();
    for (int32_t i = 0; i < t->childCount(); ++i)
        Walk(*t->GetChild(i)->gameObject(), out);
}

std::vector<GameObject*> Everything() {
    std::vector<GameObject*> roots, all;
    // Only roots are gathered here: Walk reaches the rest through their parents, so each object is
    // listed once.
    for (const auto& owned : engine::detail::AllObjects())
        if (owned && !owned->isAsset() && !owned->transform()->parent()) roots.push_back(owned.get());
    for (GameObject* root : roots)
        Walk(*root, all);
    return all;
}

// The object's corners in the world, and whether it has an area at all.
std::array<Vector3, 4> WorldCornersOf(const GameObject& object, bool& area) {
    area = true;
    // A widget takes precedence over a collider on the same object, so the collider's box counts
    // only where there is no widget.
    if (const Widget* widget = object.GetComponent<Widget>()) return widget->worldCorners();
    if (const BoxCollider* box = object.GetComponent<BoxCollider>()) {
        // Corners go round from the lower left by way of the upper left, in local space. A size of
        // 10 by 4 centred on (1, 0) gives (-4, -2), (-4, 2), (6, 2), (6, -2).
        const float hx = box->size.x * 0.5f, hy = box->size.y * 0.5f;
        const Vector3 c = box->center;
        std::array<Vector3, 4> corners{Vector3{c.x - hx, c.y - hy, c.z}, Vector3{c.x - hx, c.y + hy, c.z},
                                       Vector3{c.x + hx, c.y + hy, c.z}, Vector3{c.x + hx, c.y - hy, c.z}};
        for (Vector3& corner : corners)
            corner = LocalToWorld(*object.transform(), corner);
        return corners;
    }
    // With neither widget nor collider all four corners are the object's position, so its
    // rectangle shrinks to a point but still has a place.
    area = false;
    const Vector3 p = object.transform()->position();
    return {p, p, p, p};
}

Vector3 WorldCentreOf(const GameObject& object) {
    bool area;
    const std::array<Vector3, 4> corners = WorldCornersOf(object, area);
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre even when the
    // object is rotated.
    return (corners[0] + corners[2]) * 0.5f;
}

// True when either object lies beneath the other; the test runs both ways because a tap may land
// on a child or on a parent.
bool Related(const GameObject& a, const GameObject& b) {
    return a.transform()->IsChildOf(b.transform()) || b.transform()->IsChildOf(a.transform());
}

} // namespace

void Query::Roots(std::vector<GameObject*>& out) {
    for (const auto& owned : engine::detail::AllObjects())
        if (owned && !owned->isAsset() && !owned->transform()->parent()) out.push_back(owned.get());
}

std::vector<std::string> Query::GuiButtons() {
    std::vector<std::string> labels;
    for (const GUIButtonRecord& button : GUI::lastPassButtons())
        labels.push_back(button.label);
    return labels;
}

bool Query::PressGuiButton(std::string_view label) {
    return GUI::PressButton(label);
}

GameObject* Query::FindByPath(std::string_view path) {
    // "A/B/C" splits into the root name "A" and the remainder "B/C"; without a slash the whole
    // path is the root name.
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    std::vector<GameObject*> roots;
    Roots(roots);
    for (GameObject* root : roots) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        // Several roots may share a name: when this one lacks the remainder, the loop goes on to
        // the next.
        if (Transform* found = root->transform()->Find(path.substr(slash + 1))) return found->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> Query::FindByName(std::string_view name) {
    std::vector<GameObject*> out;
    for (GameObject* object : Everything())
        if (object->name() == name) out.push_back(object);
    return out;
}

std::vector<Label*> Query::FindByLabelKey(std::string_view key) {
    std::vector<Label*> out;
    for (Label* label : FindByComponent<Label>())
        if (label->key() == key) out.push_back(label);
    return out;
}

std::vector<Label*> Query::FindByLabelText(std::string_view text) {
    std::vector<Label*> out;
    for (Label* label : FindByComponent<Label>())
        if (label->printedText() == text) out.push_back(label);
    return out;
}

// Climbs from the object to its root, putting each parent's name in front. Objects with the same
// names along the way get the same path, so FindByPath may return a different one.
std::string Query::PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

Rect Query::ScreenRect(const GameObject& object) {
    Toolkit::Settle();
    const EventCamera* camera = EventCamera::FindForLayer(object.layer());
    if (!camera) return {};
    bool area;
    const std::array<Vector3, 4> corners = WorldCornersOf(object, area);
    // Starts from a real corner rather than zero, which would stretch the rectangle to the
    // screen's origin. All four corners are compared because rotation can make any of them the
    // extreme: (10, 20), (10, 60), (90, 60), (90, 20) span 10 to 90 across and 20 to 60 up.
    Vector2 lo = camera->WorldToScreen(corners[0]), hi = lo;
    for (const Vector3& corner : corners) {
        const Vector2 p = camera->WorldToScreen(corner);
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Vector2 Query::ScreenCenter(const GameObject& object) {
    Toolkit::Settle();
    const EventCamera* camera = EventCamera::FindForLayer(object.layer());
    // Without a camera the result is (0, 0), which is also a valid pixel; ElementState::onScreen
    // tells the two apart.
    return camera ? camera->WorldToScreen(WorldCentreOf(object)) : Vector2{};
}

bool Query::IsEnabled(const GameObject& object) {
    for (const auto& component : object.components()) {
        auto* behaviour = dynamic_cast<const Behaviour*>(component.get());
        // Components that aren't behaviours have no enabled flag and are passed over. A disabled
        // behaviour of another kind doesn't count either, and an object with no components is
        // enabled.
        if (!behaviour || behaviour->enabled()) continue;
        if (dynamic_cast<const Widget*>(behaviour) || dynamic_cast<const BoxCollider*>(behaviour) ||
            dynamic_cast<const IPointerHandler*>(behaviour))
            return false;
    }
    return true;
}

bool Query::IsClipped(const GameObject& object) {
    Toolkit::Settle();
    const Panel* panel = Panel::Find(object.transform());
    // Only the centre is tested: an object partly cut away whose centre still shows is not
    // clipped, nor is one without a panel.
    return panel && !panel->IsVisible(WorldCentreOf(object));
}

bool Query::IsCovered(const GameObject& object) {
    const Vector2 centre = ScreenCenter(object);
    const Hit hit = EventSystem::HitTest(centre);
    // A tap that reaches nothing doesn't count as covered. Neither does one that lands on a child,
    // such as an icon within a button.
    return hit && hit.object != &object && !Related(*hit.object, object);
}

ElementState Query::Describe(const GameObject& object) {
    ElementState state;
    // The record holds a plain pointer, hence the cast; the object itself isn't changed here.
    state.object = const_cast<GameObject*>(&object);
    state.path = PathOf(object);
    state.onScreen = EventCamera::FindForLayer(object.layer()) != nullptr;
    state.screenRect = ScreenRect(object);
    state.screenCenter = ScreenCenter(object);
    state.active = IsActive(object);
    state.enabled = IsEnabled(object);
    state.clipped = IsClipped(object);
    state.covered = IsCovered(object);
    return state;
}

namespace {

void DumpTree(const GameObject& object, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += object.name();
    // Tells an object switched off itself from one that is off only because of something above it.
    if (!object.activeInHierarchy()) out += object.activeSelf() ? " (inactive parent)" : " (inactive)";
    bool hasArea = false;
    for (const auto& component : object.components()) {
        if (const auto* describable = dynamic_cast<const IDescribable*>(component.get())) {
            out += ' ';
            describable->Describe(out);
        }
        if (dynamic_cast<const Widget*>(component.get()) || dynamic_cast<const BoxCollider*>(component.get()))
            hasArea = true;
    }
    // Inactive objects and those whose layer no event camera sees get no rectangle, so an empty
    // one isn't printed for them.
    if (hasArea && object.activeInHierarchy() && EventCamera::FindForLayer(object.layer())) {
        out += " screen=";
        dump::Area(out, Query::ScreenRect(object));
    }
    out += '\n';
    const Transform* t = object.transform();
    for (int32_t i = 0; i < t->childCount(); ++i)
        DumpTree(*t->GetChild(i)->gameObject(), depth + 1, out);
}

} // namespace

std::string Query::Dump(const GameObject& root) {
    Toolkit::Settle();
    std::string out;
    DumpTree(root, 0, out);
    return out;
}

std::string Query::DumpAll() {
    Toolkit::Settle();
    std::vector<GameObject*> roots;
    Roots(roots);
    std::string out;
    // Inactive interface roots count too, and the root component may sit anywhere in the tree; the
    // whole tree is then written from its top.
    for (GameObject* root : roots)
        if (root->GetComponentInChildren<Root>(true)) DumpTree(*root, 0, out);
    return out;
}

} // namespace engine::ui
