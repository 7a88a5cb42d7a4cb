/*
 * Turns a value from 0 to 1 into widget geometry, and touches back into a value. SetValue is the
 * path a change takes: it stores the value, calls the virtual UpdateVisuals, and then raises
 * onChange. UpdateVisuals measures the bar with FullExtent and sizes the foreground through
 * PlaceForeground, both in the foreground's parent space. Slider and ScrollBar feed SetValue from
 * the current touch by way of ScreenToFraction, and ScrollBar redraws the foreground as a handle.
 * Without a background the foreground's length is cached, and it has to be measured before the
 * first resize.
 */
#include "engine/ui/controls/ProgressBar.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/DumpFormat.h"
#include "engine/ui/core/UiSpace.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/EventCamera.h"
#include "engine/ui/input/EventSystem.h"
#include "engine/ui/widgets/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// The widget's extent along an axis in its parent's space: low edge and length.
void Extent(const Widget& widget, bool horizontal, float& low, float& length) {
    // The low edge is the position less the pivot's share of the scaled length: position 50, width
    // 200, scale 1 and pivot 0.5 give a low edge of -50.
    const Transform* t = widget.transform();
    const Vector3 p = t->localPosition();
    const Vector3 s = t->localScale();
    const Vector2 pivot = widget.pivotOffset();
    if (horizontal) {
        length = static_cast<float>(widget.width()) * s.x;
        low = p.x - pivot.x * length;
    } else {
        length = static_cast<float>(widget.height()) * s.y;
        low = p.y - pivot.y * length;
    }
}

} // namespace

// The cached foreground length and start are copied too, so a copy of a bar already shrunk to 30%
// does not take the shrunken width for its full length.
ProgressBar::ProgressBar(const ProgressBar& other)
    : Behaviour(other), IDescribable(other), foregroundWidget(other.foregroundWidget),
      backgroundWidget(other.backgroundWidget), thumb(other.thumb), fillDirection(other.fillDirection),
      numberOfSteps(other.numberOfSteps), onChange(other.onChange), m_value(other.m_value),
      m_foregroundLength(other.m_foregroundLength), m_foregroundStart(other.m_foregroundStart) {}

void ProgressBar::OnInstantiated(const CloneMap& map) {
    map.Remap(foregroundWidget);
    map.Remap(backgroundWidget);
    map.Remap(thumb);
}

void ProgressBar::SetValue(float value) {
    value = Mathf::Clamp01(value);
    // With 5 steps the scale is 4, so 0.6 becomes round(2.4) / 4 = 0.5. Counts of 1 or less skip
    // this, which also keeps the divisor from being zero.
    if (numberOfSteps > 1) {
        const float steps = static_cast<float>(numberOfSteps - 1);
        value = Mathf::Round(value * steps) / steps;
    }
    // Compared after clamping and snapping, so a drag that stays within one step neither redraws
    // nor raises onChange.
    if (value == m_value) return;
    m_value = value;
    UpdateVisuals();
    // Raised last, so handlers find the new value stored and already shown.
    onChange.Invoke(*this);
}

float ProgressBar::alpha() const {
    if (const Widget* w = foregroundWidget.get()) return w->alpha();
    if (const Widget* w = backgroundWidget.get()) return w->alpha();
    return 1.0f;
}

void ProgressBar::SetAlpha(float alpha) {
    if (Widget* w = foregroundWidget.get()) w->SetAlpha(alpha);
    if (Widget* w = backgroundWidget.get()) w->SetAlpha(alpha);
}

bool ProgressBar::isHorizontal() const {
    return fillDirection == ProgressDirection::LeftToRight || fillDirection == ProgressDirection::RightToLeft;
}

bool ProgressBar::isInverted() const {
    return fillDirection == ProgressDirection::RightToLeft || fillDirection == ProgressDirection::TopToBottom;
}

void ProgressBar::ForceUpdate() {
    UpdateVisuals();
}

void ProgressBar::Start() {
    UpdateVisuals();
}

