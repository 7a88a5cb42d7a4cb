/*
 * Translates the leaderboard's login rules into the coin-collect screen's states and raises an
 * event when the result differs from the stored one. screenState evaluates afresh before it
 * answers, so a plain read can run subscribers. Evaluate is static and depends only on its
 * arguments and the leaderboard's rules.
 */
#include "ui/social/friends/CollectCoinsScreenManager.h"

#include "foundation/LazyInstance.h"
#include "social/SocialManager.h"
#include "startup/config/ConfiguredGlobals.h"
#include "ui/social/leaderboard/LeaderboardScreenManager.h"

#include <memory>

namespace {

using Made = LazyInstance<CollectCoinsScreenManager>;

} // namespace

CollectCoinsScreenManager& CollectCoinsScreenManager::Instance() {
    return Made::Get([] { return new CollectCoinsScreenManager(); });
}

bool CollectCoinsScreenManager::isInitialized() {
    // Only looks for an existing instance, while Instance creates one on first use.
    return Made::Existing() != nullptr;
}

CollectCoinsScreenState CollectCoinsScreenManager::Evaluate(Globals::LogInState login, int32_t consolidationFlags,
                                                            bool debugLogin) {
    // The leaderboard's rules without the age restriction.
    switch (LeaderboardScreenManager::Evaluate(login, consolidationFlags, debugLogin, false)) {
    case LeaderboardScreenState::Facebook:
        return CollectCoinsScreenState::Facebook;
    case LeaderboardScreenState::GameCenter:
        return CollectCoinsScreenState::GameCenter;
    case LeaderboardScreenState::FacebookAndGamecenter:
        return CollectCoinsScreenState::FacebookAndGamecenter;
    // Whatever other state the leaderboard reports counts as offline here.
    default:
        return CollectCoinsScreenState::Offline;
    }
}

void CollectCoinsScreenManager::UpdateScreenState() {
    const SocialManager* social = SocialManager::existing();
    // Without a social manager no network counts as consolidated, hence the 0.
    SetScreenState(Evaluate(ConfiguredGlobals::GetLoginState(), social ? social->consolidationState() : 0,
                            Globals::DEBUG_USE_DEBUG_LOGIN_STATE));
}

CollectCoinsScreenState CollectCoinsScreenManager::screenState() {
    UpdateScreenState();
    return _screenState;
}

void CollectCoinsScreenManager::SetScreenState(CollectCoinsScreenState state) {
    if (state == _screenState) return;
    // Stored before the event, so a handler that reads screenState meets the new value and, with
    // unchanged inputs, does not raise the event again.
    _screenState = state;
    OnCollectCoinsScreenStateChangedEvent.Invoke(state);
}
