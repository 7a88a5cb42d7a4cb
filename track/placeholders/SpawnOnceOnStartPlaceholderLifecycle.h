#pragma once
#include "track/placeholders/PlaceholderLifecycle.h"

// Fills its placeholder once, when its object starts, together with the lifecycles of
// this kind below it; the content stays with the pooled chunk for its whole life.
class SpawnOnceOnStartPlaceholderLifecycle : public PlaceholderLifecycle {
public:
    SpawnOnceOnStartPlaceholderLifecycle() = default;

    virtual void SpawnInstances(PlaceholderPrefabProviderBase& provider, bool spawnInChildrenLifecycles);

    void Start() override;
};
