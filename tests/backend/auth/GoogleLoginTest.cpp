/*
 * Runs GoogleLogin, NativeLogin and GoogleSignInPlugin over a simulated native class and checks
 * login state, analytics events and cancel notifications. Tests steer the simulation through one
 * shared account object, whose fields set the outcome of a sign-in and whose counter shows how
 * many were made. Logins are routines, so they finish only while a test steps frames. The plugin,
 * the native bridge, the save choices and the analytics sink are global, which is why the fixture
 * resets them around each test.
 */
#include "backend/auth/GoogleLogin.h"

#include "analytics/facade/Flurry.h"
#include "backend/auth/NativeLogin.h"
#include "backend/auth/SaveChoices.h"
#include "backend/auth/signin/GoogleSignInPlugin.h"
#include "engine/loop/Debug.h"
#include "engine/native/NativeBridge.h"
#include "support/EngineTest.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Tessal::Common::Backend::Authentication;
using Tessal::Common::Plugins::SignIn::GoogleSignInPlugin;

// Flattens an event into one string so a test can compare whole sequences at once. The name
// "Native Login" with the parameter CompletedLogin set to yes becomes "Native Login
// CompletedLogin=yes".
class EventLog : public IFlurry {
public:
    void LogEvent(std::string_view name, const OrderedMap<std::string, std::string>& parameters) override {
        std::string line(name);
        for (const auto& [key, value] : parameters)
            line += " " + key + "=" + value;
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

// Google sign-in over the simulated native class the headless game registers.
class GoogleLoginTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savechoices::ResetSave();
        engine::NativeBridge::ResetForTests();
        GoogleSignInPlugin::RegisterSimulatedNativeClass(account);
        // Hands over a bare pointer to a fixture member, so TearDown has to remove it before the
        // fixture is destroyed.
        Flurry::Install(&events);
    }
    void TearDown() override {
        Flurry::Remove(Flurry::instance());
        GoogleSignInPlugin::ResetForTests();
        engine::NativeBridge::ResetForTests();
        savechoices::ResetSave();
        EngineTest::TearDown();
    }
    // Steps at most 100 frames, so a stuck routine fails the test instead of hanging it. The
    // ASSERT returns from this helper only; the calling test carries on after a failure.
    void Run(engine::Routine routine) {
        engine::RoutineHandle handle = engine::Routines::Start(std::move(routine));
        for (int i = 0; i < 100 && engine::Routines::IsRunning(handle); ++i)
            Frame();
        ASSERT_FALSE(engine::Routines::IsRunning(handle));
    }

    // Shared with the simulated class, so a test can change the outcome or read the counters after
    // registration.
    std::shared_ptr<GoogleSignInPlugin::SimulatedAccount> account =
        std::make_shared<GoogleSignInPlugin::SimulatedAccount>();
    EventLog events;
    engine::ScopedLogCapture log;
};

