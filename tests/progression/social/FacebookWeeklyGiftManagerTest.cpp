/*
 * Checks when the weekly gift can be claimed again, who may receive it, the one-time login reward,
 * and when the invitation to connect is shown. The tests steer these through the fixture's login
 * state, restrictions and settings, and through the server time stored in UserSave.
 * FacebookRewardsInfo keeps static state, so it is reset after each test and also between the
 * cases of the invitation test.
 */
#include "progression/social/FacebookWeeklyGiftManager.h"

#include "progression/SourcesFixture.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"

namespace {

using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;

class SocialRewardsTest : public SourcesTest {
protected:
    void TearDown() override {
        // Runs while the base fixture is still set up, and keeps the popup times of one test from
        // reaching the next.
        FacebookRewardsInfo::ResetForTests();
        SourcesTest::TearDown();
    }
    // Marks the value as UTC, the kind the unlock time is expected to carry. The milliseconds
    // matter for one case that lies half a second past the unlock.
    static DateTime Utc(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
        return DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
    }
};

// 2024-03-13 is a Wednesday, 2024-03-16 a Saturday.
TEST_F(SocialRewardsTest, ClaimingSetsTheComingSaturdayNoonUnlockStillAhead) {
    struct Case {
        DateTime serverTime;
        DateTime unlock;
    };
    // The unlock is the first Saturday 11:59:59 strictly after the server time. Wednesday the 13th
    // leads to the 16th, and so does Saturday at 9:00; from 11:59:59 on that Saturday, and on the
    // Sunday after, it is the 23rd.
    const Case cases[] = {
        {Utc(2024, 3, 13, 10, 0, 0), Utc(2024, 3, 16, 11, 59, 59)},
        {Utc(2024, 3, 16, 9, 0, 0), Utc(2024, 3, 16, 11, 59, 59)},
        {Utc(2024, 3, 16, 13, 0, 0), Utc(2024, 3, 23, 11, 59, 59)},
        // The same day's unlock would already be past and the gift claimable again
        // at once, one box after another: the claim waits for the next week's.
        {Utc(2024, 3, 16, 11, 59, 59, 500), Utc(2024, 3, 23, 11, 59, 59)},
        {Utc(2024, 3, 16, 11, 59, 59), Utc(2024, 3, 23, 11, 59, 59)},
        {Utc(2024, 3, 17, 0, 0, 0), Utc(2024, 3, 23, 11, 59, 59)},
    };
    // Without a login the gift is unavailable anyway, and the check after each claim would pass
    // whatever the unlock time was.
    social.loggedIn = true;
    for (const Case& c : cases) {
        // Has to come before the claim, which works out the unlock from the last known server
        // time.
        UserSave::SetLastKnownServerTime(c.serverTime);
        FacebookWeeklyGiftManager::GiftWasClaimed();
        EXPECT_EQ(PlayerSave::weeklyGiftUnlockTime(), c.unlock) << c.serverTime.ToString();
        EXPECT_EQ(PlayerSave::weeklyGiftUnlockTime().Kind(), DateTimeKind::Utc);
        EXPECT_FALSE(FacebookWeeklyGiftManager::IsGiftAvailable()) << c.serverTime.ToString();
    }
}

TEST_F(SocialRewardsTest, TheGiftNeedsALoggedInUnrestrictedPlayer) {
    struct Case {
        bool loggedIn;
        bool countryDisallowed;
        bool ageRestricted;
        bool available;
    };
    // Each refused row differs from the first in a single field, so every condition is shown to
    // block the gift by itself.
    const Case cases[] = {{true, false, false, true},
                          {false, false, false, false},
                          {true, true, false, false},
                          {true, false, true, false}};
    // Nothing is claimed in this test, so the unlock time does not stand in the way of the first
    // row.
    UserSave::SetLastKnownServerTime(Utc(2024, 3, 13, 10, 0, 0));
    for (const Case& c : cases) {
        social.loggedIn = c.loggedIn;
        restrictions.countryDisallowed = c.countryDisallowed;
        restrictions.ageRestricted = c.ageRestricted;
        EXPECT_EQ(FacebookWeeklyGiftManager::IsGiftAvailable(), c.available);
    }
}

TEST_F(SocialRewardsTest, TheLoginRewardIsPaidOnceToALoggedInPlayer) {
    std::vector<int32_t> paidOut;
    Connection paid = FacebookRewardsInfo::OnFacebookRewardPaidOut.Subscribe(
        [&paidOut](FacebookRewardsInfo::FacebookRewardType, int32_t amount) { paidOut.push_back(amount); });
    // Refused for the missing login; the next attempt has the login but a disallowed country.
    // Neither may mark the reward as paid, or the attempt after them would fail.
    EXPECT_FALSE(FacebookRewardsInfo::PayoutRewardIfPossible());
    social.loggedIn = true;
    restrictions.countryDisallowed = true;
    EXPECT_FALSE(FacebookRewardsInfo::PayoutRewardIfPossible());
    restrictions.countryDisallowed = false;

    EXPECT_TRUE(FacebookRewardsInfo::PayoutRewardIfPossible());
    EXPECT_FALSE(FacebookRewardsInfo::PayoutRewardIfPossible());
    // Called directly, without the IfPossible check, and still pays nothing more: the event list
    // below has one entry.
    FacebookRewardsInfo::PayoutReward();

    EXPECT_EQ(paidOut, std::vector<int32_t>{5000});
    EXPECT_TRUE(UserSave::hasPaidOutFacebookReward());
    EXPECT_TRUE(CharacterManager::IsCharacterOwned(Characters::CharacterId::facebookRewardCharacter01));
    // The payout also unlocks a character, so the coins are picked out by origin and amount
    // instead of counting the whole list.
    int coinRewards = 0;
    for (const auto& reward : InventorySave::pendingRewards())
        if (reward->CelebrationRewardOrigin == Origin::UnlockItem && reward->amount == 5000) ++coinRewards;
    EXPECT_EQ(coinRewards, 1);
    // With this flag on, the celebration shows the whole pending list and not just the reward
    // queued last.
    EXPECT_TRUE(RewardManager::canShowMultipleQueuedCelebrations);
}

TEST_F(SocialRewardsTest, TheConnectInvitationWaitsForTheRunCountAndTheTimeLimit) {
    struct Case {
        int32_t counter;
        double secondsSinceGameOverInvitation; // none: the start-up default of a day ago
        bool paid;
        bool show;
    };
    // By default the invitation needs at least 6 runs and 300 seconds since the last one, both
    // limits included: 299 seconds is too early, 300 is enough. Once the reward is paid it stays
    // away, even at 9 runs and 1000 seconds.
    const Case cases[] = {{5, -1, false, false},
                          {6, -1, false, true},
                          {6, 299, false, false},
                          {6, 300, false, true},
                          {9, 1000, true, false}};
    for (const Case& c : cases) {
        // Restores the start-up time of the last invitation, which the rows with -1 rely on.
        FacebookRewardsInfo::ResetForTests();
        UserSave::SetHasPaidOutFacebookReward(c.paid);
        if (c.secondsSinceGameOverInvitation >= 0)
            FacebookRewardsInfo::connectPopupLastShownOnGameOver() =
                Tessal::CDateTime::Now().AddSeconds(-c.secondsSinceGameOverInvitation);
        EXPECT_EQ(FacebookRewardsInfo::ShouldShowConnectPopupOnGameOver(c.counter), c.show)
            << c.counter << " " << c.secondsSinceGameOverInvitation;
    }
    // The last row left the reward marked as paid, which would hide the invitation and mask the
    // age restriction tested next.
    UserSave::SetHasPaidOutFacebookReward(false);
    restrictions.ageRestricted = true;
    EXPECT_FALSE(FacebookRewardsInfo::ShouldShowConnectPopupOnGameOver(10));
    EXPECT_FALSE(FacebookRewardsInfo::ShouldShowConnectPopupOnFriendsScreen());
    restrictions.ageRestricted = false;
    // Lowers the run limit from 6 to 2, so a count of 2 is now enough. The last invitation still
    // lies 1000 seconds back from the final row, past the time limit.
    settings.values["facebook_reward_run_limit"] = "2";
    EXPECT_TRUE(FacebookRewardsInfo::ShouldShowConnectPopupOnGameOver(2));
    EXPECT_TRUE(FacebookRewardsInfo::ShouldShowConnectPopupOnFriendsScreen());
}

} // namespace
