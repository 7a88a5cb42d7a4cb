/*
 * Tests the static TapJoy facade, which unlike a simple started flag moves between disconnected,
 * connecting and connected. Initialize leaves it connecting until a report arrives through
 * Deliver(), and operations reach the native side only once the report was the exact success text.
 * The script records native calls and scripts the outcomes, and the handlers gather events in one
 * list. Several tests run the same table on Android and iOS, where the callback and function names
 * differ and iOS has no offer wall or points.
 */
#include "ads/networks/tapjoy/TapJoy.h"

#include "ads/networks/SimulatedNetworkNatives.h"
#include "ads/providers/AdBridgeTestSupport.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/services/AdsSave.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace bridgetest;
using Tessal::Monetization::TapjoyPlugin::TapJoy;
using Tessal::Monetization::TapjoyPlugin::TapJoyConnectionState;

// Listens to the main events from the beginning. HearTheRest adds the others for the test that
// needs them, so the remaining tests can compare exact lists without those extra lines.
class TapJoyTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        TapJoy::ResetForTests();
        Tessal::Monetization::Simulated::RegisterTapjoy(script);
        // Joins the label and the text with one space, so an event with empty text leaves a
        // trailing space, as in "offer wall ".
        const auto note = [this](const char* name) {
            return [this, name](const std::string& text) { heardEvents.push_back(std::string(name) + " " + text); };
        };
        connections.push_back(TapJoy::onInitializeFinished.Subscribe(note("start")));
        connections.push_back(TapJoy::onFullScreenAdSuccess.Subscribe(note("loaded")));
        connections.push_back(TapJoy::onFullScreenAdFail.Subscribe(note("load failed")));
        connections.push_back(TapJoy::onViewDidAppear.Subscribe(note("appeared")));
        connections.push_back(TapJoy::onViewDidDisappear.Subscribe(note("closed")));
        connections.push_back(TapJoy::onVideoError.Subscribe(note("error")));
        // This event carries no text, so it is recorded as a bare word and the placement cannot be
        // read from it.
        connections.push_back(TapJoy::onVideoComplete.Subscribe([this] { heardEvents.push_back("complete"); }));
    }
    // The reports no game code listens to, heard only where a test asks.
    void HearTheRest() {
        const auto note = [this](const char* name) {
            return [this, name](const std::string& text) { heardEvents.push_back(std::string(name) + " " + text); };
        };
        // The counterpart of note for events without an argument. It too stores only the pointer,
        // so the names must be literals that outlive the subscription.
        const auto mark = [this](const char* name) { return [this, name] { heardEvents.push_back(name); }; };
        // Added to the same list of connections, so TearDown releases these together with the ones
        // made in SetUp. Calling this function twice in a test would record each of these events
        // twice.
        connections.push_back(TapJoy::onEarnPoints.Subscribe(note("earned")));
        connections.push_back(TapJoy::onGetPoints.Subscribe(note("points")));
        connections.push_back(TapJoy::onGetPointsError.Subscribe(mark("points error")));
        connections.push_back(TapJoy::onSpendPoints.Subscribe(note("spent")));
        connections.push_back(TapJoy::onSpendPointsError.Subscribe(mark("spend error")));
        connections.push_back(TapJoy::onViewWillAppear.Subscribe(note("appearing")));
        connections.push_back(TapJoy::onViewWillDisappear.Subscribe(note("closing")));
        connections.push_back(TapJoy::onVideoStart.Subscribe(mark("video start")));
        connections.push_back(TapJoy::onOfferWallResponse.Subscribe(note("offer wall")));
    }
    void TearDown() override {
        // Releases the handlers, which write to this fixture, before the facade is reset.
        connections.clear();
        TapJoy::ResetForTests();
        BridgeTest::TearDown();
    }
    std::shared_ptr<Simulated::AdBridgeScript> script = std::make_shared<Simulated::AdBridgeScript>();
    std::vector<std::string> heardEvents;
    std::vector<engine::Connection> connections;
};

