#include "startup/HouseKeeper.h"

#include "backend/http/WebClient.h"
#include "engine/loop/Application.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/GameObject.h"
#include "foundation/utilities/time/CDateTime.h"
#include "platform/deviceutility/IOSViewController.h"
#include "platform/notifications/Notifications.h"
#include "startup/HousekeepingTestSupport.h"
#include "startup/MemoryWarningHandler.h"
#include "startup/NotificationsObserver.h"
#include "startup/config/OnlineSettings.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using Tessal::CDateTime;

namespace {

bool Contains(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Adds a log that merges start-up step names with the subsystem calls made during them, so that
// one list shows both the order of the steps and which step caused which call.
class HouseKeeperTest : public HousekeepingTest {
protected:
    // Steps and subsystem calls as one log.
    std::vector<std::string> CreateRecordingSteps() {
        std::vector<std::string> log;
        // A step is announced before its work, so any calls waiting at this point belong to the
        // step before. They are moved to the log ahead of the new name, which places each call
        // right after the step that made it.
        engine::Connection steps = HouseKeeper::stepStarted.Subscribe([&](std::string_view name) {
            for (std::string& call : subsystems.calls)
                log.push_back(std::move(call));
            subsystems.calls.clear();
            log.push_back(std::string(name));
        });
        CreateHouseKeeper();
        // No further step follows the last one, so its calls have to be collected here.
        for (std::string& call : subsystems.calls)
            log.push_back(std::move(call));
        subsystems.calls.clear();
        return log;
    }

    std::vector<RecordingEvents::Event> Named(std::string_view name) const { return events.Named(name); }
};

TEST_F(HouseKeeperTest, CreationStartsTheManagersInTheirFixedOrder) {
    // Names with a dot are subsystem calls, the others are steps. A step without a dotted line
    // after it made no recorded call.
    const std::vector<std::string> expected = {
        "DeviceUtility",
        "IOSScreenChrome",
        "TargetFrameRate",
        "KeepAlive",
        "AnalyticsSession",
        "SaveManager",
        "AnalyticsUserIdBackup",
        "analytics.HandleFlurryUserIDBackup",
        "AppRefreshListener",
        "Locale",
        "Notifications",
        "OnlineServices",
        "tournament.InitManager",
        "WelcomeBackRewards",
        "OnlineSettingsRefresh",
        "EventScheduler",
        "events.InitializeEventScheduler",
        "OnlineSettingsListeners",
        "SoundOptions",
        "Social",
        "social.Init",
        "TournamentWarnings",
        "tournament.InitNotificationSlideIns",
        "InApps",
        "store.InitInApps",
        "Layers",
        "FirstPurchaseBonus",
        "store.StartFirstPurchaseBonusCheck",
        "CancelLocalNotifications",
        "FirstRun",
        "DailyReport",
        "devtools.RegisterStorageUsage",
        "Awards",
        "DailyWord",
        "events.DownloadDailyWord",
        "OfferWall",
        "ads.InitializeOfferWall",
        "PublisherTracker",
        "analytics.InitializePublisherTracker sampled",
        "analytics.InitializeRunTracker",
        "ABTests",
        "FpsCounter",
        "InRunLogging",
        "analytics.InitInRunLogging",
        "NotificationPresses",
        "UnrewardedCoins",
        "CharacterManager",
        "MemoryWarnings",
        "SessionCount",
    };
    EXPECT_EQ(CreateRecordingSteps(), expected);
    // Timings exist for steps only: the list above has 49 entries, 13 of them subsystem calls,
    // which leaves 36.
    EXPECT_EQ(HouseKeeper::startupTimings().size(), 36u);
    EXPECT_EQ(engine::Application::targetFrameRate(), HouseKeeper::TARGET_FRAME_RATE);
    EXPECT_NE(engine::GameObject::Find("FpsCounter"), nullptr);
    EXPECT_NE(engine::GameObject::Find("MemoryWarningHandler"), nullptr);
    EXPECT_NE(engine::GameObject::Find("NotificationsObserver"), nullptr);
    EXPECT_TRUE(NotificationsObserver::instance().onNotificationPressed.HasSubscribers());
}

namespace {
// Kept at namespace scope so that the clock lambda can read it without a capture.
double g_fakeSeconds = 0;
}

TEST_F(HouseKeeperTest, AStepsTimeIncludesWhatItsStartedHooksDo) {
    g_fakeSeconds = 0;
    HouseKeeper::SetStepClockForTests([] { return g_fakeSeconds; });
    engine::Connection slowHook = HouseKeeper::stepStarted.Subscribe([](std::string_view name) {
        // Time moves nowhere else, so the whole 2.5 seconds must land on the awards step and on
        // the total. Starting from zero, 2.5 is exact in binary, which is why plain equality works
        // below.
        if (name == HouseKeeper::AwardsStep) g_fakeSeconds += 2.5;
    });
    CreateHouseKeeper();
    // Put back before the checks, so that later tests do not measure with the fake clock.
    HouseKeeper::SetStepClockForTests(nullptr);
    double awards = 0, others = 0;
    size_t awardSteps = 0;
    for (const HouseKeeper::StepTiming& step : HouseKeeper::startupTimings()) {
        if (step.name == HouseKeeper::AwardsStep) ++awardSteps;
        (step.name == HouseKeeper::AwardsStep ? awards : others) += step.seconds;
    }
    EXPECT_EQ(awardSteps, 1u);
    EXPECT_EQ(awards, 2.5) << "the hook's work counts in its step";
    EXPECT_EQ(others, 0);
    EXPECT_EQ(HouseKeeper::startupSeconds(), 2.5);
}

// Right after the device bridge, the iOS screen chrome: the status bar hidden with
// the white style and no animation, no edge protected, the home indicator shown.
TEST_F(HouseKeeperTest, OnIOSCreationSetsTheScreenChromeThroughTheViewController) {
    std::vector<std::pair<std::string, engine::NativeArgs>> calls;
    engine::NativeClassHandler viewController;
    // The entry name is captured by value because the loop variable changes with each
    // registration. The calls are recorded by reference in one list, which keeps their order
    // across the five functions.
    for (const char* entry :
         {"_ShowStatusBar", "_SetStatusBarStyle", "_SetStatusBarAnimation", "_SetEdgeProtection", "_SetHomeIndicator"})
        viewController.Static(entry, [&calls, entry](const engine::NativeArgs& args) {
            calls.emplace_back(entry, args);
            return engine::NativeValue();
        });
    // The handler and the iOS flavour must be in place before creation, since the chrome is set
    // during the start-up steps.
    engine::NativeBridge::RegisterClass(IOSViewController::NATIVE_CLASS, std::move(viewController));
    engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
    CreateHouseKeeper();
    const std::vector<std::pair<std::string, engine::NativeArgs>> expected = {
        {"_ShowStatusBar", {false}}, {"_SetStatusBarStyle", {1}},   {"_SetStatusBarAnimation", {0}},
        {"_SetEdgeProtection", {0}}, {"_SetHomeIndicator", {true}},
    };
    EXPECT_EQ(calls, expected);
    // The registered lambdas refer to this test's local list, so they must not outlive it.
    engine::NativeBridge::UnregisterClass(IOSViewController::NATIVE_CLASS);
}

TEST_F(HouseKeeperTest, TheFirstRunIsRecordedOnceAndEachStartCountsOneSession) {
    // With the clock fixed, the stored install date can be compared with UtcNow for exact
    // equality.
    clock.SetUtcTicks(DateTime(2026, 3, 4, 10, 0, 0, DateTimeKind::Utc).Ticks());
    CreateHouseKeeper();
    const DateTime installed = UserSave::firstInstallDate();
    EXPECT_EQ(installed, CDateTime::UtcNow());
    EXPECT_EQ(UserSave::lastTimeAppWasUpdatedOrInstalled(), installed);
    EXPECT_TRUE(UserSave::hasUserRunAppBefore());
    EXPECT_FALSE(OnboardingSave::shouldShowCollectPopup());
    EXPECT_EQ(OnboardingSave::currentSessionCount(), 1);
    // The restart below throws away the save held in memory, so what the second start is to find
    // must be written first.
    SaveManager::Save();

    // The next process start, a day later, over the same data.
    engine::Engine::Shutdown();
    // Each reset stands for state that a new process would not have: the loaded save, the
    // housekeeper's own statics and the notification plugin.
    ResetSaveForTests();
    HouseKeeper::ResetForTests();
    Tessal::Common::Plugins::Notifications::Notifications::ResetForTests();
    clock.SetUtcTicks(DateTime(2026, 3, 5, 10, 0, 0, DateTimeKind::Utc).Ticks());
    CreateHouseKeeper();
    // The clock is a day further on, so an install date recorded a second time would differ here.
    EXPECT_EQ(UserSave::firstInstallDate(), installed);
    EXPECT_EQ(OnboardingSave::currentSessionCount(), 2);

    // A resume is no new session.
    engine::Application::RaisePause(true);
    engine::Application::RaisePause(false);
    EXPECT_EQ(OnboardingSave::currentSessionCount(), 2);
}

TEST_F(HouseKeeperTest, OnlineServicesAreSetUpOncePerProcess) {
    CreateHouseKeeper();
    // Creation has already done this set-up in its OnlineServices step, so both calls must leave
    // the count at one.
    HouseKeeper::InitOnlineServicesIfNeeded();
    HouseKeeper::InitOnlineServicesIfNeeded();
    EXPECT_EQ(std::count(subsystems.calls.begin(), subsystems.calls.end(), "tournament.InitManager"), 1);
    EXPECT_FLOAT_EQ(Tessal::Common::HTTP::WebClient::timeout(), 10.0f);
}

TEST_F(HouseKeeperTest, RefreshIntervalFallsBackTo3600ForMissingUnreadableOrTooSmallValues) {
    // A null error means that nothing may be logged as an error. A missing setting falls back
    // silently, while an unreadable or too small one falls back with a message.
    struct Case {
        std::optional<std::string> setting;
        float expected;
        const char* error;
    };
    // The limit itself is accepted: 9.99 is replaced but 10 stands. The "too small" message shows
    // the interval after the fallback, so it reads 3600 for both 5 and 9.99.
    const Case cases[] = {
        {std::nullopt, 3600, nullptr},
        {"soon", 3600, "Failed to parse Onlinesettings refresh interval from: soon"},
        {"5", 3600, "OnlineSettings refresh interval too small: 3600"},
        {"9.99", 3600, "OnlineSettings refresh interval too small: 3600"},
        {"10", 10, nullptr},
        {"120.5", 120.5f, nullptr},
    };
    for (const Case& c : cases) {
        log->Clear();
        EXPECT_FLOAT_EQ(HouseKeeper::ParseRefreshInterval(c.setting), c.expected) << c.setting.value_or("(missing)");
        if (c.error) {
            EXPECT_TRUE(log->Contains(engine::LogType::Error, c.error)) << c.error;
        } else {
            EXPECT_EQ(log->Count(engine::LogType::Error), 0u) << c.setting.value_or("(missing)");
        }
    }
}

TEST_F(HouseKeeperTest, ProductInformationIsRequestedOnEachDownloadAndWhileTheLastRequestFailed) {
    // The store has to count as initialised for the product requests that are tallied below.
    subsystems.storeInitialized = true;
    HouseKeeper::RefreshOnlineSettingsAndInappsIfNeeded(); // the first call always downloads
    HouseKeeper::RefreshOnlineSettingsAndInappsIfNeeded(); // within the interval
    // The first call downloads and requests; the second falls inside the interval after a good
    // request and does neither, so the tally is 1.
    EXPECT_EQ(std::count(subsystems.calls.begin(), subsystems.calls.end(), "store.RequestIAPInfo"), 1);

    subsystems.productRequestOk = false;
    HouseKeeper::RefreshOnlineSettingsAndInappsIfNeeded();
    HouseKeeper::RefreshOnlineSettingsAndInappsIfNeeded();
    // While requests fail, each call asks again although the interval has not passed: 1 + 2 = 3.
    EXPECT_EQ(std::count(subsystems.calls.begin(), subsystems.calls.end(), "store.RequestIAPInfo"), 3);

    subsystems.productRequestOk = true;
    // Moves just past the 3600-second interval, so the next call downloads again and brings the
    // tally to 4.
    Frame(3601);
    HouseKeeper::RefreshOnlineSettingsAndInappsIfNeeded();
    EXPECT_EQ(std::count(subsystems.calls.begin(), subsystems.calls.end(), "store.RequestIAPInfo"), 4);
}

TEST_F(HouseKeeperTest, PauseResumeAndQuitRunTheirSequences) {
    CreateHouseKeeper();
    subsystems.calls.clear();
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    // The cases run in order on one housekeeper and depend on each other: a resume does something
    // only after a pause, so the first, which has none before it, must stay without calls.
    const Case cases[] = {
        {"resume without a pause", [] { engine::Application::RaisePause(false); }, {}},
        {"pause", [] { engine::Application::RaisePause(true); }, {"cloud.Commit"}},
        {"resume",
         [] { engine::Application::RaisePause(false); },
         {"events.DownloadDailyWord", "cloud.StartAppResume"}},
        {"quit", [] { engine::Application::Quit(); }, {"analytics.ReportOnboardingQuit", "cloud.Commit"}},
    };
    for (const Case& c : cases) {
        subsystems.calls.clear();
        c.act();
        EXPECT_EQ(subsystems.calls, c.expected) << c.what;
    }
}

TEST_F(HouseKeeperTest, PauseWritesTheSave) {
    CreateHouseKeeper();
    InventorySave::SetCoins(1234);
    engine::Application::RaisePause(true);
    // Drops the save in memory, so the coins read after Init can only come from what the pause
    // wrote.
    ResetSaveForTests();
    SaveManager::Init();
    EXPECT_EQ(InventorySave::coins(), 1234);
}

TEST_F(HouseKeeperTest, StartRunsTheCloudStartUpAndSignalsTheSecondFrame) {
    int secondFrame = 0;
    engine::Connection c = HouseKeeper::secondFrameEnded.Subscribe([&] { ++secondFrame; });
    CreateHouseKeeper();
    // The cloud routine starts in the first frame but needs more frames to finish, so its done
    // flag is still false here and is checked again after five.
    Frame();
    EXPECT_TRUE(Contains(subsystems.calls, "cloud.StartUpRoutine"));
    EXPECT_FALSE(subsystems.cloudStartupDone);
    EXPECT_EQ(secondFrame, 0) << "one frame rendered";
    Frame();
    EXPECT_EQ(secondFrame, 1) << "raised at the end of the process's second frame";
    Frames(3);
    EXPECT_TRUE(subsystems.cloudStartupDone);
    EXPECT_EQ(secondFrame, 1);
    // Many more frames must not raise the signal again.
    Frames(10);
    EXPECT_EQ(secondFrame, 1);
}

TEST_F(HouseKeeperTest, FriendsConsolidatedPaysOutAnnouncesOnceAndRefreshesTheTournament) {
    CreateHouseKeeper();
    subsystems.calls.clear();
    std::vector<bool> payouts;
    // Replaces the payout with a recorder of its argument, so that the number of payouts and the
    // login state passed can both be seen.
    HouseKeeper::SetFacebookPayoutAction([&](bool loggedIn) { payouts.push_back(loggedIn); });
    subsystems.consolidated.Invoke(true);
    // The signal carries true, yet the payout receives false: the signal's argument is not simply
    // handed on.
    EXPECT_EQ(payouts, std::vector<bool>{false});
    EXPECT_EQ(subsystems.calls, std::vector<std::string>{"tournament.RefreshTournament"});
}

TEST_F(HouseKeeperTest, ADataRefreshRestoresTheAnalyticsUserAndClearsNotifications) {
    CreateHouseKeeper();
    struct Case {
        RefreshType type;
        bool restores;
    };
    // What counts is whether the Data bit is set, alone or together with UI. The other two types
    // must leave the analytics user alone.
    for (Case c : {Case{RefreshType::UI, false}, Case{RefreshType::Data, true},
                   Case{RefreshType::UI | RefreshType::Data, true}, Case{RefreshType::MemoryWarning, false}}) {
        subsystems.calls.clear();
        AppRefreshHandler::StartRefresh(c.type);
        // The refresh events come in the frame after the start, so the listener has not run before
        // these frames.
        Frames(2);
        EXPECT_EQ(Contains(subsystems.calls, "analytics.SetUserId"), c.restores) << static_cast<int>(c.type);
    }
}

TEST_F(HouseKeeperTest, NotificationPressIsLoggedWithItsTypeAndJob) {
    struct Case {
        const char* message;
        const char* userInfo;
        std::string cleanMessage;
        std::string type;
        std::string job;
    };
    // Characters outside printable ASCII and the semicolon are dropped, and the message is then
    // marked once at its end: "Win;now" becomes "Winnow [IllegalChars]". The job id is reported
    // only for type "job", so the promo case leaves it empty despite its 42. A type that is not a
    // string, such as 7, counts as empty. The split literal keeps the letter e from being read as
    // part of the hex escape before it.
    const Case cases[] = {
        {"Win;now", R"({"type":"job","jobid":"42"})", "Winnow [IllegalChars]", "job", "42"},
        {"Come back", R"({"type":"promo","jobid":"42"})", "Come back", "promo", ""},
        {"Tab\there", R"({})", "Tabhere [IllegalChars]", "", ""},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         R"({"type":7})", "Gre [IllegalChars]", "", ""},
        {"~ plain ~", R"({"type":"job"})", "~ plain ~", "job", ""},
    };
    for (const Case& c : cases) {
        // Each case expects exactly one event, so those of the case before must go.
        events.events.clear();
        Notification notification;
        notification.message = c.message;
        notification.userInfo = *engine::Json::Parse(c.userInfo)->GetObject();
        HouseKeeper::OnOpenedThroughNotification(notification);
        std::vector<RecordingEvents::Event> logged = Named("PushNotificationOpen");
        ASSERT_EQ(logged.size(), 1u) << c.message;
        EXPECT_EQ(logged[0].parameters["Message"], c.cleanMessage);
        EXPECT_EQ(logged[0].parameters["Type"], c.type);
        EXPECT_EQ(logged[0].parameters["JobID"], c.job);
    }
}

TEST_F(HouseKeeperTest, TheDailyOnlineStatusIsReportedOncePerUtcDay) {
    CreateHouseKeeper();
    clock.SetUtcTicks(DateTime(2026, 5, 1, 23, 0, 0, DateTimeKind::Utc).Ticks());
    Info::OnlineSettings::instance().onOnlineSettingsDownloadResult.Invoke(false);
    Info::OnlineSettings::instance().onOnlineSettingsDownloadResult.Invoke(true);
    // Only an hour and a half has passed, but the UTC date has changed, and that is what allows a
    // second report.
    clock.SetUtcTicks(DateTime(2026, 5, 2, 0, 30, 0, DateTimeKind::Utc).Ticks());
    Info::OnlineSettings::instance().onOnlineSettingsDownloadResult.Invoke(true);
    std::vector<RecordingEvents::Event> logged = Named("Daily Check of Online Status");
    // Three results give two events: the offline one at 23:00 uses up the first day, so the online
    // one right after it is not sent.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].parameters["Offline Country"], "us");
    EXPECT_EQ(logged[1].parameters["Online Country"], "us");
}

} // namespace
