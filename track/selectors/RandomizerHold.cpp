/*
 * Queues one child for visiting, drawing anew only when the section index computed from world z
 * differs from the held one.
 */
#include "track/selectors/RandomizerHold.h"

#include "engine/math/Random.h"

#include <cmath>

int32_t RandomizerHold::SectionIndexAt(float worldZ) {
    // Floor keeps sections equally long below zero: z -2500 gives -2, where a bare cast would give
    // -1.
    return static_cast<int32_t>(std::floor(worldZ / SectionLength));
}

void RandomizerHold::PerformSelection(std::vector<engine::GameObject*>& objectsToVisit) {
    InitializeCheck();
    const int32_t section = SectionIndexAt(transform()->position().z);
    if (section == _held._currentRandomizedSectionIndex) {
        // A held object that is gone is not replaced within the section.
        if (engine::GameObject* last = _held._lastSelectedObject.get()) objectsToVisit.push_back(last);
        return;
    }
    _held._currentRandomizedSectionIndex = section;
    if (children.empty()) return;
    _held._lastSelectedObject =
        children[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(children.size())))];
    if (engine::GameObject* chosen = _held._lastSelectedObject.get()) objectsToVisit.push_back(chosen);
}

ENGINE_REMAP_REFERENCES(RandomizerHold, Selector)
