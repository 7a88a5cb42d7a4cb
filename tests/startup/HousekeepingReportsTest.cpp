/*
 * Tests the reports, local notification times and memory warning handling around HouseKeeper. The
 * schedule, bucket and clean-up rules are plain functions checked through tables of inputs and
 * expected results. The remaining tests drive the application through pause, resume and low
 * memory, then read the analytics events or log lines that come out. Their fixture starts at noon
 * on 10 June 2026 in UTC, and the expected dates and labels are derived from that moment.
 */
#include "engine/loop/Application.h"
#include "engine/native/NativeBridge.h"
#include "engine/native/SystemInfo.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "foundation/utilities/time/CDateTime.h"
#include "platform/notifications/Notifications.h"
#include "startup/AndroidIncomingCallBridge.h"
#include "startup/HouseKeeper.h"
#include "startup/HousekeepingTestSupport.h"
#include "startup/LegalKeys.h"
#include "startup/LocalNotificationSchedule.h"
#include "startup/MemoryWarningHandler.h"
#include "startup/NotificationsObserver.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "support/FileTestSupport.h"
#include "support/TimeTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

using Tessal::CDateTime;

namespace {

// Times in the schedule tables are days of June 2026 without a time zone kind, so the tables do
// not depend on the machine's zone.
DateTime Local(int32_t day, int32_t hour, int32_t minute = 0) {
    return DateTime(2026, 6, day, hour, minute, 0);
}

// Turns a missing time into "none", so that a table can hold both outcomes as strings and a
// failure prints readably.
std::string Text(const std::optional<DateTime>& time) {
    return time ? time->ToString("yyyy-MM-dd HH:mm") : "none";
}

TEST(LocalNotificationScheduleTest, DailyGiftAndVideoTimesFollowTheLastRewardDay) {
    struct Case {
        DateTime now;
        DateTime reference;
        DateTime installed;
        std::string expected;
    };
    const DateTime never = DateTime::MinValue();
    // The last reward day is the reference, or the install day when there is no reference. If it
    // was yesterday the reminder is today at the mark, if it was today it is tomorrow, and
    // anything older gives none. The function does not compare the mark with the current hour, so
    // at 10:00 it still returns 09:00.
    const Case cases[] = {
        {Local(10, 8), Local(9, 20), never, "2026-06-10 09:00"},  // taken yesterday
        {Local(10, 10), Local(9, 20), never, "2026-06-10 09:00"}, // passed already: dropped when scheduled
        {Local(10, 8), Local(10, 7), never, "2026-06-11 09:00"},  // taken today
        {Local(10, 8), Local(8, 7), never, "none"},               // two days ago
        {Local(10, 8), never, Local(9, 1), "2026-06-10 09:00"},   // installed yesterday
        {Local(10, 8), never, never, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            Text(LocalNotificationSchedule::DailyRewardTime(c.now, c.reference, c.installed, c.now.Date().AddHours(9))),
            c.expected)
            << c.now.ToString();
}

TEST(LocalNotificationScheduleTest, TournamentReminderFallsInsideTheDaytimeWindow) {
    struct Case {
        DateTime now;
        DateTime end;
        std::string expected;
    };
    // The reminder is due eight hours before the end: an end at 20:00 gives 12:00. One that falls
    // too early in the day is moved up to 09:00, as with an end at 15:00 tomorrow, where 07:00
    // becomes 09:00. One that falls too late is dropped rather than moved.
    const Case cases[] = {
        {Local(10, 1), Local(10, 12), "2026-06-10 09:00"}, // reminder 04:00, end after 09:00
        {Local(10, 1), Local(10, 20), "2026-06-10 12:00"},
        {Local(10, 1), Local(10, 6), "none"},              // reminder yesterday evening
        {Local(10, 1), Local(11, 15), "2026-06-11 09:00"}, // tomorrow, before the window
        {Local(10, 1), Local(11, 18), "2026-06-11 10:00"},
        {Local(10, 1), Local(12, 6), "none"},  // tomorrow 22:00, after the window
        {Local(10, 1), Local(13, 12), "none"}, // two days ahead
        {Local(10, 1), Local(10, 17), "none"}, // reminder exactly 09:00: neither inside nor before
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(LocalNotificationSchedule::TournamentTime(c.now, c.end)), c.expected) << c.end.ToString();
}

TEST(LocalNotificationScheduleTest, DailyWordReminderTable) {
    struct Case {
        DateTime now;
        double hoursLeft;
        int32_t streak;
        bool done;
        std::string expected;
    };
    // The mark is 17:00, and the check named in the notes is the word's end plus half an hour. At
    // 10:00 with 6.75 hours left the word ends at 16:45, so the check is 17:15 and the reminder
    // moves an hour ahead, to 16:00. When today's word is done, the reminder is for the next one:
    // with 5 hours left that word is open by 17:00 today, with 10 hours left not before tomorrow.
    const Case cases[] = {
        {Local(10, 10), 10, 1, false, "2026-06-10 17:00"},   // open, lasts past the mark
        {Local(10, 10), 2, 1, false, "none"},                // open, ends before the mark
        {Local(10, 10), 5, 1, true, "2026-06-10 17:00"},     // done, ends before the mark
        {Local(10, 10), 10, 1, true, "2026-06-11 17:00"},    // done, lasts past the mark
        {Local(10, 10), 7, 1, true, "2026-06-11 16:00"},     // done, ends at the mark: the check is 17:30
        {Local(10, 10), 6.75, 2, false, "2026-06-10 16:00"}, // check at 17:15
        {Local(10, 16, 30), 0.5, 2, false, "none"},          // check at 17:30, under an hour left
        {Local(10, 10), 6.75, 2, true, "2026-06-11 16:00"},
        {Local(10, 18), 10, 1, false, "none"}, // the mark has passed
        {Local(10, 10), 10, 0, false, "none"}, // no streak
        {Local(10, 10), -1, 3, false, "none"}, // the word has expired
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            Text(LocalNotificationSchedule::DailyWordTime(c.now, TimeSpan::FromHours(c.hoursLeft), c.streak, c.done)),
            c.expected)
            << c.now.ToString() << " " << c.hoursLeft;
}

TEST(LocalNotificationScheduleTest, RightToLeftNamesAreFound) {
    EXPECT_TRUE(LocalNotificationSchedule::HasRightToLeftLetters("\xD7\xA9\xD7\xA8\xD7\x94"));     // Hebrew
    EXPECT_TRUE(LocalNotificationSchedule::HasRightToLeftLetters("Ali \xD8\xB9\xD9\x84\xD9\x8A")); // Arabic
    // The name holds a non-ASCII letter, so the answer must depend on which letter it is and not
    // merely on a high byte being present.
    EXPECT_FALSE(LocalNotificationSchedule::HasRightToLeftLetters("J\xC3\xBCrgen"));
    EXPECT_FALSE(LocalNotificationSchedule::HasRightToLeftLetters("Anna"));
    // Only shortest forms are letters: an overlong alef, a cut sequence and a stray continuation byte are none.
    EXPECT_FALSE(LocalNotificationSchedule::HasRightToLeftLetters("\xE0\x97\x90"));
    // Without a check for the shortest form, both overlong sequences would count as Hebrew: the
    // last two bytes contribute 0x5C0 and 0x10, together U+05D0, which is normally written in two
    // bytes.
    EXPECT_FALSE(LocalNotificationSchedule::HasRightToLeftLetters("\xF0\x80\x97\x90"));
    EXPECT_FALSE(LocalNotificationSchedule::HasRightToLeftLetters("a\xD7"));
    EXPECT_FALSE(LocalNotificationSchedule::HasRightToLeftLetters("\x90\x90"));
}

// Adds a fixed date and time zone to the housekeeping fixture, and a reader for events that are
// expected exactly once.
class HousekeepingReportsTest : public HousekeepingTest {
protected:
    void SetUp() override {
        HousekeepingTest::SetUp();
        // A fixed noon so that "today" does not depend on the machine.
        clock.SetUtcTicks(DateTime(2026, 6, 10, 12, 0, 0, DateTimeKind::Utc).Ticks());
    }
    // As a member it is in force before SetUp runs and until the fixture is destroyed. With local
    // time equal to UTC, the scheduled times in the log can be compared directly with the UTC
    // dates set in the tests.
    ScopedTimeZone utc{"UTC0"};

    std::string Value(std::string_view event, const std::string& parameter) const {
        std::vector<RecordingEvents::Event> found = events.Named(event);
        // Any count other than one is returned as text, so a comparison with a label fails and its
        // message shows how many events there were.
        if (found.size() != 1) return "(" + std::to_string(found.size()) + " events)";
        return found[0].parameters.at(parameter);
    }
};

TEST_F(HousekeepingReportsTest, PausingSchedulesTheLocalNotificationsWhenTheyAreAllowed) {
    // The switch is a global, so its old value is kept here and put back at the end of the test.
    const bool allowed = Globals::DEBUG_ARE_NOTIFICATIONS_ENABLED;
    Globals::DEBUG_ARE_NOTIFICATIONS_ENABLED = true; // the simulated OS allows notifications
    CreateHouseKeeper();
    // The checks below read the schedule from log lines, so this logging has to be on before the
    // pause.
    Tessal::Common::Plugins::Notifications::Notifications::instance()->EnableLocalNotificationLogs();
    UserSave::SetDailyGiftLastGiven(DateTime(2026, 6, 9, 18, 0, 0, DateTimeKind::Utc));
    // Eight hours before 23:00 is 15:00, which is still ahead at noon and inside the daytime
    // window, so it is scheduled unchanged.
    subsystems.tournamentEnd = DateTime(2026, 6, 10, 23, 0, 0, DateTimeKind::Utc); // reminder 15:00
    engine::Application::RaisePause(true);
    EXPECT_TRUE(log->Contains("Local notification was scheduled for 06/10/2026 15:00:00"));
    // Gift taken yesterday: today 09:00 has passed at noon, so nothing.
    EXPECT_FALSE(log->Contains("06/10/2026 09:00:00"));
    // Installed today: the daily video at tomorrow 19:00.
    EXPECT_TRUE(log->Contains("Local notification was scheduled for 06/11/2026 19:00:00"));

    // The online switch turns them all off.
    log->Clear();
    // The log was emptied first, so a line found after this second pause could only come from the
    // pause itself.
    CacheLegacySettings({{"enable_local_notifications", "false"}});
    engine::Application::RaisePause(true);
    EXPECT_FALSE(log->Contains("Local notification was scheduled"));
    Globals::DEBUG_ARE_NOTIFICATIONS_ENABLED = allowed;
}

TEST_F(HousekeepingReportsTest, TheDailyReportRunsOncePerUtcDayWithItsLabels) {
    CreateHouseKeeper();
    // The start-up sequence has already sent the report for 10 June, which is why the cases below
    // begin on the 11th.
    ASSERT_EQ(events.Named("Daily keys report").size(), 1u); // at creation
    events.events.clear();
    struct Case {
        int32_t keys, coins, hoverboards, highscore;
        std::string keysLabel, coinsLabel, hoverboardsLabel, highscoreLabel;
    };
    // The values sit on and around the edges of the ranges. An upper edge belongs to the lower
    // range: 10000 coins give "9000 - 10000" and 10001 give "10000 - 20000"; a score of 50000 is
    // still "0-50000". Small amounts are reported as the number itself, as with 7 or 100
    // hoverboards, and the top range is open, as with 2500 keys.
    const Case cases[] = {
        {150, 0, 7, 30000, "141-160", "0 - 1000", "7", "0-50000"},
        {2500, 10000, 100, 60000, "2000+", "9000 - 10000", "100", "50001-100000"},
        {101, 10001, 2001, 60000000, "101-120", "10000 - 20000", "2000+", "50000000+"},
        {0, 2999999, 0, 0, "0", "2500000 - 3000000", "0", "0-50000"},
        {400, 3000001, 401, 50000, "301-400", "3000000+", "401-1000", "0-50000"},
    };
    int day = 11;
    for (const Case& c : cases) {
        InventorySave::SetKeys(c.keys);
        InventorySave::SetCoins(c.coins);
        // The call takes a change and not a total, so the amount already held is subtracted: going
        // from 7 to 100 adds 93, and going from 2001 to 0 adds -2001.
        InventorySave::IncreaseAmount(UpgradeType::hoverboard,
                                      c.hoverboards - InventorySave::GetAmount(UpgradeType::hoverboard));
        PlayerSave::SetHighScore(c.highscore);
        // Ten minutes past midnight on a new day for each case, so the first pause is due to
        // report again.
        clock.SetUtcTicks(DateTime(2026, 6, day++, 0, 10, 0, DateTimeKind::Utc).Ticks());
        events.events.clear();
        engine::Application::RaisePause(true);
        engine::Application::RaisePause(true); // a second pause the same day sends nothing
        // Value accepts exactly one event, so a report repeated by the second pause would show up
        // here as "(2 events)".
        EXPECT_EQ(Value("Daily keys report", "Amount"), c.keysLabel);
        EXPECT_EQ(Value("Daily report of coins", "Amount"), c.coinsLabel);
        EXPECT_EQ(Value("Daily report of consumable hoverboards", "Amount"), c.hoverboardsLabel);
        EXPECT_EQ(Value("Daily highscore report", "Value"), c.highscoreLabel);
        // The install date was set at creation and does not move with the clock: 1781092800
        // seconds is 10 June 2026, 12:00 UTC, given here in milliseconds.
        EXPECT_EQ(Value("First install date", "Unix time in millis"), "1781092800000");
    }
}

TEST_F(HousekeepingReportsTest, DaysSinceLastPlayCountWholeDaysOnlyAfterTheDateChanged) {
    struct Case {
        DateTime lastPlay;
        DateTime now;
        int32_t days;
    };
    // Days are whole spans of 24 hours, not calendar days. From the 7th at 12:00 to the 10th at
    // 13:00 is 73 hours, so 3; to 11:00 it is 71 hours, so 2. The first case is two hours long but
    // crosses midnight: 0 days, yet a new date.
    const Case cases[] = {
        {DateTime(2026, 6, 9, 23, 0, 0, DateTimeKind::Utc), DateTime(2026, 6, 10, 1, 0, 0, DateTimeKind::Utc), 0},
        {DateTime(2026, 6, 7, 12, 0, 0, DateTimeKind::Utc), DateTime(2026, 6, 10, 13, 0, 0, DateTimeKind::Utc), 3},
        {DateTime(2026, 6, 7, 12, 0, 0, DateTimeKind::Utc), DateTime(2026, 6, 10, 11, 0, 0, DateTimeKind::Utc), 2},
        {DateTime(2026, 6, 10, 1, 0, 0, DateTimeKind::Utc), DateTime(2026, 6, 10, 23, 0, 0, DateTimeKind::Utc), 0},
    };
    for (const Case& c : cases) {
        // Set afresh in each round, so that a case does not depend on what the post of the round
        // before stored.
        UserSave::SetLastPlayDate(c.lastPlay);
        clock.SetUtcTicks(c.now.Ticks());
        EXPECT_EQ(HouseKeeper::GetNumberOfDaysSinceLastPlay(), c.days) << c.now.ToString();
        events.events.clear();
        HouseKeeper::PostFlurryEventsOnceADay();
        // Two separate conditions apply: the daily report needs a changed date, while the event
        // about days passed also needs at least one full day. In the first case the report goes
        // out without that event.
        const bool sameDay = c.lastPlay.Date() == c.now.Date();
        EXPECT_EQ(events.Named("Daily keys report").size(), sameDay ? 0u : 1u);
        EXPECT_EQ(events.Named("Days passed since last play").size(), c.days >= 1 ? 1u : 0u);
        if (c.days >= 1) {
            EXPECT_EQ(Value("Days passed since last play", "Result"), std::to_string(c.days));
        }
    }
}

TEST_F(HousekeepingReportsTest, TheBundleReportIsSentOncePerDayButTheQuitTimeIsAlwaysStored) {
    HouseKeeper::RegisterAllBundlesDownloaded();
    const DateTime first = UserSave::lastQuitDate();
    // Moves the clock on within the same day, so the second quit time is strictly later although
    // no second event may be sent.
    clock.Advance(60);
    HouseKeeper::RegisterAllBundlesDownloaded();
    std::vector<RecordingEvents::Event> logged = events.Named("All Asset Bundle Downloads completed");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].parameters.at("All Bundles Downloaded?"), "False");
    EXPECT_EQ(logged[0].parameters.at("All Bundles Downloaded False in Country"), "us");
    EXPECT_GT(UserSave::lastQuitDate(), first);
}

