#pragma once
#include "engine/scene/References.h"
#include "track/builders/DefaultRouteBuilder.h"
#include "track/routes/Route.h"

// The main route of a run, laid by a default route builder.
class DefaultRoute : public Route {
public:
    DefaultRoute() = default;

    void SetBuilder(DefaultRouteBuilder* builder) { _defaultRouteBuilder = builder; }
    RouteBuilder* Builder() const override;
    RouteType Type() const override { return RouteType::Default; }

protected:
    ENGINE_REFERENCES(DefaultRoute, _defaultRouteBuilder);

private:
    engine::Ref<DefaultRouteBuilder> _defaultRouteBuilder;
};
