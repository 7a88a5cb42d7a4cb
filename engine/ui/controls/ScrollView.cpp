/*
 * Scrolls by moving the panel's transform and shifting its clip offset the opposite way, so the
 * visible region stays put while the content slides. Drags, glides, jumps and instant corrections
 * meet in MoveRelative, which also refreshes the scroll bars; the soft return into bounds is left
 * to a SpringPanel on the same object. Press(true) has to come before DragBy, and LateUpdate
 * carries the momentum on after release. The pressed, momentum and springing state decides
 * isMoving, and SetMoving mirrors the result in a shared count of moving views.
 */
#include "engine/ui/controls/ScrollView.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/controls/Springs.h"
#include "engine/ui/core/DumpFormat.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/ToolkitState.h"
#include "engine/ui/core/UiSpace.h"
#include "engine/ui/core/WidgetBounds.h"
#include "engine/ui/input/EventCamera.h"
#include "engine/ui/input/EventSystem.h"

#include <cmath>

namespace engine::ui {

namespace {
constexpr float kStopDistance = 0.01f;
}

// Only settings, events and bar references are copied. Press state, momentum, connections and the
// counted flag start fresh, so a copy does not give back a count it never added.
ScrollView::ScrollView(const ScrollView& other)
    : Behaviour(other), IDescribable(other), movement(other.movement), customMovement(other.customMovement),
      dragEffect(other.dragEffect), restrictWithinPanel(other.restrictWithinPanel),
      disableDragIfFits(other.disableDragIfFits), momentumAmount(other.momentumAmount),
      dampenStrength(other.dampenStrength), onDragStarted(other.onDragStarted), onDragFinished(other.onDragFinished),
      onMomentumMove(other.onMomentumMove), onStoppedMoving(other.onStoppedMoving),
      m_horizontalBar(other.m_horizontalBar), m_verticalBar(other.m_verticalBar) {}

ScrollView::~ScrollView() = default;

void ScrollView::OnInstantiated(const CloneMap& map) {
    map.Remap(m_horizontalBar);
    map.Remap(m_verticalBar);
}

Panel* ScrollView::panel() const {
    return GetComponent<Panel>();
}

void ScrollView::SetScrollBars(ScrollBar* horizontal, ScrollBar* vertical) {
    m_horizontalBar = horizontal;
    m_verticalBar = vertical;
    if (isActiveAndEnabled()) Subscribe();
    UpdateScrollbars(true);
}

void ScrollView::Subscribe() {
    // Old connections go first, so calling this again neither hears a bar twice nor keeps
    // listening to a replaced one.
    m_horizontalConnection.Disconnect();
    m_verticalConnection.Disconnect();
    if (ScrollBar* bar = m_horizontalBar.get())
        m_horizontalConnection = bar->onChange.Subscribe([this](ProgressBar&) { OnBarChanged(); });
    if (ScrollBar* bar = m_verticalBar.get())
        m_verticalConnection = bar->onChange.Subscribe([this](ProgressBar&) { OnBarChanged(); });
}

void ScrollView::OnBarChanged() {
    // UpdateScrollbars sets the bars itself, which raises their onChange. Without this guard,
    // setting the horizontal bar would scroll the view to the vertical bar's outdated value.
    if (m_updatingBars) return;
    UpdatePosition();
}

Bounds ScrollView::bounds() {
    if (!m_boundsValid) {
        m_boundsValid = true;
        m_bounds = Bounds(Vector3::zero(), Vector3::zero());
        // Measured relative to the panel's own transform, so scrolling leaves the box unchanged
        // and the cache stays valid; changed content needs InvalidateBounds.
        if (const Transform* t = transform()) WidgetBounds::CalculateChildren(*t, *t, m_bounds);
    }
    return m_bounds;
}

bool ScrollView::shouldMove() {
    if (!disableDragIfFits) return true;
    const Panel* p = panel();
    if (!p) return false;
    const Vector4 clip = p->finalClipRegion();
    const Vector3 size = bounds().size();
    return (canMoveHorizontally() && size.x > clip.z) || (canMoveVertically() && size.y > clip.w);
}

bool ScrollView::canMoveHorizontally() const {
    return movement == Movement::Horizontal || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.x != 0.0f);
}

bool ScrollView::canMoveVertically() const {
    return movement == Movement::Vertical || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.y != 0.0f);
}

bool ScrollView::isMoving() const {
    return !m_pressed && ((m_momentum * (momentumAmount * 0.1f)).magnitude() >= kStopDistance || m_springing);
}

