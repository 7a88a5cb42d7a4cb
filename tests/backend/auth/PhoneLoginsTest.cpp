/*
 * Runs the Game Center and Apple logins frame by frame against simulated native players and
 * accounts, and checks the login state, the cancel signal and the logged events. The plugins, the
 * native bridge, the save, the device flavour and the OS version are process-wide state, so the
 * fixture resets them around each test. A test registers its simulated native side first, then
 * builds a login and hands its routine to Run, which pumps frames until the routine ends.
 */
#include "analytics/facade/Flurry.h"
#include "backend/auth/AppleLogin.h"
#include "backend/auth/GameCenterLogin.h"
#include "backend/auth/NativeLogin.h"
#include "backend/auth/SaveChoices.h"
#include "backend/auth/signin/GameCenterPlugin.h"
#include "backend/auth/signin/SignInWithApplePlugin.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/native/NativeBridge.h"
#include "support/EngineTest.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tessal::Common::Backend::Authentication;
using Tessal::Common::Plugins::SignIn::GameCenterPlugin;
using Tessal::Common::Plugins::SignIn::SignInWithApplePlugin;

class EventLog : public IFlurry {
public:
    // Flattens an event to one comparable line: the name "Native Login" with the parameter
    // CompletedLogin set to "no" becomes "Native Login CompletedLogin=no". Parameters keep their
    // order, so a reordered event fails the comparison.
    void LogEvent(std::string_view name, const OrderedMap<std::string, std::string>& parameters) override {
        std::string line(name);
        for (const auto& [key, value] : parameters)
            line += " " + key + "=" + value;
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

// The iOS logins over the simulated native classes.
class PhoneLoginsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
        savechoices::ResetSave();
        engine::NativeBridge::ResetForTests();
        GameCenterPlugin::ResetForTests();
        SignInWithApplePlugin::ResetForTests();
        // This version counts as able to sign in with Apple; the last test lowers it to 12.4 to
        // get the opposite answer.
        Tessal::Common::Plugins::SignIn::SignInWithAppleCompatibility::SetOSVersionForTests("13.2.1");
        Flurry::Install(&events);
    }
    void TearDown() override {
        // The facade was given a pointer to a fixture member, so it has to let go before the
        // fixture is destroyed.
        Flurry::Remove(Flurry::instance());
        Tessal::Common::Plugins::SignIn::SignInWithAppleCompatibility::SetOSVersionForTests(std::nullopt);
        GameCenterPlugin::ResetForTests();
        SignInWithApplePlugin::ResetForTests();
        engine::NativeBridge::ResetForTests();
        savechoices::ResetSave();
        engine::Application::SetFlavour(engine::DeviceFlavour::Android);
        EngineTest::TearDown();
    }
    // Frames until the routine ends; how many it took.
    int Run(engine::Routine routine) {
        engine::RoutineHandle handle = engine::Routines::Start(std::move(routine));
        int frames = 0;
        // The cap turns a routine that never ends into a failed expectation instead of a hang. It
        // must stay well above the longest wait run through here, about 300 frames.
        while (engine::Routines::IsRunning(handle) && frames < 1000) {
            Frame();
            ++frames;
        }
        EXPECT_FALSE(engine::Routines::IsRunning(handle));
        return frames;
    }

    EventLog events;
    engine::ScopedLogCapture log;
};

