/*
 * Ties the runner's state to alternate routes through events. Initialize listens for route
 * creation, and a new route then gets its own set of connections, held in m_routes. Entering a
 * route changes the shadow and the stumble state on the host. A skipped entry or a destructing
 * route can end in ResetAfterRoute, which announces the end first and then settles the board and
 * the power-ups.
 */
#include "game/character/CharacterRoutes.h"

#include "game/character/CharacterHost.h"
#include "game/hooks/AlternateRoutes.h"
#include "game/hooks/RunInterface.h"
#include "game/hooks/RunPresentation.h"

namespace {
constexpr const char* kIngameScreen = "IngameUI";
}

void CharacterRoutes::Initialize() {
    m_routeCreated = AlternateRoutes::OnAlternateRouteCreated.Subscribe(
        [this](IAlternateRoute& route) { SubscribeToAlternateRoute(route); });
}

void CharacterRoutes::SubscribeToAlternateRoute(IAlternateRoute& alternateRoute) {
    // This reference holds only until the vector next grows, so it must not be kept beyond this
    // method.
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

void CharacterRoutes::AlternateRoute_OnCharacterEntryStarted(IAlternateRoute&) {}

void CharacterRoutes::AlternateRoute_OnCharacterEntered(IAlternateRoute&) {
    _host.SetIsVisibleShadow(false);
    _host.SetCurrentStumbleState(StumbleState::Safe);
}

void CharacterRoutes::AlternateRoute_OnCharacterEntrySkipped(IAlternateRoute&,
                                                             bool hasCharacterStartedEntryTransition) {
    // A skip before the transition began needs no reset, so only a started one schedules it.
    if (hasCharacterStartedEntryTransition) _host.StartRoutine(ResetAfterRouteDelayed(false));
}

void CharacterRoutes::AlternateRoute_OnDestructing(IAlternateRoute& route) {
    const IRunInterface* ui = RunInterface::instance();
    // With no run interface, or with another screen on top, the full reset runs; under the in-game
    // screen only the connections below are dropped.
    if (!ui || ui->TopScreenName() != kIngameScreen) ResetAfterRoute(true);
    // The entry-started subscription stays.
    for (RouteSubscription& s : m_routes) {
        if (s.route != &route) continue;
        s.entered.Disconnect();
        s.destructing.Disconnect();
        s.entrySkipped.Disconnect();
    }
}

engine::Routine CharacterRoutes::ResetAfterRouteDelayed(bool isRouteDestructing) {
    // The yield puts the reset off until the routine is resumed, so it does not run inside the
    // skip event.
    co_yield {};
    ResetAfterRoute(isRouteDestructing);
}

void CharacterRoutes::ResetAfterRoute(bool isRouteDestructing) {
    _values.OnRouteDone.Invoke(isRouteDestructing);
    if (!_host.HoverboardActive())
        if (IRunPresentation* presentation = RunPresentation::instance()) presentation->RemoveCurrentHoverboard();
    if (isRouteDestructing)
        _host.ResetPowerups();
    else
        _host.ResumePowerupsAndGuard();
}
