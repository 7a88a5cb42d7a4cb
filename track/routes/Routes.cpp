#include "game/run/Game.h"
#include "track/builders/DefaultRouteBuilder.h"
#include "track/builders/DeterministicRouteBuilder.h"
#include "track/routes/AlternateRoute.h"
#include "track/routes/DefaultRoute.h"
#include "track/routes/DeterministicRoute.h"

RouteBuilder* DefaultRoute::Builder() const {
    return _defaultRouteBuilder.get();
}

RouteBuilder* DeterministicRoute::Builder() const {
    return _deterministicRouteBuilder.get();
}

void AlternateRoute::Initialize(RouteManager* routeManager, engine::Vector3 originGamePosition,
                                SectionSpawnMode sectionSpawnMode, ChunkBuildMode chunkBuildMode,
                                RouteType previousRouteType, VARNOK::Common::Utilities::VarnokRandom& randomGenerator) {
    Route::Initialize(routeManager, originGamePosition, sectionSpawnMode, chunkBuildMode, previousRouteType,
                      randomGenerator);
    _game = VARNOK::Orvane::Game::Instance();
}
