#pragma once
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "track/selectors/Selector.h"

#include <vector>

// A target and its share of the draw.
struct TargetWeightPair {
    engine::Ref<engine::GameObject> _target;
    float _weight = 0;

    engine::GameObject* Target() const { return _target.get(); }
    float Weight() const { return _weight; }
};

// The target may be inside the selector's tree, which a copy points at its own.
BOOST_DESCRIBE_STRUCT(TargetWeightPair, (), (_target))

// Switches on one target by weight: r is drawn in [0, total] and the first pair
// whose running sum exceeds r wins, so r equal to the total (or all weights 0)
// chooses nothing. Every other target is switched off.
class RandomizerTargetWeighted : public Selector {
public:
    using Selector::PerformSelection;

    std::vector<TargetWeightPair> _targetWeights;

    // The weighted choice at a given draw; returns the chosen object or none.
    engine::GameObject* SelectAt(float r, std::vector<engine::GameObject*>& objectsToVisit);
    float WeightSum() const { return _summed._weightSum; }

protected:
    void Initialize() override;
    void PerformSelection(std::vector<engine::GameObject*>& objectsToVisit) override;
    ENGINE_REFERENCES(RandomizerTargetWeighted, _targetWeights);
    // Draws and chooses; the chosen object or none.
    engine::GameObject* SelectWeighted(std::vector<engine::GameObject*>& objectsToVisit);

private:
    // The weights' sum it adds up when it starts; a copy adds up its own.
    struct Summed {
        float _weightSum = 0;
    };
    engine::FreshInCopies<Summed> _summed;
};
