#include "ui/social/friends/CollectCoinsScreenManager.h"

#include "social/SocialManager.h"
#include "startup/config/ConfiguredGlobals.h"
#include "ui/social/leaderboard/LeaderboardScreenManager.h"

#include <memory>

namespace {

std::unique_ptr<CollectCoinsScreenManager>& Slot() {
    static std::unique_ptr<CollectCoinsScreenManager> instance;
    return instance;
}

} // namespace

CollectCoinsScreenManager& CollectCoinsScreenManager::Instance() {
    if (!Slot()) Slot() = std::make_unique<CollectCoinsScreenManager>();
    return *Slot();
}

bool CollectCoinsScreenManager::isInitialized() {
    return Slot() != nullptr;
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
    default:
        return CollectCoinsScreenState::Offline;
    }
}

void CollectCoinsScreenManager::UpdateScreenState() {
    const SocialManager* social = SocialManager::existing();
    SetScreenState(Evaluate(ConfiguredGlobals::GetLoginState(), social ? social->consolidationState() : 0,
                            Globals::DEBUG_USE_DEBUG_LOGIN_STATE));
}

CollectCoinsScreenState CollectCoinsScreenManager::screenState() {
    UpdateScreenState();
    return _screenState;
}

void CollectCoinsScreenManager::SetScreenState(CollectCoinsScreenState state) {
    if (state == _screenState) return;
    _screenState = state;
    OnCollectCoinsScreenStateChangedEvent.Invoke(state);
}
