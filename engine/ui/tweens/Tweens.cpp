/*
 * Applies eased factors to transforms, widgets and panels, one Tweener subclass for each kind of
 * value. A Begin call fetches or adds the component, takes the current value as the start and
 * restarts it; from then on the base class calls OnUpdate, which blends the two ends and writes
 * the result through SetValue. TweenTransform has no Begin and reads its two ends from other
 * transforms at each sample.
 */
#include "engine/ui/tweens/Tweens.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"

namespace engine::ui {

namespace {

// Reusing the component keeps two tweens of one kind from writing the same value. A reused one
// also keeps its earlier method, style, delay setting and listeners, because Restart resets only
// the duration and the progress.
template <class T>
T* Get(GameObject& object) {
    T* tween = object.GetComponent<T>();
    return tween ? tween : object.AddComponent<T>();
}

} // namespace

// ---- position

Vector3 TweenPosition::value() const {
    return worldSpace ? transform()->position() : transform()->localPosition();
}

void TweenPosition::SetValue(Vector3 value) {
    if (worldSpace)
        transform()->SetPosition(value);
    else
        transform()->SetLocalPosition(value);
}

void TweenPosition::OnUpdate(float eased, bool finished) {
    // The last sample takes the endpoint itself rather than a blend, so no rounding from the
    // easing or the lerp remains. In reverse the end is `from`.
    SetValue(finished ? (playingForward() ? to : from) : Vector3::LerpUnclamped(from, to, eased));
}

TweenPosition* TweenPosition::Begin(GameObject& object, float duration, Vector3 position, bool worldSpace) {
    auto* tween = Get<TweenPosition>(object);
    // Must come before RestartTowards, which calls value() for the start: with the old flag a
    // local position could be taken as a world one.
    tween->worldSpace = worldSpace;
    return RestartTowards(tween, duration, position);
}

// ---- scale

Vector3 TweenScale::value() const {
    return transform()->localScale();
}

void TweenScale::SetValue(Vector3 value) {
    transform()->SetLocalScale(value);
}

void TweenScale::OnUpdate(float eased, bool finished) {
    SetValue(finished ? (playingForward() ? to : from) : Vector3::LerpUnclamped(from, to, eased));
}

// Starting from the current scale means a call in mid-run turns without a jump: a tween from 1 to
// 2 that has reached 1.4 goes on from 1.4 to the new target.
TweenScale* TweenScale::Begin(GameObject& object, float duration, Vector3 scale) {
    return RestartTowards(Get<TweenScale>(object), duration, scale);
}

// ---- between two transforms

void TweenTransform::OnInstantiated(const CloneMap& map) {
    Tweener::OnInstantiated(map);
    // Both ends go through the clone map, so that a copy made together with its end transforms can
    // refer to the copied ones.
    map.Remap(from);
    map.Remap(to);
}

void TweenTransform::OnUpdate(float eased, bool finished) {
    const Transform* a = from.get();
    const Transform* b = to.get();
    // Only the movement is skipped; the base class still advances the factor, and a Once tween
    // still finishes and raises its event.
    if (!a || !b) return;
    const float t = finished ? (playingForward() ? 1.0f : 0.0f) : eased;
    Transform* own = transform();
    // The ends are read afresh here, so the object follows them if they move during the run.
    // Position and rotation are in world space, while the scale is local and takes no account of
    // differently scaled parents.
    own->SetPosition(Vector3::LerpUnclamped(a->position(), b->position(), t));
    own->SetRotation(Quaternion::SlerpUnclamped(a->rotation(), b->rotation(), t));
    own->SetLocalScale(Vector3::LerpUnclamped(a->localScale(), b->localScale(), t));
}

// ---- alpha

float TweenAlpha::value() const {
    // SetValue must look in the same order, widget before panel, or a tween would start from one
    // component's alpha and write to the other's. With neither present this reads 1 and SetValue
    // does nothing.
    if (const Widget* widget = GetComponent<Widget>()) return widget->alpha();
    if (const Panel* panel = GetComponent<Panel>()) return panel->alpha();
    return 1.0f;
}

void TweenAlpha::SetValue(float alpha) {
    if (Widget* widget = GetComponent<Widget>())
        widget->SetAlpha(alpha);
    else if (Panel* panel = GetComponent<Panel>())
        panel->SetAlpha(alpha);
}

void TweenAlpha::OnUpdate(float eased, bool finished) {
    SetValue(finished ? (playingForward() ? to : from) : Mathf::LerpUnclamped(from, to, eased));
}

TweenAlpha* TweenAlpha::Begin(GameObject& object, float duration, float alpha) {
    return RestartTowards(Get<TweenAlpha>(object), duration, alpha);
}

// ---- colour

Color TweenColor::value() const {
    const Widget* widget = GetComponent<Widget>();
    return widget ? widget->color() : Color::white();
}

void TweenColor::SetValue(Color color) {
    if (Widget* widget = GetComponent<Widget>()) widget->SetColor(color);
}

void TweenColor::OnUpdate(float eased, bool finished) {
    SetValue(finished ? (playingForward() ? to : from) : Color::LerpUnclamped(from, to, eased));
}

TweenColor* TweenColor::Begin(GameObject& object, float duration, Color color) {
    return RestartTowards(Get<TweenColor>(object), duration, color);
}

// ---- width

int32_t TweenWidth::value() const {
    const Widget* widget = GetComponent<Widget>();
    return widget ? widget->width() : 0;
}

void TweenWidth::SetValue(int32_t width) {
    if (Widget* widget = GetComponent<Widget>()) widget->SetWidth(width);
}

void TweenWidth::OnUpdate(float eased, bool finished) {
    // The blend runs in float and is rounded only at the end, so small steps are not lost: from
    // 100 to 110 at 0.33 gives 103.3, set as 103.
    const float width = finished ? static_cast<float>(playingForward() ? to : from)
                                 : Mathf::LerpUnclamped(static_cast<float>(from), static_cast<float>(to), eased);
    SetValue(Mathf::RoundToInt(width));
}

TweenWidth* TweenWidth::Begin(Widget& widget, float duration, int32_t width) {
    return RestartTowards(Get<TweenWidth>(*widget.gameObject()), duration, width);
}

} // namespace engine::ui
