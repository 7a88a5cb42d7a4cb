/*
 * Repeats the kept weighted pick while the selector stays in one section along z, and draws anew
 * once the section differs.
 */
#include "track/selectors/RandomizerTargetWeightedHold.h"

#include "track/selectors/RandomizerHold.h"

void RandomizerTargetWeightedHold::PerformSelection(std::vector<engine::GameObject*>& objectsToVisit) {
    InitializeCheck();
    // Position is read at each call, so a selector moved to another section draws again.
    const int32_t section = RandomizerHold::SectionIndexAt(transform()->position().z);
    if (section == _held._currentRandomizedSectionIndex) {
        if (engine::GameObject* last = _held._lastSelectedObject.get()) objectsToVisit.push_back(last);
        return;
    }
    _held._currentRandomizedSectionIndex = section;
    if (engine::GameObject* chosen = SelectWeighted(objectsToVisit)) _held._lastSelectedObject = chosen;
}
