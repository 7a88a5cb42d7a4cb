/*
 * Eases objects toward a target, one step per Update. Begin finds or adds the spring component and
 * restarts it; from then on Update reads the position, asks Advance for the next one, writes it
 * back and calls Arrive once Advance reports the snap. Target and strength live in the shared
 * base, which also reports the start and stop of a run through OnEnable and OnDisable.
 */
#include "engine/ui/controls/Springs.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/DumpFormat.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/ToolkitState.h"

#include <cmath>

namespace engine::ui {

namespace {

// The object's spring of that kind, added if it has none, sent afresh towards the position.
template <class S>
S* Restart(GameObject& object, Vector3 position, float strength) {
    S* spring = object.GetComponent<S>();
    if (!spring) spring = object.AddComponent<S>();
    spring->target = position;
    spring->strength = strength;
    // A callback left from an earlier run must not fire for this one, so a caller sets onFinished
    // after Begin returns.
    spring->onFinished.reset();
    spring->SetEnabled(true);
    return spring;
}

} // namespace

void Spring::OnEnable() {
    detail::CountRunningTween(m_counted, true);
}

void Spring::OnDisable() {
    detail::CountRunningTween(m_counted, false);
}

float Spring::Step(float dt) const {
    // The exponential makes the motion independent of the frame rate: two steps of dt / 2 leave
    // the same remainder as one of dt. Strength 10 and dt 0.1 give 1 − e^−1, about 0.63 of the
    // way; dt 0 gives no movement.
    return 1.0f - std::exp(-strength * dt);
}

Vector3 Spring::Advance(Vector3 before, float dt, bool& arrived) const {
    const Vector3 rest = target - before;
    // The distance is taken before the move, so a step that ends within reach is snapped on the
    // next frame.
    arrived = rest.magnitude() < kArrival;
    return arrived ? target : before + rest * Step(dt);
}

void Spring::Arrive() {
    // Switched off before the callback, so that a handler that starts the spring again is not
    // undone here.
    SetEnabled(false);
    onFinished();
}

void Spring::DescribeAs(std::string& out, const char* kind) const {
    out += '[';
    out += kind;
    out += " to=";
    dump::Pair(out, {target.x, target.y});
    if (!isActiveAndEnabled()) out += " stopped";
    out += ']';
}

SpringPanel* SpringPanel::Begin(GameObject& panelObject, Vector3 position, float strength) {
    return Restart<SpringPanel>(panelObject, position, strength);
}

void SpringPanel::Update() {
    Transform* t = transform();
    const Vector3 before = t->localPosition();
    bool arrived = false;
    const Vector3 after = Advance(before, Time::unscaledDeltaTime(), arrived);
    t->SetLocalPosition(after);
    if (Panel* panel = GetComponent<Panel>()) {
        const Vector3 moved = after - before;
        const Vector2 offset = panel->clipOffset();
        // Shifted by the distance actually moved this frame: content that rises by 5 lowers
        // offset.y by 5.
        panel->SetClipOffset({offset.x - moved.x, offset.y - moved.y});
    }
    if (ScrollView* scrollView = GetComponent<ScrollView>()) scrollView->UpdateScrollbars(false);
    // Comes last, so the handler finds the final position, clip offset and scroll bars in place.
    if (arrived) Arrive();
}

void SpringPanel::Describe(std::string& out) const {
    DescribeAs(out, "SpringPanel");
}

SpringPosition* SpringPosition::Begin(GameObject& object, Vector3 position, float strength) {
    return Restart<SpringPosition>(object, position, strength);
}

void SpringPosition::Update() {
    Transform* t = transform();
    const Vector3 before = worldSpace ? t->position() : t->localPosition();
    bool arrived = false;
    const Vector3 after = Advance(before, ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime(), arrived);
    if (worldSpace)
        t->SetPosition(after);
    else
        t->SetLocalPosition(after);
    if (arrived) Arrive();
}

void SpringPosition::Describe(std::string& out) const {
    DescribeAs(out, "SpringPosition");
}

} // namespace engine::ui
