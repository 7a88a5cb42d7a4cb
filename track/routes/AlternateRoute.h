#pragma once
#include "engine/scene/Object.h"
#include "track/routes/Route.h"

namespace VARNOK::Orvane {
class Game;
}

// The base of side routes reached through a transition trigger. No concrete side
// route exists yet; the route manager and the runner carry the design for them.
class AlternateRoute : public Route {
public:
    void Initialize(RouteManager* routeManager, engine::Vector3 originGamePosition, SectionSpawnMode sectionSpawnMode,
                    ChunkBuildMode chunkBuildMode, RouteType previousRouteType,
                    VARNOK::Common::Utilities::VarnokRandom& randomGenerator) override;

protected:
    AlternateRoute() = default;
    AlternateRoute(const AlternateRoute& other) : Route(other) {}

    engine::Ref<VARNOK::Orvane::Game> _game;
};