TEST_F(HousekeepingReportsTest, MemoryWarningBucketsLabelTheCircumstances) {
    struct Case {
        float value;
        std::string time, ui;
    };
    // The value is rounded to a whole number first and then placed, with a lower bound belonging
    // to its own range: 3.4 becomes 3, which is "2-4" in the one table and "3-6" in the other. 1.5
    // rounds up to the even 2 and lands in "2-4", while 14.5 rounds down to 14.
    const Case cases[] = {
        {3.4f, "2-4", "3-6"},
        {0, "<1", "<3"},
        {120, "100>", "50>"},
        {5, "4-7", "3-6"},
        {1.5f, "2-4", "<3"},
        // A half rounds to the even neighbour: six and a half minutes count as six.
        {6.5f, "4-7", "6-9"},
        {14.5f, "10-15", "12-15"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MemoryWarningHandler::BucketThis(c.value, MemoryWarningHandler::BUCKETS_TIME_SINCE_STARTUP), c.time);
        EXPECT_EQ(MemoryWarningHandler::BucketThis(c.value, MemoryWarningHandler::BUCKETS_UI_AMOUNT), c.ui);
    }
}

TEST_F(HousekeepingReportsTest, AWarningIsReportedOncePerSessionAndCleansUpOnlyWhenAllowed) {
    // The handler is started on its own, without a housekeeper, so the start-up sequence does not
    // count as finished in this test.
    MemoryWarningHandler::StartTracking();
    MemoryWarningHandler* handler = MemoryWarningHandler::instance();
    Frame();
    subsystems.cachedScreens = 5;
    subsystems.topScreen = "FrontScreen";
    subsystems.screenChanged.Invoke("FrontScreen");
    // The clock counts seconds, so this is 3.4 minutes, which the report labels "2-4". The five
    // cached screens set above become "3-6".
    clock.Advance(3.4 * 60);
    engine::Application::RaiseLowMemory();
    engine::Application::RaiseLowMemory();
    std::vector<RecordingEvents::Event> logged = events.Named("Low Memory Warning Recieved");
    // Two warnings came in, but a session reports just its first.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].parameters["TimeSinceStartup(m)"], "2-4");
    EXPECT_EQ(logged[0].parameters["Screen/Popups"], "3-6");
    EXPECT_EQ(logged[0].parameters["Runs"], "<1");
    EXPECT_EQ(logged[0].parameters["DeviceType"], engine::SystemInfo::deviceModel());
    // The settings have not been read since the handler started, start-up has not
    // finished and there is no run controller: reported, not cleaned.
    EXPECT_FALSE(handler->IsMemoryCleanupCurrentlyAllowed());
    // No clean-up has taken place yet, so the cooldown is not what holds it back; the conditions
    // checked before it are.
    EXPECT_TRUE(handler->HasMemoryCleanupCooldownExpired());
    EXPECT_FALSE(AppRefreshHandler::refreshInProgress());

    // The session result at the pause; a new session reports its first warning again.
    engine::Application::RaisePause(true);
    EXPECT_TRUE(events.Named("Low Memory Session Result").empty()); // start-up has not finished
    engine::Application::RaisePause(false);
    engine::Application::RaiseLowMemory();
    // The list was not cleared, so 2 means one event from each session.
    EXPECT_EQ(events.Named("Low Memory Warning Recieved").size(), 2u);
}

