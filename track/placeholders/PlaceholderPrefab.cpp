/*
 * Gathers a template's track objects and selectors into two lists, which Placeholder reads at
 * spawn and during selection.
 */
#include "track/placeholders/PlaceholderPrefab.h"

#include "engine/scene/GameObject.h"
#include "track/TrackObject.h"
#include "track/selectors/Selector.h"

ENGINE_REMAP_REFERENCES(PlaceholderPrefab, engine::Behaviour)

void PlaceholderPrefab::Initialize() {
    // Cleared first, so a repeated call does not list anything twice.
    _trackObjects.clear();
    _selectors.clear();
    for (TrackObject* trackObject : gameObject()->GetComponentsInChildren<TrackObject>(true))
        _trackObjects.emplace_back(trackObject);
    for (Selector* selector : gameObject()->GetComponentsInChildren<Selector>(true))
        _selectors.emplace_back(selector);
}
