#pragma once
#include "track/selectors/RandomizerTargetWeighted.h"

#include "engine/scene/Subscription.h"
#include <cstdint>

// The weighted choice, kept while the selector's world z stays in the same
// 2000-unit section.
class RandomizerTargetWeightedHold : public RandomizerTargetWeighted {
public:
    using Selector::PerformSelection;

protected:
    void PerformSelection(std::vector<engine::GameObject*>& objectsToVisit) override;

private:
    // The section it holds a pick for; a copy holds none.
    struct Held {
        int32_t _currentRandomizedSectionIndex = -1;
        engine::Ref<engine::GameObject> _lastSelectedObject;
    };
    engine::FreshInCopies<Held> _held;
};
