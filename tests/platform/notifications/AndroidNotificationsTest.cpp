/*
 * Drives the Android notifications bridge through a fake Java plugin. Requests go out as plugin
 * calls, and answers come back as messages sent by name to a receiver object in the scene, after
 * which the bridge completes the waiting handler. One request, registering or unregistering, can
 * be pending at a time; it ends by an answer, a refusal or a timeout. Received payloads are
 * collected on the bridge until cleared. The second fixture adds the Java classes for local
 * notifications, which are set up on first need and take their dates as milliseconds since 1970 in
 * UTC.
 */
#include "platform/notifications/AndroidNotifications.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "foundation/extensions/MiscExtensions.h"
#include "platform/notifications/NotificationsFixture.h"
#include "storage/Exceptions.h"
#include "support/TimeTestSupport.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Tessal::Common::Extensions::MiscExtensions;
using Tessal::Common::Plugins::Notifications::INotifications;
using Tessal::Common::Utility::IndexOutOfRangeException;
using Tessal::Common::Utility::InvalidOperationException;

// Handlers made here capture the fixture and write to its vectors. Each test holds its bridge in a
// local variable, so the bridge is gone before the vectors are.
class AndroidNotificationsTest : public NotificationsTest {
protected:
    std::unique_ptr<INotifications> Make(bool receiveNotifications = true) {
        return AndroidNotifications::Create(receiveNotifications);
    }
    // A handler that records every id it is called with.
    auto RecordIds() {
        return [this](const std::optional<std::string>& id) { ids.push_back(id); };
    }
    auto RecordSuccess() {
        return [this](bool success) { results.push_back(success); };
    }

    // A nullopt entry means the registration ended without an id, by refusal or timeout. An empty
    // string is an id that arrived empty, and the tests keep the two apart.
    std::vector<std::optional<std::string>> ids;
    std::vector<bool> results;
    engine::ScopedLogCapture log;
};

// The name is the address the Java side sends its answers to, so two bridges must not share one.
// The first gets the plain name and the second gets "01" appended; init passes that name on
// together with the receive flag.
TEST_F(AndroidNotificationsTest, EachBridgeHasAReceiverOfItsOwnNameThatSurvivesSceneLoads) {
    auto first = Make(true);
    auto second = Make(false);
    EXPECT_EQ(plugin.CallsOf("init"), (std::vector<engine::NativeArgs>{{"NotificationsMessageHelper", true},
                                                                       {"NotificationsMessageHelper01", false}}));
    engine::GameObject* receiver = engine::GameObject::Find("NotificationsMessageHelper");
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->hideFlags(), engine::HideFlags::DontSave);
    EXPECT_NE(receiver->GetComponent<Helper>(), nullptr);
}

// The answers are set after the bridge is made, so the queries have to ask the plugin when they
// are called and not at creation. A null string from Java arrives as an empty one, as the old
// registration id shows.
TEST_F(AndroidNotificationsTest, QueriesAreThePluginsAnswers) {
    auto bridge = Make();
    plugin.answers["getRegistrationId"] = "reg-1";
    plugin.answers["getOldRegistrationId"] = nullptr;
    plugin.answers["getErrorMessage"] = "SERVICE_NOT_AVAILABLE";
    plugin.answers["isErrorUserRecoverable"] = true;
    plugin.answers["AreNotificationsEnabled"] = true;
    EXPECT_EQ(bridge->registrationId(), "reg-1");
    EXPECT_EQ(bridge->oldRegistrationId(), "");
    EXPECT_EQ(bridge->errorMessage(), "SERVICE_NOT_AVAILABLE");
    EXPECT_TRUE(bridge->isErrorUserRecoverable());
    EXPECT_TRUE(bridge->areNotificationsEnabled());
    bridge->HandleUserRecoverableError();
    EXPECT_EQ(plugin.CallsOf("handleUserRecoverableError").size(), 1u);
}

TEST_F(AndroidNotificationsTest, ARegistrationCompletesWithThePluginsAnswer) {
    auto bridge = Make();
    bridge->RegisterForRemoteNotifications(RecordIds());
    // Frames alone complete nothing; the handler waits for the plugin's message.
    Frames(3);
    EXPECT_TRUE(ids.empty());
    AnswerRegistration("reg-42");
    EXPECT_EQ(ids, (std::vector<std::optional<std::string>>{"reg-42"}));
}