TEST_F(HousekeepingReportsTest, AWarningBeforeTheScreenControllerExistsIsNotReportedAndLeavesTheSessionsReportOwed) {
    MemoryWarningHandler::StartTracking();
    Frame();
    // Without a screen controller the warning sends nothing, and it must not use up the one report
    // of the session: the next warning, with the controller present, is still sent.
    subsystems.controllerExists = false;
    engine::Application::RaiseLowMemory();
    EXPECT_TRUE(events.Named("Low Memory Warning Recieved").empty());
    subsystems.controllerExists = true;
    engine::Application::RaiseLowMemory();
    EXPECT_EQ(events.Named("Low Memory Warning Recieved").size(), 1u);
}

TEST_F(HousekeepingReportsTest, OnlyAPureMemoryRefreshUnloadsAndWhatIsHeldStays) {
    // Resources are read from a temporary folder, so the test can change a file behind the
    // loader's back. The old root is restored at the end because it is shared by the whole
    // process.
    TempFolder resources;
    const std::string oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(resources.path().string());
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the next load.
    auto write = [&](const char* text) { std::ofstream(resources.path() / "tip.txt") << text; };
    MemoryWarningHandler::StartTracking();
    Frame();
    struct Case {
        RefreshType type;
        const char* expected;
    };
    const Case cases[] = {
        {RefreshType::UI | RefreshType::MemoryWarning, "v1"},
        {RefreshType::Data, "v1"},
        {RefreshType::MemoryWarning, "v2"},
    };
    for (const Case& c : cases) {
        write("v1");
        // Forces the load that follows to read "v1" from disk, whatever the case before left in
        // the cache.
        engine::Resources::UnloadAll();
        ASSERT_EQ(engine::Resources::LoadText("tip").value_or(""), "v1");
        // The file now differs from the cached text. A load that still gives "v1" was answered
        // from the cache, while "v2" shows that the refresh unloaded it.
        write("v2");
        AppRefreshHandler::StartRefresh(c.type);
        Frames(2);
        EXPECT_EQ(engine::Resources::LoadText("tip").value_or(""), c.expected) << static_cast<int>(c.type);
    }
    engine::Resources::SetRoot(oldRoot);
}

