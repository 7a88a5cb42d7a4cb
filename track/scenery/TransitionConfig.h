/*
 * Holds two weighted template pools for one environment kind and hands out a template for either
 * end of a run. Both public lookups go through one shared static helper, which gets the matching
 * pool, the neighbouring kind and the caller's generator, and returns its template through a
 * reference parameter. Initialize prunes the pools in place.
 */
#pragma once
#include "engine/scene/Transform.h"
#include "foundation/random/VarnokRandom.h"
#include "track/environment/EnvironmentKind.h"
#include "track/sections/WeightRandomizedPrefabContainter.h"

#include <vector>

// Theme data of one environment kind's transitions: pieces placed where a run of
// the kind begins and where it ends.
class TransitionConfig {
public:
    struct WeightRandomizedTransitionPrefabContainer : WeightRandomizedPrefabContainter<engine::Transform> {
        std::vector<EnvironmentKind> ExcludeEnvironments;
        float SpawnProbability = 1;
    };

    EnvironmentKind _environmentKind = EnvironmentKind::None();
    WeightRandomizedTransitionPrefabContainer _transitionStart;
    WeightRandomizedTransitionPrefabContainer _transitionEnd;

    // Erasing shifts later slots down, so indices into either pool taken before this call no
    // longer hold.
    void Initialize() {
        _transitionStart.RemoveEmptyEntries();
        _transitionEnd.RemoveEmptyEntries();
    }
    bool TryGetStartPrefab(const EnvironmentKind& fromEnvironment, VARNOK::Common::Utilities::VarnokRandom& random,
                           engine::Transform*& prefab) {
        return TryGet(_transitionStart, fromEnvironment, random, prefab);
    }
    bool TryGetEndPrefab(const EnvironmentKind& toEnvironment, VARNOK::Common::Utilities::VarnokRandom& random,
                         engine::Transform*& prefab) {
        return TryGet(_transitionEnd, toEnvironment, random, prefab);
    }

private:
    // Being static, it sees only the pool passed in, not _environmentKind.
    static bool TryGet(WeightRandomizedTransitionPrefabContainer& container, const EnvironmentKind& other,
                       VARNOK::Common::Utilities::VarnokRandom& random, engine::Transform*& prefab);
};
