#pragma once
// The runner on alternate routes.
#include "engine/loop/Routine.h"
#include "foundation/Event.h"

#include <vector>

struct CharacterValues;
class IAlternateRoute;
class ICharacterHost;

// Entering a route makes lane-edge stumbles safe and hides the shadow; a skipped
// entry or the route's tear-down puts the power-ups and the guard back in order.
class CharacterRoutes {
public:
    CharacterRoutes(CharacterValues& values, ICharacterHost& host) : _values(values), _host(host) {}

    // Follows every alternate route made from now on.
    void Initialize();
    void SubscribeToAlternateRoute(IAlternateRoute& alternateRoute);
    void ResetAfterRoute(bool isRouteDestructing);

private:
    engine::Routine ResetAfterRouteDelayed(bool isRouteDestructing);
    void AlternateRoute_OnCharacterEntryStarted(IAlternateRoute& route);
    void AlternateRoute_OnCharacterEntered(IAlternateRoute& route);
    void AlternateRoute_OnCharacterEntrySkipped(IAlternateRoute& route, bool hasCharacterStartedEntryTransition);
    void AlternateRoute_OnDestructing(IAlternateRoute& route);

    CharacterValues& _values;
    ICharacterHost& _host;
    Connection m_routeCreated;
    struct RouteSubscription {
        IAlternateRoute* route = nullptr;
        Connection entryStarted;
        Connection entrySkipped;
        Connection entered;
        Connection destructing;
    };
    std::vector<RouteSubscription> m_routes;
};
