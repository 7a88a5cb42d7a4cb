/*
 * Draws one slot of the list uniformly, hands its object to the caller and switches off the
 * objects in the other slots.
 */
#include "track/selectors/RandomizerTarget.h"

#include "engine/math/Random.h"

void RandomizerTarget::PerformSelection(std::vector<engine::GameObject*>& objectsToVisit) {
    InitializeCheck();
    if (Targets.empty()) return;
    const auto chosen = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(Targets.size())));
    // An empty slot can be drawn too: nothing is appended, yet the others still go off.
    if (engine::GameObject* target = Targets[chosen].get()) objectsToVisit.push_back(target);
    for (size_t i = 0; i < Targets.size(); ++i)
        if (i != chosen)
            if (engine::GameObject* other = Targets[i].get()) other->SetActive(false);
}

ENGINE_REMAP_REFERENCES(RandomizerTarget, Selector)
