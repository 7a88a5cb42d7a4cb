/*
 * Checks which native calls the static FlurryAnalytics front makes for each operation. It picks a
 * bridge, the Java class or the iOS library, from the device flavour and forwards operations to
 * it; both are replaced by fakes that record name and arguments in order. Event calls pass only
 * once a session has been started, while user properties and settings pass at any time. The bridge
 * is chosen on first use and then kept, so a test must set the flavour or the simulated device
 * before its first call to the front.
 */
#include "platform/flurry/FlurryAnalytics.h"

#include "engine/loop/Debug.h"
#include "platform/PlatformFixture.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/flurry/FlurryAnalyticsAndroid.h"
#include "platform/flurry/FlurryAnalyticsIOS.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Tessal::Common::FlurryAnalytics::EventParameters;
using Tessal::Common::FlurryAnalytics::FlurryAnalytics;
using Tessal::Common::FlurryAnalytics::Gender;
using Tessal::Common::FlurryAnalytics::Internal::FlurryAnalyticsAndroid;
using Tessal::Common::FlurryAnalytics::Internal::FlurryAnalyticsIOS;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

// Static methods the fake Java class offers. A new operation on the Java bridge needs its method
// name here as well as in the expected calls.
const std::vector<std::string> kJavaMethods = {"startSession",
                                               "endSession",
                                               "logEvent",
                                               "logEventWithParams",
                                               "logTimedEvent",
                                               "logTimedEventWithParams",
                                               "endTimedEvent",
                                               "onPageView",
                                               "onError",
                                               "setUserId",
                                               "setAge",
                                               "setGender",
                                               "setContinueSessionMillis",
                                               "setCaptureUncaughtExceptions",
                                               "setDebugLogsEnabled"};
// Differs from the Java list in more than its prefix: there is no entry point for ending a session
// or for capturing uncaught exceptions. The iOS test below shows what becomes of those two
// operations.
const std::vector<std::string> kIOSEntryPoints = {"flurryStartSession",
                                                  "flurrySetUserId",
                                                  "flurrySetAge",
                                                  "flurrySetGender",
                                                  "flurryLogEvent",
                                                  "flurryLogEventWithParams",
                                                  "flurryLogTimedEvent",
                                                  "flurryLogTimedEventWithParams",
                                                  "flurryEndTimedEvent",
                                                  "flurryOnPageView",
                                                  "flurrySetContinueSessionMillis",
                                                  "flurrySetDebugLogsEnabled",
                                                  "flurryLogError"};

using Call = std::pair<std::string, engine::NativeArgs>;

// The game's Java bridge class and iOS library, recording every call.
class FlurryAnalyticsTest : public PlatformTest {
protected:
    // Both fakes are registered for every test, so a test can also prove that the other platform's
    // side stayed silent. The base set-up comes first.
    void SetUp() override {
        PlatformTest::SetUp();
        java.Register();
        ios.Register();
    }

    // Both fakes pass an empty instance-method list, since the bridges use static calls only.
    FakeJavaClass java{FlurryAnalyticsAndroid::kJavaClassName, {}, kJavaMethods};
    FakeJavaClass ios{FlurryAnalyticsIOS::kNativeLibrary, {}, kIOSEntryPoints};
    engine::ScopedLogCapture log;
};

// The first LogEvent and EndSession come before StartSession and leave no trace: they are dropped,
// not queued, so "Run started" appears once in the list although it was logged twice. The continue
// time and the user id go out before startSession, in the order they were given.
TEST_F(FlurryAnalyticsTest, EventsWaitForTheSessionWhileUserPropertiesPassAtOnce) {
    FlurryAnalytics::LogEvent("Run started");
    FlurryAnalytics::EndSession();
    FlurryAnalytics::SetContinueSessionMillis(10000);
    FlurryAnalytics::SetUserId("hashed-user");
    EXPECT_FALSE(FlurryAnalytics::wasInitialized());
    FlurryAnalytics::StartSession("API-KEY");
    FlurryAnalytics::LogEvent("Run started");
    FlurryAnalytics::EndSession();
    // Ending a session does not close the gate again: this event still reaches Java and
    // wasInitialized stays true.
    FlurryAnalytics::LogEvent("After the end");
    EXPECT_TRUE(FlurryAnalytics::wasInitialized());
    // The continue time is expected as a 64-bit number on Java, while the iOS test expects a plain
    // int.
    EXPECT_EQ(java.calls, (std::vector<Call>{{"setContinueSessionMillis", {int64_t{10000}}},
                                             {"setUserId", {"hashed-user"}},
                                             {"startSession", {"API-KEY"}},
                                             {"logEvent", {"Run started"}},
                                             {"endSession", {}},
                                             {"logEvent", {"After the end"}}}));
    EXPECT_TRUE(ios.calls.empty());
}

