#pragma once
#include "engine/loop/Event.h"
#include "engine/scene/Subscription.h"
#include "engine/scene/Transform.h"
#include "foundation/random/VarnokRandom.h"
#include "foundation/scheduling/singletons/SingletonBehaviour.h"
#include "track/environment/EnvironmentKind.h"

#include <cstdint>
#include <deque>
#include <vector>

class TransitionConfig;

// Places a transition piece where the main route's environment kind changes: the
// end piece of the kind that ends and the start piece of the kind that begins, in
// the theme's configuration order, drawn with the run's generator. Pieces follow
// the floating origin and go once the runner is 170 past them, or at the run's end.
class EnvironmentTransitionController
    : public VARNOK::Components::Utilities::SingletonBehaviour<EnvironmentTransitionController> {
public:
    void SubclassInitialize() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // The route's event, already filtered to the main route.
    void OnEnvironmentChanged(const EnvironmentKind& kind, int32_t gamePositionZ,
                              std::vector<TransitionConfig>& configs, VARNOK::Common::Utilities::VarnokRandom& random);
    void RemoveOldest();
    void OnGameEnded();

    const std::deque<engine::Transform*>& SpawnedTransitions() const { return _placed._spawnedTransitions; }
    const EnvironmentKind& LastEnvironmentKind() const { return _placed._lastEnvironmentKind; }

private:
    void Place(engine::Transform* prefab, int32_t gamePositionZ);

    // The transitions it placed and the environment they lead from; a copy has none.
    struct Placed {
        EnvironmentKind _lastEnvironmentKind = EnvironmentKind::None();
        std::deque<engine::Transform*> _spawnedTransitions;
    };
    engine::FreshInCopies<Placed> _placed;
    engine::Subscription _segmentSpawned;
    engine::Subscription _gameEnded;
};
