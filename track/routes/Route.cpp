/*
 * Carries a route through its life: set-up under the manager, a builder step per update, the
 * runner's entry, first landing and exit, and destruction. RouteManager drives these calls, and
 * each one records its state before raising its event, so handlers read the new flags and times.
 * Whatever touches the builder first checks that Builder() gives one.
 */
#include "track/routes/Route.h"

#include "engine/scene/GameObject.h"
#include "game/character/Character.h"
#include "game/run/Game.h"
#include "track/builders/RouteBuilder.h"
#include "track/routes/RouteManager.h"

namespace {

float RunTime() {
    const VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    return game ? game->ElapsedGameDuration() : 0.0f;
}

} // namespace

void Route::Initialize(RouteManager* routeManager, engine::Vector3 originGamePosition,
                       SectionSpawnMode sectionSpawnMode, ChunkBuildMode chunkBuildMode, RouteType previousRouteType,
                       VARNOK::Common::Utilities::VarnokRandom& randomGenerator) {
    _routeManager = routeManager;
    _transform = transform();
    if (routeManager) {
        transform()->SetParent(routeManager->transform(), true);
        transform()->SetAsLastSibling();
    }
    // Set before the builder starts, since the builder is handed this route and may read its
    // origin.
    OriginGamePosition = originGamePosition;
    if (RouteBuilder* builder = Builder())
        builder->Initialize(routeManager, this, sectionSpawnMode, chunkBuildMode, previousRouteType, randomGenerator);
    CharacterEntered = false;
    HasCharacterStartedEntryTransition = false;
}

void Route::OnDestroy() {
    if (OnDestructing.HasSubscribers()) OnDestructing.Invoke(this, RouteEventArgs{});
    m_landing.Disconnect();
}

void Route::UpdateRoute(float characterGamePositionZ, VARNOK::Common::Utilities::VarnokRandom&) {
    if (RouteBuilder* builder = Builder()) builder->UpdateBuilder(characterGamePositionZ);
}

// RouteManager switches its route before it sends the exit and entry notices, so in those handlers
// this is already false for the route left and true for the one entered.
bool Route::IsCharacterInThisRoute() const {
    const RouteManager* manager = _routeManager.get();
    return manager && manager->CharacterRoute() == this;
}

void Route::CharacterStartEntryTransition(Route* fromRoute, Route* toRoute) {
    HasCharacterStartedEntryTransition = true;
    OnCharacterEntryStarted.Invoke(this, CharacterEntryStartedEventArgs{fromRoute, toRoute});
}

void Route::NotifyCharacterEntrySkipped() {
    // RouteManager passes over routes with this flag set, so an entry is reported skipped once.
    CharacterSkippedEntry = true;
    OnCharacterEntrySkipped.Invoke(this, CharacterEntrySkippedEventArgs{HasCharacterStartedEntryTransition});
}

void Route::NotifyCharacterEntered(Character* character, Route* previousRoute) {
    _character = character;
    _characterEnterTimeStamp = RunTime();
    m_landing.Disconnect();
    if (character) m_landing = character->OnLanding.Subscribe([this](Character&) { OnCharacterLanding(); });
    CharacterEntered = true;
    RaiseOnCharacterEntered(CharacterEnteredEventArgs{previousRoute});
}

// Handles the first landing after an entry, then stops listening. The CharacterEnteredLanded hook
// runs on the first such landing only, the event after each entry.
void Route::OnCharacterLanding() {
    if (!_characterEnteredAndLanded) {
        CharacterEnteredLanded();
        _characterEnteredAndLanded = true;
    }
    m_landing.Disconnect();
    OnCharacterEnteredLanded.Invoke(this, RouteEventArgs{});
}

void Route::NotifyCharacterExited(Route* nextRoute) {
    // A landing after the exit belongs to the next route and must not be reported here.
    m_landing.Disconnect();
    _characterExitedTimeStamp = RunTime();
    if (RouteBuilder* builder = Builder()) builder->SetBuildMode(SectionSpawnMode::All, ChunkBuildMode::VisualsOnly);
    RaiseOnCharacterExited(CharacterExitedEventArgs{nextRoute});
}

void Route::RaiseOnCharacterEntered(const CharacterEnteredEventArgs& args) {
    OnCharacterEntered.Invoke(this, args);
}

void Route::RaiseOnCharacterExited(const CharacterExitedEventArgs& args) {
    OnCharacterExited.Invoke(this, args);
}
