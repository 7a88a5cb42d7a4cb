#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"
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
    Route* TargetRoute() const override { return _bound._targetRoute.get(); }
    void SetTargetRoute(Route* route) override { _bound._targetRoute = route; }

    void Awake() override;

private:
    // The trigger it finds and the route it leads to; a copy is given its own.
    struct Bound {
        engine::Ref<CharacterCollisionTrigger> _characterTrigger;
        engine::Ref<Route> _targetRoute;
    };
    engine::FreshInCopies<Bound> _bound;
    engine::Subscription m_enter;
};
