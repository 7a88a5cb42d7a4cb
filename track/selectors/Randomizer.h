#pragma once
#include "track/selectors/Selector.h"

// Switches on one of its direct children, drawn uniformly from the engine's random
// source, and switches the others off.
class Randomizer : public Selector {
public:
    using Selector::PerformSelection;
    Randomizer() = default;

protected:
    void PerformSelection(std::vector<engine::GameObject*>& objectsToVisit) override;
};
