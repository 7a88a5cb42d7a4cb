/*
 * Tests the static Supersonic facade, whose availability answer combines reports it has received
 * with questions to the native side. The script records each native call and supplies the outcome
 * of starts and loads, while messages sent to the bridge's receiver stand for reports the script
 * does not produce by itself. Deliver() brings the reports to the facade and its handlers, so a
 * query can give different answers before and after it. Android and iOS differ in method names, in
 * the word that means yes, and in whether there is an offer wall.
 */
#include "ads/networks/supersonic/Supersonic.h"

#include "ads/networks/SimulatedNetworkNatives.h"
#include "ads/providers/AdBridgeTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace bridgetest;
using Tessal::Monetization::SupersonicPlugin::Supersonic;
using Load = Simulated::AdBridgeScript::Load;
using Start = Simulated::AdBridgeScript::Start;

// Subscribes to events of three shapes, with a bool, a string or no argument, and turns each into
// one line of text so that a single list shows their order.
class SupersonicTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        Supersonic::ResetForTests();
        Tessal::Monetization::Simulated::RegisterSupersonic(script);
        // The native side sends text. By the time it arrives here the bridge has turned it into a
        // bool, so these lines show how the text was read.
        connections.push_back(Supersonic::onInitFinished.Subscribe(
            [this](bool ok) { heardEvents.push_back(ok ? "start true" : "start false"); }));
        connections.push_back(Supersonic::onRewardedVideoAvailabilityChanged.Subscribe(
            [this](bool available) { heardEvents.push_back(available ? "available" : "unavailable"); }));
        connections.push_back(
            Supersonic::onRewardedVideoAdOpened.Subscribe([this] { heardEvents.push_back("opened"); }));
        connections.push_back(Supersonic::onRewardedVideoAdRewarded.Subscribe(
            [this](const std::string& text) { heardEvents.push_back("rewarded " + text); }));
        connections.push_back(
            Supersonic::onRewardedVideoAdClosed.Subscribe([this] { heardEvents.push_back("closed"); }));
        connections.push_back(Supersonic::onOfferwallAdCredited.Subscribe(
            [this](const std::string& text) { heardEvents.push_back("credited " + text); }));
    }
    void TearDown() override {
        // The handlers write into this fixture, so they are released before the facade is reset
        // and the members go away.
        connections.clear();
        Supersonic::ResetForTests();
        BridgeTest::TearDown();
    }
    std::shared_ptr<Simulated::AdBridgeScript> script = std::make_shared<Simulated::AdBridgeScript>();
    std::vector<std::string> heardEvents;
    std::vector<engine::Connection> connections;
};

TEST_F(SupersonicTest, PlatformRuleByAdType) {
    AdDeviceFacts editor;
    editor.platform = engine::RuntimePlatform::OSXEditor;
    AdDeviceFacts desktop;
    desktop.platform = engine::RuntimePlatform::LinuxPlayer;
    struct Case {
        const char* name;
        AdDeviceFacts device;
        bool interstitials, videos;
    };
    // Android starts at API 17, and API 26 loses interstitials but keeps videos, while 27 has both
    // again. iOS needs 8.0, so 7.1.2 is refused, but an empty version text is accepted. "iOS 12"
    // guards against comparing versions as text, where "12" would sort before "8.0".
    const std::vector<Case> cases = {
        {"API 26", Android(26), false, true},        {"API 16", Android(16), false, false},
        {"API 17", Android(17), true, true},         {"API 27", Android(27), true, true},
        {"Kindle", Android(28, true), false, false}, {"iOS 7.1.2", IPhone("7.1.2"), false, false},
        {"iOS 8.0", IPhone("8.0"), true, true},      {"iOS 12", IPhone("12"), true, true},
        {"iOS empty", IPhone(""), true, true},       {"editor", editor, true, true},
        {"desktop", desktop, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDevice(c.device);
        EXPECT_EQ(Supersonic::IsSupportedOnPlatform(AdType::Interstitial), c.interstitials);
        EXPECT_EQ(Supersonic::IsSupportedOnPlatform(AdType::Video), c.videos);
    }
}

TEST_F(SupersonicTest, StartsOnceThenSwitchesDebugLogsOffAndTracksTheNetwork) {
    Supersonic::Init("key", "user");
    EXPECT_EQ(script->MethodNames(),
              (std::vector<std::string>{"<new>", "init", "setDebugLogsEnabled", "shouldTrackNetworkState"}));
    // The key and user go to init, the second call, because "<new>" is recorded first. The debug
    // log is switched off only after init.
    EXPECT_EQ(script->calls[1].args, (std::vector<std::string>{"key", "user"}));
    EXPECT_EQ(script->calls[2].args, (std::vector<std::string>{"false"}));
    EXPECT_EQ(script->calls[3].args, (std::vector<std::string>{"true"}));
    script->calls.clear();
    Supersonic::Init("other", "other");
    EXPECT_TRUE(script->calls.empty());
    Deliver();
    // The second start adds no event. With no load outcome queued, the simulated side reports a
    // video as available along with the start.
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"start true", "available"}));
}

