/*
 * Adds up the weights at initialisation, draws a number up to that sum and walks the pairs to find
 * the one it falls on. The walk is separate from the draw, so a caller can pass its own number.
 */
#include "track/selectors/RandomizerTargetWeighted.h"

#include "engine/math/Random.h"

void RandomizerTargetWeighted::Initialize() {
    Selector::Initialize();
    _summed._weightSum = 0;
    for (const TargetWeightPair& pair : _targetWeights)
        _summed._weightSum += pair.Weight();
}

void RandomizerTargetWeighted::PerformSelection(std::vector<engine::GameObject*>& objectsToVisit) {
    SelectWeighted(objectsToVisit);
}

engine::GameObject* RandomizerTargetWeighted::SelectWeighted(std::vector<engine::GameObject*>& objectsToVisit) {
    InitializeCheck();
    if (_targetWeights.empty()) return nullptr;
    return SelectAt(engine::Random::Range(0.0f, _summed._weightSum), objectsToVisit);
}

engine::GameObject* RandomizerTargetWeighted::SelectAt(float r, std::vector<engine::GameObject*>& objectsToVisit) {
    InitializeCheck();
    float runningSum = 0;
    const TargetWeightPair* chosen = nullptr;
    for (const TargetWeightPair& pair : _targetWeights) {
        runningSum += pair.Weight();
        // With weights 1, 3, 2 and r = 2.5 the running sums are 1, 4, 6, so the second pair wins.
        // The walk goes on after the hit because the later targets must still be switched off.
        if (!chosen && r < runningSum) {
            chosen = &pair;
            continue;
        }
        if (engine::GameObject* other = pair.Target()) other->SetActive(false);
    }
    engine::GameObject* object = chosen ? chosen->Target() : nullptr;
    if (object) objectsToVisit.push_back(object);
    return object;
}

ENGINE_REMAP_REFERENCES(RandomizerTargetWeighted, Selector)
