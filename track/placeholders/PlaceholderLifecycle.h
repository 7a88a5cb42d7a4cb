#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"

class Placeholder;
class PlaceholderPrefabProviderBase;

// Says when the placeholder on its object is filled and emptied; the base spawns on
// request. Each placeholder object carries one lifecycle, one placeholder and one
// template provider.
class PlaceholderLifecycle : public engine::Behaviour {
public:
    void InitializeCheck() {
        if (!_found._initialized) Initialize();
    }
    // Takes the provider and placeholder beside it and empties the placeholder.
    virtual void Initialize();
    virtual void DespawnInstances();

    void Spawn();
    void Despawn();
    void Activate();
    void Deactivate();
    Placeholder* GetPlaceholder();
    PlaceholderPrefabProviderBase* PrefabProvider();

    void Awake() override { InitializeCheck(); }

protected:
    // What it takes from beside it when it starts; a copy takes its own.
    struct Found {
        bool _initialized = false;
        engine::Ref<PlaceholderPrefabProviderBase> _prefabProvider;
        engine::Ref<Placeholder> _placeholder;
    };
    engine::FreshInCopies<Found> _found;
};
