/*
 * Follows the welcome-back reward from a player's departure to the queued popup, using save data,
 * pause events and settings in place of real waiting. A pause, a failed settings download or a
 * direct call marks the player offline and records the last known server time as the departure.
 * The next server time ends the absence, and ShowPopupIfNeeded compares the two. The order
 * therefore matters: set a server time, leave, set a later one, then ask for the popup. The
 * remaining tests read the reward and the bonus item from settings, scripted random numbers and
 * debug globals.
 */
#include "progression/welcomeback/WelcomeBackRewardManager.h"

#include "engine/loop/Application.h"
#include "platform/notifications/Notifications.h"
#include "progression/SourcesFixture.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/UserSave.h"

namespace {

using Tessal::Common::Plugins::Notifications::Notifications;
using Type = UI::Screens::RewardManagement::CelebrationRewardType;

class WelcomeBackRewardManagerTest : public SourcesTest {
protected:
    void SetUp() override {
        SourcesTest::SetUp();
        // Off the phone the notifications bridge logs what it schedules.
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        Notifications::ResetForTests();
        // Scheduled() takes its count from the log, so these logs have to be on before a test
        // leaves the game.
        Notifications::Init(false)->EnableLocalNotificationLogs();
        WelcomeBackRewardManager::Init();
        // An unfinished tutorial holds the popup back, so it is completed here and the tutorial
        // test switches it off itself.
        OnboardingSave::SetIsTutorialCompleted(true);
    }
    void TearDown() override {
        WelcomeBackRewardManager::ResetForTests();
        Notifications::ResetForTests();
        SourcesTest::TearDown();
    }
    static DateTime Server(double hoursAfterStart) {
        // Fractions count: Server(71.9) lies 71 hours 54 minutes after Server(0).
        return DateTime(2024, 3, 5, 8, 0, 0, DateTimeKind::Utc).AddHours(hoursAfterStart);
    }
    size_t Scheduled() {
        // The count runs over the test's whole log, so it grows from one absence to the next and
        // is not a count since the last call.
        size_t n = 0;
        for (const auto& entry : log->Entries())
            n += entry.message.find("Local notification was scheduled") != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(WelcomeBackRewardManagerTest, AReturnAfterTheMinimumAbsenceShowsThePopupOnce) {
    struct Case {
        double hoursAway;
        const char* minHoursSetting; // none: the default 72
        bool popup;
    };
    // The limit is inclusive: 72.0 hours shows the popup and 71.9 does not. With "1.5" set, 2
    // hours suffice and 1 hour is too short. "oops" is no number, so the default 72 applies again
    // and 71.9 stays below it.
    const Case cases[] = {{71.9, nullptr, false}, {72.0, nullptr, true}, {200, nullptr, true}, {0.5, nullptr, false},
                          {2.0, "1.5", true},     {1.0, "1.5", false},   {71.9, "oops", false}};
    for (const Case& c : cases) {
        // Removes what the previous case set, so that a case without a setting really meets the
        // default.
        settings.values.erase("min_hours_offline_to_show_welcome_back_reward");
        if (c.minHoursSetting) settings.values["min_hours_offline_to_show_welcome_back_reward"] = c.minHoursSetting;
        screens.calls.clear();
        // The departure is copied from the last known server time, so this has to come before the
        // pause; the previous case left a later time behind.
        UserSave::SetLastKnownServerTime(Server(0));
        engine::Application::RaisePause(true);
        UserSave::SetLastKnownServerTime(Server(c.hoursAway));
        EXPECT_FALSE(UserSave::isOffline());
        WelcomeBackRewardManager::ShowPopupIfNeeded();
        // The first call uses the absence up. Comparing the whole list of screen calls shows that
        // the second one queues nothing more.
        WelcomeBackRewardManager::ShowPopupIfNeeded();
        const std::vector<std::string> expected =
            c.popup ? std::vector<std::string>{"Queue:WelcomeBackRewardPopup"} : std::vector<std::string>{};
        EXPECT_EQ(screens.calls, expected) << c.hoursAway << " h";
    }
}

// A new save knows no server time until its first one arrives: leaving before it (its
// first settings download failing) is no absence, and the new player is not welcomed
// back. The departure that follows, once a server time is known, is measured again.
TEST_F(WelcomeBackRewardManagerTest, LeavingBeforeAnyServerTimeWasKnownIsNoAbsence) {
    // DateTime::MinValue() stands for no known server time. Measured from there, the first real
    // server time would look like an absence of some two thousand years, far over 72 hours.
    ASSERT_EQ(UserSave::lastKnownServerTime(), DateTime::MinValue()) << "a new save";
    RemoteSettings::downloadResult.Invoke(false);
    ASSERT_TRUE(UserSave::isOffline());
    UserSave::SetLastKnownServerTime(Server(0));
    EXPECT_FALSE(UserSave::isOffline());
    WelcomeBackRewardManager::ShowPopupIfNeeded();
    EXPECT_TRUE(screens.calls.empty());

    // Server(0) is known by now, so this departure has a real start and the 80 hours that follow
    // count.
    engine::Application::RaisePause(true);
    UserSave::SetLastKnownServerTime(Server(80));
    WelcomeBackRewardManager::ShowPopupIfNeeded();
    EXPECT_EQ(screens.calls, std::vector<std::string>{"Queue:WelcomeBackRewardPopup"});
}

TEST_F(WelcomeBackRewardManagerTest, AServerTimeWhileNotOfflineChangesNothing) {
    // Whatever a new save holds here must still be there after the two server times. The 500 hours
    // between them pass without a departure, so they are no absence.
    const DateTime departure = UserSave::serverTimeWhenWentOffline();
    UserSave::SetLastKnownServerTime(Server(0));
    UserSave::SetLastKnownServerTime(Server(500));
    WelcomeBackRewardManager::ShowPopupIfNeeded();
    EXPECT_TRUE(screens.calls.empty());
    EXPECT_EQ(UserSave::serverTimeWhenWentOffline(), departure);
    EXPECT_FALSE(UserSave::isOffline());
}

TEST_F(WelcomeBackRewardManagerTest, ThePopupWaitsForTheTutorialOnlyWithinTheSession) {
    OnboardingSave::SetIsTutorialCompleted(false);
    UserSave::SetLastKnownServerTime(Server(0));
    WelcomeBackRewardManager::OnPlayerWentOffline();
    UserSave::SetLastKnownServerTime(Server(80));
    // Being held back by the tutorial does not use the absence up: the same 80 hours show the
    // popup on the next call after completion, with no new server time.
    WelcomeBackRewardManager::ShowPopupIfNeeded();
    EXPECT_TRUE(screens.calls.empty());
    OnboardingSave::SetIsTutorialCompleted(true);
    WelcomeBackRewardManager::ShowPopupIfNeeded();
    EXPECT_EQ(screens.calls, std::vector<std::string>{"Queue:WelcomeBackRewardPopup"});
}

TEST_F(WelcomeBackRewardManagerTest, ALaterPauseOverwritesTheDepartureAndOneAbsenceSchedulesOneNotification) {
    UserSave::SetLastKnownServerTime(Server(0));
    engine::Application::RaisePause(true);
    // Resuming does not end the absence; a new server time does. The second pause therefore
    // belongs to the same absence and schedules no second notification.
    engine::Application::RaisePause(false);
    engine::Application::RaisePause(true);
    EXPECT_EQ(Scheduled(), 1u);
    EXPECT_EQ(UserSave::serverTimeWhenWentOffline(), Server(0));

    // This server time ends the first absence, so the next pause starts another: the departure
    // moves from hour 0 to hour 3 and the count from 1 to 2.
    UserSave::SetLastKnownServerTime(Server(3));
    engine::Application::RaisePause(true);
    EXPECT_TRUE(UserSave::isOffline());
    EXPECT_EQ(UserSave::serverTimeWhenWentOffline(), Server(3));
    EXPECT_EQ(Scheduled(), 2u);
}

TEST_F(WelcomeBackRewardManagerTest, AFailedSettingsDownloadCountsAsLeaving) {
    UserSave::SetLastKnownServerTime(Server(0));
    RemoteSettings::downloadResult.Invoke(true);
    EXPECT_FALSE(UserSave::isOffline());
    RemoteSettings::downloadResult.Invoke(false);
    EXPECT_TRUE(UserSave::isOffline());
}

TEST_F(WelcomeBackRewardManagerTest, TheRewardComesFromTheSettingsWithDefaults) {
    EXPECT_EQ(WelcomeBackRewardManager::welcomeBackRewardType(), Type::keys);
    EXPECT_EQ(WelcomeBackRewardManager::welcomeBackRewardAmount(), 3);
    EXPECT_FLOAT_EQ(WelcomeBackRewardManager::GetMinHoursOfflineToShowWelcomeBackReward(), 72.0f);
    settings.values["welcome_back_reward_type"] = "coins";
    settings.values["welcome_back_reward_amount"] = "500";
    EXPECT_EQ(WelcomeBackRewardManager::welcomeBackRewardType(), Type::coins);
    EXPECT_EQ(WelcomeBackRewardManager::welcomeBackRewardAmount(), 500);
    // Names are matched with their case: "Coins" is not "coins", so the type falls back to keys
    // and the log says why.
    settings.values["welcome_back_reward_type"] = "Coins";
    EXPECT_EQ(WelcomeBackRewardManager::welcomeBackRewardType(), Type::keys);
    EXPECT_TRUE(log->Contains("[WelcomeBackRewardManager] No reward type is named \"Coins\""));
}

TEST_F(WelcomeBackRewardManagerTest, TheBonusOfferIsDrawnFromTheSevenItems) {
    // The upper bound of the draw is exclusive: a range of 0 to 7 yields 0 to 6, so these two
    // scripted values pick the first and the last item.
    random.ranges = {0, 6};
    const WelcomeBackRewardItem first = WelcomeBackRewardManager::GetRandomBonusOfferItem();
    const WelcomeBackRewardItem last = WelcomeBackRewardManager::GetRandomBonusOfferItem();
    EXPECT_EQ(random.rangeCalls, (std::vector<std::pair<int32_t, int32_t>>{{0, 7}, {0, 7}}));
    EXPECT_EQ(first.upgradeType, UpgradeType::hoverboard);
    EXPECT_EQ(first.amount, 2);
    EXPECT_EQ(last.itemType, Type::coins);
    EXPECT_EQ(last.amount, 2000);

    Globals::DEBUG_WELCOME_BACK_REWARD_POPUP_ENABLED = true;
    Globals::DEBUG_WELCOME_BACK_REWARD_LOOT_ITEM_TYPE = static_cast<int32_t>(Type::keys);
    Globals::DEBUG_WELCOME_BACK_REWARD_LOOT_ITEM_AMOUNT = 9;
    const WelcomeBackRewardItem debug = WelcomeBackRewardManager::GetRandomBonusOfferItem();
    // These globals outlive the test, so they are put back before the checks.
    Globals::DEBUG_WELCOME_BACK_REWARD_POPUP_ENABLED = false;
    Globals::DEBUG_WELCOME_BACK_REWARD_LOOT_ITEM_TYPE = 0;
    Globals::DEBUG_WELCOME_BACK_REWARD_LOOT_ITEM_AMOUNT = 0;
    EXPECT_EQ(debug.itemType, Type::keys);
    EXPECT_EQ(debug.amount, 9);
}

} // namespace