// Registering and unregistering share one pending slot, so either blocks both. The refused calls
// must not reach the plugin, replace the waiting handler or run their own, hence the handlers that
// fail the test when called.
TEST_F(AndroidNotificationsTest, AStartWhileOneIsPendingThrowsAndLeavesThePendingOneBe) {
    auto bridge = Make();
    bridge->RegisterForRemoteNotifications(RecordIds());
    // Takes the start as a callable so that both kinds can be tried. Another exception type is not
    // caught here and fails the test.
    auto refused = [&](auto start) {
        try {
            start();
            ADD_FAILURE() << "a second start was accepted";
        } catch (const InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), "Registration process already running.");
        }
    };
    refused([&] {
        bridge->RegisterForRemoteNotifications([](const auto&) { ADD_FAILURE() << "refused call completed"; });
    });
    refused([&] { bridge->UnregisterForRemoteNotifications([](bool) { ADD_FAILURE() << "refused call completed"; }); });
    // Still one call, so the check for a pending request comes before the plugin is asked.
    EXPECT_EQ(plugin.CallsOf("registerForRemoteNotifications").size(), 1u);
    AnswerRegistration("reg-1");
    EXPECT_EQ(ids, (std::vector<std::optional<std::string>>{"reg-1"}));

    bridge->UnregisterForRemoteNotifications(RecordSuccess());
    refused([&] {
        bridge->RegisterForRemoteNotifications([](const auto&) { ADD_FAILURE() << "refused call completed"; });
    });
    AnswerUnregistration("1");
    EXPECT_EQ(results, std::vector<bool>{true});
    bridge->RegisterForRemoteNotifications(RecordIds());
    AnswerRegistration("reg-2");
    EXPECT_EQ(ids.back(), std::optional<std::string>("reg-2"));
}

// When the plugin answers false to the start itself, no message will follow, so the handler runs
// before the call returns: nullopt for registering, false for unregistering. No frame is run in
// this test. The slot is free again at once, otherwise the second and third starts would throw.
TEST_F(AndroidNotificationsTest, ARefusedStartCompletesInTheSameCall) {
    auto bridge = Make();
    plugin.answers["registerForRemoteNotifications"] = false;
    plugin.answers["unregisterForRemoteNotifications"] = false;
    bridge->RegisterForRemoteNotifications(RecordIds());
    EXPECT_EQ(ids, (std::vector<std::optional<std::string>>{std::nullopt}));
    bridge->UnregisterForRemoteNotifications(RecordSuccess());
    EXPECT_EQ(results, std::vector<bool>{false});
    bridge->RegisterForRemoteNotifications(RecordIds());
    EXPECT_EQ(ids.size(), 2u) << "nothing stays pending";
}

// Only the exact text "0" means failure. The answer is neither trimmed nor parsed, so " 0",
// "false" and an empty answer all count as success.
TEST_F(AndroidNotificationsTest, AnUnregistrationFailsOnlyOnZero) {
    auto bridge = Make();
    const std::pair<const char*, bool> answers[] = {
        {"0", false}, {"1", true}, {"", true}, {"false", true}, {" 0", true}};
    for (const auto& [answer, success] : answers) {
        // Leaves just this answer's result in the vector for the comparison below.
        results.clear();
        bridge->UnregisterForRemoteNotifications(RecordSuccess());
        AnswerUnregistration(answer);
        EXPECT_EQ(results, std::vector<bool>{success}) << '"' << answer << '"';
    }
}

