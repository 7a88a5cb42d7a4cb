#pragma once
#include "foundation/Event.h"
#include "track/placeholders/PlaceholderLifecycle.h"

#include <vector>

class Selector;
class TrackObject;

// Fills its placeholder when its chunk's selection reaches the selector on its
// object (or once when the object starts), subject to its spawn probability and the
// intro rule, hands the spawned content's selectors to the selection pass, switches
// the content with its track object and, unless spawned on start, empties the
// placeholder when the track object is deactivated. Main thread only.
class SelectionPlaceholderLifecycle : public PlaceholderLifecycle {
public:
    bool SpawnOnceOnStart() const { return _spawnOnceOnStart; }
    void SetSpawnOnceOnStart(bool value) { _spawnOnceOnStart = value; }
    float SpawnProbability() const { return _spawnProbability; }
    void SetSpawnProbability(float value) { _spawnProbability = value; }
    void SetLocatedInIntro(bool value) { _locatedInIntro = value; }
    void SetDontSpawnInIntro(bool value) { _dontSpawnInIntro = value; }

    void Initialize() override;
    // Subject to the intro rule and the spawn probability (drawn from the engine's source).
    void SpawnInstances(bool spawnInChildrenLifecycles, bool spawningOnStart, bool locatedInIntro);
    virtual void SpawnInstances(PlaceholderPrefabProviderBase& provider, bool spawnInChildrenLifecycles,
                                bool spawningOnStart, bool locatedInIntro);
    virtual void GetSpawnedObjects(std::vector<Selector*>& selectors);
    virtual void TrackObject_OnActivate();
    virtual void TrackObject_OnDeactivate();

    void Start() override;
    void OnDestroy() override;

protected:
    bool _spawnOnceOnStart = false;
    float _spawnProbability = 1;
    bool _locatedInIntro = false;
    bool _dontSpawnInIntro = false;
    // The selector and track object it follows; a copy finds and subscribes to its own.
    struct Followed {
        engine::Ref<Selector> _selector;
        engine::Ref<TrackObject> _trackObject;
    };
    engine::FreshInCopies<Followed> _followed;

private:
    engine::Subscription m_selection;
    engine::Subscription m_activate;
    engine::Subscription m_deactivate;
};
