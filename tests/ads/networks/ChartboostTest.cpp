/*
 * Checks the static Chartboost front end against a scripted native side: the platform rule, the
 * session start, caching and showing, and the retry after a failed start. The fixture resets the
 * static state, registers the script and records the events it hears as "name location" texts in
 * one list. Tests read outgoing calls from the script and call Deliver before they compare
 * incoming events. The last test leaves the front end aside and drives the Android bridge
 * directly.
 */
#include "ads/networks/chartboost/Chartboost.h"

#include "ads/networks/SimulatedNetworkNatives.h"
#include "ads/providers/AdBridgeTestSupport.h"
#include "engine/native/SystemInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace bridgetest;
using Tessal::Monetization::ChartboostPlugin::Chartboost;
using Tessal::Monetization::ChartboostPlugin::Internal::ChartboostAndroid;
using Start = Simulated::AdBridgeScript::Start;

class ChartboostTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        // The started session lives in static state, and a second StartSession does nothing, so a
        // session left over from another test would make this one's start vanish.
        Chartboost::ResetForTests();
        Tessal::Monetization::Simulated::RegisterChartboost(script);
        connections.push_back(Chartboost::onInitFinished.Subscribe(
            [this](bool ok) { heardEvents.push_back(ok ? "start true" : "start false"); }));
        // Builds a handler that puts a fixed word before the location it hears. The inner lambda
        // copies only the pointer to the name, which is fine for the string literals passed below.
        const auto note = [this](const char* name) {
            return [this, name](const std::string& location) {
                heardEvents.push_back(std::string(name) + " " + location);
            };
        };
        connections.push_back(Chartboost::onCacheRewardedVideo.Subscribe(note("cached")));
        connections.push_back(Chartboost::onFailToLoadRewardedVideo.Subscribe(note("load failed")));
        connections.push_back(Chartboost::onDisplayRewardedVideo.Subscribe(note("shown")));
        connections.push_back(Chartboost::onCompleteRewardedVideo.Subscribe(note("completed")));
        connections.push_back(Chartboost::onDismissRewardedVideo.Subscribe(note("dismissed")));
        connections.push_back(Chartboost::onCacheInterstitial.Subscribe(note("interstitial cached")));
    }
    void TearDown() override {
        connections.clear();
        Chartboost::ResetForTests();
        BridgeTest::TearDown();
    }
    std::shared_ptr<Simulated::AdBridgeScript> script = std::make_shared<Simulated::AdBridgeScript>();
    std::vector<std::string> heardEvents;
    std::vector<engine::Connection> connections;
};

TEST_F(ChartboostTest, PlatformRule) {
    AdDeviceFacts editor;
    editor.platform = engine::RuntimePlatform::WindowsEditor;
    AdDeviceFacts desktop;
    desktop.platform = engine::RuntimePlatform::LinuxPlayer;
    // iOS is refused at 7.1 and accepted at 8.0.1. A version that cannot be read as a number, such
    // as "" or "beta", is accepted as well.
    const std::vector<std::pair<AdDeviceFacts, bool>> cases = {
        {Android(9), true}, {Android(30, true), true}, {IPhone("7.1"), false}, {IPhone("8.0.1"), true},
        {IPhone(""), true}, {IPhone("beta"), true},    {editor, true},         {desktop, false},
    };
    for (const auto& [device, supported] : cases) {
        UseDevice(device);
        EXPECT_EQ(Chartboost::IsSupportedOnPlatform(), supported) << device.osVersion;
    }
}

TEST_F(ChartboostTest, StartsOnceWithTheDebugFieldOffAndTheConsentReadAtTheStart) {
    Chartboost::StartSession("app", "signature");
    // The debug field is written before startSession, so it is already off when the session
    // begins.
    EXPECT_EQ(script->MethodNames(), (std::vector<std::string>{"<new>", "debugLogsEnabled", "startSession"}));
    EXPECT_EQ(script->calls[1].args, (std::vector<std::string>{"false"}));
    EXPECT_EQ(script->calls[2].args,
              (std::vector<std::string>{"app", "signature", engine::SystemInfo::engineVersion(), "true"}));
    // The script does receive the signature as an argument, but the recorded call lines must not
    // show it.
    for (const std::string& line : Simulated::RecordedCalls())
        EXPECT_EQ(line.find("signature"), std::string::npos) << line;
    script->calls.clear();
    Chartboost::StartSession("other", "other");
    EXPECT_TRUE(script->calls.empty());
    // A repeated start is ignored without an error, and it raises no second start event either.
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
    Deliver();
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"start true"}));
}

