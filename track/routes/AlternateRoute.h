#pragma once
#include "engine/scene/Object.h"
#include "game/hooks/AlternateRoutes.h"
#include "track/routes/Route.h"

#include <vector>

namespace VARNOK::Orvane {
class Game;
}

// The base of side routes reached through a transition trigger. No concrete side
// route exists yet; the route manager and the runner carry the design for them.
// The runner and the presentation sit below the track: they hear the route's entry,
// skip, exit and tear-down through IAlternateRoute, which passes the route's own
// events on.
class AlternateRoute : public Route, public IAlternateRoute {
public:
    void Initialize(RouteManager* routeManager, engine::Vector3 originGamePosition, SectionSpawnMode sectionSpawnMode,
                    ChunkBuildMode chunkBuildMode, RouteType previousRouteType,
                    VARNOK::Common::Utilities::VarnokRandom& randomGenerator) override;

    // As IAlternateRoute; the route's own events keep their names on Route.
    Event<IAlternateRoute&>& OnCharacterEntryStarted() override { return m_entryStarted; }
    Event<IAlternateRoute&, bool>& OnCharacterEntrySkipped() override { return m_entrySkipped; }
    Event<IAlternateRoute&>& OnCharacterEntered() override { return m_entered; }
    Event<IAlternateRoute&>& OnCharacterExited() override { return m_exited; }
    Event<IAlternateRoute&>& OnDestructing() override { return m_destructing; }

protected:
    AlternateRoute() = default;
    AlternateRoute(const AlternateRoute& other) : Route(other) {}

    engine::Ref<VARNOK::Orvane::Game> _game;

private:
    Event<IAlternateRoute&> m_entryStarted;
    Event<IAlternateRoute&, bool> m_entrySkipped;
    Event<IAlternateRoute&> m_entered;
    Event<IAlternateRoute&> m_exited;
    Event<IAlternateRoute&> m_destructing;
    std::vector<Connection> m_passOn;
};
