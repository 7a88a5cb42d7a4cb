#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "foundation/Event.h"

class CharacterCollisionTrigger;
class Route;

// What a chunk's route transition trigger offers: the route it leads into.
class IRouteTransitionTrigger {
public:
    virtual ~IRouteTransitionTrigger() = default;
    virtual Route* TargetRoute() const = 0;
    virtual void SetTargetRoute(Route* route) = 0;
};

// Starts the runner's transition into its target route when the runner enters the
// collision trigger on the same object.
class RouteTransitionTrigger : public engine::Behaviour, public IRouteTransitionTrigger {
public:
    RouteTransitionTrigger() = default;
    RouteTransitionTrigger(const RouteTransitionTrigger& other) : engine::Behaviour(other) {}

    Route* TargetRoute() const override { return _targetRoute.get(); }
    void SetTargetRoute(Route* route) override { _targetRoute = route; }

    void Awake() override;

private:
    engine::Ref<CharacterCollisionTrigger> _characterTrigger;
    engine::Ref<Route> _targetRoute;
    Connection m_enter;
};
