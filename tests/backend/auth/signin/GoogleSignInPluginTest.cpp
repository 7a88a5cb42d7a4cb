/*
 * Takes the Google sign-in plugin through start, connect, sign-in and sign-out, over a simulated
 * bridge and over the Android bridge with a simulated Java class behind it. A fixture helper picks
 * the bridge, starts the plugin and subscribes to profile changes. A test then starts a routine,
 * runs frames until it ends, and reads the outcome from the request it passed in, where error code
 * 0 means success. The plugin instance and the native registrations are global, so they are reset
 * before and after each test.
 */
#include "backend/auth/signin/GoogleSignInPlugin.h"

#include "engine/loop/Debug.h"
#include "engine/loop/Routine.h"
#include "engine/native/NativeBridge.h"
#include "engine/resources/Json.h"
#include "engine/scene/GameObject.h"
#include "storage/serialization/InvariantText.h"
#include "support/EngineTest.h"
#include "support/TimeTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Tessal::Common::Plugins::SignIn;
using Profile = std::optional<GoogleProfile>;

class GoogleSignInPluginTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::NativeBridge::ResetForTests();
        GoogleSignInPlugin::ResetForTests();
    }
    void TearDown() override {
        // The subscription goes first because its lambda holds this fixture, and resetting the
        // plugin must not call back into it. The rest undoes the set-up in reverse order.
        updates = {};
        GoogleSignInPlugin::ResetForTests();
        engine::NativeBridge::ResetForTests();
        EngineTest::TearDown();
    }
    GoogleSignInPlugin& WithSimulatedBridge() {
        // The bridge is handed to Init, and the plain pointer is kept so that a test can change
        // its latency or read its object's name.
        simulated = SimulatedGoogleSignInBridge::Create();
        GoogleSignInPlugin::Init(simulated);
        return Listen();
    }
    GoogleSignInPlugin& WithAndroidBridge() {
        // The class has to be registered before Init, which starts the Java side. The account is
        // shared with it, so a test can change the flags while the plugin is running.
        GoogleSignInPlugin::RegisterSimulatedNativeClass(account);
        GoogleSignInPlugin::Init();
        return Listen();
    }
    GoogleSignInPlugin& Listen() {
        // Valid only after an Init that worked: instance() is null when the plugin did not start,
        // and it is not checked here. Profile changes from before this call are not recorded.
        GoogleSignInPlugin& plugin = *GoogleSignInPlugin::instance();
        updates = plugin.profileUpdated.Subscribe(
            [this](const Profile& old, const Profile& now) { seen.emplace_back(old, now); });
        return plugin;
    }
    // Frames until the handle ends; how many it took.
    int Wait(engine::RoutineHandle handle, int limit = 4000) {
        int frames = 0;
        // The default limit of 4000 frames is about 67 s and turns a hang into a failed check. A
        // handle that has already ended gives 0.
        while (engine::Routines::IsRunning(handle) && frames < limit) {
            Frame();
            ++frames;
        }
        EXPECT_FALSE(engine::Routines::IsRunning(handle));
        return frames;
    }
    // The flag decides: Silent(false) makes an interactive request. Sign-outs use it as well.
    static GoogleSignInPlugin::Request Silent(bool silent) {
        auto request = std::make_shared<GoogleSignInPluginRequest>();
        request->silent = silent;
        return request;
    }

    SimulatedGoogleSignInBridge* simulated = nullptr;
    std::shared_ptr<GoogleSignInPlugin::SimulatedAccount> account =
        std::make_shared<GoogleSignInPlugin::SimulatedAccount>();
    engine::Connection updates;
    // Each announced change as a pair of the old and the new profile, in the order they came.
    std::vector<std::pair<Profile, Profile>> seen;
    engine::ScopedLogCapture log;
};