Vector3 ScrollView::Allowed(Vector3 delta) const {
    switch (movement) {
    case Movement::Horizontal:
        return {delta.x, 0.0f, 0.0f};
    case Movement::Vertical:
        return {0.0f, delta.y, 0.0f};
    case Movement::Unrestricted:
        return {delta.x, delta.y, 0.0f};
    case Movement::Custom:
        // The custom movement is a factor per axis: 0 locks the axis, 0.5 halves the drag and a
        // negative value reverses it.
        return {delta.x * customMovement.x, delta.y * customMovement.y, 0.0f};
    }
    return {};
}

void ScrollView::Press(bool pressed) {
    if (pressed) {
        // Decided once here and kept for the whole press. A refused press leaves m_pressed unset,
        // so its drags and its release are ignored.
        m_moveAllowed = shouldMove();
        if (!m_moveAllowed) return;
        m_pressed = true;
        m_dragStarted = false;
        m_momentum = Vector3::zero();
        // Stops a running spring, which would otherwise pull the content away from the finger.
        DisableSpring();
        InvalidateBounds();
        SetMoving(false);
        return;
    }
    if (!m_pressed) return;
    m_pressed = false;
    // Saved before the flags are cleared, so onDragFinished handlers already see isDragging() as
    // false.
    const bool dragged = m_dragStarted;
    m_dragStarted = false;
    // Without a drag effect the content snaps back at once; the other effects use the spring.
    // Either way leftover momentum is dropped so that it does not work against the correction.
    if (restrictWithinPanel && RestrictWithinBounds(dragEffect == DragEffect::None)) m_momentum = Vector3::zero();
    if (dragEffect == DragEffect::None) m_momentum = Vector3::zero();
    if (dragged) onDragFinished.Invoke();
    SetMoving(isMoving());
}

void ScrollView::Drag(Vector2 screenDelta) {
    const EventCamera* camera = EventSystem::currentCamera();
    if (!camera) camera = EventCamera::FindForLayer(gameObject()->layer());
    if (!camera) return;
    const TouchState* touch = EventSystem::currentTouch();
    const Vector2 now = touch ? touch->position : Vector2{0, 0};
    // The delta becomes a world displacement by converting two screen points and subtracting them.
    // Without a touch it is measured from screen point (0, 0).
    const Vector3 world = camera->ScreenToWorld(now) - camera->ScreenToWorld(now - screenDelta);
    const Transform* parent = transform()->parent();
    DragBy(parent ? WorldToLocalDirection(*parent, world) : world);
}

void ScrollView::DragBy(Vector3 delta) {
    if (!m_pressed || !m_moveAllowed) return;
    Vector3 offset = Allowed(delta);
    // Movement along a locked axis alone does not start a drag: in a horizontal view a delta of
    // (0, 12) ends here, before onDragStarted.
    if (offset.x == 0.0f && offset.y == 0.0f) return;
    if (!m_dragStarted) {
        m_dragStarted = true;
        onDragStarted.Invoke();
    }
    if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring) {
        // Content already past its bounds resists.
        if (const Panel* p = panel()) {
            const Bounds b = bounds();
            const Vector3 constraint = p->CalculateConstrainOffset({b.min().x, b.min().y}, {b.max().x, b.max().y});
            if (constraint.x != 0.0f && canMoveHorizontally()) offset.x *= 0.5f;
            if (constraint.y != 0.0f && canMoveVertically()) offset.y *= 0.5f;
        }
    }
    MoveRelative(offset);
    const float dt = Time::unscaledDeltaTime();
    const float glide = momentumAmount * 0.1f * dampenStrength;
    if (dt > 0.0f && glide > 0.0f && dragEffect != DragEffect::None) {
        // Dividing by `glide` turns a speed into momentum, since a glide starts at momentum ×
        // glide units per second. With the defaults glide is 31.5, so 10 units in 0.02 s is 500
        // per second and a target of about 15.9; from rest, momentum becomes about 7.9, or some 28
        // units to go. The checks above keep both divisors from being zero.
        const Vector3 target = offset * (1.0f / dt) * (momentumAmount / 35.0f) * (1.0f / glide);
        m_momentum = Vector3::LerpUnclamped(m_momentum, target, 0.5f);
    }
    // Tells the next LateUpdate that the finger moved, so the momentum does not fade in that
    // frame.
    m_draggedThisFrame = true;
}

