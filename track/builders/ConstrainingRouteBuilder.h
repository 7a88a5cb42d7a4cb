#pragma once
#include "track/builders/IConstrainingRouteBuilder.h"
#include "track/builders/RouteBuilder.h"

#include <cstdint>
#include <vector>

// The base of a builder whose route limits the routes connected beside or below it
// over the stretch it lays: [origin z, its leading edge), or 180 units before it has
// laid a section. It spawns regardless of the runner's distance while it is not done,
// so the whole constrained stretch exists early. A concrete route supplies the route
// types it constrains and the constraint for each. Main thread only.
class ConstrainingRouteBuilder : public RouteBuilder, public IConstrainingRouteBuilder {
public:
    static constexpr int32_t MinConstraintLength = 180;

    // Raised once, in the frame in which the laid length first reaches the visible distance.
    Event<RouteBuilder*> OnReachedLengthVisibleFromEntry;

    void UpdateBuilder(float characterGamePositionZ) override;

    int32_t ConstraintStartZ() const override { return static_cast<int32_t>(OriginGamePosition().z); }
    int32_t ConstraintEndZ() const override;
    const std::vector<RouteBuilder*>& ConstrainedBuilders() const override { return _constrainedRouteBuilders; }
    bool IsConstrainingStartAt(int32_t rangeStartZ) const override;
    bool IsConstrainingEndAt(int32_t rangeEndZ) const override;
    bool IsConstrainingRange(int32_t startZ, int32_t endZ) const override {
        return IsConstrainingStartAt(startZ) || IsConstrainingEndAt(endZ);
    }
    bool HasReachedLengthVisibleFromEntry() const { return Length() >= DistanceVisibleFromEntry(); }

protected:
    ConstrainingRouteBuilder() = default;
    ConstrainingRouteBuilder(const ConstrainingRouteBuilder& other) : RouteBuilder(other) {}

    // The constrained builders are collected again at every connection change, also
    // when the other builder made the connection.
    void ConnectionsChanged() override;

private:
    void CollectConstrainedBuilders();

    std::vector<RouteBuilder*> _constrainedRouteBuilders;
};
