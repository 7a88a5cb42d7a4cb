/*
 * Supplies the builders of two route kinds and relays route events for a third. The default and
 * deterministic routes hand out the builder they hold as a plain RouteBuilder. An alternate route
 * listens to its own base-class events from Initialize on and raises its own counterparts, passing
 * itself in place of the base arguments.
 */
#include "game/run/Game.h"
#include "track/builders/DefaultRouteBuilder.h"
#include "track/builders/DeterministicRouteBuilder.h"
#include "track/routes/AlternateRoute.h"
#include "track/routes/DefaultRoute.h"
#include "track/routes/DeterministicRoute.h"

ENGINE_REMAP_REFERENCES(DefaultRoute, Route)

RouteBuilder* DefaultRoute::Builder() const {
    return _defaultRouteBuilder.get();
}

ENGINE_REMAP_REFERENCES(DeterministicRoute, Route)

RouteBuilder* DeterministicRoute::Builder() const {
    return _deterministicRouteBuilder.get();
}

void AlternateRoute::Initialize(RouteManager* routeManager, engine::Vector3 originGamePosition,
                                SectionSpawnMode sectionSpawnMode, ChunkBuildMode chunkBuildMode,
                                RouteType previousRouteType, VARNOK::Common::Utilities::VarnokRandom& randomGenerator) {
    Route::Initialize(routeManager, originGamePosition, sectionSpawnMode, chunkBuildMode, previousRouteType,
                      randomGenerator);
    _game = VARNOK::Orvane::Game::Instance();
    // Starts the list afresh, so after a repeated Initialize it holds just the five connections
    // made below.
    m_passOn.clear();
    m_passOn.push_back(Route::OnCharacterEntryStarted.Subscribe(
        [this](const void*, const CharacterEntryStartedEventArgs&) { m_entryStarted.Invoke(*this); }));
    // The one relay that keeps part of the base arguments: listeners also learn whether the runner
    // had already begun the entry transition.
    m_passOn.push_back(
        Route::OnCharacterEntrySkipped.Subscribe([this](const void*, const CharacterEntrySkippedEventArgs& args) {
            m_entrySkipped.Invoke(*this, args.HasCharacterStartedEntryTransition);
        }));
    m_passOn.push_back(Route::OnCharacterEntered.Subscribe(
        [this](const void*, const CharacterEnteredEventArgs&) { m_entered.Invoke(*this); }));
    m_passOn.push_back(Route::OnCharacterExited.Subscribe(
        [this](const void*, const CharacterExitedEventArgs&) { m_exited.Invoke(*this); }));
    m_passOn.push_back(
        Route::OnDestructing.Subscribe([this](const void*, const RouteEventArgs&) { m_destructing.Invoke(*this); }));
}
