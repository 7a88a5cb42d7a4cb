#include "engine/ui/input/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Toolkit.h"
#include "engine/ui/core/ToolkitState.h"
#include "engine/ui/core/UiSpace.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/EventCamera.h"
#include "engine/ui/input/PointerHandler.h"
#include "engine/ui/query/Readiness.h"

#include <array>
#include <climits>
#include <cmath>

namespace engine::ui {

namespace {

struct EventState {
    std::vector<TouchState> touches;
    const TouchState* current = nullptr;
    Vector2 lastPosition;
    Ref<GameObject> selected;
    Ref<GameObject> hovered;
    // One handler list per nesting level of notifications (a handler may cause another).
    std::vector<std::vector<Ref<Component>>> handlerLists;
    size_t notifyDepth = 0;
};

EventState& State() {
    static EventState state;
    return state;
}

// Calls `call` on every enabled handler component of the object, in component order.
template <class F>
void Notify(GameObject* object, F&& call) {
    if (!object || !object->activeInHierarchy()) return;
    EventState& s = State();
    const size_t depth = s.notifyDepth;
    if (s.handlerLists.size() <= depth) s.handlerLists.resize(depth + 1);
    s.handlerLists[depth].clear();
    for (const auto& component : object->components())
        if (engine::detail::ComponentCast<IPointerHandler>(component.get()))
            s.handlerLists[depth].emplace_back(component.get());
    ++s.notifyDepth;
    // By index: a handler's own notifications may grow the lists.
    for (size_t i = 0; i < s.handlerLists[depth].size(); ++i) {
        Component* component = s.handlerLists[depth][i].get();
        if (!component) continue;
        if (auto* behaviour = engine::detail::ComponentCast<Behaviour>(component); behaviour && !behaviour->enabled())
            continue;
        if (!component->gameObject()->activeInHierarchy()) break;
        auto* handler = dynamic_cast<IPointerHandler*>(component);
        detail::Shielded(component, [&] { call(*handler); });
    }
    --s.notifyDepth;
    s.handlerLists[depth].clear();
}

// Where the ray meets the plane z = planeZ of the transform's space; false when the
// ray runs along the plane or (perspective) the plane is behind the camera.
bool RayToPlane(const Transform& space, Vector3 origin, Vector3 direction, float planeZ, bool orthographic,
                Vector3& local) {
    const Vector3 o = WorldToLocal(space, origin);
    const Vector3 d = WorldToLocalDirection(space, direction);
    if (std::fabs(d.z) < 1e-12f) return false;
    const float t = (planeZ - o.z) / d.z;
    if (!orthographic && t < 0.0f) return false;
    local = {o.x + d.x * t, o.y + d.y * t, planeZ};
    return true;
}

int32_t DeepestWidget(const Transform& t, int32_t best) {
    const GameObject* go = t.gameObject();
    if (!go->activeInHierarchy()) return best;
    if (const Widget* widget = go->GetComponent<Widget>(); widget && widget->enabled())
        best = std::max(best, widget->depth());
    for (int32_t i = 0; i < t.childCount(); ++i)
        best = DeepestWidget(*t.GetChild(i), best);
    return best;
}

int32_t WidgetDepthOf(const GameObject& object) {
    if (const Widget* widget = object.GetComponent<Widget>()) return widget->depth();
    int32_t deepest = DeepestWidget(*object.transform(), INT_MIN);
    return deepest == INT_MIN ? 0 : deepest;
}

// Whether a comes after b in the hierarchy (drawn later); roots by creation.
bool LaterInHierarchy(const Transform& a, const Transform& b) {
    constexpr size_t kMaxDepth = 128;
    std::array<const Transform*, kMaxDepth> pa{}, pb{};
    size_t na = 0, nb = 0;
    for (const Transform* t = &a; t && na < kMaxDepth; t = t->parent())
        pa[na++] = t;
    for (const Transform* t = &b; t && nb < kMaxDepth; t = t->parent())
        pb[nb++] = t;
    // From the roots down until the paths part.
    size_t i = 0;
    while (i < na && i < nb && pa[na - 1 - i] == pb[nb - 1 - i])
        ++i;
    if (i == na) return false; // a is b or an ancestor of b: b is drawn later
    if (i == nb) return true;  // b is an ancestor of a
    const Transform* ca = pa[na - 1 - i];
    const Transform* cb = pb[nb - 1 - i];
    if (i == 0) return ca->gameObject()->GetInstanceID() > cb->gameObject()->GetInstanceID();
    const Transform* parent = ca->parent();
    for (int32_t k = 0; k < parent->childCount(); ++k) {
        const Transform* child = parent->GetChild(k);
        if (child == ca) return false;
        if (child == cb) return true;
    }
    return false;
}

TouchState* FindTouch(int32_t fingerId) {
    for (TouchState& touch : State().touches)
        if (touch.fingerId == fingerId) return &touch;
    return nullptr;
}

void Select(GameObject* object) {
    EventState& s = State();
    GameObject* old = s.selected.get();
    if (old == object) return;
    s.selected = object;
    if (old) Notify(old, [](IPointerHandler& h) { h.OnSelect(false); });
    if (object && s.selected.get() == object) Notify(object, [](IPointerHandler& h) { h.OnSelect(true); });
}

void Release(TouchState& touch, bool ended) {
    EventState& s = State();
    GameObject* pressed = touch.pressed.get();
    if (pressed) {
        Notify(pressed, [](IPointerHandler& h) { h.OnPress(false); });
        if (touch.dragStarted) Notify(pressed, [](IPointerHandler& h) { h.OnDragEnd(); });
        if (ended && touch.clickable && touch.pressed) {
            const Hit hit = EventSystem::HitTest(touch.position);
            if (hit.object == touch.pressed.get()) Notify(hit.object, [](IPointerHandler& h) { h.OnClick(); });
        }
    }
    if (GameObject* current = touch.current.get()) Notify(current, [](IPointerHandler& h) { h.OnHover(false); });
    if (s.hovered == touch.current.get()) s.hovered.reset();
}

float ThresholdOf(const TouchState& touch, bool drag) {
    if (const EventCamera* camera = touch.camera.get())
        return drag ? camera->dragThreshold() : camera->clickThreshold();
    return drag ? EventCamera::kDefaultDragThreshold : EventCamera::kDefaultClickThreshold;
}

void Begin(const Touch& input) {
    EventState& s = State();
    if (TouchState* stale = FindTouch(input.fingerId)) {
        // A new touch of a finger whose end was never injected: the old one is lost.
        s.current = stale;
        Release(*stale, false);
        s.current = nullptr;
        std::erase_if(s.touches, [&](const TouchState& t) { return t.fingerId == input.fingerId; });
    }
    TouchState touch;
    touch.fingerId = input.fingerId;
    touch.startPosition = touch.position = input.position;
    touch.seen = true;
    if (Readiness::inputLocked()) {
        touch.ignored = true;
        s.touches.push_back(touch);
        return;
    }
    const Hit hit = EventSystem::HitTest(input.position);
    touch.pressed = hit.object;
    touch.current = hit.object;
    touch.camera = hit.camera;
    s.touches.push_back(touch);
    TouchState& stored = s.touches.back();
    const int32_t finger = stored.fingerId;
    if (!hit.object) {
        Select(nullptr);
        return;
    }
    Input::MarkTouchTaken(finger);
    s.hovered = hit.object;
    s.current = &stored;
    Notify(hit.object, [](IPointerHandler& h) { h.OnHover(true); });
    if (TouchState* t = FindTouch(finger)) s.current = t;
    Notify(hit.object, [](IPointerHandler& h) { h.OnPress(true); });
    Select(hit.object);
    s.current = nullptr;
}

void Move(TouchState& touch, const Touch& input, bool ended) {
    EventState& s = State();
    touch.seen = true;
    if (touch.ignored) return;
    const Vector2 delta = input.position - touch.position;
    touch.delta = delta;
    touch.position = input.position;
    touch.totalDelta = touch.position - touch.startPosition;
    if (!touch.pressed && !touch.current) return;
    Input::MarkTouchTaken(touch.fingerId);
    s.current = &touch;
    const float travelled = touch.totalDelta.magnitude();
    if (travelled > ThresholdOf(touch, false)) touch.clickable = false;
    if (GameObject* pressed = touch.pressed.get()) {
        if (!touch.dragStarted && travelled > ThresholdOf(touch, true)) {
            touch.dragStarted = true;
            Notify(pressed, [](IPointerHandler& h) { h.OnDragStart(); });
            const Vector2 sofar = touch.totalDelta;
            Notify(pressed, [&](IPointerHandler& h) { h.OnDrag(sofar); });
        } else if (touch.dragStarted && (delta.x != 0.0f || delta.y != 0.0f)) {
            Notify(pressed, [&](IPointerHandler& h) { h.OnDrag(delta); });
        }
    }
    if (!ended && (delta.x != 0.0f || delta.y != 0.0f)) {
        const Hit hit = EventSystem::HitTest(touch.position);
        if (hit.object != touch.current.get()) {
            if (GameObject* old = touch.current.get()) Notify(old, [](IPointerHandler& h) { h.OnHover(false); });
            touch.current = hit.object;
            if (hit.object) Notify(hit.object, [](IPointerHandler& h) { h.OnHover(true); });
        }
        s.hovered = touch.current.get();
    }
    s.current = nullptr;
}

} // namespace

Hit EventSystem::HitTest(Vector2 screen) {
    Toolkit::Settle();
    for (EventCamera* camera : EventCamera::list()) {
        if (!camera->ContainsScreenPoint(screen)) continue;
        const Vector3 origin = camera->ScreenToWorld(screen);
        const Vector3 direction = camera->RayDirection(screen);
        const bool orthographic = camera->camera() && camera->camera()->orthographic();
        // The layers it sees, once per camera rather than per collider.
        int32_t layers = 0;
        for (int32_t layer = 0; layer < 32; ++layer)
            if (camera->SeesLayer(layer)) layers |= static_cast<int32_t>(1u << layer);
        BoxCollider* best = nullptr;
        Vector3 bestPoint;
        int32_t bestPanelDepth = 0, bestWidgetDepth = 0;
        for (BoxCollider* collider : BoxCollider::list()) {
            GameObject* go = collider->gameObject();
            const int32_t layer = go->layer();
            if (!collider->enabled() || !go->activeInHierarchy() || layer < 0 || layer >= 32 || !(layers >> layer & 1))
                continue;
            Vector3 local;
            if (!RayToPlane(*collider->transform(), origin, direction, collider->center.z, orthographic, local))
                continue;
            if (!collider->Contains(local)) continue;
            const Vector3 world = LocalToWorld(*collider->transform(), local);
            const Panel* panel = Panel::Find(collider->transform());
            if (panel && !panel->IsVisible(world)) continue;
            const int32_t panelDepth = panel ? panel->depth() : 0;
            const int32_t widgetDepth = WidgetDepthOf(*go);
            bool better = !best;
            if (best) {
                if (panelDepth != bestPanelDepth)
                    better = panelDepth > bestPanelDepth;
                else if (widgetDepth != bestWidgetDepth)
                    better = widgetDepth > bestWidgetDepth;
                else
                    better = LaterInHierarchy(*collider->transform(), *best->transform());
            }
            if (better) {
                best = collider;
                bestPoint = world;
                bestPanelDepth = panelDepth;
                bestWidgetDepth = widgetDepth;
            }
        }
        if (best) return Hit{best->gameObject(), camera, bestPoint};
    }
    return {};
}

void EventSystem::ProcessFrame() {
    EventState& s = State();
    for (TouchState& touch : s.touches)
        touch.seen = false;
    const int32_t count = Input::touchCount();
    for (int32_t i = 0; i < count; ++i) {
        const Touch input = Input::GetTouch(i);
        s.lastPosition = input.position;
        if (input.phase == TouchPhase::Began) {
            Begin(input);
            continue;
        }
        TouchState* touch = FindTouch(input.fingerId);
        if (!touch) continue; // a finger that went down before the interface looked
        const bool ended = input.phase == TouchPhase::Ended || input.phase == TouchPhase::Canceled;
        Move(*touch, input, ended);
        if (!ended) continue;
        const int32_t finger = touch->fingerId;
        if (!touch->ignored) {
            s.current = touch;
            Release(*touch, input.phase == TouchPhase::Ended);
            s.current = nullptr;
        }
        std::erase_if(s.touches, [&](const TouchState& t) { return t.fingerId == finger; });
    }
    // Fingers no longer injected were lost.
    for (size_t i = 0; i < s.touches.size();) {
        if (s.touches[i].seen) {
            ++i;
            continue;
        }
        TouchState lost = s.touches[i];
        s.touches.erase(s.touches.begin() + static_cast<std::ptrdiff_t>(i));
        if (!lost.ignored) {
            s.current = &lost;
            Release(lost, false);
            s.current = nullptr;
        }
    }
    const std::string& text = Input::inputString();
    if (!text.empty())
        if (GameObject* selected = s.selected.get()) Notify(selected, [&](IPointerHandler& h) { h.OnInput(text); });
}

const TouchState* EventSystem::currentTouch() {
    return State().current;
}

EventCamera* EventSystem::currentCamera() {
    const TouchState* touch = State().current;
    return touch ? touch->camera.get() : nullptr;
}

Vector2 EventSystem::lastTouchPosition() {
    return State().lastPosition;
}

GameObject* EventSystem::selectedObject() {
    return State().selected.get();
}

void EventSystem::SetSelectedObject(GameObject* object) {
    Select(object);
}

GameObject* EventSystem::hoveredObject() {
    return State().hovered.get();
}

int32_t EventSystem::activeTouchCount() {
    return static_cast<int32_t>(State().touches.size());
}

bool EventSystem::IsPressed(const GameObject& object) {
    for (const TouchState& touch : State().touches)
        if (touch.pressed.get() == &object) return true;
    return false;
}

void EventSystem::ResetForTests() {
    EventState& s = State();
    s.touches.clear();
    s.current = nullptr;
    s.lastPosition = {};
    s.selected.reset();
    s.hovered.reset();
}

} // namespace engine::ui