TEST_F(HousekeepingReportsTest, ALaunchNotificationIsReportedOnTheFirstResumeOnly) {
    // The launch intent as the phone's activity hands it out, with removable extras.
    auto extras = std::make_shared<std::map<std::string, std::string>>(std::map<std::string, std::string>{
        {"message", "Your gift is waiting"}, {"userInfo", R"({"type":"job","jobid":"7"})"}});
    // The bundle and the intent share one map of extras, so a key removed through the intent is
    // missing from the bundle as well.
    engine::NativeBridge::RegisterClass("test.Bundle", engine::NativeClassHandler().SetConstructor([extras](auto&) {
        engine::NativeObjectHandler methods;
        methods.Method("getString", [extras](const engine::NativeArgs& a) {
            auto it = extras->find(a[0].AsString());
            // An absent key gives an empty native value and not an empty string, so the two can be
            // told apart.
            return it == extras->end() ? engine::NativeValue() : engine::NativeValue(it->second);
        });
        return methods;
    }));
    engine::NativeObject intent;
    engine::NativeBridge::RegisterClass("test.Intent", engine::NativeClassHandler().SetConstructor([extras](auto&) {
        engine::NativeObjectHandler methods;
        methods.Method("hasExtra",
                       [extras](const engine::NativeArgs& a) { return extras->count(a[0].AsString()) > 0; });
        methods.Method("getExtras",
                       [](const engine::NativeArgs&) { return engine::NativeBridge::NewObject("test.Bundle"); });
        // Taking the extras out is what can make the launch notification disappear: the activity
        // keeps handing out the same intent, so on the second resume only the missing keys tell
        // that it was already read.
        methods.Method("removeExtra", [extras](const engine::NativeArgs& a) {
            extras->erase(a[0].AsString());
            return engine::NativeValue();
        });
        return methods;
    }));
    // The object is made by the registered constructor, so this has to come after the registration
    // of its class, and before the activity that captures it.
    intent = engine::NativeBridge::NewObject("test.Intent");
    engine::NativeBridge::RegisterClass("test.Activity", engine::NativeClassHandler().SetConstructor([intent](auto&) {
        engine::NativeObjectHandler methods;
        methods.Method("getIntent", [intent](const engine::NativeArgs&) { return engine::NativeValue(intent); });
        return methods;
    }));
    engine::NativeObject activity = engine::NativeBridge::NewObject("test.Activity");
    engine::NativeBridge::RegisterClass(
        NotificationsObserver::ACTIVITY_CLASS,
        engine::NativeClassHandler().Static("getCurrent", [activity](auto&) { return engine::NativeValue(activity); }));
    // Creation subscribes the housekeeper to notification presses; that subscription turns a press
    // into the logged event.
    CreateHouseKeeper();
    engine::Application::RaisePause(true);
    engine::Application::RaisePause(false);
    // The second cycle finds the same activity and intent again and must not add an event.
    engine::Application::RaisePause(true);
    engine::Application::RaisePause(false);
    std::vector<RecordingEvents::Event> logged = events.Named("PushNotificationOpen");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].parameters["Message"], "Your gift is waiting");
    EXPECT_EQ(logged[0].parameters["JobID"], "7");
    // The handlers are registered process-wide and hold the shared extras, so they are removed for
    // the tests that follow.
    engine::NativeBridge::UnregisterClass(NotificationsObserver::ACTIVITY_CLASS);
    engine::NativeBridge::UnregisterClass("test.Activity");
    engine::NativeBridge::UnregisterClass("test.Intent");
    engine::NativeBridge::UnregisterClass("test.Bundle");
}

