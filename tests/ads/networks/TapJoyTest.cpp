#include "ads/networks/tapjoy/TapJoy.h"

#include "ads/networks/SimulatedNetworkNatives.h"
#include "ads/providers/AdBridgeTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace bridgetest;
using Tessal::Monetization::TapjoyPlugin::TapJoy;
using Tessal::Monetization::TapjoyPlugin::TapJoyConnectionState;

class TapJoyTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        TapJoy::ResetForTests();
        Tessal::Monetization::Simulated::RegisterTapjoy(script);
        const auto note = [this](const char* name) {
            return [this, name](const std::string& text) { heardEvents.push_back(std::string(name) + " " + text); };
        };
        connections.push_back(TapJoy::onInitializeFinished.Subscribe(note("start")));
        connections.push_back(TapJoy::onFullScreenAdSuccess.Subscribe(note("loaded")));
        connections.push_back(TapJoy::onFullScreenAdFail.Subscribe(note("load failed")));
        connections.push_back(TapJoy::onViewDidAppear.Subscribe(note("appeared")));
        connections.push_back(TapJoy::onViewDidDisappear.Subscribe(note("closed")));
        connections.push_back(TapJoy::onVideoError.Subscribe(note("error")));
        connections.push_back(TapJoy::onVideoComplete.Subscribe([this] { heardEvents.push_back("complete"); }));
    }
    void TearDown() override {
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
    const std::vector<std::pair<AdDeviceFacts, bool>> cases = {
        {Android(19), true}, {Android(30, true), false}, {IPhone("6.0"), true}, {desktop, false}};
    for (const auto& [device, supported] : cases) {
        UseDevice(device);
        EXPECT_EQ(TapJoy::IsSupportedOnPlatform(), supported);
    }
}

TEST_F(TapJoyTest, StartsOnceWithDebugLogsOffThenTheConsent) {
    TapJoy::Initialize("app-id", "app-key");
    EXPECT_EQ(script->MethodNames(), (std::vector<std::string>{"enableDebugLogs", "disableAndroidIDAsAnalyticsID",
                                                               "Initialize", "setGdprConsent"}));
    EXPECT_EQ(script->calls[0].args, (std::vector<std::string>{"false"}));
    EXPECT_EQ(script->calls[1].args, (std::vector<std::string>{"true"}));
    EXPECT_EQ(script->calls[2].args, (std::vector<std::string>{"app-id", "app-key"}));
    EXPECT_EQ(script->calls[3].args, (std::vector<std::string>{"true"}));
    // The key stays out of the journal reports print.
    for (const std::string& line : Simulated::RecordedCalls())
        EXPECT_EQ(line.find("app-key"), std::string::npos) << line;
    // A second start before the answer is refused and sends nothing.
    script->calls.clear();
    TapJoy::Initialize("other", "other");
    EXPECT_TRUE(script->calls.empty());
    EXPECT_TRUE(log->Contains("TapJoy: TapJoy has already been configured. Ignoring new parameters."));
    Deliver();
    EXPECT_TRUE(TapJoy::isInitialized());
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"start success"}));
    TapJoy::Initialize("other", "other");
    EXPECT_TRUE(script->calls.empty());
}

TEST_F(TapJoyTest, OnlyTheExactSuccessTextConnects) {
    script->start = Simulated::AdBridgeScript::Start::Malformed; // "Success"
    TapJoy::Initialize("app-id", "app-key");
    Deliver();
    EXPECT_FALSE(TapJoy::isInitialized());
    EXPECT_EQ(TapJoy::connectionState(), TapJoyConnectionState::Disconnected);
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"start Success"}));
    // A retry reuses the bridge and its forwarders.
    script->start = Simulated::AdBridgeScript::Start::Succeed;
    TapJoy::Initialize("app-id", "app-key");
    Deliver();
    EXPECT_TRUE(TapJoy::isInitialized());
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"start Success", "start success"}));
}

TEST_F(TapJoyTest, BeforeTheStartOperationsDoNothingAndTheQueryIsFalse) {
    TapJoy::GetFullScreenAd("p");
    TapJoy::ShowFullScreenAd("p");
    EXPECT_FALSE(TapJoy::IsOfferWallReady());
    TapJoy::Initialize("app-id", "app-key");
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
    script->loads = {Simulated::AdBridgeScript::Load::Fail};
    TapJoy::GetFullScreenAd("video_one");
    TapJoy::GetFullScreenAd("video two");
    Deliver();
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"load failed video_one", "loaded video two"}));
    heardEvents.clear();
    TapJoy::ShowFullScreenAd("video two");
    Deliver();
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"appeared video two", "complete", "closed video two"}));
}

// A native side that cannot start throws to the caller, which counts that as a failed
// start; the bridges write nothing of their own.
TEST_F(TapJoyTest, AFailingNativeStartReachesTheCallerUnlogged) {
    struct Case {
        const char* name;
        AdDeviceFacts device;
        std::function<void()> breakNativeSide;
        const char* bridgePrefix;
    };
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
        engine::NativeBridge::ResetForTests();
        Tessal::Monetization::Simulated::RegisterTapjoy(script);
        UseDevice(c.device);
        c.breakNativeSide();
        log->Clear();
        EXPECT_THROW(TapJoy::Initialize("app-id", "app-key"), engine::NativeBridgeException);
        EXPECT_FALSE(TapJoy::isInitialized());
        EXPECT_FALSE(log->Contains(c.bridgePrefix));
    }
}

TEST_F(TapJoyTest, OnIOSThePluginsFunctionsAndCallbackNamesAreUsed) {
    UseDevice(IPhone());
    TapJoy::Initialize("app-id", "app-key");
    EXPECT_EQ(script->MethodNames(),
              (std::vector<std::string>{"_tapjoyplugin_EnableDebugLogs", "_tapjoyplugin_Initialize"}));
    Deliver();
    ASSERT_TRUE(TapJoy::isInitialized());
    heardEvents.clear();
    script->shows = {Simulated::AdBridgeScript::Show::Watched, Simulated::AdBridgeScript::Show::Fail};
    TapJoy::GetFullScreenAd("p1");
    Deliver();
    TapJoy::ShowFullScreenAd("p1");
    TapJoy::ShowFullScreenAd("p1");
    Deliver();
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"loaded p1", "appeared p1", "complete", "closed p1",
                                                     "error no ad loaded for p1"}));
}

} // namespace
