/*
 * Drives the static Inmobi facade against a simulated native side and compares two records: the
 * native calls kept in the script and the events heard by the fixture's handlers. A test picks a
 * device with UseDevice, starts the facade, and calls Deliver() before it reads events, because
 * reports from the native side wait until then. The script also decides how a show ends. The
 * facade is shared by the whole process, so it is reset around each test and again between the
 * device passes inside one test.
 */
#include "ads/networks/inmobi/Inmobi.h"

#include "ads/networks/SimulatedNetworkNatives.h"
#include "ads/providers/AdBridgeTestSupport.h"
#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace bridgetest;
using Tessal::Monetization::InmobiPlugin::Inmobi;
using Tessal::Monetization::InmobiPlugin::Internal::InmobiAndroid;
using Show = Simulated::AdBridgeScript::Show;
using Start = Simulated::AdBridgeScript::Start;

// Subscribes one handler to each facade event the tests compare and writes the events into a
// single list, so that their order across different events can be checked as well as their text.
class InmobiTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        Inmobi::ResetForTests();
        Tessal::Monetization::Simulated::RegisterInmobi(script);
        // Builds a handler that records "<name> <text>", for example "cached p1". It keeps the
        // name as a bare pointer, so pass string literals, which outlive the subscription.
        const auto note = [this](const char* name) {
            return [this, name](const std::string& text) { heardEvents.push_back(std::string(name) + " " + text); };
        };
        connections.push_back(Inmobi::onInitSuccessfully.Subscribe(note("started")));
        connections.push_back(Inmobi::onCacheAd.Subscribe(note("cached")));
        connections.push_back(Inmobi::onFailToLoadAd.Subscribe(note("load failed")));
        connections.push_back(Inmobi::willShowAd.Subscribe(note("will show")));
        connections.push_back(Inmobi::onCompleteIncentive.Subscribe(note("rewarded")));
        connections.push_back(Inmobi::onDismissAd.Subscribe(note("dismissed")));
        connections.push_back(Inmobi::onFailToDisplayAd.Subscribe(note("display failed")));
    }
    void TearDown() override {
        // The handlers capture this fixture and write to its list, so the subscriptions go first,
        // while the fixture is still alive.
        connections.clear();
        Inmobi::ResetForTests();
        BridgeTest::TearDown();
    }
    // Shared with the registered natives: they append to its calls, and a test can queue outcomes
    // in it after registration.
    std::shared_ptr<Simulated::AdBridgeScript> script = std::make_shared<Simulated::AdBridgeScript>();
    std::vector<std::string> heardEvents;
    std::vector<engine::Connection> connections;
};

TEST_F(InmobiTest, PlatformRule) {
    AdDeviceFacts editor;
    editor.platform = engine::RuntimePlatform::WindowsEditor;
    AdDeviceFacts desktop;
    desktop.platform = engine::RuntimePlatform::LinuxPlayer;
    // The second argument of Android marks a Kindle, which is refused although its API level is
    // higher than the accepted one. An editor is accepted while a desktop player is not.
    const std::vector<std::pair<AdDeviceFacts, bool>> cases = {
        {Android(15), true}, {Android(21, true), false}, {IPhone("7.1.2"), true}, {editor, true}, {desktop, false},
    };
    for (const auto& [device, supported] : cases) {
        UseDevice(device);
        EXPECT_EQ(Inmobi::IsSupportedOnPlatform(), supported);
    }
}

TEST_F(InmobiTest, StartsOnceWithTheDebugLogOffThenTheAccountId) {
    Inmobi::Initialize("account");
    EXPECT_EQ(script->MethodNames(), (std::vector<std::string>{"<new>", "setDebugLogsEnabled", "init"}));
    // Index 0 is the "<new>" entry of the Java object, so the arguments of the real calls begin at
    // index 1.
    EXPECT_EQ(script->calls[1].args, (std::vector<std::string>{"false"}));
    EXPECT_EQ(script->calls[2].args, (std::vector<std::string>{"account"}));
    // The account id appears in the script's arguments above but must stay out of the journal of
    // recorded calls.
    for (const std::string& line : Simulated::RecordedCalls())
        EXPECT_EQ(line.find("account"), std::string::npos) << line;
    script->calls.clear();
    Inmobi::Initialize("other account");
    // Checked before Deliver(), so the second start is refused even while the first has not
    // reported yet.
    EXPECT_TRUE(script->calls.empty());
    Deliver();
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"started ok"}));
}

