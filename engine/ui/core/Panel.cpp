/*
 * Works out the region a panel shows, tests points and widgets against it, and keeps the
 * depth-sorted list of enabled panels. Regions are stored as centre and size, and RegionRect turns
 * them into rectangles for the tests. A panel without clipping uses the screen as its region.
 * Visibility follows the chain of parent panels, with each clipping panel testing in its own local
 * space.
 */
#include "engine/ui/core/Panel.h"

#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/AnchorTargets.h"
#include "engine/ui/core/DumpFormat.h"
#include "engine/ui/core/Toolkit.h"
#include "engine/ui/core/ToolkitState.h"
#include "engine/ui/core/UiSpace.h"

#include <algorithm>

namespace engine::ui {

namespace {

// The region holds its centre in x and y and its size in z and w: (10, 0, 20, 40) gives a
// rectangle from (0, -20) to (20, 20).
Rect RegionRect(Vector4 region) {
    return {region.x - region.z * 0.5f, region.y - region.w * 0.5f, region.z, region.w};
}

// Gives the upright bounds of the corners in the given space, so corners that are tilted there
// yield a larger box than the shape itself.
Rect LocalBox(const Transform& space, const std::array<Vector3, 4>& worldCorners) {
    float x0 = Mathf::Infinity, y0 = Mathf::Infinity, x1 = Mathf::NegativeInfinity, y1 = Mathf::NegativeInfinity;
    for (const Vector3& corner : worldCorners) {
        const Vector3 p = WorldToLocal(space, corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

} // namespace

float Panel::finalAlpha() const {
    return detail::AlphaUpwards<Panel, Widget>(transform(), m_alpha);
}

void Panel::SetBaseClipRegion(Vector4 region) {
    // Negative sizes become 0, so a region can be empty but not inside out.
    m_baseClipRegion = {region.x, region.y, std::max(region.z, 0.0f), std::max(region.w, 0.0f)};
}

void Panel::SetClipOffset(Vector2 offset) {
    if (offset == m_clipOffset) return;
    // Stored before the callback, so listeners that ask for the region already get the moved one.
    m_clipOffset = offset;
    onClipMove(*this);
}

Vector4 Panel::finalClipRegion() const {
    if (hasClipping())
        return {m_baseClipRegion.x + m_clipOffset.x, m_baseClipRegion.y + m_clipOffset.y, m_baseClipRegion.z,
                m_baseClipRegion.w};
    const Transform* t = transform();
    if (!t) return {0.0f, 0.0f, 0.0f, 0.0f};
    const Rect box = LocalBox(*t, detail::ScreenCornersFor(*t));
    const Vector2 centre = box.center();
    return {centre.x, centre.y, box.width, box.height};
}

std::array<Vector3, 4> Panel::worldCorners() const {
    const Transform* t = transform();
    // The screen corners are returned directly; going through finalClipRegion would replace them
    // by their upright bounds in the panel's space, which differ when the panel is rotated.
    if (!hasClipping() && t) return detail::ScreenCornersFor(*t);
    const Rect r = RegionRect(finalClipRegion());
    std::array<Vector3, 4> corners{Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f},
                                   Vector3{r.xMax(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMin(), 0.0f}};
    // Without a transform the corners stay in local coordinates.
    if (t)
        for (Vector3& corner : corners)
            corner = LocalToWorld(*t, corner);
    return corners;
}

bool Panel::IsVisible(Vector3 worldPoint) const {
    for (const Panel* p = this; p; p = p->parentPanel()) {
        // A panel that does not clip sets no limit, but its parents are still tested.
        if (!p->hasClipping()) continue;
        const Vector3 local = WorldToLocal(*p->transform(), worldPoint);
        if (!RegionRect(p->finalClipRegion()).Contains(local)) return false;
    }
    return true;
}

bool Panel::IsVisible(const Widget& widget) const {
    const std::array<Vector3, 4> corners = widget.worldCorners();
    for (const Panel* p = this; p; p = p->parentPanel()) {
        if (!p->hasClipping()) continue;
        // Any overlap counts, so a partly cut widget is visible. The test uses the widget's bounds
        // in the panel's space, so a rotated widget can pass when only the corner of its bounds
        // reaches the region.
        if (!RegionRect(p->finalClipRegion()).Overlaps(LocalBox(*p->transform(), corners))) return false;
    }
    return true;
}

// Returns the move that brings content spanning min to max into line with the region; content
// larger than the region moves only if it leaves a gap at an edge.
Vector3 Panel::CalculateConstrainOffset(Vector2 min, Vector2 max) const {
    const Rect area = RegionRect(finalClipRegion());
    Vector3 offset{0.0f, 0.0f, 0.0f};
    // Horizontal: the left edge wins.
    if (max.x - min.x <= area.width || min.x > area.xMin())
        offset.x = area.xMin() - min.x;
    else if (max.x < area.xMax())
        offset.x = area.xMax() - max.x;
    // Vertical: the top edge wins.
    if (max.y - min.y <= area.height || max.y < area.yMax())
        offset.y = area.yMax() - max.y;
    else if (min.y > area.yMin())
        offset.y = area.yMin() - min.y;
    return offset;
}

void Panel::Rebuild() {
    ++m_rebuildCount;
    // This settles the whole toolkit, not just this panel.
    Toolkit::Settle();
}

Panel* Panel::parentPanel() const {
    const Transform* t = transform();
    // The search starts at the parent, since from its own transform the panel would find itself.
    return t ? Find(t->parent()) : nullptr;
}

Panel* Panel::Find(const Transform* transform) {
    for (const Transform* t = transform; t; t = t->parent())
        if (Panel* panel = t->gameObject()->GetComponent<Panel>()) return panel;
    return nullptr;
}

// Each call refills and sorts one shared vector, so a list obtained earlier changes with it; copy
// the list if it must last beyond another call.
const std::vector<Panel*>& Panel::list() {
    detail::ToolkitState& s = detail::State();
    s.sortedPanels.clear();
    s.panels.ForEach([&s](Panel* panel) { s.sortedPanels.push_back(panel); });
    detail::StableSortInPlace(s.sortedPanels, [](const Panel* a, const Panel* b) { return a->depth() < b->depth(); });
    return s.sortedPanels;
}

void Panel::Describe(std::string& out) const {
    out += "[Panel d=";
    out += std::to_string(m_depth);
    if (hasClipping()) {
        const Vector4 r = finalClipRegion();
        out += " clip=";
        dump::Area(out, {r.x, r.y, r.z, r.w});
    }
    // This is the panel's own alpha, not the one combined with its parents, and it is left out at
    // its full value of 1.
    if (m_alpha != 1.0f) {
        out += " a=";
        dump::Number(out, m_alpha);
    }
    if (!enabled()) out += " disabled";
    out += ']';
}

void Panel::OnEnable() {
    // Add is given the index field kept in this panel, and OnDisable removes the entry by that
    // same field.
    detail::State().panels.Add(this, m_listed.index);
}

void Panel::OnDisable() {
    detail::State().panels.Remove(m_listed.index);
}

} // namespace engine::ui
