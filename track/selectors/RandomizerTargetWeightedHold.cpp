#include "track/selectors/RandomizerTargetWeightedHold.h"

#include "track/selectors/RandomizerHold.h"

void RandomizerTargetWeightedHold::PerformSelection(std::vector<engine::GameObject*>& objectsToVisit) {
    InitializeCheck();
    const int32_t section = RandomizerHold::SectionIndexAt(transform()->position().z);
    if (section == _currentRandomizedSectionIndex) {
        if (engine::GameObject* last = _lastSelectedObject.get()) objectsToVisit.push_back(last);
        return;
    }
    _currentRandomizedSectionIndex = section;
    if (engine::GameObject* chosen = SelectWeighted(objectsToVisit)) _lastSelectedObject = chosen;
}