// Returns false only when there is no foreground; the outputs are then left as they were.
bool ProgressBar::FullExtent(float& start, float& length) {
    Widget* foreground = foregroundWidget.get();
    if (!foreground) return false;
    const bool horizontal = isHorizontal();
    if (Widget* background = backgroundWidget.get()) {
        float low;
        Extent(*background, horizontal, low, length);
        // Into the foreground's parent space.
        const Transform* from = background->transform()->parent();
        const Transform* to = foreground->transform()->parent();
        // Both ends are converted rather than the length alone, so a scale between the two parents
        // is carried over. If the conversion swaps the ends, min and fabs give back a low edge and
        // a positive length.
        if (from != to) {
            Vector3 a = horizontal ? Vector3{low, 0, 0} : Vector3{0, low, 0};
            Vector3 b = horizontal ? Vector3{low + length, 0, 0} : Vector3{0, low + length, 0};
            if (from) a = LocalToWorld(*from, a), b = LocalToWorld(*from, b);
            if (to) a = WorldToLocal(*to, a), b = WorldToLocal(*to, b);
            low = horizontal ? std::min(a.x, b.x) : std::min(a.y, b.y);
            length = horizontal ? std::fabs(b.x - a.x) : std::fabs(b.y - a.y);
        }
        start = low;
        return true;
    }
    // A negative length means not measured yet. This has to run before PlaceForeground resizes the
    // widget, or the shown part would be taken for the full length.
    if (m_foregroundLength < 0.0f) Extent(*foreground, horizontal, m_foregroundStart, m_foregroundLength);
    start = m_foregroundStart;
    length = m_foregroundLength;
    return true;
}

// The caller makes sure a foreground exists. `from` is added to `start` as a distance in parent
// units.
void ProgressBar::PlaceForeground(float start, float from, float length) {
    Widget* foreground = foregroundWidget.get();
    Transform* t = foreground->transform();
    const bool horizontal = isHorizontal();
    const Vector3 s = t->localScale();
    // A zero scale counts as 1 to keep the division below defined.
    const float scale = horizontal ? (s.x == 0.0f ? 1.0f : s.x) : (s.y == 0.0f ? 1.0f : s.y);
    const int32_t units = Mathf::RoundToInt(length / scale);
    if (horizontal)
        foreground->SetWidth(units);
    else
        foreground->SetHeight(units);
    // The widget holds whole units, so the position is derived from the rounded length. A length
    // of 33.4 at scale 1 becomes 33, and a centred pivot lands 16.5 past the low edge, which keeps
    // that edge in place.
    const float actual = static_cast<float>(units) * scale;
    const Vector2 pivot = foreground->pivotOffset();
    Vector3 p = t->localPosition();
    // `from` is the fraction along the full length where the foreground begins.
    const float low = start + from;
    if (horizontal)
        p.x = low + pivot.x * actual;
    else
        p.y = low + pivot.y * actual;
    t->SetLocalPosition(p);
}

void ProgressBar::UpdateVisuals() {
    Widget* foreground = foregroundWidget.get();
    if (!foreground) return;
    float start = 0.0f, full = 0.0f;
    // A filled sprite keeps its size and position; only its fill settings change.
    if (auto* sprite = dynamic_cast<Sprite*>(foreground); sprite && sprite->type() == SpriteType::Filled) {
        sprite->SetFillDirection(isHorizontal() ? FillDirection::Horizontal : FillDirection::Vertical);
        sprite->SetInvert(isInverted());
        sprite->SetFillAmount(m_value);
    } else if (FullExtent(start, full)) {
        // Inverted bars keep their far edge: full 200 at value 0.25 gives length 50 starting 150
        // along, so the end stays at 200.
        const float length = full * m_value;
        PlaceForeground(start, isInverted() ? full - length : 0.0f, length);
    }
    if (Transform* t = thumb.get(); t && FullExtent(start, full)) {
        // The value's point on the bar, from the foreground's parent space into the thumb's.
        const float along = start + full * (isInverted() ? 1.0f - m_value : m_value);
        Vector3 target = isHorizontal() ? Vector3{along, 0, 0} : Vector3{0, along, 0};
        if (const Transform* space = foreground->transform()->parent()) target = LocalToWorld(*space, target);
        if (const Transform* parent = t->parent()) target = WorldToLocal(*parent, target);
        // Only the coordinate along the bar is replaced; the thumb keeps its offset across it and
        // its depth.
        Vector3 local = t->localPosition();
        if (isHorizontal())
            local.x = target.x;
        else
            local.y = target.y;
        t->SetLocalPosition(local);
    }
}

