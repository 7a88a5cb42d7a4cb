/*
 * Checks the static AdColony front end against a scripted native side, from the platform rule and
 * configuration to loading, playing, rewards and clicks. The fixture resets the static state,
 * registers the script and writes the events it hears as short texts into one list, so a test can
 * compare their order in a single step. Calls into the native side are read from the script.
 * Replies come back as messages to a named receiver, and the tests call Deliver before they look
 * at them.
 */
#include "ads/networks/adcolony/AdColony.h"

#include "ads/networks/SimulatedNetworkNatives.h"
#include "ads/providers/AdBridgeTestSupport.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace bridgetest;
using Tessal::Monetization::AdColonyPlugin::AdColony;
using Tessal::Monetization::AdColonyPlugin::Internal::AdColonyBridgeComponent;
using Show = Simulated::AdBridgeScript::Show;

class AdColonyTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        // The front end keeps its configuration in static state, and a second Configure is
        // ignored, so each test has to begin and end with a reset.
        AdColony::ResetForTests();
        Tessal::Monetization::Simulated::RegisterAdColony(script);
        connections.push_back(AdColony::onInitFinished.Subscribe([this] { heardEvents.push_back("init"); }));
        connections.push_back(AdColony::onCachingSuccess.Subscribe(
            [this](const std::string& zone) { heardEvents.push_back("loaded " + zone); }));
        connections.push_back(AdColony::onCachingFailed.Subscribe(
            [this](const std::string& zone) { heardEvents.push_back("load failed " + zone); }));
        connections.push_back(AdColony::onAdStarted.Subscribe([this] { heardEvents.push_back("started"); }));
        connections.push_back(AdColony::onAdReward.Subscribe(
            [this](bool success) { heardEvents.push_back(success ? "reward true" : "reward false"); }));
        connections.push_back(AdColony::onAdClosed.Subscribe([this] { heardEvents.push_back("closed"); }));
    }
    void TearDown() override {
        // The handlers capture this fixture, so they go before it is torn down.
        connections.clear();
        AdColony::ResetForTests();
        BridgeTest::TearDown();
    }
    // Plays one ad from load to close and needs a configured front end. The first Deliver lets the
    // load reply arrive before the ad is played, the second brings in the events of the show.
    void Watch(const std::string& zone) {
        AdColony::LoadVideoAd(zone);
        Deliver();
        AdColony::PlayVideoAd(zone);
        Deliver();
    }
    // Shared with the registered native side, so changes a test makes here steer later replies.
    std::shared_ptr<Simulated::AdBridgeScript> script = std::make_shared<Simulated::AdBridgeScript>();
    std::vector<std::string> heardEvents;
    std::vector<engine::Connection> connections;
};

TEST_F(AdColonyTest, PlatformRule) {
    AdDeviceFacts editor;
    editor.platform = engine::RuntimePlatform::OSXEditor;
    AdDeviceFacts desktop;
    desktop.platform = engine::RuntimePlatform::LinuxPlayer;
    // Android is accepted from level 21 and refused at 20 and at -1. iOS is accepted from 10.0,
    // and an empty version text is accepted too. An editor counts as supported, a desktop player
    // does not.
    const std::vector<std::pair<AdDeviceFacts, bool>> cases = {
        {Android(20), false},   {Android(21), true}, {Android(-1), false}, {IPhone("9.3.5"), false},
        {IPhone("10.0"), true}, {IPhone(""), true},  {editor, true},       {desktop, false},
    };
    for (const auto& [device, supported] : cases) {
        UseDevice(device);
        EXPECT_EQ(AdColony::IsSupportedOnPlatform(), supported) << device.androidApiLevel << " " << device.osVersion;
    }
}

TEST_F(AdColonyTest, ConfiguresOnceThenSwitchesTheDebugLogOff) {
    AdColony::Configure("app", {"z1", "z2"});
    EXPECT_EQ(script->MethodNames(), (std::vector<std::string>{"<new>", "configure", "debugLogEnabled"}));
    EXPECT_EQ(script->calls[1].args, (std::vector<std::string>{"app", "z1", "z2"}));
    EXPECT_EQ(script->calls[2].args, (std::vector<std::string>{"false"}));
    // Emptied so that the check below proves the second Configure reached no native method.
    script->calls.clear();
    AdColony::Configure("other", {"z3"});
    EXPECT_TRUE(script->calls.empty());
    EXPECT_TRUE(log->Contains("AdColony: AdColony has already been configured. Ignoring new parameters."));
    Deliver();
    // Two Configure calls, but a single init event: the ignored one raises none.
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"init"}));
}

TEST_F(AdColonyTest, BeforeTheConfigurationCallsLogAndDoNothing) {
    AdColony::PlayVideoAd("z1");
    AdColony::LoadVideoAd("z1");
    EXPECT_FALSE(AdColony::IsVideoExpired("z1"));
    Deliver();
    EXPECT_TRUE(heardEvents.empty());
    EXPECT_TRUE(script->calls.empty());
    // One error for each of the three calls, the query included, although it also returns false.
    EXPECT_EQ(log->Count(engine::LogType::Error), 3u);
    EXPECT_TRUE(log->Contains("AdColony: AdColony must be configured before this call."));
}