TEST_F(HousekeepingReportsTest, AResumeWithoutANotificationRaisesNothing) {
    // This test sets up no activity or launch intent, so the resume has no notification to pass
    // on.
    int pressed = 0;
    engine::Connection c =
        NotificationsObserver::instance().onNotificationPressed.Subscribe([&](const Notification&) { ++pressed; });
    engine::Application::RaisePause(true);
    engine::Application::RaisePause(false);
    EXPECT_EQ(pressed, 0);
}

TEST_F(HousekeepingReportsTest, IncomingCallCallbackIsRelayed) {
    AndroidIncomingCallBridge* bridge = AndroidIncomingCallBridge::CreatePlugin();
    std::vector<std::string> states;
    engine::Connection c = bridge->onPhoneStateChanged.Subscribe([&](const std::string& s) { states.push_back(s); });
    // The message is addressed by receiver name and method name, as the native side would do it,
    // and it is delivered by the next call. The payload must reach the subscriber as the unchanged
    // string "false", not as a bool.
    engine::NativeBridge::SendMessage(AndroidIncomingCallBridge::CALLBACK_RECEIVER_NAME,
                                      AndroidIncomingCallBridge::CALLBACK_METHOD, "false");
    engine::NativeBridge::DeliverPending();
    EXPECT_EQ(states, std::vector<std::string>{"false"});
}