TEST_F(SupersonicTest, ARestrictedPlayerIsSentTheCoppaSegmentAfterTheStart) {
    AdsSave::SetBehavioralAdsAllowed(false);
    Info::AgeRestriction::ResetForTests();
    // Where the locale's rule never restricts a player no segment can be expected, so there is
    // nothing to test.
    if (!Info::AgeRestriction::isRestricted()) GTEST_SKIP() << "this locale's players are never restricted";
    Supersonic::Init("key", "user");
    ASSERT_GE(script->calls.size(), 3u);
    // The segment follows init directly, ahead of the debug log call that takes this place for an
    // unrestricted player.
    EXPECT_EQ(script->calls[2].method, "setMediationSegment");
    EXPECT_EQ(script->calls[2].args, (std::vector<std::string>{"COPPA"}));
}

TEST_F(SupersonicTest, TheVideoIsAvailableOnlyAfterAReportSaidSo) {
    EXPECT_FALSE(Supersonic::IsRewardedVideoAvailable());
    // The first outcome answers the load that goes with the start and gives "unavailable". The
    // second is used for the load after the show and gives the closing "available".
    script->loads = {Load::Fail, Load::Fill};
    Supersonic::Init("key", "user");
    // Empties the list after the start, so the check below sees only what the query itself might
    // send.
    script->calls.clear();
    EXPECT_FALSE(Supersonic::IsRewardedVideoAvailable());
    // Before any report the bridge is not asked.
    EXPECT_TRUE(script->calls.empty());
    Deliver();
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"start true", "unavailable"}));
    EXPECT_FALSE(Supersonic::IsRewardedVideoAvailable());
    // Android's yes word is "true" in lower case. "True" reads as false, so the video stays
    // unavailable.
    engine::NativeBridge::SendMessage("SupersonicBridgeReceiver", "callback_onRewardedVideoAvailabilityChanged",
                                      "True");
    Deliver();
    EXPECT_FALSE(Supersonic::IsRewardedVideoAvailable());
    // Puts the video on the simulated side as well, so that the native answer agrees with the
    // report sent next.
    script->loaded.insert("video");
    engine::NativeBridge::SendMessage("SupersonicBridgeReceiver", "callback_onRewardedVideoAvailabilityChanged",
                                      "true");
    Deliver();
    EXPECT_TRUE(Supersonic::IsRewardedVideoAvailable());
    heardEvents.clear();
    Supersonic::ShowRewardedVideo("DefaultRewardedVideo");
    EXPECT_EQ(script->CallsOf("showRewardedVideo").back().args, (std::vector<std::string>{"DefaultRewardedVideo"}));
    Deliver();
    // A show uses the video up, so "unavailable" comes while it is open. The reward text arrives
    // as the native side wrote it, and the next load is reported after the close.
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"opened", "unavailable",
                                                     R"(rewarded {"placement":"DefaultRewardedVideo","amount":1})",
                                                     "closed", "available"}));
}

