/*
 * Checks the static MobVista facade and its Android and iOS bridges against simulated natives that
 * record what they are called with. Calls go from the facade through the bridge for the current
 * device into the script, and reports come back by callback name to a receiver object, reaching
 * the handlers once Deliver() runs. Unlike a facade that starts once, this one makes a new bridge
 * at each Initialize, so tests count both calls and events to catch doubled reports. One test
 * drives the iOS bridge directly, with no facade in between.
 */
#include "ads/networks/mobvista/MobVista.h"

#include "ads/networks/SimulatedNetworkNatives.h"
#include "ads/providers/AdBridgeTestSupport.h"
#include "storage/save/services/AdsSave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace bridgetest;
using Tessal::Monetization::MobVista::MobVista;
using Tessal::Monetization::MobVista::Internal::MobVistaAndroid;
using Tessal::Monetization::MobVista::Internal::MobVistaIos;

// Collects the video events and the interstitial "watched" event in one ordered list, each as the
// event's label followed by the text it carried.
class MobVistaTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        MobVista::ResetForTests();
        Tessal::Monetization::Simulated::RegisterMobVista(script);
        // The returned handler stores the name pointer and this fixture, so the name must be a
        // literal and the subscription must end before the fixture does.
        const auto note = [this](const char* name) {
            return [this, name](const std::string& text) { heardEvents.push_back(std::string(name) + " " + text); };
        };
        connections.push_back(MobVista::onVideoLoaded.Subscribe(note("loaded")));
        connections.push_back(MobVista::onVideoLoadFailed.Subscribe(note("load failed")));
        connections.push_back(MobVista::onVideoShow.Subscribe(note("shown")));
        connections.push_back(MobVista::onVideoAdShowFailed.Subscribe(note("show failed")));
        connections.push_back(MobVista::onVideoAdWatched.Subscribe(note("watched")));
        connections.push_back(MobVista::onVideoAdClose.Subscribe(note("closed")));
        connections.push_back(MobVista::onInterstitialAdWatched.Subscribe(note("interstitial watched")));
    }
    void TearDown() override {
        // Subscriptions are dropped before the facade is reset, so nothing raised during the reset
        // can write to heardEvents.
        connections.clear();
        MobVista::ResetForTests();
        BridgeTest::TearDown();
    }
    std::shared_ptr<Simulated::AdBridgeScript> script = std::make_shared<Simulated::AdBridgeScript>();
    std::vector<std::string> heardEvents;
    std::vector<engine::Connection> connections;
};