// An editor counts as supported, yet a start there makes no bridge and, unlike on a desktop
// player, logs no error.
TEST_F(InmobiTest, InAnEditorNothingStartsAndNothingIsRaised) {
    AdDeviceFacts editor;
    editor.platform = engine::RuntimePlatform::OSXEditor;
    UseDevice(editor);
    Inmobi::Initialize("account");
    EXPECT_FALSE(Inmobi::IsInitialized());
    EXPECT_EQ(engine::GameObject::Find(InmobiAndroid::CALLBACK_RECEIVER_NAME), nullptr);
    Inmobi::CacheAd("p");
    Inmobi::ShowAd("p");
    EXPECT_FALSE(Inmobi::HasCachedAd("p"));
    Deliver();
    EXPECT_TRUE(heardEvents.empty());
    EXPECT_TRUE(script->calls.empty());
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

TEST_F(InmobiTest, APlatformWithoutABridgeLogsEveryStartAndStaysUnstarted) {
    AdDeviceFacts desktop;
    desktop.platform = engine::RuntimePlatform::LinuxPlayer;
    UseDevice(desktop);
    Inmobi::Initialize("account");
    Inmobi::Initialize("account");
    EXPECT_FALSE(Inmobi::IsInitialized());
    // Two starts give two errors: the first failure leaves nothing behind that would silence the
    // second.
    EXPECT_EQ(log->Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(log->Contains("[Inmobi] There's no platform bridge for the current platform."));
    EXPECT_TRUE(script->calls.empty());
}

// The platform rule is only advice to the caller. Initialize does not consult it, so a Kindle
// still gets the Android bridge.
TEST_F(InmobiTest, AKindleIsUnsupportedButAStartThereStillMakesTheBridge) {
    UseDevice(Android(22, true));
    EXPECT_FALSE(Inmobi::IsSupportedOnPlatform());
    Inmobi::Initialize("account");
    EXPECT_TRUE(Inmobi::IsInitialized());
}

TEST_F(InmobiTest, ShowsOnBothPlatformsEndInTheSameEventsAndClicksRaiseNothing) {
    for (const AdDeviceFacts& device : {Android(), IPhone()}) {
        SCOPED_TRACE(device.isIPhone() ? "iOS" : "Android");
        // Resets the facade but keeps the fixture's subscriptions, which is why the second pass
        // still fills heardEvents.
        Inmobi::ResetForTests();
        UseDevice(device);
        Inmobi::Initialize("account");
        Deliver();
        // Drops "started ok", so the list below covers the ads alone.
        heardEvents.clear();
        // A handler subscribed after the start still hears the facade.
        std::vector<std::string> late;
        engine::Connection lateCache = Inmobi::onCacheAd.Subscribe([&](const std::string& p) { late.push_back(p); });
        Inmobi::CacheAd("p1");
        Deliver();
        EXPECT_TRUE(Inmobi::HasCachedAd("p1"));
        Inmobi::ShowAd("p1");
        Deliver();
        // The first show had no queued outcome and ran as watched. This entry makes the next one
        // fail, which raises "display failed p1" without a "will show" before it.
        script->shows.push_back(Show::Fail);
        Inmobi::ShowAd("p1");
        Deliver();
        Send(InmobiAndroid::CALLBACK_RECEIVER_NAME, "callback_didAdInteraction", "p1");
        Send(InmobiAndroid::CALLBACK_RECEIVER_NAME, "callback_didInteractWithParams", "p1");
        Deliver();
        EXPECT_EQ(heardEvents, (std::vector<std::string>{"cached p1", "will show p1", "rewarded {}", "dismissed p1",
                                                         "display failed p1"}));
        EXPECT_EQ(late, (std::vector<std::string>{"p1"}));
    }
}

TEST_F(InmobiTest, AFailedStartKeepsNoBridgeSoARetryStarts) {
    // Without the Java class the bridge cannot be constructed, so Initialize throws.
    engine::NativeBridge::UnregisterClass(InmobiAndroid::JAVA_CLASS);
    EXPECT_THROW(Inmobi::Initialize("account"), engine::NativeBridgeException);
    EXPECT_FALSE(Inmobi::IsInitialized());
    Tessal::Monetization::Simulated::RegisterInmobi(script);
    Inmobi::Initialize("account");
    EXPECT_TRUE(Inmobi::IsInitialized());
    Deliver();
    // The list was not cleared after the failed attempt, so a single entry also shows that the
    // attempt raised no event.
    EXPECT_EQ(heardEvents, (std::vector<std::string>{"started ok"}));
}

} // namespace