TEST_F(SupersonicTest, OnlyTheYesWordOfThePlatformIsTrue) {
    struct Case {
        AdDeviceFacts device;
        std::string text;
        bool flag;
    };
    // The yes word belongs to the platform: "YES" counts on iOS and "true" on Android. Another
    // case or the other platform's word reads as false, and so does the empty text on Android.
    const std::vector<Case> cases = {
        {Android(), "true", true}, {Android(), "True", false}, {Android(), "false", false}, {Android(), "", false},
        {IPhone(), "YES", true},   {IPhone(), "yes", false},   {IPhone(), "true", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Supersonic::ResetForTests();
        UseDevice(c.device);
        // Keeps the simulated SDK from reporting its own start, so the one event below comes from
        // the text sent by hand.
        script->start = Start::Never;
        Supersonic::Init("key", "user");
        // The list survives the facade's reset, so lines from the previous case are removed here.
        heardEvents.clear();
        engine::NativeBridge::SendMessage("SupersonicBridgeReceiver", "callback_onInitFinished", c.text);
        Deliver();
        EXPECT_EQ(heardEvents, (std::vector<std::string>{c.flag ? "start true" : "start false"}));
    }
}

// Before Init there is no bridge to call: operations return without effect and queries answer
// false, with no exception for the caller to handle.
TEST_F(SupersonicTest, BeforeTheStartEverythingIsQuietAndTheCreditReportPassesUnchanged) {
    Supersonic::ShowRewardedVideo("p");
    Supersonic::LoadInterstitial();
    Supersonic::GetOfferwallCredits();
    EXPECT_FALSE(Supersonic::IsInterstitialReady());
    EXPECT_FALSE(Supersonic::IsOfferwallAvailable());
    EXPECT_FALSE(Supersonic::IsInterstitialPlacementCapped("p"));
    EXPECT_TRUE(script->calls.empty());
    Supersonic::Init("key", "user");
    Deliver();
    heardEvents.clear();
    // This text is not valid JSON. It arrives unchanged, which shows that the facade does not
    // parse the credit report and leaves that to its handlers.
    engine::NativeBridge::SendMessage("SupersonicBridgeReceiver", "callback_onOfferwallAdCredited", "not even {json");
    Deliver();
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"credited not even {json"}));
}

TEST_F(SupersonicTest, OnIOSTheOfferWallIsNotSupported) {
    UseDevice(IPhone("13.0"));
    Supersonic::Init("key", "user");
    // There is no "<new>" here: the iOS bridge calls plain functions, while Android first makes a
    // Java object.
    EXPECT_EQ(script->MethodNames(),
              (std::vector<std::string>{"_supersonicplugin_init", "_supersonicplugin_setDebugLogsEnabled",
                                        "_supersonicplugin_shouldTrackNetworkState"}));
    // The query answers false and writes a log line rather than calling the plug-in.
    EXPECT_FALSE(Supersonic::IsOfferwallAvailable());
    EXPECT_TRUE(log->Contains("SupersonicIOS: IsOfferwallAvailable - Not supported on iOS"));
    Supersonic::ShowInterstitial("home");
    // iOS has a separate function for a show at a placement. On Android both forms use the name
    // showInterstitial and differ only in their arguments.
    EXPECT_EQ(script->calls.back().method, "_supersonicplugin_showInterstitialWithPlacement");
    EXPECT_EQ(script->calls.back().args, (std::vector<std::string>{"home"}));
}

TEST_F(SupersonicTest, EachOperationReachesItsJavaMethodWithItsArguments) {
    Supersonic::Init("key", "user");
    Deliver();
    // An operation with the first native call it should cause. The arguments are compared as text,
    // so a bool of true is expected as "true".
    struct Case {
        const char* name;
        std::function<void()> operation;
        std::string method;
        std::vector<std::string> args;
    };
    // The forms without a placement must pass no argument at all, not an empty one, because the
    // argument lists are compared for length too.
    const std::vector<Case> cases = {
        {"interstitial at a placement", [] { Supersonic::ShowInterstitial("home"); }, "showInterstitial", {"home"}},
        {"interstitial", [] { Supersonic::ShowInterstitial(); }, "showInterstitial", {}},
        {"video at a placement", [] { Supersonic::ShowRewardedVideo("menu"); }, "showRewardedVideo", {"menu"}},
        {"video", [] { Supersonic::ShowRewardedVideo(); }, "showRewardedVideo", {}},
        {"capped",
         [] { Supersonic::IsInterstitialPlacementCapped("home"); },
         "isInterstitialPlacementCapped",
         {"home"}},
        {"tracking", [] { Supersonic::ShouldTrackNetworkState(true); }, "shouldTrackNetworkState", {"true"}},
        {"integration", [] { Supersonic::ValidateIntegration(); }, "validateIntegration", {}},
        {"offer wall", [] { Supersonic::ShowOfferwall(); }, "showOfferwall", {}},
        {"offer wall credits", [] { Supersonic::GetOfferwallCredits(); }, "getOfferwallCredits", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script->calls.clear();
        c.operation();
        // Ends the test before front() is used on an empty list, which would be undefined
        // behaviour.
        ASSERT_FALSE(script->calls.empty());
        // Only the first recorded call is compared, so further calls made during the same
        // operation would not fail the case.
        EXPECT_EQ(script->calls.front().method, c.method);
        EXPECT_EQ(script->calls.front().args, c.args);
        // Lets the reports of this operation arrive now, so they do not run during a later case.
        Deliver();
    }
}

} // namespace
