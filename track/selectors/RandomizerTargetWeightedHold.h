#pragma once
#include "track/selectors/RandomizerTargetWeighted.h"

#include <cstdint>

// The weighted choice, kept while the selector's world z stays in the same
// 2000-unit section.
class RandomizerTargetWeightedHold : public RandomizerTargetWeighted {
public:
    using Selector::PerformSelection;
    RandomizerTargetWeightedHold() = default;
    RandomizerTargetWeightedHold(const RandomizerTargetWeightedHold& other) : RandomizerTargetWeighted(other) {}

protected:
    void PerformSelection(std::vector<engine::GameObject*>& objectsToVisit) override;

private:
    int32_t _currentRandomizedSectionIndex = -1;
    engine::Ref<engine::GameObject> _lastSelectedObject;
};