void ScrollView::MoveRelative(Vector3 relative) {
    Transform* t = transform();
    t->SetLocalPosition(t->localPosition() + Vector3{relative.x, relative.y, 0.0f});
    if (Panel* p = panel()) {
        // Moving the panel 30 to the right lowers its clip offset by 30, which cancels the move
        // for the region but not for the content.
        const Vector2 offset = p->clipOffset();
        p->SetClipOffset({offset.x - relative.x, offset.y - relative.y});
    }
    UpdateScrollbars(false);
}

void ScrollView::MoveAbsolute(Vector3 absolute) {
    const Transform* parent = transform()->parent();
    MoveRelative(parent ? WorldToLocalDirection(*parent, absolute) : absolute);
}

bool ScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
    const Panel* p = panel();
    if (!p) return false;
    const Bounds b = bounds();
    Vector3 constraint = p->CalculateConstrainOffset({b.min().x, b.min().y}, {b.max().x, b.max().y});
    // Locked or unrequested axes are cleared before the size test, so an overhang along them
    // neither moves the content nor counts as out of bounds.
    if (!horizontal || !canMoveHorizontally()) constraint.x = 0.0f;
    if (!vertical || !canMoveVertically()) constraint.y = 0.0f;
    constraint.z = 0.0f;
    // Offsets shorter than 0.001 units count as in bounds, which keeps rounding noise from
    // starting a spring.
    if (constraint.sqrMagnitude() < 1e-6f) return false;
    if (instant) {
        MoveRelative(constraint);
        m_momentum = Vector3::zero();
        return true;
    }
    SpringPanel* spring = SpringPanel::Begin(*gameObject(), transform()->localPosition() + constraint, kSpringStrength);
    m_springing = true;
    // The callback holds a Ref and tests it, because the spring may finish after this view is
    // gone.
    Ref<ScrollView> self(this);
    spring->onFinished = [self] {
        if (ScrollView* view = self.get()) {
            // Cleared before isMoving() is asked, which would otherwise still report the finished
            // spring.
            view->m_springing = false;
            view->SetMoving(view->isMoving());
            view->onStoppedMoving.Invoke();
        }
    };
    SetMoving(isMoving());
    return true;
}

// Ends the spring-back without raising onStoppedMoving.
void ScrollView::DisableSpring() {
    if (SpringPanel* spring = GetComponent<SpringPanel>()) spring->SetEnabled(false);
    m_springing = false;
}

void ScrollView::UpdateScrollbars(bool recalculateBounds) {
    if (recalculateBounds) InvalidateBounds();
    if (!m_horizontalBar && !m_verticalBar) return;
    const Panel* p = panel();
    if (!p) return;
    const Bounds b = bounds();
    const Vector4 clip = p->finalClipRegion();
    m_updatingBars = true;
    if (ScrollBar* bar = m_horizontalBar.get()) {
        const float content = b.size().x, view = clip.z;
        // The clip region holds its centre in x and y and its size in z and w, so the left edge is
        // the centre less half the width.
        const float viewLeft = clip.x - view * 0.5f;
        if (content > view) {
            bar->SetBarSize(view / content);
            // Content 500 wide from 0 in a view of 200 whose left edge is at 150 gives a bar size
            // of 0.4 and a value of 150 / 300 = 0.5.
            bar->SetValue((viewLeft - b.min().x) / (content - view));
        } else {
            bar->SetBarSize(1.0f);
            bar->SetValue(0.0f);
        }
    }
    if (ScrollBar* bar = m_verticalBar.get()) {
        const float content = b.size().y, view = clip.w;
        const float viewTop = clip.y + view * 0.5f;
        if (content > view) {
            bar->SetBarSize(view / content);
            // Measured down from the top edge, because y grows upwards while 0 on the bar means
            // the top.
            bar->SetValue((b.max().y - viewTop) / (content - view));
        } else {
            bar->SetBarSize(1.0f);
            bar->SetValue(0.0f);
        }
    }
    m_updatingBars = false;
}

void ScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
    const Panel* p = panel();
    if (!p) return;
    DisableSpring();
    m_momentum = Vector3::zero();
    const Bounds b = bounds();
    const Vector4 clip = p->finalClipRegion();
    Vector3 move{0, 0, 0};
    if (canMoveHorizontally()) {
        const float content = b.size().x, view = clip.z;
        // The reverse of the bar formula: fraction 0.5 of content 500 from 0 in a view of 200 puts
        // the target edge at 150, so with the view's edge at 0 the content moves by -150. Content
        // that fits is aligned to its left edge whatever the fraction.
        const float targetLeft = b.min().x + (content > view ? Mathf::Clamp01(x) * (content - view) : 0.0f);
        move.x = -(targetLeft - (clip.x - view * 0.5f));
    }
    if (canMoveVertically()) {
        const float content = b.size().y, view = clip.w;
        const float targetTop = b.max().y - (content > view ? Mathf::Clamp01(y) * (content - view) : 0.0f);
        move.y = -(targetTop - (clip.y + view * 0.5f));
    }
    if (move.x != 0.0f || move.y != 0.0f) MoveRelative(move);
    // A real move has already refreshed the bars through MoveRelative; this covers the case where
    // nothing had to move.
    if (updateScrollbars) UpdateScrollbars(false);
    SetMoving(isMoving());
}

void ScrollView::ResetPosition() {
    // Has to come first, or the start would be worked out from the old content's box.
    InvalidateBounds();
    SetDragAmount(0.0f, 0.0f, true);
}

void ScrollView::UpdatePosition() {
    const ScrollBar* h = m_horizontalBar.get();
    const ScrollBar* v = m_verticalBar.get();
    if (!h && !v) {
        RestrictWithinBounds(true);
        return;
    }
    // A missing bar counts as 0, so an axis without one goes to its start if it may move.
    SetDragAmount(h ? h->value() : 0.0f, v ? v->value() : 0.0f, false);
}

void ScrollView::SetMoving(bool moving) {
    // The shared count changes only when the state flips, so each view adds at most one and takes
    // back exactly what it added.
    if (moving == m_countedMoving) return;
    m_countedMoving = moving;
    detail::State().movingScrollViews += moving ? 1 : -1;
}

void ScrollView::OnEnable() {
    Subscribe();
}

void ScrollView::OnDisable() {
    m_horizontalConnection.Disconnect();
    m_verticalConnection.Disconnect();
    m_pressed = false;
    m_momentum = Vector3::zero();
    m_springing = false;
    // Gives back this view's share of the count, as LateUpdate may not run again to do it.
    SetMoving(false);
}

void ScrollView::LateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    // Another component may take the spring over (a selector centring a cell): its
    // arrival then tells this view nothing, so a stopped spring ends the spring-back.
    if (m_springing) {
        const SpringPanel* spring = GetComponent<SpringPanel>();
        if (!spring || !spring->isActiveAndEnabled()) {
            m_springing = false;
            onStoppedMoving.Invoke();
        }
    }
    if (m_pressed) {
        // A finger that rests before letting go loses its throw: at strength 9, a frame of 0.02 s
        // keeps about 84% of the momentum.
        if (!m_draggedThisFrame) m_momentum = m_momentum * std::exp(-dampenStrength * dt);
        m_draggedThisFrame = false;
        return;
    }
    const float scale = momentumAmount * 0.1f;
    if ((m_momentum * scale).magnitude() >= kStopDistance) {
        const float fade = std::exp(-dampenStrength * dt);
        // Momentum × scale is the distance left, and each frame covers the share 1 - fade of it.
        // With 35 units left and dt 0.1, fade is about 0.41, so some 20.8 are moved and 14.2
        // remain. The exponential makes the total distance independent of the frame rate.
        const Vector3 offset = m_momentum * (scale * (1.0f - fade));
        m_momentum = m_momentum * fade;
        MoveRelative(offset);
        onMomentumMove.Invoke();
        // A glide that leaves the bounds is handed to the spring, and onStoppedMoving then waits
        // for the spring's end.
        if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring && RestrictWithinBounds(false))
            m_momentum = Vector3::zero();
        else if ((m_momentum * scale).magnitude() < kStopDistance) {
            m_momentum = Vector3::zero();
            if (!m_springing) onStoppedMoving.Invoke();
        }
    }
    // Worked out afresh each unpressed frame, so momentum set from outside or a stopped spring
    // also reaches the count.
    SetMoving(isMoving());
}

void ScrollView::Describe(std::string& out) const {
    out += "[ScrollView ";
    // Unrestricted and Custom movement both print as "free".
    out += movement == Movement::Horizontal ? "horizontal" : movement == Movement::Vertical ? "vertical" : "free";
    if (m_pressed) out += " pressed";
    if (isMoving()) out += " moving";
    out += ']';
}

} // namespace engine::ui