TEST_F(TapJoyTest, PlatformRule) {
    AdDeviceFacts desktop;
    desktop.platform = engine::RuntimePlatform::WindowsEditor;
    // The device named desktop is a Windows editor here, and it is refused. A Kindle is refused at
    // API 30 while an ordinary device passes at 19.
    const std::vector<std::pair<AdDeviceFacts, bool>> cases = {
        {Android(19), true}, {Android(30, true), false}, {IPhone("6.0"), true}, {desktop, false}};
    for (const auto& [device, supported] : cases) {
        UseDevice(device);
        EXPECT_EQ(TapJoy::IsSupportedOnPlatform(), supported);
    }
}

TEST_F(TapJoyTest, StartsOnceWithDebugLogsOffThenTheConsent) {
    TapJoy::Initialize("app-id", "app-key");
    // No "<new>" is recorded, so the Android side is used without constructing an object. The
    // debug log and the analytics id are settled before Initialize, and the consent is sent after
    // it.
    EXPECT_EQ(script->MethodNames(), (std::vector<std::string>{"enableDebugLogs", "disableAndroidIDAsAnalyticsID",
                                                               "Initialize", "setGdprConsent"}));
    EXPECT_EQ(script->calls[0].args, (std::vector<std::string>{"false"}));
    EXPECT_EQ(script->calls[1].args, (std::vector<std::string>{"true"}));
    EXPECT_EQ(script->calls[2].args, (std::vector<std::string>{"app-id", "app-key"}));
    // The consent is "true" because the fixture's player is not restricted. The test below covers
    // both values.
    EXPECT_EQ(script->calls[3].args, (std::vector<std::string>{"true"}));
    // The key stays out of the journal reports print.
    for (const std::string& line : Simulated::RecordedCalls())
        EXPECT_EQ(line.find("app-key"), std::string::npos) << line;
    // A second start before the answer is refused and sends nothing.
    script->calls.clear();
    TapJoy::Initialize("other", "other");
    // Deliver() has not run yet, so this is the refusal while connecting. The start at the end of
    // the test covers the refusal once connected.
    EXPECT_TRUE(script->calls.empty());
    EXPECT_TRUE(log->Contains("TapJoy: TapJoy has already been configured. Ignoring new parameters."));
    Deliver();
    EXPECT_TRUE(TapJoy::isInitialized());
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"start success"}));
    TapJoy::Initialize("other", "other");
    EXPECT_TRUE(script->calls.empty());
}

// The consent follows the restriction as it stands at the start, right after the SDK's start.
TEST_F(TapJoyTest, TheConsentIsGivenExactlyWhenThePlayerIsNotRestricted) {
    // The second value is the consent expected on the wire, the opposite of the restriction in the
    // first.
    const std::vector<std::pair<bool, std::string>> cases = {{false, "true"}, {true, "false"}};
    for (const auto& [restricted, consent] : cases) {
        SCOPED_TRACE(restricted ? "restricted" : "not restricted");
        TapJoy::ResetForTests();
        // Fixes the locale to one where the saved choice decides the restriction, so both cases
        // can be tested on a machine with another locale.
        SetLocale("de-DE");
        AdsSave::SetBehavioralAdsAllowed(!restricted);
        // Confirms that the setup produced the intended restriction. Without this a wrong setup
        // would look like a wrong consent.
        ASSERT_EQ(Info::AgeRestriction::isRestricted(), restricted);
        // The script is not reset with the facade, so the calls of the previous case are removed
        // by hand.
        script->calls.clear();
        TapJoy::Initialize("app-id", "app-key");
        ASSERT_EQ(script->MethodNames().back(), "setGdprConsent");
        EXPECT_EQ(script->calls.back().args, (std::vector<std::string>{consent}));
    }
}

