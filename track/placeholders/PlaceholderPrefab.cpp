#include "track/placeholders/PlaceholderPrefab.h"

#include "engine/scene/GameObject.h"
#include "track/TrackObject.h"
#include "track/selectors/Selector.h"

PlaceholderPrefab::PlaceholderPrefab(const PlaceholderPrefab& other)
    : engine::Behaviour(other), _trackObjects(other._trackObjects), _selectors(other._selectors) {}

void PlaceholderPrefab::Initialize() {
    _trackObjects.clear();
    _selectors.clear();
    for (TrackObject* trackObject : gameObject()->GetComponentsInChildren<TrackObject>(true))
        _trackObjects.emplace_back(trackObject);
    for (Selector* selector : gameObject()->GetComponentsInChildren<Selector>(true))
        _selectors.emplace_back(selector);
}

void PlaceholderPrefab::OnInstantiated(const engine::CloneMap& map) {
    for (engine::Ref<TrackObject>& trackObject : _trackObjects)
        map.Remap(trackObject);
    for (engine::Ref<Selector>& selector : _selectors)
        map.Remap(selector);
}
