/*
 * Route events pick the runner's clips: an entry crossfades into the route's enter clip, and an
 * exit goes either through an air trick or straight back to running. Each created route gets a
 * record of its connections, found again by the route's address. Clips, names, effects and modes
 * are reached through the host, so a clip name written here changes the host's own. An entry sets
 * the queued hangtime, and an air exit subscribes the one-shot handler that clears it.
 */
#include "presentation/run/RoutePresentation.h"

#include "foundation/components/animation/SafeAnimation.h"
#include "game/character/Character.h"
#include "game/hooks/AlternateRoutes.h"
#include "presentation/effects/CharacterRenderingEffects.h"
#include "presentation/run/RunnerModes.h"
#include "presentation/run/RunnerRenderingHost.h"

#include <algorithm>

namespace VARNOK::Orvane::Characters {

void RoutePresentation::RouteManager_OnRouteCreated(IAlternateRoute& route) {
    // A record goes only when all four of its connections are down; one still connected keeps it.
    // Pruning here, before the new record is added, stops finished routes piling up.
    std::erase_if(m_followedRoutes, [](const std::unique_ptr<FollowedRoute>& f) { return !f->Followed(); });
    // The record is held by unique_ptr, so the pointers Followed hands out survive the vector
    // growing.
    auto& followed = m_followedRoutes.emplace_back(std::make_unique<FollowedRoute>());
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

// Null for a route that was not followed or whose record has been pruned, so callers test the
// result.
RoutePresentation::FollowedRoute* RoutePresentation::Followed(const IAlternateRoute& route) {
    for (const auto& followed : m_followedRoutes)
        if (followed->route == &route) return followed.get();
    return nullptr;
}

// With all four handlers up this gives 4; after AlternateRoute_OnCharacterExited has dropped two
// of them it gives 2. A route without a record gives 0.
size_t RoutePresentation::RouteHandlerCount(const IAlternateRoute& route) const {
    for (const auto& followed : m_followedRoutes)
        if (followed->route == &route)
            return static_cast<size_t>(followed->exited.Connected()) + followed->destructing.Connected() +
                   followed->entryStarted.Connected() + followed->entrySkipped.Connected();
    return 0;
}

void RoutePresentation::Forget() {
    m_followedRoutes.clear();
    // This connection is on the runner, not in a route's record, so clearing the records does not
    // reach it.
    m_afterRouteHangtime.Disconnect();
}

void RoutePresentation::AlternateRoute_OnDestructing(IAlternateRoute& route) {
    if (FollowedRoute* followed = Followed(route)) {
        followed->exited.Disconnect();
        followed->destructing.Disconnect();
    }
}

void RoutePresentation::AlternateRoute_OnCharacterExited(IAlternateRoute& route) {
    if (FollowedRoute* followed = Followed(route)) {
        // With the skip handler gone too, a later skip of this route cannot switch the runner back
        // a second time.
        followed->exited.Disconnect();
        followed->entrySkipped.Disconnect();
    }
    SwitchFromAlternateRoute(true);
}

void RoutePresentation::AlternateRoute_OnCharacterEntryStarted(IAlternateRoute& route) {
    SwitchToAlternateRoute(route);
}

void RoutePresentation::AlternateRoute_OnCharacterEntrySkipped(IAlternateRoute&,
                                                               bool hasCharacterStartedEntryTransition) {
    // A skip before the entry started has changed no clip, so there is nothing to undo.
    if (hasCharacterStartedEntryTransition) SwitchFromAlternateRoute(false);
}

void RoutePresentation::OnRouteDone(bool isRouteDestructing) {
    if (!isRouteDestructing) SwitchFromAlternateRoute(false);
}

void RoutePresentation::SwitchToAlternateRoute(IAlternateRoute& route) {
    // The host takes the route's clips before the enter name is read from its names below.
    m_host.TakeRouteClips(route);
    std::string& jump = m_host.JumpClip();
    jump = m_host.Names().RouteEnter();
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    if (anim.HasAnimation()) anim.CrossFade(jump, 0.1f);
    if (CharacterRenderingEffects* effects = m_host.Effects()) effects->SetPogostickParticlesActive(true);
    m_queuedHangtime = true;
    m_host.ResetTeleportFx();
}

void RoutePresentation::Character_OnEnterRouteEnd() {
    if (CharacterRenderingEffects* effects = m_host.Effects()) effects->SetPogostickParticlesActive(false);
}

// From the ground the run resumes at once. From the air, a rolling runner keeps both its roll and
// the current jump clip, but the hangtime handler is subscribed either way.
void RoutePresentation::SwitchFromAlternateRoute(bool isExitingFromAir) {
    if (!isExitingFromAir) {
        OnSwitchToRunningAfterAlternateRoute();
        return;
    }
    if (!m_host.IsRolling()) {
        std::string& jump = m_host.JumpClip();
        jump = m_host.Names().BigAirTrick();
        VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
        // The jump clip's name changes even when the animation lacks that state; only the
        // crossfade is left out.
        if (anim.HasAnimation() && anim.HasAnimationState(jump)) anim.CrossFade(jump, 0.3f);
    }
    // After the driver's own hangtime handler, which still sees the queued hangtime.
    if (::Character* runner = m_host.Runner())
        m_afterRouteHangtime = runner->OnHangtime.Subscribe([this] { Character_OnHangtime_AfterAlternateRoute(); });
}

// The host switches to running first in each case. An active board ends it there, so neither the
// roll nor the run clip is started over the board's.
void RoutePresentation::OnSwitchToRunningAfterAlternateRoute() {
    m_host.OnSwitchToRunning();
    if (m_host.Modes().BoardActive()) return;
    if (m_host.IsRolling())
        m_host.OverrideRollTransition();
    else
        m_host.OnRun();
}

void RoutePresentation::Character_OnHangtime_AfterAlternateRoute() {
    m_queuedHangtime = false;
    // Disconnecting here makes the handler one-shot, so later hangtimes leave the flag alone until
    // another air exit subscribes again.
    m_afterRouteHangtime.Disconnect();
}

// Starts the crossfade and then yields a single frame; it does not wait for the celebration to
// finish.
engine::Routine RoutePresentation::RouteCelebration() {
    const std::string celebrate = m_host.Names().RouteCelebrate();
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    if (anim.HasAnimation() && anim.HasAnimationState(celebrate)) anim.CrossFade(celebrate, 0.1f);
    co_yield engine::NextFrame{};
}

void RoutePresentation::SetPieceTransitionTriggerState_OnHangtime() {
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    if (anim.HasAnimation()) anim.CrossFade(m_host.Names().Hangtime(), 0.2f);
    // Runs even without an animation, so the pogostick particles are switched off in both cases.
    SetPieceTransitionTriggerState_OnEnd();
}

void RoutePresentation::SetPieceTransitionTriggerState_OnEnd() {
    if (CharacterRenderingEffects* effects = m_host.Effects()) effects->SetPogostickParticlesActive(false);
}

} // namespace VARNOK::Orvane::Characters