TEST_F(TapJoyTest, OnlyTheExactSuccessTextConnects) {
    script->start = Simulated::AdBridgeScript::Start::Malformed; // "Success"
    TapJoy::Initialize("app-id", "app-key");
    Deliver();
    EXPECT_FALSE(TapJoy::isInitialized());
    // Back to disconnected and not left connecting, which is what allows the retry below.
    EXPECT_EQ(TapJoy::connectionState(), TapJoyConnectionState::Disconnected);
    // The event is raised for a refused text as well and carries it unchanged, so a handler has to
    // look at the text to know whether the start succeeded.
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"start Success"}));
    // A retry reuses the bridge and its forwarders.
    script->start = Simulated::AdBridgeScript::Start::Succeed;
    TapJoy::Initialize("app-id", "app-key");
    Deliver();
    EXPECT_TRUE(TapJoy::isInitialized());
    // Exactly two lines for two starts. If the retry attached the forwarders again, the second
    // report would be heard twice.
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"start Success", "start success"}));
}

TEST_F(TapJoyTest, BeforeTheStartOperationsDoNothingAndTheQueryIsFalse) {
    // First there is no bridge at all. After Initialize below a bridge exists, but Deliver() is
    // not called, so the facade stays connecting and must still hold operations back.
    TapJoy::GetFullScreenAd("p");
    TapJoy::ShowFullScreenAd("p");
    EXPECT_FALSE(TapJoy::IsOfferWallReady());
    TapJoy::Initialize("app-id", "app-key");
    // Drops the calls of the start, so the empty list at the end speaks for the operations alone.
    script->calls.clear();
    TapJoy::GetFullScreenAd("p");
    TapJoy::GetPoints();
    EXPECT_FALSE(TapJoy::IsOfferWallReady());
    EXPECT_TRUE(script->calls.empty());
}

TEST_F(TapJoyTest, LoadsAndShowsByPlacementWithThePayloadsUnchanged) {
    TapJoy::Initialize("app-id", "app-key");
    Deliver();
    heardEvents.clear();
    // Only one outcome is queued. The first load takes it and fails, and the second finds the
    // queue empty and succeeds by default.
    script->loads = {Simulated::AdBridgeScript::Load::Fail};
    TapJoy::GetFullScreenAd("video_one");
    // The space in the placement name shows that the text passes through both directions without
    // being split or escaped.
    TapJoy::GetFullScreenAd("video two");
    Deliver();
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"load failed video_one", "loaded video two"}));
    heardEvents.clear();
    TapJoy::ShowFullScreenAd("video two");
    Deliver();
    // The completion in the middle names no placement, so code that needs one has to take it from
    // the events around it.
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"appeared video two", "complete", "closed video two"}));
}