TEST_F(GoogleSignInPluginTest, InitMakesOnePlugin) {
    EXPECT_EQ(GoogleSignInPlugin::instance(), nullptr);
    GoogleSignInPlugin::RegisterSimulatedNativeClass(account);
    GoogleSignInPlugin::Init();
    const auto first = GoogleSignInPlugin::instance();
    GoogleSignInPlugin::Init();
    EXPECT_EQ(GoogleSignInPlugin::instance(), first);
    EXPECT_TRUE(GoogleSignInPlugin::isInitialized());
}

TEST_F(GoogleSignInPluginTest, ASilentSignInBeforeAnyInteractiveOneIsSignInRequired) {
    GoogleSignInPlugin& plugin = WithSimulatedBridge();
    auto request = Silent(true);
    int completions = 0;
    Wait(plugin.SignIn(request, [&](const GoogleSignInPlugin::Request&) { ++completions; }));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(request->errorCode, 4);
    EXPECT_EQ(request->errorMessage, "Sign in required");
    EXPECT_EQ(request->profile, std::nullopt);
    // Tells that a sign-in has come to an outcome, not that there is a player: it is true here
    // although the sign-in failed and left no profile.
    EXPECT_TRUE(plugin.profileIsUpdated());
    EXPECT_FALSE(plugin.isSignedIn());
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[GoogleSignIn] Error signing in: 4: Sign in required"));
}

TEST_F(GoogleSignInPluginTest, AnEqualProfileIsAnnouncedOnceAndSignOutAnnouncesNone) {
    GoogleSignInPlugin& plugin = WithSimulatedBridge();
    Wait(plugin.SignIn(Silent(false), nullptr));
    ASSERT_TRUE(plugin.isSignedIn());
    EXPECT_EQ(plugin.profile()->userId, "10101010");
    EXPECT_EQ(plugin.profile()->photoUrl, "https://pictures.invalid/10101010/photo.png");
    // A silent request succeeds now because an interactive sign-in came before it. It brings back
    // the same profile, so the list of changes stays at one entry.
    auto again = Silent(true);
    Wait(plugin.SignIn(again, nullptr));
    EXPECT_EQ(again->errorCode, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, std::nullopt);

    auto out = Silent(false);
    Wait(plugin.SignOut(out, nullptr));
    EXPECT_EQ(out->errorCode, 0);
    ASSERT_EQ(seen.size(), 2u);
    // The changes form a chain: the old profile of the second is the new profile of the first.
    EXPECT_EQ(seen[1].first, seen[0].second);
    EXPECT_EQ(seen[1].second, std::nullopt);
    EXPECT_FALSE(plugin.isSignedIn());
}

// The stand-in's id token ends in the local clock time with the zone's offset.
TEST_F(GoogleSignInPluginTest, TheSimulatedIdTokenCarriesTheLocalTimeWithItsOffset) {
    // POSIX zone texts count hours west of Greenwich, so -5:30 means a zone ahead of UTC, which
    // the token writes as +05:30.
    ScopedTimeZone zone("IST-5:30");
    GoogleSignInPlugin& plugin = WithSimulatedBridge();
    std::string reply;
    // Listens for the same message on the same object as the bridge, to get the raw JSON of the
    // reply rather than the parsed profile.
    engine::Connection receiver = engine::NativeBridge::RegisterReceiver(
        simulated->gameObject()->name(), "OnGoogleSignInResultReceived", [&](const std::string& m) { reply = m; });
    Wait(plugin.SignIn(Silent(false), nullptr));
    const std::optional<engine::JsonValue> payload = engine::Json::Parse(reply);
    ASSERT_TRUE(payload);
    const engine::JsonValue* profile = payload->Find("profile");
    // Each step allows for a missing member, so a changed reply fails the assertion below instead
    // of reading through a null pointer.
    const engine::JsonValue* token = profile ? profile->Find("idToken") : nullptr;
    ASSERT_TRUE(token && token->GetString());
    const std::optional<std::vector<uint8_t>> bytes =
        Tessal::Common::Serialization::InvariantText::FromBase64(*token->GetString());
    ASSERT_TRUE(bytes);
    const std::string text(bytes->begin(), bytes->end());
    const std::string prefix = "10101010Robin Examplehttps://pictures.invalid/10101010/photo.png";
    // rfind with position 0 matches only at the very start. The clock time between this prefix and
    // the offset differs from run to run, so it is not compared.
    ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
    EXPECT_TRUE(text.ends_with(" +05:30")) << text;
}