TEST_F(AdColonyTest, WithoutABridgeTheEditorsFailTheConfigurationAndOtherPlatformsLogIt) {
    struct Case {
        engine::RuntimePlatform platform;
        bool throws;
        size_t errors;
    };
    // Both editors throw and log nothing, while the desktop player logs one error and returns
    // normally. In either case the front end stays unconfigured.
    for (const Case& c : std::vector<Case>{{engine::RuntimePlatform::OSXEditor, true, 0},
                                           {engine::RuntimePlatform::WindowsEditor, true, 0},
                                           {engine::RuntimePlatform::LinuxPlayer, false, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        // The error count is compared per case, so lines from the case before must not remain.
        log->Clear();
        AdDeviceFacts device;
        device.platform = c.platform;
        UseDevice(device);
        if (c.throws) {
            EXPECT_ANY_THROW(AdColony::Configure("app", {"z1"}));
        } else {
            EXPECT_NO_THROW(AdColony::Configure("app", {"z1"}));
        }
        EXPECT_FALSE(AdColony::isConfigured());
        EXPECT_EQ(log->Count(engine::LogType::Error), c.errors);
        if (c.errors > 0) {
            EXPECT_TRUE(log->Contains("AdColony: There's no platform bridge for the current platform."));
        }
        // The failed attempt must leave no receiver object in the scene.
        EXPECT_EQ(engine::GameObject::Find(AdColonyBridgeComponent::CALLBACK_RECEIVER_NAME), nullptr);
        Deliver();
        EXPECT_TRUE(heardEvents.empty());
        EXPECT_TRUE(script->calls.empty());
    }
}

TEST_F(AdColonyTest, AFailedConfigurationKeepsNoBridgeSoARetryWorks) {
    // Without the Java class the bridge cannot be built, so Configure throws. If the half-built
    // bridge were kept, the retry below would be ignored as already configured.
    engine::NativeBridge::UnregisterClass(Tessal::Monetization::AdColonyPlugin::Internal::AdColonyAndroid::JAVA_CLASS);
    EXPECT_THROW(AdColony::Configure("app", {"z1"}), engine::NativeBridgeException);
    EXPECT_FALSE(AdColony::isConfigured());
    Tessal::Monetization::Simulated::RegisterAdColony(script);
    AdColony::Configure("app", {"z1"});
    EXPECT_TRUE(AdColony::isConfigured());
    Deliver();
    Watch("z1");
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"init", "loaded z1", "started", "reward true", "closed"}));
}

TEST_F(AdColonyTest, ReadsTheRewardResultTrimmedInAnyLetterCase) {
    // The optional keeps "false" apart from text that is no answer at all: "  false  " reads as
    // false, while "1", "yes" and "true!" give nullopt.
    const std::vector<std::pair<std::string, std::optional<bool>>> cases = {
        {"true", true},      {"True", true},        {"  false  ", false}, {"FALSE", false},
        {"1", std::nullopt}, {"yes", std::nullopt}, {"", std::nullopt},   {"true!", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(AdColonyBridgeComponent::ReadRewardResult(text), expected) << "'" << text << "'";
    // On Android an unreadable result raises no reward; the close still comes.
    AdColony::Configure("app", {"z1"});
    Deliver();
    // Drops the init event, so only the three messages sent by hand are compared.
    heardEvents.clear();
    engine::NativeBridge::SendMessage("AdColonyBridgeReceiver", "_callback_onReward", "yes");
    engine::NativeBridge::SendMessage("AdColonyBridgeReceiver", "_callback_onClosed", "");
    // The zone was never requested, yet its message is passed on: the front end does not match
    // replies against earlier loads.
    engine::NativeBridge::SendMessage("AdColonyBridgeReceiver", "_callback_onRequestFilled", "never loaded");
    Deliver();
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"closed", "loaded never loaded"}));
}

TEST_F(AdColonyTest, OnIOSOnlyACompletedVideoIsRewarded) {
    UseDevice(IPhone("14.0"));
    AdColony::Configure("app", {"z1", "z2"});
    EXPECT_EQ(script->calls.at(0).method, "_adcolonyplugin_configure");
    // On iOS one call carries the whole configuration. The zone list is preceded by its length,
    // here 2 for z1 and z2.
    EXPECT_EQ(script->calls.at(0).args, (std::vector<std::string>{"app", "2", "z1", "z2", "false"}));
    Deliver();
    heardEvents.clear();
    // The script uses these one per show, in order: z1 is skipped and z2 is watched to its end.
    // Both raise a reward event, and only its value tells them apart.
    script->shows = {Show::Skipped, Show::Watched};
    Watch("z1");
    Watch("z2");
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"loaded z1", "started", "reward false", "closed", "loaded z2",
                                                     "started", "reward true", "closed"}));
}

TEST_F(AdColonyTest, ClicksReachTheSubscribersOfTheMomentOfTheClick) {
    int early = 0;
    int late = 0;
    // One handler is added before the configuration and one after it, to show that the bridge does
    // not fix its set of listeners when it is created.
    engine::Connection before = AdColony::onAdClicked.Subscribe([&early] { ++early; });
    AdColony::Configure("app", {"z1"});
    engine::Connection after = AdColony::onAdClicked.Subscribe([&late] { ++late; });
    engine::NativeBridge::SendMessage("AdColonyBridgeReceiver", "_callback_onClicked", "");
    Deliver();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1);
    // After this the second click reaches the later handler alone: early stays at 1 and late goes
    // to 2.
    before.Disconnect();
    engine::NativeBridge::SendMessage("AdColonyBridgeReceiver", "_callback_onClicked", "");
    Deliver();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 2);
}

} // namespace