// Login takes two permissions, silent and prompt. The silent attempt comes first and the prompt
// follows only if it failed. In these rows an event is logged for a prompted attempt, and none
// when just the silent one ran.
TEST_F(GoogleLoginTest, SilentThenPromptedSignInWithTheAnalyticsAndCancelOfEachOutcome) {
    struct Case {
        const char* name;
        bool signedInBefore;
        // Applies to the prompted attempt: 0 lets it succeed, 12501 has to raise the cancel event,
        // and 7 has to fail without one.
        int32_t interactiveErrorCode;
        bool silent;
        bool prompt;
        // Counts silent and prompted attempts together, so a failed silent sign-in followed by a
        // prompt gives 2.
        int calls;
        bool loggedIn;
        std::vector<std::string> events;
        int cancels;
    };
    const Case cases[] = {
        {"silent sign-in succeeds", true, 0, true, true, 1, true, {}, 0},
        {"silent fails, prompt succeeds", false, 0, true, true, 2, true, {"Native Login CompletedLogin=yes"}, 0},
        {"prompt only", false, 0, false, true, 1, true, {"Native Login CompletedLogin=yes"}, 0},
        {"player cancels", false, 12501, false, true, 1, false, {"Native Login CompletedLogin=no"}, 1},
        {"other failure", false, 7, true, true, 2, false, {"Native Login CompletedLogin=no"}, 0},
        {"silent fails, no prompt allowed", false, 0, true, false, 1, false, {}, 0},
        {"nothing allowed", true, 0, false, false, 0, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *account = {};
        // The account was cleared in place, through the pointer, so the registered class still
        // sees the same object and signIns restarts from zero for this row.
        account->signedIn = c.signedInBefore;
        account->interactiveErrorCode = c.interactiveErrorCode;
        events.lines.clear();
        // Drops the sign-in of the previous row; without this the check that a fresh GoogleLogin
        // is logged out would depend on row order.
        GoogleSignInPlugin::ResetForTests();
        auto google = std::make_shared<GoogleLogin>();
        int cancels = 0;
        Connection heard = google->userCanceledLogin().Subscribe([&] { ++cancels; });
        EXPECT_FALSE(google->isLoggedIn());
        Run(google->Login(c.silent, c.prompt));
        EXPECT_EQ(account->signIns, c.calls);
        EXPECT_EQ(google->isLoggedIn(), c.loggedIn);
        EXPECT_EQ(google->displayName(), c.loggedIn ? "Headless Player" : "");
        // The alias stays empty even after a successful login.
        EXPECT_EQ(google->alias(), "");
        EXPECT_EQ(events.lines, c.events);
        EXPECT_EQ(cancels, c.cancels);
        if (c.loggedIn) {
            EXPECT_EQ(GoogleSignInPlugin::instance()->profile()->userId, "google-headless-1");
            EXPECT_FALSE(GoogleSignInPlugin::instance()->profile()->serverAuthCode.empty());
        }
    }
}

// Checks both ends: the login object forgets the user, and the account's own flag shows that the
// sign-out reached the native side.
TEST_F(GoogleLoginTest, LogoutSignsOutOfTheAccount) {
    auto google = std::make_shared<GoogleLogin>();
    Run(google->Login(false, true));
    ASSERT_TRUE(google->isLoggedIn());
    Run(google->Logout());
    EXPECT_FALSE(google->isLoggedIn());
    EXPECT_FALSE(account->signedIn);
}

TEST_F(GoogleLoginTest, TheAndroidLoginUsesGoogleOnlyWhereItsNativeClassExists) {
    NativeLogin::Device android{engine::RuntimePlatform::Android, false, false, CloudSaveAuthPlatform::None};
    {
        // Lives in its own block so that it is gone before the native class is unregistered below.
        NativeLogin login(android);
        ASSERT_TRUE(login.isInitialized());
        EXPECT_EQ(login.service()->platformName(), CloudSaveAuthPlatform::Google);
        // LoginAsync starts the routine itself and returns a handle, so Run, which takes an
        // unstarted routine, can't be used here.
        engine::RoutineHandle handle = login.LoginAsync(false, true);
        for (int i = 0; i < 100 && engine::Routines::IsRunning(handle); ++i)
            Frame();
        EXPECT_TRUE(login.isLoggedIn());
        EXPECT_EQ(login.displayName(), "Headless Player");
    }
    // The device stays the same; removing the class is the one change that leaves the second
    // NativeLogin without a service.
    engine::NativeBridge::UnregisterClass(GoogleSignInPlugin::JAVA_CLASS);
    NativeLogin login(android);
    EXPECT_FALSE(login.isInitialized());
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[NativeLogin] No login service is installed for Google"));
}

TEST_F(GoogleLoginTest, AFailingNativeCallEndsTheSignInWithAnError) {
    // A Java side that is connected but whose sign-in calls fail.
    engine::NativeClassHandler failing;
    // Init and isConnected succeed so that the plugin gets as far as signIn, the call under test.
    failing.SetConstructor([](const engine::NativeArgs&) {
        engine::NativeObjectHandler object;
        object.Method("init", [](const engine::NativeArgs&) { return engine::NativeValue(true); });
        object.Method("isConnected", [](const engine::NativeArgs&) { return engine::NativeValue(true); });
        // The return type is spelled out because a body that only throws would be deduced as void.
        object.Method("signIn", [](const engine::NativeArgs&) -> engine::NativeValue {
            throw std::runtime_error("no activity");
        });
        return object;
    });
    // Registers under the same name as the simulated class from SetUp, so the plugin meets the
    // failing one.
    engine::NativeBridge::RegisterClass(GoogleSignInPlugin::JAVA_CLASS, std::move(failing));
    // No GoogleLogin is involved here, so the test initialises the plugin itself, after the
    // registration above.
    GoogleSignInPlugin::Init();
    auto request = std::make_shared<Tessal::Common::Plugins::SignIn::GoogleSignInPluginRequest>();
    bool completed = false;
    engine::RoutineHandle handle =
        GoogleSignInPlugin::instance()->SignIn(request, [&](const GoogleSignInPlugin::Request&) { completed = true; });
    for (int i = 0; i < 5 && engine::Routines::IsRunning(handle); ++i)
        Frame();
    EXPECT_TRUE(completed);
    // The exception must not escape the routine: it becomes an error code on the request, and the
    // callback still runs.
    EXPECT_EQ(request->errorCode, GoogleSignInPlugin::SIGN_IN_FAILED);
    EXPECT_FALSE(GoogleSignInPlugin::instance()->isSignedIn());
    // A reply nobody waits for is reported, not taken.
    engine::NativeBridge::SendMessage("AndroidGoogleSignInBridge", "OnGoogleSignInResultReceived",
                                      R"({"errorCode":0,"profile":{"userId":"u"}})");
    Frame();
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[GoogleSignIn] A sign-in result for no waiting request"));
    EXPECT_FALSE(GoogleSignInPlugin::instance()->isSignedIn());
}

} // namespace
