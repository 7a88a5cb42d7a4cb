/*
 * Places active children side by side and then shifts the row to centre it, optionally dividing
 * the layout's width by weight beforehand. Weight entries are matched to children by index, so
 * Awake syncs the list and OnInstantiated rebuilds it for a copy. UpdateChildren is the single
 * entry to the layout work, called from Update or by hand.
 */
#include "ui/framework/widgets/layouts/LinearLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Widget.h"
#include "foundation/logging/SDebug.h"

#include <cmath>
#include <vector>

namespace UI::Generic::Layout {

void LinearLayout::Awake() {
    _layoutWeights.SyncList(*transform());
}

void LinearLayout::Update() {
    if (!_updateManually) UpdateChildren();
}

void LinearLayout::OnInstantiated(const engine::CloneMap& map) {
    // The weights belong to the copy's own children.
    std::vector<WeightList::WeightEntry> entries = _layoutWeights.Entries();
    // Emptied before the remapped entries are added, otherwise the copy would hold the source's
    // entries as well.
    _layoutWeights = WeightList();
    for (WeightList::WeightEntry& entry : entries) {
        map.Remap(entry.Transform);
        _layoutWeights.AddWeightEntry(entry.Transform.get(), entry.Weight);
    }
}

void LinearLayout::UpdateWidgetAnchors(engine::ui::Widget& widget) {
    // Covers the widget itself as well as those beneath it.
    for (engine::ui::Widget* w : widget.gameObject()->GetComponentsInChildren<engine::ui::Widget>(true))
        w->UpdateAnchors();
}

void LinearLayout::ApplyWeights(int32_t layoutWidth) {
    const engine::Transform* own = transform();
    const int32_t n = own->childCount();
    const std::vector<engine::Vector2> proportions = _layoutWeights.CalculateProportionalWeights();
    float share = 0.0f;
    for (const engine::Vector2& p : proportions)
        share += p.x;
    // Weights of 0 over the active children share nothing: the widths stay.
    if (share <= 0.0f) return;
    // Gaps are taken off before sharing: a width of 320 with spacing 10 and three children leaves
    // 300, so a proportion of 0.5 gets 150.
    const float room = static_cast<float>(layoutWidth - _horizontalSpacing * (n - 1));
    for (int32_t i = 0; i < n; ++i) {
        engine::GameObject* child = own->GetChild(i)->gameObject();
        if (!child->activeSelf()) continue;
        // A child added after the last sync has no entry at its place: no share.
        const float proportion =
            static_cast<size_t>(i) < proportions.size() ? proportions[static_cast<size_t>(i)].x : 0.0f;
        // Fractions are dropped, so the widths never add up to more than the room: three equal
        // shares of 100 get 33 each and 1 is left over.
        const auto width = static_cast<int32_t>(std::trunc(room * proportion));
        auto* widget = child->GetComponent<engine::ui::Widget>();
        if (!widget) continue;
        widget->SetWidth(width);
        // Just the x size follows the new width; the collider keeps its height and depth.
        if (auto* collider = child->GetComponent<engine::ui::BoxCollider>())
            collider->size = {static_cast<float>(width), collider->size.y, collider->size.z};
        // Comes after the width change, so that anchors are worked out from the new size.
        UpdateWidgetAnchors(*widget);
    }
}

void LinearLayout::UpdateChildren() {
    const engine::Transform* own = transform();
    const int32_t n = own->childCount();
    if (n == 0) return;
    // Weights go first because the placement below reads the widths they set.
    if (_useHorizontalWeights) {
        const auto* layoutWidget = GetComponent<engine::ui::Widget>();
        ApplyWeights(layoutWidget ? layoutWidget->width() : 0);
    }

    // Total length of the row so far, gaps included; the centring needs it.
    int32_t sum = 0;
    const engine::ui::Widget* previous = nullptr;
    for (int32_t i = 0; i < n; ++i) {
        engine::Transform* child = own->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        const auto* widget = child->gameObject()->GetComponent<engine::ui::Widget>();
        if (!widget) {
            SDebug::LogError("All children of linear layout must have ui widget.", gameObject());
            // Leaves before the centring step, so children already placed stay at their uncentred
            // positions.
            return;
        }
        const int32_t spacing = i == 0 ? 0 : _horizontalSpacing;
        // Each child starts from the previous active one's position plus its width and the gap.
        // Truncating that position keeps the row on whole units.
        const float x = previous
                            ? static_cast<float>(previous->width()) +
                                  std::trunc(previous->transform()->localPosition().x) + static_cast<float>(spacing)
                            : static_cast<float>(spacing);
        const engine::Vector3 p = child->localPosition();
        child->SetLocalPosition({x, p.y, p.z});
        sum += spacing + widget->width();
        previous = widget;
    }

    const auto* first = own->GetChild(0)->gameObject()->GetComponent<engine::ui::Widget>();
    const int32_t w0 = first ? first->width() : 0;
    // Two children 100 wide with spacing 10 are placed at 0 and 110. The sum is 210, so the shift
    // is 105 - 50 = 55 and they end at -55 and 55.
    const float shift = static_cast<float>(sum) * 0.5f - static_cast<float>(w0 / 2);
    for (int32_t i = 0; i < n; ++i) {
        engine::Transform* child = own->GetChild(i);
        child->SetLocalPosition(child->localPosition() - engine::Vector3{shift, 0.0f, 0.0f});
    }
}

} // namespace UI::Generic::Layout
