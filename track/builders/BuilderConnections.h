#pragma once
#include "track/routes/RouteEnums.h"

#include <cstdint>
#include <vector>

class IConstrainingRouteBuilder;
class RouteBuilder;

// The builders a route builder is connected to: those of higher routes above, of
// lower ones below, and one of the same height ahead; and among them, those that
// constrain its route type. Both ends of a connection hold it. Part of RouteBuilder;
// main thread only.
class BuilderConnections {
public:
    // The builder as a constraining one, or null.
    using AsConstraining = IConstrainingRouteBuilder* (*)(RouteBuilder*);

    const std::vector<RouteBuilder*>& Above() const { return m_above; }
    const std::vector<RouteBuilder*>& Below() const { return m_below; }
    RouteBuilder* Forward() const { return m_forward; }
    const std::vector<IConstrainingRouteBuilder*>& Constraining() const { return m_constraining; }
    // Above, then below.
    std::vector<RouteBuilder*> Sides() const;

    // `self` (at height `mine`) and `other` (at `theirs`, with `others`) hold each
    // other by height; false when both are of one height and one is ahead already.
    bool Connect(RouteBuilder* self, int32_t mine, RouteBuilder* other, int32_t theirs, BuilderConnections& others);
    void Disconnect(RouteBuilder* self, RouteBuilder* other, BuilderConnections& others);
    // The connected builders constraining `type`: above, below, then ahead.
    void CollectConstraining(RouteType type, AsConstraining asConstraining);

    IConstrainingRouteBuilder* ConstrainingAt(float gamePositionZ) const;
    IConstrainingRouteBuilder* ConstrainingStartAt(int32_t startPositionZ) const;

private:
    std::vector<RouteBuilder*> m_above;
    std::vector<RouteBuilder*> m_below;
    RouteBuilder* m_forward = nullptr;
    std::vector<IConstrainingRouteBuilder*> m_constraining;
};