TEST_F(MobVistaTest, PlatformRules) {
    AdDeviceFacts editor;
    editor.platform = engine::RuntimePlatform::OSXEditor;
    // One device with the expected answer of both platform rules, as videos and interstitials are
    // decided separately.
    struct Case {
        const char* name;
        AdDeviceFacts device;
        bool videos, interstitials;
    };
    // API 21 alone is refused between two accepted neighbours, 20 and 22, so the video rule is an
    // exclusion and not a minimum. Interstitials are accepted on iOS only. A Kindle at API 22 is
    // refused where an ordinary device at that level passes.
    const std::vector<Case> cases = {
        {"Android API 20", Android(20), true, false}, {"Android API 21", Android(21), false, false},
        {"Android API 22", Android(22), true, false}, {"Kindle", Android(22, true), false, false},
        {"iOS", IPhone("7.1.2"), true, true},         {"an editor", editor, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDevice(c.device);
        EXPECT_EQ(MobVista::isSupportedOnPlatform(), c.videos);
        EXPECT_EQ(MobVista::isInterstitialSupportedOnPlatform(), c.interstitials);
    }
}

TEST_F(MobVistaTest, TheAndroidStartMakesItsTwoObjectsAndTurnsTheDebugLogOff) {
    MobVista::Initialize("app", "key");
    // The whole call list is compared, so order matters: the start object is made and initialized
    // before the video object exists. The third argument, "true", is the consent of a player who
    // is not restricted.
    const std::vector<Simulated::AdBridgeScript::Call> expected = {
        {MobVistaAndroid::SDK_INIT_CLASS, "<new>", {}},
        {MobVistaAndroid::SDK_INIT_CLASS, "initialize", {"app", "key", "true"}},
        {MobVistaAndroid::VIDEO_ADS_CLASS, "<new>", {}},
        {MobVistaAndroid::VIDEO_ADS_CLASS, "initialize", {}},
        {MobVistaAndroid::VIDEO_ADS_CLASS, "disableDebugLogs", {}},
    };
    EXPECT_EQ(script->calls, expected);
    // The key does reach initialize, as the list above shows, but no line of the journal may
    // contain it.
    for (const std::string& line : Simulated::RecordedCalls())
        EXPECT_EQ(line.find("key"), std::string::npos) << line;
}

TEST_F(MobVistaTest, ARestrictedPlayerGivesNoConsent) {
    AdsSave::SetBehavioralAdsAllowed(false);
    Info::AgeRestriction::ResetForTests();
    // Whether the saved choice restricts the player depends on the locale, so the test is skipped
    // where it has no effect.
    if (!Info::AgeRestriction::isRestricted()) GTEST_SKIP() << "this locale's players are never restricted";
    MobVista::Initialize("app", "key");
    // Stops the test here if the start made fewer calls, because index 1 is read next.
    ASSERT_GE(script->calls.size(), 2u);
    EXPECT_EQ(script->calls[1].args, (std::vector<std::string>{"app", "key", "false"}));
}

TEST_F(MobVistaTest, AndroidInterstitialsAreNeverLoadedAndCallNothing) {
    MobVista::Initialize("app", "key");
    // Removes the calls made by the start, so an empty list afterwards means the interstitial
    // operations sent nothing.
    script->calls.clear();
    MobVista::LoadInterstitialAd("u");
    MobVista::ShowInterstitialAd("u");
    EXPECT_FALSE(MobVista::IsInterstitialAdLoaded("u"));
    Deliver();
    EXPECT_TRUE(script->calls.empty());
    EXPECT_TRUE(heardEvents.empty());
}

TEST_F(MobVistaTest, AWatchedVideoIsForwardedAndTheSdksOwnCallbacksRaiseNothing) {
    for (const AdDeviceFacts& device : {Android(), IPhone()}) {
        SCOPED_TRACE(device.isIPhone() ? "iOS" : "Android");
        MobVista::ResetForTests();
        UseDevice(device);
        MobVista::Initialize("app", "key");
        // The fixture's subscriptions outlive ResetForTests, so the second pass must begin with an
        // empty list.
        heardEvents.clear();
        MobVista::LoadFullScreenAd("u1");
        Deliver();
        EXPECT_TRUE(MobVista::IsFullScreenAdLoaded("u1"));
        MobVista::ShowFullScreenAd("u1");
        Deliver();
        // Each platform's bridge listens under its own receiver name, so the callbacks have to be
        // sent to the one in use.
        const std::string receiver =
            device.isIPhone() ? MobVistaIos::CALLBACK_RECEIVER_NAME : MobVistaAndroid::CALLBACK_RECEIVER_NAME;
        // This callback raises no event, while the one after it does. On Android the interstitial
        // report is forwarded too, even though that platform never loads an interstitial.
        Send(receiver, "CallBackOnLoaded", "u1");
        Send(receiver, "CallBackOnInterstitialAdWatched", "i1");
        Deliver();
        EXPECT_EQ(heardEvents, (std::vector<std::string>{"loaded u1", "shown u1", "watched u1", "closed u1",
                                                         "interstitial watched i1"}));
    }
}

TEST_F(MobVistaTest, EachStartMakesANewBridgeWhoseReportsComeOnce) {
    MobVista::Initialize("app", "key");
    MobVista::Initialize("app", "key");
    // Each start calls initialize on two Java objects, so two starts give 2 x 2 = 4 calls, while
    // disableDebugLogs is called once per start and gives 2.
    EXPECT_EQ(script->CallsOf("initialize").size(), 4u);
    EXPECT_EQ(script->CallsOf("disableDebugLogs").size(), 2u);
    std::vector<std::string> late;
    // Subscribed after both starts. It hears "u2" once, so events go through the facade and are
    // not copied to handlers at the time of a start.
    engine::Connection after =
        MobVista::onVideoLoaded.Subscribe([&late](const std::string& unit) { late.push_back(unit); });
    Send(MobVistaAndroid::CALLBACK_RECEIVER_NAME, "CallBackOnVideoAdWatched", "u1");
    Send(MobVistaAndroid::CALLBACK_RECEIVER_NAME, "CallBackOnVideoLoaded", "u2");
    Send(MobVistaAndroid::CALLBACK_RECEIVER_NAME, "CallBackOnEndcardShow", "u1");
    Send(MobVistaAndroid::CALLBACK_RECEIVER_NAME, "CallBackOnVideoComplete", "u1");
    Deliver();
    // Two bridges have been made but each report is heard once. The end card and completion
    // callbacks add nothing to the list.
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"watched u1", "loaded u2"}));
    EXPECT_EQ(late, (std::vector<std::string>{"u2"}));
}