// Pins the Java method name, the argument order and the argument values of the operations.
// Parameters travel as one JSON string, and genders as integers: Unknown is -1 and Male is 1, with
// Female as 0 in the iOS test. Unknown is sent like the others rather than skipped.
TEST_F(FlurryAnalyticsTest, EveryOperationIsOneStaticJavaCall) {
    EventParameters parameters;
    parameters["level"] = "3";
    parameters["board"] = "Bolt";
    FlurryAnalytics::StartSession("K");
    // The session has to be started or the events would be dropped; clearing afterwards keeps
    // startSession out of the expected list.
    java.calls.clear();
    FlurryAnalytics::LogEventWithParams("Level up", parameters);
    FlurryAnalytics::LogTimedEvent("Shop");
    FlurryAnalytics::LogTimedEventWithParams("Shop", parameters);
    FlurryAnalytics::EndTimedEvent("Shop");
    FlurryAnalytics::LogPageView();
    FlurryAnalytics::LogError("E1", "Save failed", "IOException");
    FlurryAnalytics::SetAge(13);
    FlurryAnalytics::SetGender(Gender::Unknown);
    FlurryAnalytics::SetGender(Gender::Male);
    FlurryAnalytics::SetCaptureUncaughtExceptions(true);
    // Called on the Android plugin object directly instead of through the front; it still ends in
    // a call to the same fake class.
    FlurryAnalyticsAndroid::CreatePlugin().SetDebugLogsEnabled(true);
    // Two-space indentation, one pair per line, in insertion order: "level" stays before "board"
    // although sorting would swap them.
    const std::string json = "{\n  \"level\": \"3\",\n  \"board\": \"Bolt\"\n}";
    EXPECT_EQ(java.calls, (std::vector<Call>{{"logEventWithParams", {"Level up", json}},
                                             {"logTimedEvent", {"Shop"}},
                                             {"logTimedEventWithParams", {"Shop", json}},
                                             {"endTimedEvent", {"Shop"}},
                                             {"onPageView", {}},
                                             {"onError", {"E1", "Save failed", "IOException"}},
                                             {"setAge", {13}},
                                             {"setGender", {-1}},
                                             {"setGender", {1}},
                                             {"setCaptureUncaughtExceptions", {true}},
                                             {"setDebugLogsEnabled", {true}}}));
}

// SetUp has registered the class, so it is removed here to make the Java calls fail. Two errors
// are expected for two calls: the failed StartSession still opens the session, so LogEvent is not
// dropped but goes on to the bridge and logs its own error.
TEST_F(FlurryAnalyticsTest, AMissingJavaBridgeIsLoggedAndNeverThrown) {
    engine::NativeBridge::UnregisterClass(FlurryAnalyticsAndroid::kJavaClassName);
    EXPECT_NO_THROW(FlurryAnalytics::StartSession("K"));
    EXPECT_NO_THROW(FlurryAnalytics::LogEvent("E"));
    EXPECT_EQ(log->Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[FlurryAnalyticsAndroid]"));
}

// Three operations end differently than on Java. Capturing uncaught exceptions makes no call when
// it is set; the flag is kept and sent as the second argument of flurryStartSession, so it must be
// set before the session starts. LogError passes the id and the message but leaves out the
// exception class. EndSession calls nothing.
TEST_F(FlurryAnalyticsTest, OnIOSTheLibrarysEntryPointsAreCalled) {
    // Must come before the first FlurryAnalytics call, which fixes the bridge.
    engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
    EventParameters parameters;
    parameters["score"] = "12000";
    FlurryAnalytics::SetCaptureUncaughtExceptions(true);
    FlurryAnalytics::SetContinueSessionMillis(10000);
    FlurryAnalytics::StartSession("IOS-KEY");
    FlurryAnalytics::LogEventWithParams("Run", parameters);
    FlurryAnalytics::LogError("E1", "Save failed", "IOException");
    FlurryAnalytics::SetGender(Gender::Female);
    FlurryAnalytics::EndSession();
    EXPECT_EQ(ios.calls, (std::vector<Call>{{"flurrySetContinueSessionMillis", {10000}},
                                            {"flurryStartSession", {"IOS-KEY", true, ""}},
                                            {"flurryLogEventWithParams", {"Run", "{\n  \"score\": \"12000\"\n}"}},
                                            {"flurryLogError", {"E1", "Save failed"}},
                                            {"flurrySetGender", {0}}}));
    EXPECT_TRUE(java.calls.empty());
}

// On a simulated device the front keeps its own state, so wasInitialized turns true as usual, yet
// neither fake sees a call. Silence is checked in the log too: skipping the native side is not
// reported as an error.
TEST_F(FlurryAnalyticsTest, ASimulatedDeviceAcceptsEverythingAndSendsNothing) {
    DeviceUtility::SetSimulatedDevice(true);
    EXPECT_TRUE(FlurryAnalytics::isSupportedOnPlatform());
    FlurryAnalytics::SetUserId("u");
    FlurryAnalytics::StartSession("K");
    FlurryAnalytics::LogEvent("E");
    FlurryAnalytics::EndSession();
    EXPECT_TRUE(FlurryAnalytics::wasInitialized());
    EXPECT_TRUE(java.calls.empty());
    EXPECT_TRUE(ios.calls.empty());
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

// The first SetAge picks the Java bridge. The flavour changes after that, and 21 still goes to
// Java. SetAge serves here because it needs no session.
TEST_F(FlurryAnalyticsTest, TheBridgeChoiceIsFixedOnceMade) {
    FlurryAnalytics::SetAge(20);
    engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
    FlurryAnalytics::SetAge(21);
    EXPECT_EQ(java.CallsOf("setAge"), (std::vector<engine::NativeArgs>{{20}, {21}}));
    EXPECT_TRUE(ios.calls.empty());
}

} // namespace