TEST_F(ChartboostTest, OnlyTheExactStartTextOfThePlatformSucceeds) {
    struct Case {
        AdDeviceFacts device;
        std::string text;
        bool succeeded;
    };
    // The platforms expect different words, "true" on Android and "YES" on iOS, and letter case
    // counts. Text that means success on one platform is a failure on the other.
    const std::vector<Case> cases = {
        {Android(), "true", true}, {Android(), "True", false}, {Android(), "1", false},   {Android(), "YES", false},
        {IPhone(), "YES", true},   {IPhone(), "yes", false},   {IPhone(), "true", false}, {IPhone(), "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The session can start once per reset, so each case needs a new one. The device is set
        // before the start because it decides which bridge is created.
        Chartboost::ResetForTests();
        UseDevice(c.device);
        // Keeps the script from answering the start itself, so the text sent below is the only
        // reply.
        script->start = Start::Never;
        Chartboost::StartSession("app", "signature");
        heardEvents.clear();
        engine::NativeBridge::SendMessage("ChartboostBridgeReceiver", "callback_onInitFinished", c.text);
        Deliver();
        EXPECT_EQ(heardEvents, (std::vector<std::string>{c.succeeded ? "start true" : "start false"}));
    }
}

TEST_F(ChartboostTest, BeforeTheStartOperationsDoNothingAndQueriesAreFalse) {
    Chartboost::CacheRewardedVideo("loc");
    Chartboost::ShowRewardedVideo("loc");
    EXPECT_FALSE(Chartboost::HasCachedRewardedVideo("loc"));
    EXPECT_FALSE(Chartboost::HasCachedInterstitial("loc"));
    // Delivering first shows that the refused calls left nothing waiting that could arrive later.
    Deliver();
    EXPECT_TRUE(heardEvents.empty());
    EXPECT_TRUE(script->calls.empty());
}

TEST_F(ChartboostTest, AFailedStartKeepsNoBridgeSoARetryWorks) {
    // Building the Java object now fails and StartSession throws. The front end must then still
    // count as not started, or the retry below would be ignored as a repeated start.
    engine::NativeBridge::UnregisterClass(ChartboostAndroid::JAVA_CLASS);
    EXPECT_THROW(Chartboost::StartSession("app", "signature"), engine::NativeBridgeException);
    EXPECT_FALSE(Chartboost::isInitialized());
    Tessal::Monetization::Simulated::RegisterChartboost(script);
    Chartboost::StartSession("app", "signature");
    ASSERT_TRUE(Chartboost::isInitialized());
    Deliver();
    Chartboost::CacheRewardedVideo("loc");
    // The ad counts as cached only once its reply has been delivered, so the query and the show
    // come after this.
    Deliver();
    EXPECT_TRUE(Chartboost::HasCachedRewardedVideo("loc"));
    Chartboost::ShowRewardedVideo("loc");
    Deliver();
    EXPECT_EQ(heardEvents,
              (std::vector<std::string>{"start true", "cached loc", "shown loc", "completed loc", "dismissed loc"}));
}

TEST_F(ChartboostTest, OnIOSTheStartNamesTheEngineVersionAndCarriesNoConsent) {
    UseDevice(IPhone("12.0"));
    Chartboost::StartSession("app", "signature");
    ASSERT_EQ(script->CallsOf("_chartboostplugin_startSession").size(), 1u);
    // Three arguments here; the Android call has a fourth, the consent flag.
    EXPECT_EQ(script->CallsOf("_chartboostplugin_startSession")[0].args,
              (std::vector<std::string>{"app", "signature", engine::SystemInfo::engineVersion()}));
    Deliver();
    // Holds one outcome, which the first load uses up: the video for "a" fails. The list is then
    // empty, and the interstitial for "b" loads normally.
    script->loads = {Simulated::AdBridgeScript::Load::Fail};
    Chartboost::CacheRewardedVideo("a");
    Chartboost::CacheInterstitial("b");
    Deliver();
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"start true", "load failed a", "interstitial cached b"}));
}

TEST_F(ChartboostTest, AndroidBridgeStartedTwiceKeepsItsJavaObjectAndPassesEmptyLocations) {
    // Created directly, because the front end would ignore a second start. The bridge itself
    // forwards both starts.
    ChartboostAndroid* bridge = ChartboostAndroid::CreatePlugin();
    std::vector<std::string> locations;
    engine::Connection heard =
        bridge->didCacheRewardedVideo.Subscribe([&](const std::string& location) { locations.push_back(location); });
    bridge->StartSession("app", "signature", true);
    bridge->StartSession("app", "signature", false);
    // A single "<new>" for two starts: the second reuses the Java object but sets the debug field
    // and starts again.
    EXPECT_EQ(script->MethodNames(), (std::vector<std::string>{"<new>", "debugLogsEnabled", "startSession",
                                                               "debugLogsEnabled", "startSession"}));
    // Index 4 is the second startSession, and its last argument is the consent given with that
    // call.
    EXPECT_EQ(script->calls[4].args.back(), "false");
    engine::NativeBridge::SendMessage("ChartboostBridgeReceiver", "callback_didCacheRewardedVideo", "");
    Deliver();
    EXPECT_EQ(locations, (std::vector<std::string>{""}));
    // The handler refers to a vector local to this test, so it is removed before that vector goes
    // away.
    heard.Disconnect();
    // The test made this bridge itself, so it also destroys its game object; left in the scene it
    // could still receive messages meant for another test.
    engine::DestroyImmediate(bridge->gameObject());
}

} // namespace