TEST_F(GoogleSignInPluginTest, ANewRequestIsMadeWhenNoneIsGiven) {
    GoogleSignInPlugin& plugin = WithSimulatedBridge();
    GoogleSignInPlugin::Request given;
    // With no request passed in, the callback is the caller's only way to the one the plugin made.
    // The second call shows that both arguments may be null.
    Wait(plugin.SignIn(nullptr, [&](const GoogleSignInPlugin::Request& r) { given = r; }));
    ASSERT_TRUE(given);
    EXPECT_EQ(given->errorCode, 0);
    Wait(plugin.SignIn(nullptr, nullptr));
    EXPECT_TRUE(plugin.isSignedIn());
}

TEST_F(GoogleSignInPluginTest, ConcurrentSignInsAreServedOneAfterTheOther) {
    GoogleSignInPlugin& plugin = WithSimulatedBridge();
    simulated->latency = 1.0f;
    std::vector<int> order;
    auto first = Silent(false), second = Silent(false);
    engine::RoutineHandle a = plugin.SignIn(first, [&](const auto&) { order.push_back(1); });
    engine::RoutineHandle b = plugin.SignIn(second, [&](const auto&) { order.push_back(2); });
    // 80 frames are 1.33 s. The first answer is due after about 1.1 s and has come; the second
    // needs another second, to about 2.1 s, and has not. Served side by side, both would be done
    // by now.
    Frames(80); // the connect (0.1 s) and one answer (1 s)
    EXPECT_EQ(order, (std::vector<int>{1}));
    EXPECT_TRUE(engine::Routines::IsRunning(b));
    Wait(b);
    EXPECT_FALSE(engine::Routines::IsRunning(a));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(second->errorCode, 0);
}

