/*
 * Keeps a list of child and weight pairs and turns the raw weights into shares of a whole.
 * SyncList brings the list in line with a layout's children, and the lookups search it from front
 * to back by pointer. The shares are computed afresh on each call, so a child switched on or off
 * counts from the next call without a new sync.
 */
#include "ui/framework/widgets/layouts/WeightList.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/logging/SDebug.h"

#include <algorithm>

namespace UI::Generic::Layout {

void WeightList::SyncList(const engine::Transform& layout) {
    for (int32_t i = 0; i < layout.childCount(); ++i) {
        engine::Transform* child = layout.GetChild(i);
        if (!WeightEntryExists(child)) _entries.push_back({engine::Ref<engine::Transform>(child), {0.0f, 0.0f}});
    }
    // Drops entries by a dead reference alone, so a living child moved to another parent keeps its
    // entry and weight.
    std::erase_if(_entries, [](const WeightEntry& entry) { return !entry.Transform; });
}

void WeightList::AddWeightEntry(engine::Transform* transform, engine::Vector2 weight) {
    if (WeightEntryExists(transform)) {
        SDebug::LogError("Trying to add weight entry that already exists.");
        return;
    }
    _entries.push_back({engine::Ref<engine::Transform>(transform), weight});
}

bool WeightList::WeightEntryExists(const engine::Transform* transform) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const WeightEntry& entry) { return entry.Transform.get() == transform; });
}

engine::Vector2 WeightList::WeightForTransform(const engine::Transform* transform) const {
    for (const WeightEntry& entry : _entries)
        if (entry.Transform.get() == transform) return entry.Weight;
    return {0.0f, 0.0f};
}

std::vector<engine::Vector2> WeightList::CalculateProportionalWeights() const {
    std::vector<engine::Vector2> weights;
    weights.reserve(_entries.size());
    engine::Vector2 sums{0.0f, 0.0f};
    for (const WeightEntry& entry : _entries) {
        const engine::Transform* t = entry.Transform.get();
        const bool active = t && t->gameObject()->activeSelf();
        // An inactive child still gets a place in the result, so index i here matches entry i.
        weights.push_back(active ? entry.Weight : engine::Vector2{0.0f, 0.0f});
        if (active) sums += entry.Weight;
    }
    // Along an axis without weight there is nothing to share: every share is 0, not NaN.
    for (engine::Vector2& w : weights) {
        // Each axis is shared on its own: active x weights 1 and 3 become 0.25 and 0.75.
        w.x = sums.x != 0.0f ? w.x / sums.x : 0.0f;
        w.y = sums.y != 0.0f ? w.y / sums.y : 0.0f;
    }
    return weights;
}

} // namespace UI::Generic::Layout
