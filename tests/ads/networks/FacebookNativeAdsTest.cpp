/*
 * Checks the static front end for Facebook native and video ads on Android, iOS, an editor and a
 * desktop player. The fixture resets the static state, registers a scripted native side and
 * collects start, load and error events as texts in one list. Most tests call Initialize, act,
 * call Deliver and then compare that list with the calls the script recorded. Tests that send a
 * message by hand name the receiver and the callback, so they check the way in from the native
 * side without a real load.
 */
#include "ads/networks/facebook/FacebookNativeAds.h"

#include "ads/networks/SimulatedNetworkNatives.h"
#include "ads/providers/AdBridgeTestSupport.h"
#include "engine/rendering/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace bridgetest;
using Tessal::Monetization::FacebookAds::FacebookNativeAds;
using Tessal::Monetization::FacebookAds::Internal::FacebookNativeAdsAndroid;
using Tessal::Monetization::FacebookAds::Internal::FacebookNativeAdsIos;
using Start = Simulated::AdBridgeScript::Start;

// Device facts for an editor, used both by the platform rule and by the test of the simulated SDK.
AdDeviceFacts Editor() {
    AdDeviceFacts facts;
    facts.platform = engine::RuntimePlatform::OSXEditor;
    return facts;
}

class FacebookNativeAdsTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        // Initialize does its work once per reset, so state left by another test would keep this
        // one from reaching the native side.
        FacebookNativeAds::ResetForTests();
        Tessal::Monetization::Simulated::RegisterFacebook(script);
        // Makes a handler that writes the given name, a space and the received text. An empty text
        // therefore leaves a trailing space in the entry.
        const auto note = [this](const char* name) {
            return [this, name](const std::string& text) { heardEvents.push_back(std::string(name) + " " + text); };
        };
        connections.push_back(FacebookNativeAds::onNativeInitialize.Subscribe(
            [this](bool ok) { heardEvents.push_back(ok ? "start true" : "start false"); }));
        connections.push_back(FacebookNativeAds::onNativeDidLoad.Subscribe(note("native loaded")));
        connections.push_back(FacebookNativeAds::onNativeAdError.Subscribe(note("native error")));
        connections.push_back(FacebookNativeAds::onVideoDidLoad.Subscribe(note("video loaded")));
        connections.push_back(FacebookNativeAds::onVideoError.Subscribe(note("video error")));
    }
    void TearDown() override {
        // The handlers hold a pointer to this fixture and must be gone before it is destroyed.
        connections.clear();
        FacebookNativeAds::ResetForTests();
        BridgeTest::TearDown();
    }
    std::shared_ptr<Simulated::AdBridgeScript> script = std::make_shared<Simulated::AdBridgeScript>();
    std::vector<std::string> heardEvents;
    std::vector<engine::Connection> connections;
};

TEST_F(FacebookNativeAdsTest, PlatformRule) {
    // iOS is accepted from 9.0 and refused at 8.4, and a version that cannot be read is accepted.
    // An editor is reported as unsupported here, although Initialize does start there, as the next
    // test shows.
    const std::vector<std::pair<AdDeviceFacts, bool>> cases = {
        {IPhone("9.0"), true},  {IPhone("12.1"), true}, {IPhone("8.4"), false},     {IPhone(""), true},
        {IPhone("beta"), true}, {Android(15), true},    {Android(22, true), false}, {Editor(), false},
    };
    for (const auto& [device, supported] : cases) {
        SCOPED_TRACE(device.osVersion);
        UseDevice(device);
        EXPECT_EQ(FacebookNativeAds::IsSupportedOnPlatform(), supported);
    }
}

TEST_F(FacebookNativeAdsTest, AnEditorRunsTheSimulatedSdkThatStartsAtOnceAndNeverFills) {
    UseDevice(Editor());
    FacebookNativeAds::Initialize();
    // Compared before any Deliver: in an editor the start event is raised within Initialize
    // itself.
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"start true"}));
    EXPECT_TRUE(FacebookNativeAds::IsInitialized());
    FacebookNativeAds::CacheNativeAd("p");
    FacebookNativeAds::LoadVideoAd("p");
    Deliver();
    EXPECT_FALSE(FacebookNativeAds::IsNativeAdLoaded("p"));
    EXPECT_FALSE(FacebookNativeAds::IsCachedVideoAvailable("p"));
    // Still just the start event, so the two loads raised neither a loaded event nor an error.
    EXPECT_EQ(heardEvents.size(), 1u);
    // The editor does not use the registered native side at all.
    EXPECT_TRUE(script->calls.empty());
}

