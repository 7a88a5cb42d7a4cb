#pragma once
#include "engine/scene/Behaviour.h"
#include "track/sections/WeightedPrefab.h"

#include <vector>

// A group of weighted middle sections that a builder adds to its pool when it is set up.
class RouteSectionGroup : public engine::Behaviour {
public:
    RouteSectionGroup() = default;
    RouteSectionGroup(const RouteSectionGroup&) = default;

    std::vector<WeightedRouteSection>& RouteSections() { return _routeSections; }
    const std::vector<WeightedRouteSection>& RouteSections() const { return _routeSections; }

private:
    std::vector<WeightedRouteSection> _routeSections;
};