// A build for another platform has none of the iOS plug-in's functions: the iOS
// bridge made there calls none of them and answers that nothing is loaded.
TEST_F(MobVistaTest, TheIosBridgeDoesNothingOffIos) {
    AdDeviceFacts editor;
    editor.platform = engine::RuntimePlatform::OSXEditor;
    struct Case {
        const char* name;
        AdDeviceFacts device;
    };
    const std::vector<Case> cases = {{"Android", Android()}, {"an editor", editor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDevice(c.device);
        // Clears the simulated natives that SetUp registered. A call into the plug-in would then
        // have no function to reach and would throw, which gives the EXPECT_NO_THROW lines their
        // meaning.
        engine::NativeBridge::ResetForTests();
        MobVistaIos* bridge = MobVistaIos::CreatePlugin();
        EXPECT_NO_THROW(bridge->Initialize("app", "key", true));
        EXPECT_NO_THROW(bridge->EnableDebugLogs());
        EXPECT_NO_THROW(bridge->DisableDebugLogs());
        EXPECT_NO_THROW(bridge->LoadFullScreenAd("u"));
        EXPECT_NO_THROW(bridge->ShowFullScreenAd("u"));
        EXPECT_NO_THROW(bridge->LoadInterstitialAd("u"));
        EXPECT_NO_THROW(bridge->ShowInterstitialAd("u"));
        // Both begin as true, so a false afterwards can only have come from the bridge's answer.
        bool loaded = true, interstitialLoaded = true;
        EXPECT_NO_THROW(loaded = bridge->IsFullScreenAdLoaded("u"));
        EXPECT_NO_THROW(interstitialLoaded = bridge->IsInterstitialAdLoaded("u"));
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(interstitialLoaded);
        Deliver();
        EXPECT_TRUE(script->calls.empty());
        EXPECT_TRUE(heardEvents.empty());
        EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
    }
}

TEST_F(MobVistaTest, WithoutABridgeEveryOperationLogsAndDoesNothing) {
    AdDeviceFacts editor;
    editor.platform = engine::RuntimePlatform::WindowsEditor;
    UseDevice(editor);
    MobVista::Initialize("app", "key");
    MobVista::LoadFullScreenAd("u");
    MobVista::ShowFullScreenAd("u");
    MobVista::ShowInterstitialAd("u");
    EXPECT_FALSE(MobVista::IsFullScreenAdLoaded("u"));
    EXPECT_FALSE(MobVista::IsInterstitialAdLoaded("u"));
    Deliver();
    EXPECT_TRUE(script->calls.empty());
    EXPECT_TRUE(heardEvents.empty());
    // One error for the start and one for each of the five operations and queries after it, 1 + 5
    // = 6. Adding or removing a call above changes this number.
    EXPECT_EQ(log->Count(engine::LogType::Error), 6u);
    EXPECT_TRUE(log->Contains("Mobvista LoadFullScreenAd called without a platform bridge"));
}

} // namespace
