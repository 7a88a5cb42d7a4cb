#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Object.h"

#include <vector>

// The per-child weights of a linear layout: each entry pairs a child with a
// horizontal (x) and a vertical (y) weight, kept in the order the entries were made.
// Proportions are each active child's share of the weights of all active children;
// an inactive child's share is (0, 0), and so is every share along an axis whose
// active weights sum to 0 (there is nothing to share then).

namespace UI::Generic::Layout {

class WeightList {
public:
    struct WeightEntry {
        engine::Ref<engine::Transform> Transform;
        engine::Vector2 Weight{0.0f, 0.0f};
    };

    std::vector<WeightEntry> Entries() const { return _entries; }

    // An entry of weight (0, 0) for each direct child without one, appended in child
    // order; then the entries of children that no longer exist are dropped.
    void SyncList(const engine::Transform& layout);
    // Logs an error and adds nothing when the transform has an entry already.
    void AddWeightEntry(engine::Transform* transform, engine::Vector2 weight = {0.0f, 0.0f});
    bool WeightEntryExists(const engine::Transform* transform) const;
    // (0, 0) without an entry.
    engine::Vector2 WeightForTransform(const engine::Transform* transform) const;
    // One per entry, in entry order.
    std::vector<engine::Vector2> CalculateProportionalWeights() const;

private:
    std::vector<WeightEntry> _entries;
};

} // namespace UI::Generic::Layout
