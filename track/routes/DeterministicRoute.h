#pragma once
#include "track/builders/DeterministicRouteBuilder.h"
#include "track/routes/Route.h"

// The main route of the benchmark: fixed sections in authored order.
class DeterministicRoute : public Route {
public:
    DeterministicRoute() = default;
    DeterministicRoute(const DeterministicRoute& other)
        : Route(other), _deterministicRouteBuilder(other._deterministicRouteBuilder) {}

    void SetBuilder(DeterministicRouteBuilder* builder) { _deterministicRouteBuilder = builder; }
    RouteBuilder* Builder() const override;
    RouteType Type() const override { return RouteType::Default; }

protected:
    void OnInstantiated(const engine::CloneMap& map) override { map.Remap(_deterministicRouteBuilder); }

private:
    engine::Ref<DeterministicRouteBuilder> _deterministicRouteBuilder;
};
