/*
 * Follows the alternate routes the runner can take and switches the character's clips on entry and
 * exit. Each new route gets an entry holding four subscriptions, whose handlers lead to
 * SwitchToAlternateRoute or SwitchFromAlternateRoute. Entering stores the entry clip as the jump
 * clip and flags hangtime as queued, which the driver's hangtime handler reads. Leaving in the air
 * plays a trick and clears that flag after the next hangtime; leaving otherwise goes straight back
 * to running.
 */
#include "presentation/run/CharacterRendering.h"

#include "game/character/Character.h"
#include "game/hooks/AlternateRoutes.h"
#include "presentation/effects/CharacterRenderingEffects.h"

#include <algorithm>

namespace VARNOK::Orvane::Characters {

void CharacterRendering::RouteManager_OnRouteCreated(IAlternateRoute& route) {
    // Stale entries are dropped here and not in the handlers: a handler runs from a subscription
    // its own entry holds, so erasing the entry there would destroy the callback in use.
    std::erase_if(_followedRoutes, [](const std::unique_ptr<FollowedRoute>& f) { return !f->Followed(); });
    // Held by pointer, so the address Followed() returns stays the same when the list grows.
    auto& followed = _followedRoutes.emplace_back(std::make_unique<FollowedRoute>());
    followed->route = &route;
    followed->exited =
        route.OnCharacterExited().Subscribe([this](IAlternateRoute& r) { AlternateRoute_OnCharacterExited(r); });
    followed->destructing =
        route.OnDestructing().Subscribe([this](IAlternateRoute& r) { AlternateRoute_OnDestructing(r); });
    followed->entryStarted = route.OnCharacterEntryStarted().Subscribe(
        [this](IAlternateRoute& r) { AlternateRoute_OnCharacterEntryStarted(r); });
    followed->entrySkipped = route.OnCharacterEntrySkipped().Subscribe(
        [this](IAlternateRoute& r, bool started) { AlternateRoute_OnCharacterEntrySkipped(r, started); });
}

// Compares addresses, not contents, and gives null for a route that isn't followed, so callers
// test the result.
CharacterRendering::FollowedRoute* CharacterRendering::Followed(const IAlternateRoute& route) {
    for (const auto& followed : _followedRoutes)
        if (followed->route == &route) return followed.get();
    return nullptr;
}

size_t CharacterRendering::RouteHandlerCount(const IAlternateRoute& route) const {
    for (const auto& followed : _followedRoutes)
        if (followed->route == &route)
            return static_cast<size_t>(followed->exited.Connected()) + followed->destructing.Connected() +
                   followed->entryStarted.Connected() + followed->entrySkipped.Connected();
    return 0;
}

void CharacterRendering::AlternateRoute_OnDestructing(IAlternateRoute& route) {
    if (FollowedRoute* followed = Followed(route)) {
        followed->exited.Disconnect();
        followed->destructing.Disconnect();
    }
}

// Dropping the exit handler makes the exit count once, and dropping the skip handler keeps a later
// skip from switching back a second time. The switch itself happens even if no entry is found.
void CharacterRendering::AlternateRoute_OnCharacterExited(IAlternateRoute& route) {
    if (FollowedRoute* followed = Followed(route)) {
        followed->exited.Disconnect();
        followed->entrySkipped.Disconnect();
    }
    SwitchFromAlternateRoute(true);
}

void CharacterRendering::AlternateRoute_OnCharacterEntryStarted(IAlternateRoute& route) {
    SwitchToAlternateRoute(route);
}

void CharacterRendering::AlternateRoute_OnCharacterEntrySkipped(IAlternateRoute&,
                                                                bool hasCharacterStartedEntryTransition) {
    // If the entry transition never began, SwitchToAlternateRoute hasn't run and there is nothing
    // to undo.
    if (hasCharacterStartedEntryTransition) SwitchFromAlternateRoute(false);
}

void CharacterRendering::OnRouteDone(bool isRouteDestructing) {
    if (!isRouteDestructing) SwitchFromAlternateRoute(false);
}

void CharacterRendering::SwitchToAlternateRoute(IAlternateRoute& route) {
    // A route that brings clip lists of its own implements the list interface too.
    if (auto* custom = dynamic_cast<ICustomAnimationClipList*>(&route)) custom->Initialize(animations, *this);
    // Kept as the jump clip, so that Character_OnHangtime can tell whether it is still playing
    // and, with the queued flag below, let it finish. The route's own lists go in before this name
    // is picked.
    jumpAnimation = animations.RouteEnter();
    if (_characterSafeAnimation.HasAnimation()) _characterSafeAnimation.CrossFade(jumpAnimation, 0.1f);
    if (CharacterRenderingEffects* effects = Effects()) effects->SetPogostickParticlesActive(true);
    _queuedHangtime = true;
    ResetTeleportFx();
}

void CharacterRendering::Character_OnEnterRouteEnd() {
    if (CharacterRenderingEffects* effects = Effects()) effects->SetPogostickParticlesActive(false);
}

// A true argument keeps the current clip set and waits for hangtime; false returns to the running
// clips at once.
void CharacterRendering::SwitchFromAlternateRoute(bool isExitingFromAir) {
    if (!isExitingFromAir) {
        OnSwitchToRunningAfterAlternateRoute();
        return;
    }
    // A roll keeps its clip, and jumpAnimation keeps its old name.
    if (!_isRolling) {
        jumpAnimation = animations.BigAirTrick();
        if (_characterSafeAnimation.HasAnimation() && _characterSafeAnimation.HasAnimationState(jumpAnimation))
            _characterSafeAnimation.CrossFade(jumpAnimation, 0.3f);
    }
    // After the driver's own hangtime handler, which still sees the queued hangtime.
    if (::Character* runner = Runner())
        _afterRouteHangtime = runner->OnHangtime.Subscribe([this] { Character_OnHangtime_AfterAlternateRoute(); });
}

void CharacterRendering::OnSwitchToRunningAfterAlternateRoute() {
    OnSwitchToRunning();
    // With a board the clips are reset but no run is started here. On foot a roll is left to
    // finish, with the run queued behind it.
    if (BoardActive()) return;
    if (_isRolling)
        OverrideRollTransition();
    else
        OnRun();
}

// Serves one hangtime event: it clears the flag and then its own subscription, so later hangtimes
// fade in without queueing.
void CharacterRendering::Character_OnHangtime_AfterAlternateRoute() {
    _queuedHangtime = false;
    _afterRouteHangtime.Disconnect();
}

engine::Routine CharacterRendering::RouteCelebration() {
    const std::string celebrate = animations.RouteCelebrate();
    if (_characterSafeAnimation.HasAnimation() && _characterSafeAnimation.HasAnimationState(celebrate))
        _characterSafeAnimation.CrossFade(celebrate, 0.1f);
    // Lasts one frame and doesn't wait for the celebration clip, which plays on by itself.
    co_yield engine::NextFrame{};
}

// Fades to hangtime and then shares the ending below, so the particles go off whichever way the
// transition finishes.
void CharacterRendering::SetPieceTransitionTriggerState_OnHangtime() {
    if (_characterSafeAnimation.HasAnimation()) _characterSafeAnimation.CrossFade(animations.Hangtime(), 0.2f);
    SetPieceTransitionTriggerState_OnEnd();
}

void CharacterRendering::SetPieceTransitionTriggerState_OnEnd() {
    if (CharacterRenderingEffects* effects = Effects()) effects->SetPogostickParticlesActive(false);
}

} // namespace VARNOK::Orvane::Characters
