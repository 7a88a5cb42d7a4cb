#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <vector>

class Selector;
class TrackObject;

// Marks a template whose track objects and selectors are listed in advance, so that
// whoever spawns it does not walk its hierarchy for them.
class PlaceholderPrefab : public engine::Behaviour {
public:
    PlaceholderPrefab() = default;

    const std::vector<engine::Ref<TrackObject>>& TrackObjects() const { return _trackObjects; }
    const std::vector<engine::Ref<Selector>>& Selectors() const { return _selectors; }
    // Lists every track object and selector on its object and below, inactive ones included.
    virtual void Initialize();

protected:
    ENGINE_REFERENCES(PlaceholderPrefab, _trackObjects, _selectors);

private:
    std::vector<engine::Ref<TrackObject>> _trackObjects;
    std::vector<engine::Ref<Selector>> _selectors;
};
