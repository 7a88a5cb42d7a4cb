/*
 * Works out which networks the leaderboard can show and tells listeners when that changes. Each
 * read through screenState evaluates the login, the consolidation flags and the age restriction
 * afresh, so a plain read can fire the change event.
 */
#include "ui/social/leaderboard/LeaderboardScreenManager.h"

#include "foundation/LazyInstance.h"
#include "social/SocialManager.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/ConfiguredGlobals.h"

#include <memory>

namespace {

using Made = LazyInstance<LeaderboardScreenManager>;

} // namespace

LeaderboardScreenManager& LeaderboardScreenManager::Instance() {
    return Made::Get([] { return new LeaderboardScreenManager(); });
}

bool LeaderboardScreenManager::isInitialized() {
    // Looks for the instance without creating it, unlike Instance().
    return Made::Existing() != nullptr;
}

// Depends on its arguments alone. Age restriction beats everything, even the debug login. A login
// to both networks with only Facebook's friends consolidated gives Facebook; with neither
// consolidated it gives Offline.
LeaderboardScreenState LeaderboardScreenManager::Evaluate(Globals::LogInState login, int32_t consolidationFlags,
                                                          bool debugLogin, bool ageRestricted) {
    if (ageRestricted) return LeaderboardScreenState::AgeRestricted;
    const bool facebookLogin = login == Globals::LogInState::Facebook || login == Globals::LogInState::Both;
    const bool gameCenterLogin = login == Globals::LogInState::GameCenter || login == Globals::LogInState::Both;
    // A login alone is not enough: that network's friends must be consolidated.
    const bool facebook =
        (facebookLogin && (consolidationFlags & SocialManager::FACEBOOK_CONSOLIDATED) != 0) || debugLogin;
    const bool gameCenter = gameCenterLogin && (consolidationFlags & SocialManager::GAMECENTER_CONSOLIDATED) != 0;
    if (facebook && gameCenter) return LeaderboardScreenState::FacebookAndGamecenter;
    if (facebook) return LeaderboardScreenState::Facebook;
    if (gameCenter) return LeaderboardScreenState::GameCenter;
    return LeaderboardScreenState::Offline;
}

void LeaderboardScreenManager::UpdateScreenState() {
    const SocialManager* social = SocialManager::existing();
    // With no social manager the flags are 0, so no real login counts.
    SetScreenState(Evaluate(ConfiguredGlobals::GetLoginState(), social ? social->consolidationState() : 0,
                            Globals::DEBUG_USE_DEBUG_LOGIN_STATE, Info::AgeRestriction::isRestricted()));
}

LeaderboardScreenState LeaderboardScreenManager::screenState() {
    UpdateScreenState();
    return _screenState;
}

void LeaderboardScreenManager::SetScreenState(LeaderboardScreenState state) {
    if (state == _screenState) return;
    // Stored before the event fires: a listener that reads screenState() gets the new value, and
    // as long as the inputs hold, the equality test above stops a second event.
    _screenState = state;
    OnLeaderboardScreenStateChangedEvent.Invoke(state);
}
