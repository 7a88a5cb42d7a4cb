/*
 * Gives a widget its size, pivot and anchored placement, and keeps it registered with the toolkit
 * while enabled. Size changes meet in ApplySize, which enforces the aspect ratio and tells the
 * collider and listeners. Anchors are marked due and applied by a later settle, or at once through
 * UpdateAnchors, which ends in ApplySize as well. Placing is skipped when everything it reads is
 * unchanged.
 */
#include "engine/ui/core/Widget.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/AnchorTargets.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/DrawCall.h"
#include "engine/ui/core/DumpFormat.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/ToolkitState.h"
#include "engine/ui/core/UiSpace.h"

#include <algorithm>
#include <cstring>

namespace engine::ui {

// The pivot as fractions of the size from the bottom-left corner, y pointing up: on a 100x50
// widget Top lies at (50, 50). A value outside the enum counts as the centre.
Vector2 PivotOffset(Pivot pivot) {
    switch (pivot) {
    case Pivot::TopLeft:
        return {0.0f, 1.0f};
    case Pivot::Top:
        return {0.5f, 1.0f};
    case Pivot::TopRight:
        return {1.0f, 1.0f};
    case Pivot::Left:
        return {0.0f, 0.5f};
    case Pivot::Center:
        return {0.5f, 0.5f};
    case Pivot::Right:
        return {1.0f, 0.5f};
    case Pivot::BottomLeft:
        return {0.0f, 0.0f};
    case Pivot::Bottom:
        return {0.5f, 0.0f};
    case Pivot::BottomRight:
        return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

const char* PivotName(Pivot pivot) {
    // The enum's value is the index, so the names must stay in the enum's order.
    static constexpr const char* kNames[] = {"TopLeft", "Top",        "TopRight", "Left",       "Center",
                                             "Right",   "BottomLeft", "Bottom",   "BottomRight"};
    const auto index = static_cast<size_t>(pivot);
    return index < std::size(kNames) ? kNames[index] : "?";
}

// Fields are listed by hand, so a new setting must be added here to survive instantiation. The
// slot in the toolkit's list is left out on purpose: with a copied slot, OnEnable would not
// register the copy and OnDisable would remove another widget's entry. The last anchor reading is
// not carried over either.
Widget::Widget(const Widget& other)
    : Behaviour(other), IDescribable(other), IMessageReceiver(other), leftAnchor(other.leftAnchor),
      rightAnchor(other.rightAnchor), bottomAnchor(other.bottomAnchor), topAnchor(other.topAnchor),
      sizeChanged(other.sizeChanged), autoResizeBoxCollider(other.autoResizeBoxCollider), m_width(other.m_width),
      m_height(other.m_height), m_pivot(other.m_pivot), m_depth(other.m_depth), m_color(other.m_color),
      m_keepAspectRatio(other.m_keepAspectRatio), m_aspectRatio(other.m_aspectRatio),
      m_updateAnchors(other.m_updateAnchors) {}

// The copied anchors still hold the template's targets until the clone map has gone over them.
void Widget::OnInstantiated(const CloneMap& map) {
    for (AnchorPoint* anchor : {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor})
        map.Remap(anchor->target);
}

// Negative sizes become 0, then the ratio overrides the side it governs: with ratio 2 and
// BasedOnWidth, a width of 100 forces a height of 50 whatever was asked.
void Widget::ApplySize(int32_t width, int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (m_keepAspectRatio == AspectRatioSource::BasedOnWidth)
        height = Mathf::RoundToInt(static_cast<float>(width) / m_aspectRatio);
    else if (m_keepAspectRatio == AspectRatioSource::BasedOnHeight)
        width = Mathf::RoundToInt(static_cast<float>(height) * m_aspectRatio);
    // Nobody is told of an unchanged size, which also ends the recursion when a listener sets the
    // same size again.
    if (width == m_width && height == m_height) return;
    m_width = width;
    m_height = height;
    // In Free mode the ratio follows the size; at height 0 the last ratio stays, since there is
    // nothing to divide by.
    if (m_keepAspectRatio == AspectRatioSource::Free && m_height > 0)
        m_aspectRatio = static_cast<float>(m_width) / static_cast<float>(m_height);
    // Both sides and the ratio are stored by now, so the hook, the collider and the listeners,
    // called in that order, see the new size.
    OnResize();
    if (autoResizeBoxCollider)
        if (BoxCollider* collider = GetComponent<BoxCollider>()) collider->FitToWidget(this);
    sizeChanged.Invoke(*this);
}

void Widget::SetWidth(int32_t width) {
    // Under BasedOnHeight the width asked for is replaced by one worked out from the height;
    // SetHeight gives way likewise under BasedOnWidth.
    ApplySize(width, m_height);
}

void Widget::SetHeight(int32_t height) {
    ApplySize(m_width, height);
}

void Widget::SetDimensions(int32_t width, int32_t height) {
    ApplySize(width, height);
}

void Widget::SetPivot(Pivot pivot) {
    if (pivot == m_pivot) return;
    const Vector2 before = PivotOffset(m_pivot), after = PivotOffset(pivot);
    m_pivot = pivot;
    if (Transform* t = transform()) {
        Vector3 position = t->localPosition();
        const Vector3 scale = t->localScale();
        // Moves the transform by as much as the pivot moves within the rectangle, so an unrotated
        // widget looks unmoved. From BottomLeft to Center at 100x50 and scale 1, the position
        // shifts by (50, 25).
        position.x += (after.x - before.x) * static_cast<float>(m_width) * scale.x;
        position.y += (after.y - before.y) * static_cast<float>(m_height) * scale.y;
        t->SetLocalPosition(position);
    }
}

float Widget::finalAlpha() const {
    // Starts from the widget's own colour alpha; a panel on the same object counts too. An alpha
    // of 0.5 under a panel of 0.5 gives 0.25.
    return detail::AlphaUpwards<Widget, Panel>(transform(), m_color.a);
}

void Widget::SetKeepAspectRatio(AspectRatioSource source) {
    if (source == m_keepAspectRatio) return;
    // Leaving Free fixes the ratio the widget has now: 200x100 gives 2, so the ApplySize below
    // keeps that size.
    if (m_keepAspectRatio == AspectRatioSource::Free && m_height > 0)
        m_aspectRatio = static_cast<float>(m_width) / static_cast<float>(m_height);
    m_keepAspectRatio = source;
    ApplySize(m_width, m_height);
}

void Widget::SetAspectRatio(float ratio) {
    // Written as a negation so that NaN is refused along with zero and negative ratios.
    if (!(ratio > 0.0f)) {
        Debug::LogError("[UI] an aspect ratio must be above 0", this);
        return;
    }
    m_aspectRatio = ratio;
    ApplySize(m_width, m_height);
}

bool Widget::isAnchored() const {
    return leftAnchor.isSet() || rightAnchor.isSet() || bottomAnchor.isSet() || topAnchor.isSet();
}

// Ties each side to the target's matching edge plus an offset in the parent's units. With a target
// from x 0 to 200, left 10 and right -10 span 10 to 190. Nothing moves until the next settle or
// UpdateAnchors.
void Widget::SetAnchor(Transform* target, float left, float bottom, float right, float top) {
    leftAnchor.Set(target, 0.0f, left);
    bottomAnchor.Set(target, 0.0f, bottom);
    rightAnchor.Set(target, 1.0f, right);
    topAnchor.Set(target, 1.0f, top);
    m_anchorsDue = true;
}

void Widget::ClearAnchors() {
    // Only the targets go; the widget keeps its position and size, and the sides keep their
    // relative and absolute values.
    for (AnchorPoint* anchor : {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor})
        anchor->target.reset();
}

void Widget::ResetAndUpdateAnchors() {
    ResetAnchors();
    UpdateAnchors();
}

// Reads the targets and the widget's own state, stops if nothing differs from the last reading,
// and otherwise works out position and size in the parent's space.
void Widget::UpdateAnchors() {
    detail::ToolkitState& state = detail::State();
    if (m_resolving) { // a cycle of anchors: this one is being placed already
        ++state.anchorCycles;
        return;
    }
    m_anchorsDue = false;
    if (!isAnchored()) return;
    Transform* t = transform();
    if (!t) return;
    m_resolving = true;
    // Compared again at the end, to tell whether a cycle was met anywhere during this placing.
    const int64_t cycles = state.anchorCycles;
    // Everything the placing below reads; when it all reads as it did last time, the
    // widget is where that placing put it.
    detail::AnchorRead read;
    // This order fixes the indices passed to side() below: 0 left, 1 right, 2 bottom, 3 top.
    const AnchorPoint* anchors[4] = {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor};
    // The target's box is measured once for the consecutive sides that share it.
    int32_t boxOf[4] = {-1, -1, -1, -1};
    const Transform* measured = nullptr;
    for (size_t i = 0; i < 4; ++i) {
        const Transform* target = anchors[i]->target.get();
        read.sides[i] = {target, anchors[i]->relative, anchors[i]->absolute};
        if (!target) continue;
        // Targets A, A, A, B give two boxes, with boxOf reading 0, 0, 0, 1; A, B, A, B measures
        // four times, which still fits the four places.
        if (target != measured || read.targetCount == 0) {
            measured = target;
            read.targets[static_cast<size_t>(read.targetCount++)] = detail::ReadAnchorTarget(*target, this);
        }
        boxOf[i] = read.targetCount - 1;
    }
    (void)t->position(); // composed, so that a later change of its pose shows in the version
    read.pose = t->poseVersion();
    read.width = m_width;
    read.height = m_height;
    read.pivot = static_cast<int32_t>(m_pivot);
    read.aspectSource = static_cast<int32_t>(m_keepAspectRatio);
    read.aspectRatio = m_aspectRatio;
    if (m_anchorReadKept && read == m_anchorRead) {
        m_resolving = false;
        return;
    }
    const Transform* parent = t->parent();
    // Each target's box in the parent's space: left, bottom, right, top.
    float boxes[4][4] = {};
    for (int32_t k = 0; k < read.targetCount; ++k) {
        const std::array<Vector3, 4> corners = detail::CornersOf(read.targets[static_cast<size_t>(k)]);
        float* box = boxes[k];
        box[0] = box[1] = Mathf::Infinity;
        box[2] = box[3] = Mathf::NegativeInfinity;
        for (const Vector3& corner : corners) {
            // The local position set below is in the parent's space, so the corners must be too;
            // without a parent that space is the world.
            const Vector3 p = parent ? WorldToLocal(*parent, corner) : corner;
            box[0] = std::min(box[0], p.x);
            box[1] = std::min(box[1], p.y);
            box[2] = std::max(box[2], p.x);
            box[3] = std::max(box[3], p.y);
        }
    }
    auto side = [&](size_t index, bool horizontal) {
        const float* box = boxes[boxOf[index]];
        const float lo = horizontal ? box[0] : box[1], hi = horizontal ? box[2] : box[3];
        // A box from 100 to 300 with relative 0.5 and absolute 10 puts the side at 210. It must be
        // called only for a side with a target, as boxOf is -1 otherwise.
        return Mathf::LerpUnclamped(lo, hi, anchors[index]->relative) + anchors[index]->absolute;
    };
    Vector3 position = t->localPosition();
    const Vector3 scale = t->localScale();
    // A zero scale counts as 1, which keeps the divisions below defined.
    const float sx = scale.x == 0.0f ? 1.0f : scale.x, sy = scale.y == 0.0f ? 1.0f : scale.y;
    const Vector2 pivot = pivotOffset();
    int32_t width = m_width, height = m_height;
    // Two opposite sides set the size as well as the position: 10 and 190 at scale 1 give width
    // 180, and a centred pivot lands at 100. One side alone keeps the size: left at 10 with width
    // 100 puts that pivot at 60, and right at 190 puts it at 140. With neither, x stays as it was.
    if (leftAnchor.isSet() && rightAnchor.isSet()) {
        const float left = side(0, true), right = side(1, true);
        width = Mathf::RoundToInt((right - left) / sx);
        position.x = Mathf::LerpUnclamped(left, right, pivot.x);
    } else if (leftAnchor.isSet()) {
        position.x = side(0, true) + pivot.x * static_cast<float>(width) * sx;
    } else if (rightAnchor.isSet()) {
        position.x = side(1, true) - (1.0f - pivot.x) * static_cast<float>(width) * sx;
    }
    if (bottomAnchor.isSet() && topAnchor.isSet()) {
        const float bottom = side(2, false), top = side(3, false);
        height = Mathf::RoundToInt((top - bottom) / sy);
        position.y = Mathf::LerpUnclamped(bottom, top, pivot.y);
    } else if (bottomAnchor.isSet()) {
        position.y = side(2, false) + pivot.y * static_cast<float>(height) * sy;
    } else if (topAnchor.isSet()) {
        position.y = side(3, false) - (1.0f - pivot.y) * static_cast<float>(height) * sy;
    }
    // Put again where it stands, the transform would tell everything below it to move.
    const Vector3 current = t->localPosition();
    // The comparison is bitwise, so even 0 and -0 count as different positions.
    if (std::memcmp(&position, &current, sizeof(Vector3)) != 0) t->SetLocalPosition(position);
    // m_resolving is still set here, so a size listener that calls UpdateAnchors on this widget is
    // counted as a cycle and returns. The aspect ratio may still replace the width or height the
    // anchors gave.
    ApplySize(width, height);
    // Kept only when no anchor met itself again: such a placing read a widget that was
    // still being placed.
    m_anchorRead = read;
    // The reading holds the size and pose from before this placing, so after one that resized or
    // moved the widget the next call places it in full once more.
    m_anchorReadKept = state.anchorCycles == cycles;
    m_resolving = false;
}

void Widget::SettleAnchors(uint64_t pass) {
    // The pass is noted before any work, so a widget reached several times in one settle is
    // handled once.
    if (m_settledPass == pass) return;
    m_settledPass = pass;
    if (!isAnchored()) return;
    // OnUpdate widgets follow their targets in every pass; the others only when something has
    // marked them due.
    if (m_updateAnchors == AnchorUpdate::OnUpdate || m_anchorsDue) UpdateAnchors();
}

std::array<Vector3, 4> Widget::localCorners() const {
    const Vector2 pivot = pivotOffset();
    // The pivot is the local origin: 100x50 with a Center pivot runs from (-50, -25) to (50, 25).
    // The corners go bottom-left, top-left, top-right, bottom-right, and localCenter relies on 0
    // and 2 being opposite.
    const float x0 = -pivot.x * static_cast<float>(m_width), y0 = -pivot.y * static_cast<float>(m_height);
    const float x1 = x0 + static_cast<float>(m_width), y1 = y0 + static_cast<float>(m_height);
    return {Vector3{x0, y0, 0.0f}, Vector3{x0, y1, 0.0f}, Vector3{x1, y1, 0.0f}, Vector3{x1, y0, 0.0f}};
}

std::array<Vector3, 4> Widget::worldCorners() const {
    std::array<Vector3, 4> corners = localCorners();
    if (const Transform* t = transform())
        for (Vector3& corner : corners)
            corner = LocalToWorld(*t, corner);
    return corners;
}

Vector3 Widget::localCenter() const {
    const std::array<Vector3, 4> corners = localCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

Panel* Widget::panel() const {
    return Panel::Find(transform());
}

void Widget::MakePixelPerfect() {
    if (Transform* t = transform()) {
        Vector3 position = t->localPosition();
        // Rounds the local position only, so the widget lands on whole world units only if its
        // parents do; z is left alone.
        position.x = Mathf::Round(position.x);
        position.y = Mathf::Round(position.y);
        t->SetLocalPosition(position);
    }
}

// Writes, for example, "100x50 d=3"; alpha appears only when it is not 1, and the last word only
// when the widget is disabled.
void Widget::DescribeRect(std::string& out) const {
    out += std::to_string(m_width);
    out += 'x';
    out += std::to_string(m_height);
    out += " d=";
    out += std::to_string(m_depth);
    if (m_color.a != 1.0f) {
        out += " a=";
        dump::Number(out, m_color.a);
    }
    if (!enabled()) out += " disabled";
}

void Widget::Describe(std::string& out) const {
    out += '[';
    out += kind();
    out += ' ';
    std::string details;
    DescribeDetails(details);
    if (!details.empty()) {
        out += details;
        out += ' ';
    }
    DescribeRect(out);
    out += ']';
}

// Maps a message's name to the method of that name; false means the name is not handled here.
bool Widget::OnMessage(std::string_view method, const MessageArgument&) {
    if (method == "ResetAndUpdateAnchors")
        ResetAndUpdateAnchors();
    else if (method == "UpdateAnchors")
        UpdateAnchors();
    else if (method == "ResetAnchors")
        ResetAnchors();
    else if (method == "MakePixelPerfect")
        MakePixelPerfect();
    else
        return false;
    return true;
}

const DrawCall* Widget::drawCall() const {
    return DrawCalls::For(*this);
}

void Widget::OnEnable() {
    auto& widgets = detail::State().widgets;
    if (m_slot < 0) {
        m_slot = static_cast<int32_t>(widgets.size());
        widgets.push_back(this);
    }
    // Every mode but OnStart is placed anew after each enabling; OnStart waits for Start.
    if (m_updateAnchors != AnchorUpdate::OnStart) m_anchorsDue = true;
}

void Widget::OnDisable() {
    auto& widgets = detail::State().widgets;
    if (m_slot >= 0) {
        // The last widget fills the freed place, so leaving takes constant time but changes the
        // order: A, B, C without A becomes C, B. The slot is cleared last because the leaver may
        // itself be the last widget.
        Widget* last = widgets.back();
        widgets[static_cast<size_t>(m_slot)] = last;
        last->m_slot = m_slot;
        widgets.pop_back();
        m_slot = -1;
    }
}

void Widget::Start() {
    // OnStart anchors become due only at the first Start, however often it is called.
    if (m_updateAnchors == AnchorUpdate::OnStart && !m_startedOnce) m_anchorsDue = true;
    m_startedOnce = true;
}

} // namespace engine::ui
