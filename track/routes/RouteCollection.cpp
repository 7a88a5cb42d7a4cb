/*
 * Keeps the list of live routes and steps their builders. Add marks the list as changed, and the
 * next Update sorts it with Compare, steps the routes from back to front and removes those that
 * are finished. Both passes of Update walk a copy, so routes may join or leave the list meanwhile.
 * The two lookups return the first match in list order.
 */
#include "track/routes/RouteCollection.h"

#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"
#include "track/builders/IConstrainingRouteBuilder.h"
#include "track/builders/RouteBuilder.h"
#include "track/routes/Route.h"

#include <algorithm>

namespace {

bool Constrains(const RouteBuilder& constraining, const RouteBuilder& constrained) {
    const auto* as = dynamic_cast<const IConstrainingRouteBuilder*>(&constraining);
    if (!as) return false;
    const auto& list = constrained.ConstrainingBuilders();
    return std::find(list.begin(), list.end(), as) != list.end();
}

// The origin is cut to a whole number before the length is added: z 120.7 and length 300 give 420.
int32_t EndOf(const RouteBuilder& builder) {
    return static_cast<int32_t>(builder.OriginGamePosition().z) + builder.Length();
}

} // namespace

void RouteCollection::Add(Route* route) {
    _routes.emplace_back(route);
    _hasAddedRouteSinceUpdate = true;
}

// The entry leaves the list before the tear-down, so code running during it no longer finds the
// route. A null route matches an entry whose object is gone, which is simply dropped.
void RouteCollection::Remove(Route* route) {
    auto it =
        std::find_if(_routes.begin(), _routes.end(), [&](const engine::Ref<Route>& r) { return r.get() == route; });
    if (it == _routes.end()) return;
    _routes.erase(it);
    if (!route) return;
    if (RouteBuilder* builder = route->Builder()) builder->Destruct();
    engine::Destroy(route->gameObject());
}

void RouteCollection::RemoveAll() {
    while (!_routes.empty()) {
        Route* route = _routes.back().get();
        if (!route) {
            _routes.pop_back();
            continue;
        }
        Remove(route);
    }
}

int32_t RouteCollection::Compare(const Route& a, const Route& b) {
    const RouteBuilder* ab = a.Builder();
    const RouteBuilder* bb = b.Builder();
    if (!ab || !bb) return 0;
    if (ab->IsDone() != bb->IsDone()) return ab->IsDone() ? 1 : -1;
    const bool aConstrainsB = Constrains(*ab, *bb);
    const bool bConstrainsA = Constrains(*bb, *ab);
    if (aConstrainsB && !bConstrainsA) return 1;
    if (bConstrainsA && !aConstrainsB) return -1;
    if (aConstrainsB && bConstrainsA) {
        SDebug::LogError("Got builders constraining each other: " + ab->name() + " AND " + bb->name());
        return 0;
    }
    // With ends at 300 and 500 this gives 200 for the nearer route as a, so it stands later in the
    // list and, as the walk runs backwards, is updated first.
    return EndOf(*bb) - EndOf(*ab);
}

void RouteCollection::Update(float characterGamePositionZ, VARNOK::Common::Utilities::VarnokRandom& random) {
    // Compare is handed dereferenced routes, so empty references must go before the sort.
    std::erase_if(_routes, [](const engine::Ref<Route>& r) { return !r; });
    // A single route (every run's first frame) is in order already: std::stable_sort
    // would still take a buffer from the heap for it.
    if (_hasAddedRouteSinceUpdate && _routes.size() > 1) {
        std::stable_sort(_routes.begin(), _routes.end(),
                         [](const engine::Ref<Route>& a, const engine::Ref<Route>& b) { return Compare(*a, *b) < 0; });
    }
    // Cleared before the routes run: one added during their updates sets it again, is sorted in
    // next time and gets its first step then.
    _hasAddedRouteSinceUpdate = false;
    // A copy: updating a route may add another.
    _updating.assign(_routes.begin(), _routes.end());
    for (auto it = _updating.rbegin(); it != _updating.rend(); ++it)
        if (Route* route = it->get()) route->UpdateRoute(characterGamePositionZ, random);
    // Removal waits until every route has been stepped. Each reference is read again, as an
    // earlier step or removal may have destroyed its route.
    for (auto it = _updating.rbegin(); it != _updating.rend(); ++it) {
        Route* route = it->get();
        const RouteBuilder* builder = route ? route->Builder() : nullptr;
        if (builder && builder->IsDone() && builder->IsCleanedUp()) Remove(route);
    }
}

Route* RouteCollection::GetRouteContainingPoint(const engine::Vector3& gamePosition) const {
    for (const engine::Ref<Route>& ref : _routes)
        if (Route* route = ref.get(); route && route->Builder() && route->Builder()->Bounds().Contains(gamePosition))
            return route;
    return nullptr;
}

Route* RouteCollection::GetRouteContainingBounds(const engine::Bounds& bounds) const {
    for (const engine::Ref<Route>& ref : _routes)
        if (Route* route = ref.get(); route && route->Builder() && route->Builder()->Bounds().Intersects(bounds))
            return route;
    return nullptr;
}