TEST_F(GoogleSignInPluginTest, ASignInResultWithEmptyProfileTextsLeavesNoProfile) {
    struct Case {
        const char* json;
        bool result;
        bool profile;
    };
    // A profile whose texts are all empty counts as none, while a user id alone is enough for one.
    // A reply without a profile is still a result; only text that is not JSON gives no result at
    // all.
    const Case cases[] = {
        {R"({"errorCode":0,"profile":{"displayName":"","photoUrl":"","serverAuthCode":"","userId":""}})", true, false},
        {R"({"errorCode":0})", true, false},
        {R"({"errorCode":0,"profile":{"userId":"u"}})", true, true},
        {"no json", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::optional<GoogleSignInResult> result = GoogleSignInBridge::ParseSignInResult(c.json);
        EXPECT_EQ(result.has_value(), c.result);
        if (result) {
            EXPECT_EQ(result->profile.has_value(), c.profile);
        }
    }
}

TEST_F(GoogleSignInPluginTest, OnTheAndroidBridgeASilentSideTimesOutWithAnError) {
    account->answers = false;
    // Already connected, so no connect adds to the frames counted below and they measure the
    // request's own limit.
    account->connected = true;
    GoogleSignInPlugin& plugin = WithAndroidBridge();
    auto request = Silent(true);
    const int frames = Wait(plugin.SignIn(request, nullptr));
    EXPECT_GE(frames, static_cast<int>(GoogleSignInBridge::REQUEST_TIMEOUT * 60));
    EXPECT_LE(frames, static_cast<int>(GoogleSignInBridge::REQUEST_TIMEOUT * 60) + 3);
    EXPECT_EQ(request->errorCode, GoogleSignInErrorCode::TIMEOUT);
    EXPECT_TRUE(request->done);
}

// The player's answer to the account chooser may come long after any silent bound.
TEST_F(GoogleSignInPluginTest, OnTheAndroidBridgeAnInteractiveSignInWaitsForThePlayerAsLongAsItTakes) {
    account->answers = false;
    account->connected = true;
    GoogleSignInPlugin& plugin = WithAndroidBridge();
    auto request = Silent(false);
    engine::RoutineHandle signIn = plugin.SignIn(request, nullptr);
    // Runs twice the limit that ends a silent request. Wait would not do here, since it expects
    // the routine to have ended.
    for (int i = 0; i < static_cast<int>(GoogleSignInBridge::REQUEST_TIMEOUT * 60) * 2; ++i)
        Frame();
    ASSERT_TRUE(engine::Routines::IsRunning(signIn)) << "still waiting for the player";
    // The bridge is looked up for the name of its object, which is where a native message has to
    // be addressed. The profile sent there has no photo and is accepted all the same.
    auto* bridge = engine::FindObjectOfType<AndroidGoogleSignInBridge>(true);
    ASSERT_NE(bridge, nullptr);
    engine::NativeBridge::SendMessage(bridge->gameObject()->name(), "OnGoogleSignInResultReceived",
                                      R"({"errorCode":0,"profile":{"displayName":"Kim","userId":"u-7"}})");
    Wait(signIn);
    EXPECT_EQ(request->errorCode, 0);
    ASSERT_TRUE(plugin.isSignedIn());
    EXPECT_EQ(plugin.profile()->userId, "u-7");
}

// A connect the bridge finds needless goes on to sign in; a suspended connection is
// an error rather than a missing result.
TEST_F(GoogleSignInPluginTest, ConnectsThatEndWithoutAnAnswer) {
    GoogleSignInPlugin& plugin = WithAndroidBridge();
    // With the account already signed in, a silent request can succeed without an interactive one
    // before it.
    account->signedIn = true;
    account->connected = true;
    auto request = Silent(true);
    Wait(plugin.SignIn(request, nullptr));
    EXPECT_EQ(request->errorCode, 0);
    EXPECT_TRUE(plugin.isSignedIn());

    account->connected = false;
    // The account is marked as disconnected first, so both sides agree that the connection is
    // gone. The frame after this message comes before the next sign-in, which then has to report
    // an error code and not just end.
    engine::NativeBridge::SendMessage("AndroidGoogleSignInBridge", "OnGoogleConnectionSuspended", R"({"cause":2})");
    Frame();
    auto suspended = Silent(true);
    Wait(plugin.SignIn(suspended, nullptr));
    EXPECT_EQ(suspended->errorCode, GoogleSignInErrorCode::SIGN_IN_FAILED);
    EXPECT_TRUE(log->Contains("[GoogleSignIn] Error connecting"));
    // A connected message with no connect waiting only clears the suspension.
    engine::NativeBridge::SendMessage("AndroidGoogleSignInBridge", "OnGoogleConnected", "");
    Frame();
    // account->connected is still false at this point; what lets this sign-in succeed is that the
    // suspension has been cleared.
    auto after = Silent(true);
    Wait(plugin.SignIn(after, nullptr));
    EXPECT_EQ(after->errorCode, 0);
}

TEST_F(GoogleSignInPluginTest, AJavaSideThatDoesNotStartLeavesNoPlugin) {
    engine::NativeClassHandler refusing;
    refusing.SetConstructor([](const engine::NativeArgs&) {
        // The object itself is created without trouble and only init answers false, so it is that
        // answer, not a missing class, that stops the start. Code that calls Init therefore has to
        // expect a null instance.
        engine::NativeObjectHandler object;
        object.Method("init", [](const engine::NativeArgs&) { return engine::NativeValue(false); });
        return object;
    });
    engine::NativeBridge::RegisterClass(GoogleSignInPlugin::JAVA_CLASS, std::move(refusing));
    GoogleSignInPlugin::Init();
    EXPECT_EQ(GoogleSignInPlugin::instance(), nullptr);
    EXPECT_TRUE(log->Contains("Failed to initialize plugin. Check log and make sure Server_Client_Id is configured."));
}

} // namespace