// A native side that cannot start throws to the caller, which counts that as a failed
// start; the bridges write nothing of their own, and the facade may be started again.
TEST_F(TapJoyTest, AFailingNativeStartReachesTheCallerUnlogged) {
    // One way of breaking the native side, with the prefix that platform's bridge would put on a
    // log line of its own.
    struct Case {
        const char* name;
        AdDeviceFacts device;
        std::function<void()> breakNativeSide;
        const char* bridgePrefix;
    };
    // Android fails because the Java class is missing, iOS because a single function is. In both
    // cases the start itself cannot go through.
    const std::vector<Case> cases = {
        {"no Java class", Android(),
         [] {
             engine::NativeBridge::UnregisterClass(
                 Tessal::Monetization::TapjoyPlugin::Internal::TapjoyAndroid::JAVA_CLASS);
         },
         "TapjoyAndroid: "},
        {"no iOS start function", IPhone(),
         [] { engine::NativeBridge::UnregisterFunction("_tapjoyplugin_Initialize"); }, "TapJoyIOS: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TapJoy::ResetForTests();
        // Discards what the previous case unregistered, and the registration after it gives a
        // complete native side. The one piece is removed only after that, as registering later
        // would put it back.
        engine::NativeBridge::ResetForTests();
        Tessal::Monetization::Simulated::RegisterTapjoy(script);
        UseDevice(c.device);
        c.breakNativeSide();
        // Cleared just before the start, so the log checks below cover this case and nothing from
        // an earlier one.
        log->Clear();
        EXPECT_THROW(TapJoy::Initialize("app-id", "app-key"), engine::NativeBridgeException);
        EXPECT_FALSE(TapJoy::isInitialized());
        EXPECT_FALSE(log->Contains(c.bridgePrefix));
        // Nothing was started, so a retry once the native side is back starts the SDK.
        EXPECT_EQ(TapJoy::connectionState(), TapJoyConnectionState::Disconnected);
        // Puts the missing piece back for the retry.
        Tessal::Monetization::Simulated::RegisterTapjoy(script);
        TapJoy::Initialize("app-id", "app-key");
        Deliver();
        EXPECT_TRUE(TapJoy::isInitialized());
        // This warning would mean that the failed start had left the facade connecting, so that
        // the retry was refused.
        EXPECT_FALSE(log->Contains("already been configured"));
    }
}

TEST_F(TapJoyTest, OnIOSThePluginsFunctionsAndCallbackNamesAreUsed) {
    UseDevice(IPhone());
    TapJoy::Initialize("app-id", "app-key");
    // The iOS start sends two calls: it has neither the analytics id call nor the consent call of
    // Android.
    EXPECT_EQ(script->MethodNames(),
              (std::vector<std::string>{"_tapjoyplugin_EnableDebugLogs", "_tapjoyplugin_Initialize"}));
    Deliver();
    ASSERT_TRUE(TapJoy::isInitialized());
    heardEvents.clear();
    // Taken in order by the two shows below: the first plays to its end and the second fails.
    script->shows = {Simulated::AdBridgeScript::Show::Watched, Simulated::AdBridgeScript::Show::Fail};
    TapJoy::GetFullScreenAd("p1");
    Deliver();
    TapJoy::ShowFullScreenAd("p1");
    // Both shows are requested before any report is delivered. The events still come out in order,
    // with the second show's error after the first has closed.
    TapJoy::ShowFullScreenAd("p1");
    Deliver();
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"loaded p1", "appeared p1", "complete", "closed p1",
                                                     "error no ad loaded for p1"}));
}