TEST_F(FacebookNativeAdsTest, TheAndroidStartTurnsTheDebugLogOffOnce) {
    FacebookNativeAds::Initialize();
    FacebookNativeAds::Initialize();
    // The debug log is switched off before init runs, and the second Initialize adds no call.
    EXPECT_EQ(script->MethodNames(), (std::vector<std::string>{"<new>", "setDebugLogs", "init"}));
    EXPECT_EQ(script->calls[1].args, (std::vector<std::string>{"false"}));
    Deliver();
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"start true"}));
}

TEST_F(FacebookNativeAdsTest, OnlyTheExactAndroidStartTextSucceeds) {
    for (const auto& [text, ok] :
         std::vector<std::pair<std::string, bool>>{{"true", true}, {"True", false}, {"false", false}, {"", false}}) {
        SCOPED_TRACE(text);
        // Without a reset only the first case would start, since a repeated Initialize does
        // nothing.
        FacebookNativeAds::ResetForTests();
        // The script gives no reply of its own to the start, so the event can only come from the
        // text sent below.
        script->start = Start::Never;
        FacebookNativeAds::Initialize();
        heardEvents.clear();
        Send(FacebookNativeAdsAndroid::CALLBACK_RECEIVER_NAME, "_callback_onNativeAdInitialize", text);
        Deliver();
        EXPECT_EQ(heardEvents, (std::vector<std::string>{ok ? "start true" : "start false"}));
    }
}

TEST_F(FacebookNativeAdsTest, ALoadedNativeAdIsNotLoadedAgain) {
    FacebookNativeAds::Initialize();
    // Makes the script report native ad "p" as loaded. CacheNativeAd asks first, gets yes and
    // stops, so the query is the only call it makes.
    script->loaded.insert("native:p");
    script->calls.clear();
    FacebookNativeAds::CacheNativeAd("p");
    EXPECT_EQ(script->MethodNames(), (std::vector<std::string>{"isNativeAdLoaded"}));
}

TEST_F(FacebookNativeAdsTest, TheAndroidShowTakesFourFifthsOfTheScreen) {
    struct Case {
        int width, height;
        std::vector<std::string> args;
    };
    // Width and height are each multiplied by 4/5 and cut to whole pixels: 720 x 1280 gives 576 x
    // 1024. The second case shows the cut, as 2436 * 4 / 5 = 1948.8 is passed as 1948.
    for (const Case& c : std::vector<Case>{{720, 1280, {"p", "576", "1024"}},
                                           {1125, 2436, {"p", "900", "1948"}},
                                           {1080, 1920, {"p", "864", "1536"}}}) {
        // Set before the start and the show, so the new size is in place whenever it is read.
        engine::Screen::SetResolution(c.width, c.height);
        FacebookNativeAds::ResetForTests();
        FacebookNativeAds::Initialize();
        FacebookNativeAds::ShowInterstitial("p");
        ASSERT_FALSE(script->CallsOf("ShowNativeAd").empty());
        // The script keeps the calls of earlier cases, so the last one belongs to this case.
        EXPECT_EQ(script->CallsOf("ShowNativeAd").back().args, c.args);
    }
}

TEST_F(FacebookNativeAdsTest, BeforeTheStartShowsAndLoadsDoNothing) {
    FacebookNativeAds::ShowInterstitial("p");
    FacebookNativeAds::ShowVideo("p");
    FacebookNativeAds::CacheNativeAd("p");
    FacebookNativeAds::LoadVideoAd("p");
    // Test devices given before the start reach no native call either.
    FacebookNativeAds::AddTestDevices({"d1", "d2"});
    EXPECT_FALSE(FacebookNativeAds::IsNativeAdLoaded("p"));
    EXPECT_FALSE(FacebookNativeAds::IsCachedVideoAvailable("p"));
    EXPECT_TRUE(script->calls.empty());
}

