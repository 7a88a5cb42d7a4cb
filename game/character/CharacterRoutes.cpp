// The runner on alternate routes: entering one makes lane-edge stumbles safe and
// hides the shadow; a skipped entry or the route's tear-down puts the power-ups
// and the guard back in order.
#include "game/character/Character.h"
#include "game/hooks/AlternateRoutes.h"
#include "game/hooks/RunInterface.h"
#include "game/hooks/RunPresentation.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/run/Game.h"

#include <algorithm>

namespace {
constexpr const char* kIngameScreen = "IngameUI";
}

void Character::SubscribeToAlternateRoute(IAlternateRoute& alternateRoute) {
    RouteSubscription& s = m_routes.emplace_back();
    s.route = &alternateRoute;
    s.entryStarted = alternateRoute.OnCharacterEntryStarted().Subscribe(
        [this](IAlternateRoute& route) { AlternateRoute_OnCharacterEntryStarted(route); });
    s.entrySkipped = alternateRoute.OnCharacterEntrySkipped().Subscribe(
        [this](IAlternateRoute& route, bool started) { AlternateRoute_OnCharacterEntrySkipped(route, started); });
    s.entered = alternateRoute.OnCharacterEntered().Subscribe(
        [this](IAlternateRoute& route) { AlternateRoute_OnCharacterEntered(route); });
    s.destructing = alternateRoute.OnDestructing().Subscribe(
        [this](IAlternateRoute& route) { AlternateRoute_OnDestructing(route); });
}

void Character::AlternateRoute_OnCharacterEntryStarted(IAlternateRoute&) {}

void Character::AlternateRoute_OnCharacterEntered(IAlternateRoute&) {
    SetIsVisibleShadow(false);
    _stumbleState = StumbleState::Safe;
}

void Character::AlternateRoute_OnCharacterEntrySkipped(IAlternateRoute&, bool hasCharacterStartedEntryTransition) {
    if (hasCharacterStartedEntryTransition) StartCoroutine(ResetAfterRouteDelayed(false));
}

void Character::AlternateRoute_OnDestructing(IAlternateRoute& route) {
    const IRunInterface* ui = RunInterface::instance();
    if (!ui || ui->TopScreenName() != kIngameScreen) ResetAfterRoute(true);
    // The entry-started subscription stays.
    for (RouteSubscription& s : m_routes) {
        if (s.route != &route) continue;
        s.entered.Disconnect();
        s.destructing.Disconnect();
        s.entrySkipped.Disconnect();
    }
}

engine::Routine Character::ResetAfterRouteDelayed(bool isRouteDestructing) {
    co_yield {};
    ResetAfterRoute(isRouteDestructing);
}

void Character::ResetAfterRoute(bool isRouteDestructing) {
    OnRouteDone.Invoke(isRouteDestructing);
    CharacterModifierCollection* powerups = CharacterModifierCollection::Current();
    IRunModifier* board = powerups ? powerups->Get(RunPowerup::Hoverboard) : nullptr;
    if (!(board && board->isActive()))
        if (IRunPresentation* presentation = RunPresentation::instance()) presentation->RemoveCurrentHoverboard();
    if (isRouteDestructing) {
        if (powerups) powerups->Reset();
    } else {
        if (powerups) powerups->Resume();
        if (VARNOK::Orvane::Game* game = RunController()) game->EnableEnemy();
    }
}