// Every callback the native side sends by name reaches the facade event of the same
// report with its text unchanged; a name the platform's plug-in does not send is dropped.
TEST_F(TapJoyTest, EachNativeCallbackRaisesItsFacadeEventWithTheTextUnchanged) {
    using Tessal::Monetization::TapjoyPlugin::Internal::TapjoyAndroid;
    using Tessal::Monetization::TapjoyPlugin::Internal::TapjoyIOS;
    // A callback sent by name and the lines it should cause. An empty list means that the
    // platform's bridge ignores the name.
    struct Case {
        bool ios;
        const char* method;
        const char* text;
        std::vector<std::string> heard;
    };
    // The same report can have a different name on each platform: completion is onVideoComplete on
    // Android and onVideoAdCompleted on iOS, and the error is onVideoError or onVideoAdError. Each
    // name is therefore also sent on the other platform, where it must raise nothing. Texts such
    // as "12.50" and "-3" must come back exactly, which would fail if they were converted to
    // numbers, and "ignored" goes with events that carry no text.
    const std::vector<Case> cases = {
        {false, "_callback_onGetFullScreenAdSuccess", "p 1", {"loaded p 1"}},
        {false, "_callback_onGetFullScreenAdFail", "p 1", {"load failed p 1"}},
        {false, "_callback_onViewWillAppear", "p 1", {"appearing p 1"}},
        {false, "_callback_onViewDidAppear", "p 1", {"appeared p 1"}},
        {false, "_callback_onViewWillDisappear", "p 1", {"closing p 1"}},
        {false, "_callback_onViewDidDisappear", "p 1", {"closed p 1"}},
        {false, "_callback_onVideoStart", "ignored", {"video start"}},
        {false, "_callback_onVideoError", "Broken Ad", {"error Broken Ad"}},
        {false, "_callback_onVideoComplete", "ignored", {"complete"}},
        {false, "_callback_onGetOfferWallResponse", "", {"offer wall "}},
        {false, "_callback_onEarnedPoints", "12.50", {"earned 12.50"}},
        {false, "_callback_onGetPoints", "0", {"points 0"}},
        {false, "_callback_onGetPointsError", "ignored", {"points error"}},
        {false, "_callback_onSpendPoints", "-3", {"spent -3"}},
        {false, "_callback_onSpendPointsError", "ignored", {"spend error"}},
        {false, "_callback_onVideoAdCompleted", "", {}},
        {true, "_callback_onGetFullScreenAdSuccess", "p 1", {"loaded p 1"}},
        {true, "_callback_onGetFullScreenAdFail", "p 1", {"load failed p 1"}},
        {true, "_callback_onViewWillAppear", "p 1", {"appearing p 1"}},
        {true, "_callback_onViewDidAppear", "p 1", {"appeared p 1"}},
        {true, "_callback_onViewWillDisappear", "p 1", {"closing p 1"}},
        {true, "_callback_onViewDidDisappear", "p 1", {"closed p 1"}},
        {true, "_callback_onVideoAdError", "Broken Ad", {"error Broken Ad"}},
        {true, "_callback_onVideoAdCompleted", "ignored", {"complete"}},
        {true, "_callback_onSpendPoints", "7", {"spent 7"}},
        {true, "_callback_onSpendPointsError", "ignored", {"spend error"}},
        {true, "_callback_onVideoStart", "", {}},
        {true, "_callback_onVideoError", "x", {}},
        {true, "_callback_onVideoComplete", "", {}},
        {true, "_callback_onGetOfferWallResponse", "x", {}},
        {true, "_callback_onEarnedPoints", "1", {}},
        {true, "_callback_onGetPoints", "1", {}},
        {true, "_callback_onGetPointsError", "", {}},
    };
    // Called once, outside the loop, because subscriptions outlive ResetForTests. Inside the loop
    // the second pass would hear each of these events twice.
    HearTheRest();
    for (const bool ios : {false, true}) {
        TapJoy::ResetForTests();
        UseDevice(ios ? IPhone() : Android());
        TapJoy::Initialize("app-id", "app-key");
        Deliver();
        ASSERT_TRUE(TapJoy::isInitialized());
        // Taken from the bridge class of the platform under test, since a message is addressed to
        // a receiver by name.
        const std::string receiver = ios ? TapjoyIOS::CALLBACK_RECEIVER_NAME : TapjoyAndroid::CALLBACK_RECEIVER_NAME;
        for (const Case& c : cases) {
            // Rows for the other platform wait for their own pass, so the facade is started once
            // per platform and not once per row.
            if (c.ios != ios) continue;
            SCOPED_TRACE(receiver + " " + c.method);
            // Removes "start success" before the first row and the previous row's lines before the
            // others.
            heardEvents.clear();
            Send(receiver, c.method, c.text);
            Deliver();
            EXPECT_EQ(heardEvents, c.heard);
        }
    }
}

