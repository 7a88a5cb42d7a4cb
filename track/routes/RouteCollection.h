#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "foundation/random/VarnokRandom.h"

#include <vector>

class Route;
class RouteManager;

// The route manager's live routes. Each frame they are updated from the last in the
// list to the first after a sort that puts finished builders last, constraining
// builders after the builders they constrain and otherwise the route ending
// furthest ahead first; a route whose builder is done and cleaned up is then
// removed, its builder torn down and its object destroyed. Main thread only.
class RouteCollection {
public:
    explicit RouteCollection(RouteManager*) {}

    const std::vector<engine::Ref<Route>>& Routes() const { return _routes; }
    void Add(Route* route);
    // Only a route in the list; its builder is torn down and its object destroyed.
    void Remove(Route* route);
    void RemoveAll();
    void Update(float characterGamePositionZ, VARNOK::Common::Utilities::VarnokRandom& random);
    Route* GetRouteContainingPoint(const engine::Vector3& gamePosition) const;
    Route* GetRouteContainingBounds(const engine::Bounds& bounds) const;
    // <0 when a is to stand before b.
    static int32_t Compare(const Route& a, const Route& b);

private:
    std::vector<engine::Ref<Route>> _routes;
    bool _hasAddedRouteSinceUpdate = false;
    // The routes of one update, kept so a steady frame does not allocate.
    std::vector<engine::Ref<Route>> _updating;
};