// The first two answers arrive with nothing pending; they are not saved up for the registration
// that follows.
TEST_F(AndroidNotificationsTest, OnlyTheFirstAnswerCompletesAndStrayAnswersAreIgnored) {
    auto bridge = Make();
    AnswerRegistration("stray");
    AnswerUnregistration("1");
    bridge->RegisterForRemoteNotifications(RecordIds());
    // Both messages are sent back to back, before another frame runs, so the second meets a
    // request that is already answered. It must neither overwrite "first" nor run the handler
    // again, and it is not logged as an error.
    engine::NativeBridge::SendMessage("NotificationsMessageHelper", Helper::kRegisterCompleted, "first");
    engine::NativeBridge::SendMessage("NotificationsMessageHelper", Helper::kRegisterCompleted, "second");
    Frames(2);
    EXPECT_EQ(ids, (std::vector<std::optional<std::string>>{"first"}));
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

// An empty id is not turned into nullopt, so a caller has to check for both.
TEST_F(AndroidNotificationsTest, AnEmptyRegistrationIdIsPassedOnAsItCame) {
    auto bridge = Make();
    bridge->RegisterForRemoteNotifications(RecordIds());
    AnswerRegistration("");
    EXPECT_EQ(ids, (std::vector<std::optional<std::string>>{""}));
}

// The limit is 60 seconds, stepped in frames of one second: after 59 the request is still pending,
// and after 61 it has ended with nullopt and a warning. Both numbers keep a second's distance from
// the limit, so the test does not depend on the exact frame.
TEST_F(AndroidNotificationsTest, AnUnansweredRegistrationTimesOutAfterAMinuteOfRealTime) {
    auto bridge = Make();
    bridge->RegisterForRemoteNotifications(RecordIds());
    engine::Time::SetTimeScale(0); // paused game: real time still counts
    Frames(59, 1.0);
    EXPECT_TRUE(ids.empty());
    // Shows that the slot is still taken at 59 seconds. The call throws because of the pending
    // request, whatever handler it is given.
    EXPECT_THROW(bridge->RegisterForRemoteNotifications({}), InvalidOperationException);
    Frames(2, 1.0);
    EXPECT_EQ(ids, (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "No answer to the push registration within 60 s"));

    // The timeout has freed the slot and dropped the handler, so this answer finds nobody waiting.
    // It must not spoil the next registration either, which gets its own "reg-9".
    AnswerRegistration("late");
    EXPECT_EQ(ids.size(), 1u) << "a late answer completes nothing";
    bridge->RegisterForRemoteNotifications(RecordIds());
    AnswerRegistration("reg-9");
    EXPECT_EQ(ids.back(), std::optional<std::string>("reg-9"));

    // Unregistering runs into the same limit and reports false, with the time scale still at zero.
    bridge->UnregisterForRemoteNotifications(RecordSuccess());
    Frames(61, 1.0);
    EXPECT_EQ(results, std::vector<bool>{false});
}

// Each payload raises the event once and is appended to the list. An empty list has begin equal to
// end, and Item(0) throws instead of returning a default; both hold again after clearing.
TEST_F(AndroidNotificationsTest, ReceivedNotificationsAreKeptInArrivalOrderUntilCleared) {
    auto bridge = Make(true);
    int raised = 0;
    engine::Connection c = bridge->notificationReceived().Subscribe([&] { ++raised; });
    EXPECT_EQ(bridge->count(), 0);
    EXPECT_EQ(bridge->begin(), bridge->end());
    EXPECT_THROW(bridge->Item(0), IndexOutOfRangeException);

    Send(Helper::kNotificationReceived, R"({"alert":"one"})");
    Send(Helper::kNotificationReceived, R"({"alert":"two"})");
    EXPECT_EQ(raised, 2);
    ASSERT_EQ(bridge->count(), 2);
    std::vector<std::optional<std::string>> alerts;
    for (auto& notification : *bridge)
        alerts.push_back(notification.alert());
    EXPECT_EQ(alerts, (std::vector<std::optional<std::string>>{"one", "two"}));

    bridge->ClearNotifications();
    EXPECT_EQ(bridge->count(), 0);
    EXPECT_EQ(bridge->begin(), bridge->end());
    EXPECT_THROW(bridge->Item(0), IndexOutOfRangeException);
}

// The flag given at creation governs payloads only: with false they are neither stored nor
// announced, while a registration still gets its answer through the same receiver.
TEST_F(AndroidNotificationsTest, WithoutReceivingNotificationsPayloadsAreDropped) {
    auto bridge = Make(false);
    int raised = 0;
    engine::Connection c = bridge->notificationReceived().Subscribe([&] { ++raised; });
    Send(Helper::kNotificationReceived, R"({"alert":"one"})");
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(bridge->count(), 0);
    bridge->RegisterForRemoteNotifications(RecordIds());
    AnswerRegistration("still-answered");
    EXPECT_EQ(ids.size(), 1u);
}

// The plugin's dispose call is made during destruction, while the receiver object is looked up
// only after one more frame.
TEST_F(AndroidNotificationsTest, DisposingEndsTheReceiverAndThePlugin) {
    auto bridge = Make();
    bridge.reset();
    EXPECT_EQ(plugin.CallsOf("dispose").size(), 1u);
    Frame();
    EXPECT_EQ(engine::GameObject::Find("NotificationsMessageHelper"), nullptr);
}

// Adds fakes for the local-notifications manager and for the Java date class, so that a scheduled
// date can be read back as a number. The manager is not handed out until a test calls
// AnswerGetInstance, which leaves room for a test to supply a manager of its own.
class LocalNotificationsTest : public AndroidNotificationsTest {
protected:
    void SetUp() override {
        AndroidNotificationsTest::SetUp();
        manager.Register();
        engine::NativeClassHandler date;
        // The fake date keeps its constructor argument by value and returns it from getTime, so
        // what the bridge passed in comes back unchanged.
        date.SetConstructor([](const engine::NativeArgs& args) {
            engine::NativeObjectHandler object;
            const engine::NativeValue milliseconds = args.at(0);
            object.Method("getTime", [milliseconds](const engine::NativeArgs&) { return milliseconds; });
            return object;
        });
        engine::NativeBridge::RegisterClass(AndroidNotifications::kJavaDateClass, std::move(date));
        // Echoes the key, so an expected text shows which key was looked up.
        MiscExtensions::SetLocalizedTextLookup([](std::string_view key) { return "text of " + std::string(key); });
    }
    void TearDown() override {
        // The lookup is set through a static function and would outlast this test.
        MiscExtensions::SetLocalizedTextLookup(nullptr);
        AndroidNotificationsTest::TearDown();
    }
    // The local-notifications manager is one object that GetInstance hands out.
    void AnswerGetInstance() {
        // Needs the manager class registered, so it runs after SetUp. Making the object is not
        // recorded as a call, as the first test's empty call list shows.
        managerObject = engine::NativeBridge::NewObject(AndroidNotifications::kLocalNotificationsManagerClass);
        manager.answers["GetInstance"] = managerObject;
    }
    // The milliseconds of the Java date the last scheduled notification was given.
    int64_t ScheduledMilliseconds() const {
        // Needs at least one scheduled notification, since back() on an empty vector is undefined.
        // The date is the first argument.
        engine::NativeObject date = manager.CallsOf("ScheduleLocalNotification").back().at(0).AsObject();
        return engine::NativeBridge::Call<int64_t>(date, "getTime");
    }

    FakeJavaClass manager{
        AndroidNotifications::kLocalNotificationsManagerClass,
        {"InitNotificationChannel", "ScheduleLocalNotification", "RemoveAllActiveNotifications", "ShowLog"},
        {"GetInstance"}};
    engine::NativeObject managerObject;
};

// Creating the bridge does not touch the manager. The first operation that needs it, here turning
// on the logs, fetches the instance and sets up the channel before its own call; the two later
// operations reuse both. The channel receives the sound file and two localized texts, for its name
// and its description.
TEST_F(LocalNotificationsTest, TheManagerIsSetUpOnceWithTheChannelInTheCurrentLanguage) {
    AnswerGetInstance();
    auto bridge = Make();
    EXPECT_TRUE(manager.calls.empty()) << "set up on first need";
    bridge->EnableLocalNotificationLogs();
    bridge->ScheduleLocalNotification(DateTime(2030, 1, 1, 17, 0, 0, DateTimeKind::Utc), "Title", "Run!", "cpush.wav");
    bridge->ClearAllLocalNotifications();
    EXPECT_EQ(manager.MethodsCalled(),
              (std::vector<std::string>{"GetInstance", "InitNotificationChannel", "ShowLog",
                                        "ScheduleLocalNotification", "RemoveAllActiveNotifications"}));
    EXPECT_EQ(manager.CallsOf("InitNotificationChannel").at(0),
              (engine::NativeArgs{"cpush.wav", "text of NOTIFICATION_ANDROID_CHANNEL_NAME",
                                  "text of NOTIFICATION_ANDROID_CHANNEL_DESCRIPTION"}));
    EXPECT_EQ(manager.CallsOf("ShowLog").at(0), engine::NativeArgs{true});
    const engine::NativeArgs scheduled = manager.CallsOf("ScheduleLocalNotification").at(0);
    EXPECT_EQ(scheduled.at(0).kind(), engine::NativeValue::Kind::Object);
    EXPECT_EQ((engine::NativeArgs{scheduled.begin() + 1, scheduled.end()}),
              (engine::NativeArgs{"Title", "Run!", "cpush.wav"}));
    // 2030-01-01 00:00 UTC is 1893456000000 ms, and 17 hours add 61200000.
    EXPECT_EQ(ScheduledMilliseconds(), 1893517200000);
}

// The set-up counts as done even if the channel step throws. The first clear fails with a bridge
// exception before anything is removed; the second skips the set-up, uses the instance already
// fetched and removes once.
TEST_F(LocalNotificationsTest, AFailedChannelSetUpFailsItsCallAndIsNotRepeated) {
    int instances = 0;
    int channels = 0;
    int removals = 0;
    engine::NativeClassHandler failing;
    failing.SetConstructor([&](const engine::NativeArgs&) {
        engine::NativeObjectHandler object;
        object.Method("InitNotificationChannel", [&](const engine::NativeArgs&) -> engine::NativeValue {
            ++channels;
            // A standard exception thrown inside the Java fake reaches the caller as
            // NativeBridgeException.
            throw std::runtime_error("no channel support");
        });
        object.Method("RemoveAllActiveNotifications", [&](const engine::NativeArgs&) {
            ++removals;
            return engine::NativeValue();
        });
        return object;
    });
    failing.Static("GetInstance", [&](const engine::NativeArgs&) {
        ++instances;
        return engine::NativeValue(
            engine::NativeBridge::NewObject(AndroidNotifications::kLocalNotificationsManagerClass));
    });
    // Replaces the manager registered in SetUp under the same class name. It has to happen before
    // the first call that needs the manager.
    engine::NativeBridge::RegisterClass(AndroidNotifications::kLocalNotificationsManagerClass, std::move(failing));

    auto bridge = Make();
    EXPECT_THROW(bridge->ClearAllLocalNotifications(), engine::NativeBridgeException);
    EXPECT_EQ(removals, 0);
    bridge->ClearAllLocalNotifications();
    EXPECT_EQ(instances, 1);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(removals, 1);
}

// A date that is not UTC is read as local time, whether its kind is Local or left out, and the
// offset is the one in force on that date, not today's. Berlin's winter offset of one hour applied
// to 1 July 19:00 would give 18:00 UTC, an hour late; the summer offset gives 17:00. Across the
// October change the mistake would make it an hour early. Dates before 1970 UTC give negative
// numbers: midnight on 1 January 1970 at UTC+2 is -7200000.
TEST_F(LocalNotificationsTest, DatesAreConvertedWithTheZoneRulesAtTheDate) {
    AnswerGetInstance();
    auto bridge = Make();
    struct Case {
        const char* zone;
        DateTime now;
        DateTime date;
        int64_t milliseconds;
    };
    const int64_t kHour = 3600000;
    const Case cases[] = {
        // UTC+2: an hour after local now is an hour after UTC now.
        {kPlusTwoRule, DateTime(2025, 1, 15, 10, 0, 0, DateTimeKind::Utc), DateTime(2025, 1, 15, 13, 0, 0),
         1736935200000 + kHour},
        {kPlusTwoRule, DateTime(2025, 1, 15, 10, 0, 0, DateTimeKind::Utc), DateTime(1970, 1, 1, 0, 0, 0), -2 * kHour},
        // Berlin in winter, a date in summer: 19:00 stays 19:00 there, 17:00 UTC.
        {kBerlinRule, DateTime(2025, 1, 15, 10, 0, 0, DateTimeKind::Utc), DateTime(2025, 7, 1, 19, 0, 0),
         1751389200000},
        // And the other way round across the October change.
        {kBerlinRule, DateTime(2025, 7, 1, 10, 0, 0, DateTimeKind::Utc),
         DateTime(2025, 11, 1, 19, 0, 0, DateTimeKind::Local), 1762020000000},
        // A UTC date is an instant already.
        {kNewYorkRule, DateTime(2025, 7, 1, 10, 0, 0, DateTimeKind::Utc),
         DateTime(2025, 7, 1, 19, 0, 0, DateTimeKind::Utc), 1751396400000},
    };
    for (const Case& c : cases) {
        // Holds for one case. The conversions below must stay inside its scope, because they read
        // the zone when they are called.
        ScopedTimeZone zone(c.zone);
        // Only the current time moves here; it is set so that its offset can differ from the
        // date's, which exposes a conversion that uses today's offset.
        clock.SetUtcTicks(c.now.Ticks());
        bridge->ScheduleLocalNotification(c.date, "t", "m", "s");
        EXPECT_EQ(ScheduledMilliseconds(), c.milliseconds) << c.zone << " " << c.date.ToString("o");
        // Checks the conversion directly as well, next to the value that travelled through the
        // Java date object.
        EXPECT_EQ(AndroidNotifications::ToJavaMilliseconds(c.date), c.milliseconds);
    }
}

} // namespace
