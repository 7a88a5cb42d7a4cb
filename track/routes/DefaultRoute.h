#pragma once
#include "track/builders/DefaultRouteBuilder.h"
#include "track/routes/Route.h"

// The main route of a run, laid by a default route builder.
class DefaultRoute : public Route {
public:
    DefaultRoute() = default;
    DefaultRoute(const DefaultRoute& other) : Route(other), _defaultRouteBuilder(other._defaultRouteBuilder) {}

    void SetBuilder(DefaultRouteBuilder* builder) { _defaultRouteBuilder = builder; }
    RouteBuilder* Builder() const override;
    RouteType Type() const override { return RouteType::Default; }

protected:
    void OnInstantiated(const engine::CloneMap& map) override { map.Remap(_defaultRouteBuilder); }

private:
    engine::Ref<DefaultRouteBuilder> _defaultRouteBuilder;
};
