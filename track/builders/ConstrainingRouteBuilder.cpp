/*
 * Publishes the stretch of z over which a route limits its neighbours, and gathers the connected
 * builders whose route type it limits. The stretch grows with the laying, so its end is worked out
 * on each call. The gathered list is rebuilt whenever connections change, after the base class has
 * handled the change.
 */
#include "track/builders/ConstrainingRouteBuilder.h"

#include "track/routes/Route.h"

#include <algorithm>

int32_t ConstrainingRouteBuilder::ConstraintEndZ() const {
    if (SectionCountUsed() == 0) return ConstraintStartZ() + MinConstraintLength;
    // Once stopped, spawned but unbuilt chunks are dropped while the laid length keeps counting
    // them, so the built edge is the true end.
    if (_stopped) return static_cast<int32_t>(BuiltLeadingEdgeGamePositionZ());
    return SpawnedLeadingEdgeGamePositionZ();
}

bool ConstrainingRouteBuilder::IsConstrainingStartAt(int32_t rangeStartZ) const {
    return static_cast<int32_t>(OriginGamePosition().z) <= rangeStartZ && rangeStartZ < ConstraintEndZ();
}

// With a stretch from 0 to 180, a range may end at 180 but not start there.
bool ConstrainingRouteBuilder::IsConstrainingEndAt(int32_t rangeEndZ) const {
    return static_cast<int32_t>(OriginGamePosition().z) < rangeEndZ && rangeEndZ <= ConstraintEndZ();
}

void ConstrainingRouteBuilder::UpdateBuilder(float characterGamePositionZ) {
    const bool wasBelow = Length() < DistanceVisibleFromEntry();
    RouteBuilder::UpdateBuilder(characterGamePositionZ);
    if (wasBelow && !(Length() < DistanceVisibleFromEntry())) OnReachedLengthVisibleFromEntry.Invoke(this);
}

void ConstrainingRouteBuilder::ConnectionsChanged() {
    RouteBuilder::ConnectionsChanged();
    CollectConstrainedBuilders();
}

void ConstrainingRouteBuilder::CollectConstrainedBuilders() {
    _constrainedRouteBuilders.clear();
    const std::vector<RouteType>& types = ConstrainedRouteTypes();
    auto consider = [&](RouteBuilder* builder) {
        const Route* route = builder ? builder->GetRoute() : nullptr;
        if (route && std::find(types.begin(), types.end(), route->Type()) != types.end())
            _constrainedRouteBuilders.push_back(builder);
    };
    for (RouteBuilder* builder : BuildersAbove())
        consider(builder);
    for (RouteBuilder* builder : BuildersBelow())
        consider(builder);
    consider(BuilderForward());
}
