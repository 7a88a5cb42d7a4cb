#pragma once
#include "engine/scene/References.h"
#include "track/selectors/Selector.h"

#include <vector>

// Switches on one of a list of targets, drawn uniformly, and the others off.
class RandomizerTarget : public Selector {
public:
    using Selector::PerformSelection;
    RandomizerTarget() = default;

    std::vector<engine::Ref<engine::GameObject>> Targets;

protected:
    void PerformSelection(std::vector<engine::GameObject*>& objectsToVisit) override;
    ENGINE_REFERENCES(RandomizerTarget, Targets);
};
