#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "track/routes/Route.h"
#include "track/routes/RouteEnums.h"

// The state of one move from a route toward a route type: ready to enter once
// prepared, no longer once entered. Nothing marks it completed.
class RouteTransitionState : public engine::Behaviour {
public:
    void Prepare(Route* sourceRoute, RouteType targetRouteType) {
        _sourceRoute = engine::Ref<Route>(sourceRoute);
        _targetRouteType = targetRouteType;
        IsCompleted = false;
        IsReadyToEnter = true;
    }
    void Enter() { IsReadyToEnter = false; }
    void Initialize() {}
    void UpdateState() {}
    void Exit() {}

    Route* SourceRoute() const { return _sourceRoute.get(); }
    RouteType TargetRouteType() const { return _targetRouteType; }

    bool IsCompleted = false;
    bool IsReadyToEnter = false;

private:
    engine::Ref<Route> _sourceRoute;
    RouteType _targetRouteType = RouteType::None;
};