TEST(LegalKeysTest, ThirteenKeysEachItsOwnName) {
    // The size is asserted first, because front and back may not be called on an empty list.
    ASSERT_EQ(LegalKeys::entries.size(), 13u);
    EXPECT_STREQ(LegalKeys::entries.front(), "AgeRestrictionTitle");
    EXPECT_STREQ(LegalKeys::entries.back(), "WithdrawConsentNo");
}

} // namespace

namespace {

TEST(MemoryCleanupGateTest, OnlyAnIdleMenuAfterStartUpAllowsACleanUp) {
    using Conditions = MemoryWarningHandler::CleanupConditions;
    // A state in which a clean-up is allowed, and from which each case departs. The values are
    // matched by position, so the order of the fields in the struct matters: several neighbours
    // are bools, and swapping two would still compile.
    const Conditions idle{true, true, true, true, false, true, "FrontScreen", false, false};
    struct Case {
        const char* what;
        std::function<void(Conditions&)> change;
        bool allowed;
    };
    // Each case but two changes one condition and expects a refusal. The untouched state and
    // another menu screen are allowed, so the top screen does not have to be the front screen; it
    // must be present and not the game-over screen.
    const Case cases[] = {
        {"idle in the menu", [](Conditions&) {}, true},
        {"settings switch off", [](Conditions& c) { c.enabled = false; }, false},
        {"front screen never shown", [](Conditions& c) { c.frontScreenShownOnce = false; }, false},
        {"start-up not finished", [](Conditions& c) { c.startupFinished = false; }, false},
        {"no run controller", [](Conditions& c) { c.gameExists = false; }, false},
        {"a run is going on", [](Conditions& c) { c.inRun = true; }, false},
        {"no screen controller", [](Conditions& c) { c.screensExist = false; }, false},
        {"no screen shown", [](Conditions& c) { c.topScreen.clear(); }, false},
        {"game-over screen", [](Conditions& c) { c.topScreen = "GameOverScreen"; }, false},
        {"another menu screen", [](Conditions& c) { c.topScreen = "CharacterScreen"; }, true},
        {"age gate waits", [](Conditions& c) { c.waitingForAgeGate = true; }, false},
        {"automated run", [](Conditions& c) { c.automationRunning = true; }, false},
    };
    for (const Case& c : cases) {
        // Works on a copy, so that a change made by one case does not reach the next.
        Conditions conditions = idle;
        c.change(conditions);
        EXPECT_EQ(MemoryWarningHandler::CleanupAllowed(conditions), c.allowed) << c.what;
    }
}

TEST(MemoryCleanupGateTest, CleanUpsAreAtLeastTheCooldownApart) {
    const DateTime last(2026, 6, 10, 12, 0, 0, DateTimeKind::Utc);
    struct Case {
        double secondsLater;
        int32_t cooldown;
        bool expired;
    };
    // The time passed must exceed the cooldown: exactly 10 seconds of 10 is still too early, 10.5
    // is enough.
    const Case cases[] = {{5, 10, false}, {10, 10, false}, {10.5, 10, true}, {59, 60, false}, {61, 60, true}};
    for (const Case& c : cases)
        EXPECT_EQ(MemoryWarningHandler::CooldownExpired(last.AddSeconds(c.secondsLater), last,
                                                        TimeSpan::FromSeconds(c.cooldown)),
                  c.expired)
            << c.secondsLater << " / " << c.cooldown;
    // The minimum date as the last clean-up lies so far back that any cooldown of this size has
    // passed, so the first clean-up does not have to wait.
    EXPECT_TRUE(MemoryWarningHandler::CooldownExpired(last, DateTime::MinValue(), TimeSpan::FromSeconds(10)));
}

} // namespace
