/*
 * Pays the reward for connecting to Facebook once and decides when two screens may invite the
 * player to connect. The payout unlocks the character directly but sends the coins through
 * RewardManager's queue, then marks the reward as paid and saves. The invitation checks only read
 * the two last-shown times, so a shown popup holds back the next one only after a new time is
 * written through the returned references.
 */
#include "progression/social/FacebookRewardsInfo.h"

#include <cstdlib>
#include <memory>

#include "foundation/utilities/time/CDateTime.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/CharacterScreens.h"
#include "progression/hooks/IncentiveRestrictions.h"
#include "progression/hooks/RemoteSettings.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/rewards/RewardManager.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/UserSave.h"

namespace {

using UI::Screens::RewardManagement::CelebrationReward;
using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using UI::Screens::RewardManagement::CelebrationRewardType;
using UI::Screens::RewardManagement::UnlockItemSource;

// A day is 86400 seconds, far beyond the 300-second default limit, so under that limit the first
// invitation of a session need not wait.
DateTime OneDayAgo() {
    return Tessal::CDateTime::Now().AddDays(-1);
}

} // namespace

DateTime& FacebookRewardsInfo::connectPopupLastShownOnGameOver() {
    static DateTime shown = OneDayAgo();
    return shown;
}

DateTime& FacebookRewardsInfo::connectPopupLastShownOnFriendsScreen() {
    static DateTime shown = OneDayAgo();
    return shown;
}

const OrderedMap<FacebookRewardsInfo::FacebookRewardType, int32_t>& FacebookRewardsInfo::facebookRewardPack() {
    static const OrderedMap<FacebookRewardType, int32_t> pack = [] {
        OrderedMap<FacebookRewardType, int32_t> entries;
        entries[FacebookRewardType::Coins] = 5000;
        return entries;
    }();
    return pack;
}

bool FacebookRewardsInfo::CanPayoutReward() {
    return !UserSave::hasPaidOutFacebookReward() && SocialNetwork::facebookIsLoggedIn() &&
           !IncentiveRestrictions::isFacebookIncentivesDisallowed();
}

bool FacebookRewardsInfo::PayoutRewardIfPossible() {
    if (!CanPayoutReward()) return false;
    PayoutReward();
    return true;
}

// Tests the paid flag again because it can be called without CanPayoutReward; login and
// restrictions are not tested here.
void FacebookRewardsInfo::PayoutReward() {
    if (UserSave::hasPaidOutFacebookReward()) return;
    OnFacebookCharacterReceived.Invoke(AWARDED_CHARACTER, CHARACTER_THEME);
    CharacterManager::UnlockCharacter(AWARDED_CHARACTER, true);
    CharacterScreens::OnFacebookCharacterUnlocked();

    const int32_t coins = facebookRewardPack().at(FacebookRewardType::Coins);
    auto reward = std::make_shared<CelebrationReward>();
    reward->rewardType = CelebrationRewardType::coins;
    reward->amount = coins;
    // This origin is no box and has no entry in the priority table, so the coins queue behind all
    // listed origins and can be paid without a celebration.
    reward->CelebrationRewardOrigin = CelebrationRewardOrigin::UnlockItem;
    reward->unlockItemSource = UnlockItemSource::FacebookPromotion;
    RewardManager::AddRewardToUnlock(reward);
    OnFacebookRewardPaidOut.Invoke(FacebookRewardType::Coins, coins);

    RewardManager::canShowMultipleQueuedCelebrations = true;
    UserSave::SetHasPaidOutFacebookReward(true);
    // RewardManager saves nothing itself, so this one save has to come last to cover the unlock,
    // the queued coins and the paid flag together.
    SaveManager::Save();
}

// Either restriction stops the invitations, whereas CanPayoutReward looks at the Facebook one
// alone.
bool FacebookRewardsInfo::IncentivesBlocked() {
    return IncentiveRestrictions::isRestricted() || IncentiveRestrictions::isFacebookIncentivesDisallowed();
}

int32_t FacebookRewardsInfo::TimeLimit() {
    return RemoteSettings::GetValue(FACEBOOK_REWARD_TIME_LIMIT_KEY, POPUP_DISPLAY_TIME_LIMIT);
}

// Whole seconds, rounded down: 299.9 gives 299 and still fails a limit of 300. The absolute value
// lets a clock set back by ten minutes count as 600 seconds, instead of blocking the popup until
// the clock catches up.
int64_t FacebookRewardsInfo::WholeSecondsSince(const DateTime& then) {
    const TimeSpan elapsed = Tessal::CDateTime::Now() - then;
    return std::llabs(elapsed.Ticks() / TimeSpan::TicksPerSecond);
}

// With the default limits it needs a counter of at least 6 and 300 seconds since the popup on
// either screen. The friends screen checks only its own time, so a game-over popup does not delay
// it. Neither check looks at the login state; that is left to the caller.
bool FacebookRewardsInfo::ShouldShowConnectPopupOnGameOver(int32_t showCounter) {
    if (IncentivesBlocked()) return false;
    const int32_t timeLimit = TimeLimit();
    const int32_t runLimit = RemoteSettings::GetValue(FACEBOOK_REWARD_RUN_LIMIT_KEY, POPUP_DISPLAY_RUN_LIMIT);
    if (UserSave::hasPaidOutFacebookReward()) return false;
    if (WholeSecondsSince(connectPopupLastShownOnGameOver()) < timeLimit) return false;
    return showCounter >= runLimit && WholeSecondsSince(connectPopupLastShownOnFriendsScreen()) >= timeLimit;
}

bool FacebookRewardsInfo::ShouldShowConnectPopupOnFriendsScreen() {
    if (IncentivesBlocked() || UserSave::hasPaidOutFacebookReward()) return false;
    return WholeSecondsSince(connectPopupLastShownOnFriendsScreen()) >= TimeLimit();
}

void FacebookRewardsInfo::ResetForTests() {
    connectPopupLastShownOnGameOver() = OneDayAgo();
    connectPopupLastShownOnFriendsScreen() = OneDayAgo();
}