// Falls back on the current value when there is no widget to measure against or no camera to
// convert with.
float ProgressBar::ScreenToFraction(Vector2 screen) const {
    const Widget* area = backgroundWidget ? backgroundWidget.get() : foregroundWidget.get();
    if (!area) return m_value;
    const EventCamera* camera = EventSystem::currentCamera();
    if (!camera) camera = EventCamera::FindForLayer(area->gameObject()->layer());
    if (!camera) return m_value;
    const Vector3 local = WorldToLocal(*area->transform(), camera->ScreenToWorld(screen));
    const auto corners = area->localCorners();
    const int axis = isHorizontal() ? 0 : 1;
    const float low = corners[0][axis];
    float length = corners[2][axis] - low;
    // Without a background the foreground's full length counts.
    if (!backgroundWidget && m_foregroundLength > 0.0f) {
        // The cached length is in the parent's space while `local` is in the widget's own, so the
        // scale is divided out: 200 at scale 2 counts as 100.
        const float scale = area->transform()->localScale()[axis];
        length = m_foregroundLength / (scale == 0.0f ? 1.0f : scale);
    }
    // A bar of no length reads as 0, which an inverted bar then turns into 1.
    float fraction = length > 0.0f ? (local[axis] - low) / length : 0.0f;
    fraction = Mathf::Clamp01(fraction);
    return isInverted() ? 1.0f - fraction : fraction;
}

void ProgressBar::Describe(std::string& out) const {
    out += '[';
    out += barName();
    out += ' ';
    dump::Number(out, m_value);
    out += ']';
}

void Slider::OnPress(bool pressed) {
    if (!pressed) return;
    if (const TouchState* touch = EventSystem::currentTouch()) SetValue(ScreenToFraction(touch->position));
}

void Slider::OnDrag(Vector2) {
    // The touch's absolute position is used instead of the drag delta, so the value cannot drift
    // from the finger.
    if (const TouchState* touch = EventSystem::currentTouch()) SetValue(ScreenToFraction(touch->position));
}

// Redraws the handle but leaves the value alone, so onChange is not raised.
void ScrollBar::SetBarSize(float size) {
    size = Mathf::Clamp01(size);
    if (size == m_barSize) return;
    m_barSize = size;
    UpdateVisuals();
}

void ScrollBar::UpdateVisuals() {
    Widget* foreground = foregroundWidget.get();
    float start = 0.0f, full = 0.0f;
    if (!foreground || !FullExtent(start, full)) return;
    // Full 200, bar size 0.25 and value 0.5 give a handle of 50, leaving 150 to travel and an
    // offset of 75.
    const float length = full * m_barSize;
    const float rest = full - length;
    const float offset = rest * (isInverted() ? 1.0f - m_value : m_value);
    PlaceForeground(start, offset, length);
}

void ScrollBar::FollowTouch() {
    const TouchState* touch = EventSystem::currentTouch();
    if (!touch) return;
    const float fraction = ScreenToFraction(touch->position);
    const float rest = 1.0f - m_barSize;
    // Undoes the placement in UpdateVisuals for the handle's centre: a touch at 0.5 with size 0.25
    // gives (0.5 - 0.125) / 0.75 = 0.5. Touches nearer an end than half a handle fall outside 0..1
    // and are clamped by SetValue. A handle that fills the bar has no travel, so the value is 0.
    SetValue(rest > 0.0f ? (fraction - m_barSize * 0.5f) / rest : 0.0f);
}

void ScrollBar::OnPress(bool pressed) {
    if (pressed) FollowTouch();
}

void ScrollBar::OnDrag(Vector2) {
    FollowTouch();
}

} // namespace engine::ui