// A shown view logs its event whatever the result, even after a successful sign-in. Of the two
// failing codes, 2 raises the cancel signal and 3 ends the login silently. With the prompt
// forbidden, a player who needs the view stays logged out, with no view, event or cancel.
TEST_F(PhoneLoginsTest, GameCenterShowsTheWaitingViewOnlyWhenAPromptIsAllowed) {
    struct Case {
        const char* name;
        bool needsLoginView;
        int32_t viewErrorCode;
        bool prompt;
        int viewsShown;
        bool loggedIn;
        std::vector<std::string> events;
        int cancels;
    };
    const Case cases[] = {
        {"already authenticated", false, 0, true, 0, true, {}, 0},
        {"view shown and signed in", true, 0, true, 1, true, {"Native Login CompletedLogin=no"}, 0},
        {"view cancelled", true, 2, true, 1, false, {"Native Login CompletedLogin=no"}, 1},
        {"view failed otherwise", true, 3, true, 1, false, {"Native Login CompletedLogin=no"}, 0},
        {"no prompt allowed", true, 0, false, 0, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameCenterPlugin::ResetForTests();
        // The log lives as long as the fixture, so lines from the previous case would otherwise
        // count in this one.
        events.lines.clear();
        auto player = std::make_shared<GameCenterPlugin::SimulatedPlayer>();
        player->needsLoginView = c.needsLoginView;
        player->loginViewErrorCode = c.viewErrorCode;
        GameCenterPlugin::RegisterSimulatedNative(player);
        auto login = std::make_shared<GameCenterLogin>();
        int cancels = 0;
        Connection heard = login->userCanceledLogin().Subscribe([&] { ++cancels; });
        Run(login->Login(true, c.prompt));
        EXPECT_EQ(player->viewsShown, c.viewsShown);
        EXPECT_EQ(login->isLoggedIn(), c.loggedIn);
        EXPECT_EQ(login->alias(), c.loggedIn ? "HeadlessAlias" : "");
        EXPECT_EQ(login->displayName(), c.loggedIn ? "Headless Player" : "");
        EXPECT_EQ(events.lines, c.events);
        EXPECT_EQ(cancels, c.cancels);
    }
}

TEST_F(PhoneLoginsTest, GameCenterGivesUpWaitingForItsFirstAuthenticationAfterFiveSeconds) {
    // A native side that never answers the first authentication.
    auto silent = std::make_shared<GameCenterPlugin::SimulatedPlayer>();
    silent->answerAuthentication = false;
    GameCenterPlugin::RegisterSimulatedNative(silent);
    auto login = std::make_shared<GameCenterLogin>();
    int frames = Run(login->Login(true, true));
    // Five seconds at 60 frames a second make 300 frames; the two extra allow for the routine's
    // start and end.
    EXPECT_GE(frames, 300);
    EXPECT_LE(frames, 302);
    EXPECT_FALSE(login->isLoggedIn());
}

TEST_F(PhoneLoginsTest, AGameCenterLoginViewThatNeverAnswersEndsTheLogin) {
    auto player = std::make_shared<GameCenterPlugin::SimulatedPlayer>();
    GameCenterPlugin::RegisterSimulatedNative(player);
    // The view is shown, but its answer never comes.
    engine::NativeBridge::RegisterFunction("_GameCenterShowLoginView", [player](const engine::NativeArgs&) {
        ++player->viewsShown;
        return engine::NativeValue();
    });
    auto login = std::make_shared<GameCenterLogin>();
    engine::RoutineHandle handle = engine::Routines::Start(login->Login(true, true));
    Frames(5);
    ASSERT_EQ(player->viewsShown, 1);
    // Steps of one second pass the timeout in a few frames. Run would go on at the normal frame
    // length and hit its cap of 1000 first if the timeout is long.
    Frames(int(GameCenterLogin::LOGIN_VIEW_TIMEOUT) + 2, 1.0);
    EXPECT_FALSE(engine::Routines::IsRunning(handle));
    EXPECT_FALSE(login->isLoggedIn());
}

// Logout changes what the login object reports, not the native player, who stays authenticated. A
// later NativeLogin therefore gets the player's name without a view, and shows the alias where
// GameCenterLogin's displayName gives "Headless Player".
TEST_F(PhoneLoginsTest, GameCenterLogoutOnlyStopsCountingThePlayer) {
    auto player = std::make_shared<GameCenterPlugin::SimulatedPlayer>();
    player->needsLoginView = false;
    GameCenterPlugin::RegisterSimulatedNative(player);
    auto login = std::make_shared<GameCenterLogin>();
    Run(login->Login(false, false));
    ASSERT_TRUE(login->isLoggedIn());
    Run(login->Logout());
    EXPECT_FALSE(login->isLoggedIn());
    EXPECT_TRUE(player->authenticated) << "still signed in to Game Center";
    NativeLogin native({engine::RuntimePlatform::IPhonePlayer, false, false, CloudSaveAuthPlatform::None});
    Run(native.LoginRoutine(true, true));
    EXPECT_EQ(native.displayName(), "HeadlessAlias") << "the alias on iOS";
}

// An account signed in before needs no prompt, so logins stays 0. A prompt that fails raises one
// cancel whatever the error, while a forbidden prompt raises none. A false loggedIn means that the
// login state goes unchecked in that case, not that it has to be false.
TEST_F(PhoneLoginsTest, AppleLoginPromptsUnlessAuthorizedAndEveryFailureIsACancel) {
    struct Case {
        const char* name;
        bool signedInBefore;
        std::string loginError;
        bool prompt;
        int logins;
        bool loggedIn;
        int cancels;
    };
    const Case cases[] = {
        {"already authorized", true, "", true, 0, false, 0},
        {"prompted and signed in", false, "", true, 1, true, 0},
        {"prompt fails", false, "1001", true, 1, false, 1},
        {"no prompt allowed", false, "", false, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignInWithApplePlugin::ResetForTests();
        auto account = std::make_shared<SignInWithApplePlugin::SimulatedAccount>();
        account->signedIn = c.signedInBefore;
        account->loginError = c.loginError;
        SignInWithApplePlugin::RegisterSimulatedNativeClass(account);
        auto login = std::make_shared<AppleLogin>();
        int cancels = 0;
        Connection heard = login->userCanceledLogin().Subscribe([&] { ++cancels; });
        Run(login->Login(true, c.prompt));
        EXPECT_EQ(account->logins, c.logins);
        EXPECT_EQ(cancels, c.cancels);
        EXPECT_FALSE(SignInWithApplePlugin::isWorking());
        if (c.loggedIn) {
            EXPECT_TRUE(login->isLoggedIn());
            EXPECT_EQ(SignInWithApplePlugin::currentState().userId, "apple-headless-1");
            EXPECT_FALSE(SignInWithApplePlugin::currentState().idToken.empty());
        }
        EXPECT_EQ(login->displayName(), "");
    }
    Run(std::make_shared<AppleLogin>()->Logout());
    EXPECT_FALSE(SignInWithApplePlugin::isLoggedIn());
    EXPECT_EQ(SignInWithApplePlugin::currentState().userId, "");
}

TEST_F(PhoneLoginsTest, TheIOSServiceDependsOnAppleCompatibilityFromTheNativeSide) {
    auto account = std::make_shared<SignInWithApplePlugin::SimulatedAccount>();
    SignInWithApplePlugin::RegisterSimulatedNativeClass(account);
    GameCenterPlugin::RegisterSimulatedNative(std::make_shared<GameCenterPlugin::SimulatedPlayer>());
    savechoices::SetLastAttemptedCloudSavePlatform(CloudSaveAuthPlatform::Apple);
    EXPECT_TRUE(NativeLogin::CurrentDevice().appleSignInCompatible);
    EXPECT_EQ(NativeLogin().service()->platformName(), CloudSaveAuthPlatform::Apple);
    // The save still names Apple as the last attempted platform, but an OS too old for it makes a
    // newly built NativeLogin fall back to Game Center.
    Tessal::Common::Plugins::SignIn::SignInWithAppleCompatibility::SetOSVersionForTests("12.4");
    EXPECT_EQ(NativeLogin().service()->platformName(), CloudSaveAuthPlatform::GameCenter);
}

} // namespace
