/*
 * Plugs a DeterministicRouteBuilder into the entry, update and exit code of Route. It reports
 * RouteType::Default, so a check on Type() cannot tell it from DefaultRoute, while a cast to
 * DefaultRoute fails on it.
 */
#pragma once
#include "engine/scene/References.h"
#include "track/builders/DeterministicRouteBuilder.h"
#include "track/routes/Route.h"

// The main route of the benchmark: fixed sections in authored order.
class DeterministicRoute : public Route {
public:
    DeterministicRoute() = default;

    void SetBuilder(DeterministicRouteBuilder* builder) { _deterministicRouteBuilder = builder; }
    RouteBuilder* Builder() const override;
    RouteType Type() const override { return RouteType::Default; }

protected:
    ENGINE_REFERENCES(DeterministicRoute, _deterministicRouteBuilder);

private:
    engine::Ref<DeterministicRouteBuilder> _deterministicRouteBuilder;
};