// Where no bridge exists the start stays pending for the process and names the platform.
TEST_F(TapJoyTest, WithoutABridgeTheStartStaysPendingAndLaterStartsAreRefused) {
    AdDeviceFacts desktop;
    desktop.platform = engine::RuntimePlatform::LinuxPlayer;
    UseDevice(desktop);
    TapJoy::Initialize("app-id", "app-key");
    EXPECT_TRUE(log->Contains("TapJoy: There's no platform bridge for the current platform: LinuxPlayer"));
    // The missing bridge is logged, not thrown, so the facade stays connecting with no report ever
    // due to end that state.
    EXPECT_EQ(TapJoy::connectionState(), TapJoyConnectionState::Connecting);
    EXPECT_TRUE(script->calls.empty());
    // A supported device does not help now: the pending state refuses the start before a bridge is
    // chosen, so nothing is sent.
    UseDevice(Android());
    TapJoy::Initialize("app-id", "app-key");
    EXPECT_TRUE(log->Contains("TapJoy: TapJoy has already been configured. Ignoring new parameters."));
    EXPECT_TRUE(script->calls.empty());
    EXPECT_FALSE(TapJoy::isInitialized());
}

// Once connected each operation is one call by its Java name with its arguments in
// order; the iOS plug-in has no function for the offer wall or points.
bool IsIPhone() {
    // Read at the moment of the call, so an operation stored in a table gets the answer for the
    // device of the current pass.
    return AdDeviceFacts::Current().isIPhone();
}

TEST_F(TapJoyTest, ConnectedOperationsMakeOneNativeCallEach) {
    // The expected calls are written as one line each, the method followed by its arguments, such
    // as "SpendPoints -40". An empty iOS list means that the operation must send nothing there.
    struct Case {
        const char* name;
        std::function<void()> operation;
        std::vector<std::string> android;
        std::vector<std::string> ios;
    };
    // Some facade names differ from the Java ones: GetOfferWall sends RequestOfferWall, and
    // IsOfferWallReady sends IsOfferWallAvailable. The offer wall and points rows have no iOS
    // call. The last row also checks the returned value, true on Android and false on iOS.
    const std::vector<Case> cases = {
        {"load",
         [] { TapJoy::GetFullScreenAd("p 1"); },
         {"GetFullScreenAd p 1"},
         {"_tapjoyplugin_GetFullScreenAd p 1"}},
        {"show",
         [] { TapJoy::ShowFullScreenAd("p 1"); },
         {"ShowFullScreenAd p 1"},
         {"_tapjoyplugin_ShowFullScreenAd p 1"}},
        {"offer wall content", [] { TapJoy::GetOfferWall("home"); }, {"RequestOfferWall home"}, {}},
        {"offer wall", [] { TapJoy::ShowOfferWall(); }, {"ShowOfferWall"}, {}},
        {"points", [] { TapJoy::GetPoints(); }, {"GetPoints"}, {}},
        {"spend", [] { TapJoy::SpendPoints(-40); }, {"SpendPoints -40"}, {}},
        // The simulated Java side has the wall ready.
        {"offer wall ready", [] { EXPECT_EQ(TapJoy::IsOfferWallReady(), !IsIPhone()); }, {"IsOfferWallAvailable"}, {}},
    };
    for (const bool ios : {false, true}) {
        TapJoy::ResetForTests();
        UseDevice(ios ? IPhone() : Android());
        TapJoy::Initialize("app-id", "app-key");
        Deliver();
        // Operations are held back until the facade is connected, so without this check a failed
        // start would show up as many confusing failures below.
        ASSERT_TRUE(TapJoy::isInitialized());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ios ? "iOS " : "Android ") + c.name);
            // Removes the calls of the start or the previous row, so the list holds this
            // operation's calls alone.
            script->calls.clear();
            c.operation();
            std::vector<std::string> sent;
            for (const auto& call : script->calls) {
                // Flattens a call to the form used in the table. For GetFullScreenAd with the
                // argument "p 1" this gives "GetFullScreenAd p 1".
                std::string line = call.method;
                for (const std::string& arg : call.args)
                    line += " " + arg;
                sent.push_back(line);
            }
            // The complete list is compared, so a second, unexpected native call fails the row
            // just as a missing one does.
            EXPECT_EQ(sent, ios ? c.ios : c.android);
        }
    }
}

} // namespace
