#pragma once
#include "engine/loop/Routine.h"
#include "foundation/Event.h"

#include <cstddef>
#include <memory>
#include <vector>

class IAlternateRoute;

// The runner on the alternate routes: it follows each route the route manager
// makes (four handlers per route, dropped as the route ends or goes), plays the
// entry, the air exit and the celebration, hands the runner back to the run on the
// way out, and keeps the hangtime queued behind the entry clip until the runner's
// next hangtime after leaving. Part of the in-run driver; main thread only.
namespace VARNOK::Orvane::Characters {

class RunnerRenderingHost;

class RoutePresentation {
public:
    explicit RoutePresentation(RunnerRenderingHost& host) : m_host(host) {}
    RoutePresentation(const RoutePresentation&) = delete;
    RoutePresentation& operator=(const RoutePresentation&) = delete;

    void RouteManager_OnRouteCreated(IAlternateRoute& route);
    void AlternateRoute_OnCharacterEntryStarted(IAlternateRoute& route);
    void AlternateRoute_OnCharacterEntrySkipped(IAlternateRoute& route, bool hasCharacterStartedEntryTransition);
    void AlternateRoute_OnCharacterExited(IAlternateRoute& route);
    void AlternateRoute_OnDestructing(IAlternateRoute& route);
    void OnRouteDone(bool isRouteDestructing);
    void Character_OnEnterRouteEnd();
    void SwitchToAlternateRoute(IAlternateRoute& route);
    void SwitchFromAlternateRoute(bool isExitingFromAir);
    void OnSwitchToRunningAfterAlternateRoute();
    void Character_OnHangtime_AfterAlternateRoute();
    engine::Routine RouteCelebration();
    void SetPieceTransitionTriggerState_OnHangtime();
    void SetPieceTransitionTriggerState_OnEnd();
    // How many of the four handlers are still on the route.
    size_t RouteHandlerCount(const IAlternateRoute& route) const;
    bool QueuedHangtime() const { return m_queuedHangtime; }
    // Every route let go, as the driver goes.
    void Forget();

private:
    // The handlers on one alternate route.
    struct FollowedRoute {
        IAlternateRoute* route = nullptr;
        Connection exited;
        Connection destructing;
        Connection entryStarted;
        Connection entrySkipped;
        bool Followed() const {
            return exited.Connected() || destructing.Connected() || entryStarted.Connected() ||
                   entrySkipped.Connected();
        }
    };

    FollowedRoute* Followed(const IAlternateRoute& route);

    RunnerRenderingHost& m_host;
    bool m_queuedHangtime = false;
    std::vector<std::unique_ptr<FollowedRoute>> m_followedRoutes;
    Connection m_afterRouteHangtime;
};

} // namespace VARNOK::Orvane::Characters