TEST_F(FacebookNativeAdsTest, ClicksReachTheSubscribersOfTheirMoment) {
    std::vector<std::string> early, late;
    engine::Connection first =
        FacebookNativeAds::onNativeAdClicked.Subscribe([&](const std::string& p) { early.push_back(p); });
    FacebookNativeAds::Initialize();
    engine::Connection second =
        FacebookNativeAds::onNativeAdClicked.Subscribe([&](const std::string& p) { late.push_back(p); });
    // Removed before the click is sent, so only the handler added after the start may hear it.
    first.Disconnect();
    Send(FacebookNativeAdsAndroid::CALLBACK_RECEIVER_NAME, "_callback_onNativeAdClicked", "p");
    Deliver();
    EXPECT_TRUE(early.empty());
    EXPECT_EQ(late, (std::vector<std::string>{"p"}));
}

TEST_F(FacebookNativeAdsTest, BothAndroidErrorCallbacksAreNativeErrors) {
    FacebookNativeAds::Initialize();
    Deliver();
    heardEvents.clear();
    // The first two callbacks have different names but end in the same native error event; the
    // third goes to the video error event.
    Send(FacebookNativeAdsAndroid::CALLBACK_RECEIVER_NAME, "_callback_onNativeAdError", "no fill");
    Send(FacebookNativeAdsAndroid::CALLBACK_RECEIVER_NAME, "_callback_onNativeAdCacheError", "p");
    Send(FacebookNativeAdsAndroid::CALLBACK_RECEIVER_NAME, "_callback_onVideoCacheAdError", "v");
    Deliver();
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"native error no fill", "native error p", "video error v"}));
    // Each native error writes one line; a video error writes none.
    EXPECT_EQ(log->Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(log->Contains("FacebookNativeAds: OnNativeAdError: no fill"));
    EXPECT_TRUE(log->Contains("FacebookNativeAds: OnNativeAdError: p"));
}

TEST_F(FacebookNativeAdsTest, APlatformWithoutABridgeLogsEveryStartAndStaysUnstarted) {
    AdDeviceFacts desktop;
    desktop.platform = engine::RuntimePlatform::LinuxPlayer;
    UseDevice(desktop);
    FacebookNativeAds::Initialize();
    FacebookNativeAds::Initialize();
    EXPECT_FALSE(FacebookNativeAds::IsInitialized());
    // The failed start is not remembered, so the second Initialize tries again and logs a second
    // line.
    EXPECT_EQ(log->Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(log->Contains("FacebookNativeAds: Facebook ads are not supported for: LinuxPlayer"));
    Deliver();
    EXPECT_TRUE(heardEvents.empty());
    EXPECT_TRUE(script->calls.empty());
}

TEST_F(FacebookNativeAdsTest, TheIosBridgeIsOneAndItsVideoErrorCarriesNoText) {
    UseDevice(IPhone());
    // Two calls return the same object, so the Initialize below works with a bridge that already
    // exists.
    EXPECT_EQ(FacebookNativeAdsIos::CreatePlugin(), FacebookNativeAdsIos::CreatePlugin());
    FacebookNativeAds::Initialize();
    Deliver();
    heardEvents.clear();
    // The text "broken" goes to the log only. The event carries an empty string, which is why the
    // entry expected below ends in a space.
    Send(FacebookNativeAdsIos::CALLBACK_RECEIVER_NAME, "_callback_onVideoAdError", "broken");
    FacebookNativeAds::LoadVideoAd("v");
    Deliver();
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"video error ", "video loaded v"}));
    // The iOS bridge logs a video error, unlike the Android one, which raises the event and writes
    // nothing.
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(log->Contains("FacebookIOS: _callback_onVideoAdErrorVideoAdError broken"));
}

TEST_F(FacebookNativeAdsTest, AFailedStartKeepsNoBridgeSoARetryStarts) {
    // Takes away the class the Android bridge needs, so Initialize throws.
    engine::NativeBridge::UnregisterClass(FacebookNativeAdsAndroid::JAVA_CLASS);
    EXPECT_THROW(FacebookNativeAds::Initialize(), engine::NativeBridgeException);
    EXPECT_FALSE(FacebookNativeAds::IsInitialized());
    // Registering again brings the class back. The second Initialize goes through because the
    // failed one left no bridge behind, and the start event is heard once, from the retry.
    Tessal::Monetization::Simulated::RegisterFacebook(script);
    FacebookNativeAds::Initialize();
    EXPECT_TRUE(FacebookNativeAds::IsInitialized());
    Deliver();
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"start true"}));
}

} // namespace
