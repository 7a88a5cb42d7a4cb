/*
 * Groups the enabled widgets of enabled panels into draw calls and gives each call a render queue.
 * The result is cached in the shared toolkit state and stamped with the settle pass, so All and
 * For rebuild at most once per pass. Build and WidgetsInDrawingOrder both write temporary
 * positions into the panels, sort entries by them, and set them back to -1 before returning.
 * Widgets remember the index of their call, which For reads.
 */
#include "engine/ui/core/DrawCall.h"

#include "engine/ui/core/Panel.h"
#include "engine/ui/core/ToolkitState.h"
#include "engine/ui/core/Widget.h"

#include <algorithm>
#include <tuple>

namespace engine::ui {

std::span<const DrawCall> DrawCalls::All() {
    detail::ToolkitState& s = detail::State();
    if (s.drawCallsPass != s.settlePass) Build();
    return {s.drawCalls.data(), s.drawCallCount};
}

const DrawCall* DrawCalls::For(const Widget& widget) {
    detail::ToolkitState& s = detail::State();
    if (s.drawCallsPass != s.settlePass) Build();
    // The vector may hold more elements than the current build uses, so the index is checked
    // against drawCallCount and not against the vector's size.
    if (widget.m_slot < 0 || widget.m_drawCall < 0 || static_cast<size_t>(widget.m_drawCall) >= s.drawCallCount)
        return nullptr;
    return &s.drawCalls[static_cast<size_t>(widget.m_drawCall)];
}

void DrawCalls::WidgetsInDrawingOrder(std::vector<const Widget*>& out) {
    const std::vector<Panel*>& panels = Panel::list();
    for (size_t i = 0; i < panels.size(); ++i)
        panels[i]->m_drawOrder = static_cast<int32_t>(i);
    std::vector<detail::DrawEntry> entries;
    for (Widget* widget : detail::State().widgets) {
        if (!widget->isActiveAndEnabled()) continue;
        const Panel* panel = widget->panel();
        // A position of -1 means that the panel was not in the list just numbered, so its widgets
        // are left out.
        if (!panel || !panel->isActiveAndEnabled() || panel->m_drawOrder < 0) continue;
        const Widget::DrawMaterial material = widget->drawMaterial();
        entries.push_back(
            {panel->m_drawOrder, widget->depth(), material.name, material.key, widget->GetInstanceID(), widget});
    }
    for (Panel* panel : panels)
        panel->m_drawOrder = -1;
    // The draw calls' order, so that what draws is painted as it would be drawn.
    std::sort(entries.begin(), entries.end(), [](const detail::DrawEntry& a, const detail::DrawEntry& b) {
        // Name comes after depth, so widgets of one panel and depth that share a material end up
        // side by side; the instance id settles the remaining ties and keeps the order repeatable.
        return std::tie(a.panelOrder, a.depth, a.name, a.id) < std::tie(b.panelOrder, b.depth, b.name, b.id);
    });
    out.clear();
    for (const detail::DrawEntry& entry : entries)
        out.push_back(entry.widget);
}

void DrawCalls::Build() {
    detail::ToolkitState& s = detail::State();
    s.drawCallsPass = s.settlePass;
    // Only the count is reset: the old elements stay and are overwritten, which lets their
    // material strings reuse their memory.
    s.drawCallCount = 0;
    const std::vector<Panel*>& panels = Panel::list();
    for (size_t i = 0; i < panels.size(); ++i)
        panels[i]->m_drawOrder = static_cast<int32_t>(i);

    // Vectors keep their capacity, so rebuilding in a steady frame takes nothing from the heap.
    auto& entries = s.drawEntries;
    entries.clear();
    for (Widget* widget : s.widgets) {
        // The index is cleared before any of the skips below, so a widget that draws nothing now
        // does not keep the call of an earlier build.
        widget->m_drawCall = -1;
        const Widget::DrawMaterial material = widget->drawMaterial();
        if (!material.key || !widget->isActiveAndEnabled()) continue;
        const Panel* panel = widget->panel();
        if (!panel || !panel->isActiveAndEnabled() || panel->m_drawOrder < 0) continue;
        entries.push_back(
            {panel->m_drawOrder, widget->depth(), material.name, material.key, widget->GetInstanceID(), widget});
    }
    std::sort(entries.begin(), entries.end(), [](const detail::DrawEntry& a, const detail::DrawEntry& b) {
        return std::tie(a.panelOrder, a.depth, a.name, a.id) < std::tie(b.panelOrder, b.depth, b.name, b.id);
    });

    int32_t queue = kFirstRenderQueue;
    size_t i = 0;
    while (i < entries.size()) {
        const Panel* panel = entries[i].widget->panel();
        const PanelRenderQueue mode = panel->renderQueue();
        // With the queue at 3000, an Automatic panel of two calls takes 3000 and 3001 and leaves
        // 3002. A StartAt panel at 3100 with three calls takes 3100 to 3102 and moves the queue on
        // to 3103.
        const int32_t start = mode == PanelRenderQueue::Automatic ? queue : panel->startingRenderQueue();
        int32_t next = start;
        int32_t made = 0;
        const void* material = nullptr;
        for (; i < entries.size() && entries[i].panelOrder == panel->m_drawOrder; ++i) {
            // Only neighbours merge: materials A, A, B, A in sorted order make three calls. The
            // first entry of a panel opens a new call even if the panel before it ended on the
            // same material.
            if (made == 0 || entries[i].key != material) {
                material = entries[i].key;
                if (s.drawCallCount == s.drawCalls.size()) s.drawCalls.emplace_back();
                DrawCall& call = s.drawCalls[s.drawCallCount++];
                call.panel = panel;
                call.material.assign(entries[i].name);
                call.renderQueue = next;
                call.widgetCount = 0;
                if (mode != PanelRenderQueue::Explicit) ++next;
                ++made;
            }
            ++s.drawCalls[s.drawCallCount - 1].widgetCount;
            entries[i].widget->m_drawCall = static_cast<int32_t>(s.drawCallCount - 1);
        }
        if (mode == PanelRenderQueue::Automatic)
            queue = next;
        else
            queue = std::max(queue, mode == PanelRenderQueue::StartAt ? start + made : start + 1);
    }
    for (Panel* panel : panels)
        panel->m_drawOrder = -1;
}

} // namespace engine::ui
