/*
 * Follows the Sign in with Apple state through logins, credential checks, logouts and restarts,
 * with the preferences as its store and a simulated account as the native side. The plugin's calls
 * are static and share one current state, and the fixture collects the changes it announces. The
 * user id, the credential state and the error outlive a restart; the token and the code do not. A
 * test that needs iOS calls OnIOS before it uses the plugin. The last tests cover the system
 * version check and the developer panel.
 */
#include "backend/auth/signin/SignInWithApplePlugin.h"

#include "backend/auth/signin/SignInWithAppleTest.h"
#include "backend/hooks/AuthServiceSettings.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Routine.h"
#include "engine/native/NativeBridge.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Tessal::Common::Plugins::SignIn;

class SignInWithAppleTestBase : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The plugin loads its state from the preferences again after a reset, so a key left by
        // another test would show up as an earlier login.
        engine::PlayerPrefs::DeleteAll();
        engine::NativeBridge::ResetForTests();
        SignInWithApplePlugin::ResetForTests();
        updates = SignInWithApplePlugin::stateUpdated().Subscribe(
            [this](const SignInWithAppleState& s) { seen.push_back(s); });
    }
    void TearDown() override {
        updates = {};
        SignInWithApplePlugin::ResetForTests();
        engine::NativeBridge::ResetForTests();
        engine::PlayerPrefs::DeleteAll();
        // The flavour and the system version are global too and would otherwise carry over into
        // the next test.
        engine::Application::SetFlavour(engine::DeviceFlavour::Android);
        SignInWithAppleCompatibility::SetOSVersionForTests(std::nullopt);
        EngineTest::TearDown();
    }
    void Wait(engine::RoutineHandle handle, double frame = kFrame) {
        // The frame length decides how much time the 3000 frames cover: at 0.5 s each they reach
        // 1500 s, so even a long time-out ends within the loop.
        for (int i = 0; i < 3000 && engine::Routines::IsRunning(handle); ++i)
            Frame(frame);
        EXPECT_FALSE(engine::Routines::IsRunning(handle));
    }
    void OnIOS() {
        // Both steps belong before the first plugin call of a test: the flavour opens the iOS
        // path, and the registered class answers on it.
        engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
        SignInWithApplePlugin::RegisterSimulatedNativeClass(account);
    }
    // A new process: memory forgotten, preferences kept.
    static void Restart() { SignInWithApplePlugin::ResetForTests(); }

    std::shared_ptr<SignInWithApplePlugin::SimulatedAccount> account =
        std::make_shared<SignInWithApplePlugin::SimulatedAccount>();
    engine::Connection updates;
    std::vector<SignInWithAppleState> seen;
    engine::ScopedLogCapture log;
};

TEST_F(SignInWithAppleTestBase, AFreshInstallIsRevokedWithEmptyTexts) {
    const SignInWithAppleState& state = SignInWithApplePlugin::currentState();
    EXPECT_EQ(state.credentialState, UserCredentialState::Revoked);
    EXPECT_EQ(state.userId, "");
    EXPECT_EQ(state.idToken, "");
    EXPECT_EQ(state.error, "");
    EXPECT_FALSE(SignInWithApplePlugin::isLoggedIn());
}

TEST_F(SignInWithAppleTestBase, OffIOSALoginFailsAtOnceAndIsStored) {
    std::optional<SignInWithAppleState> given;
    // There is no Wait here: off iOS the callback has run before the call returns, so the result
    // can be read on the next line.
    SignInWithApplePlugin::LoginAsync([&](const SignInWithAppleState& s) { given = s; });
    ASSERT_TRUE(given);
    EXPECT_EQ(given->error, "Platform not supported.");
    EXPECT_EQ(given->credentialState, UserCredentialState::Revoked);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[SignInWithApple] Login failed: Platform not supported."));
    Restart();
    // Memory was forgotten by the restart, so this text can only come from the preferences.
    EXPECT_EQ(SignInWithApplePlugin::currentState().error, "Platform not supported.");
}

TEST_F(SignInWithAppleTestBase, OffIOSACheckTurnsAuthorizedToRevokedOnce) {
    // The stored number 1 stands for Authorized and 0 for Revoked. Both keys are written before
    // the plugin is used for the first time, so they are what it loads as its state.
    engine::PlayerPrefs::SetInt(SignInWithApplePlugin::SAVEKEY_CREDENTIALSTATE, 1);
    engine::PlayerPrefs::SetString(SignInWithApplePlugin::SAVEKEY_USERID, "u1");
    std::vector<UserCredentialState> given;
    auto handler = [&](UserCredentialState received) { given.push_back(received); };
    Wait(SignInWithApplePlugin::GetCredentialStateAsync(handler));
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SignInWithApplePlugin::SAVEKEY_CREDENTIALSTATE, -1), 0);
    Wait(SignInWithApplePlugin::GetCredentialStateAsync(handler));
    EXPECT_EQ(seen.size(), 1u) << "no change, no event";
    // The handler gets an answer from each check, two in all, while the event was raised only for
    // the first, which changed the state.
    EXPECT_EQ(given, (std::vector<UserCredentialState>{UserCredentialState::Revoked, UserCredentialState::Revoked}));
}

// The one-time code and the token never reach the preferences.
TEST_F(SignInWithAppleTestBase, ALoginKeepsItsTokensInMemoryOnly) {
    OnIOS();
    // Login has to delete this key, not merely leave it unwritten, which is why HasKey is asked
    // below and not whether the text is empty.
    engine::PlayerPrefs::SetString(SignInWithApplePlugin::SAVEKEY_IDTOKEN, "left by an old build");
    Wait(SignInWithApplePlugin::LoginAsync(nullptr));
    const SignInWithAppleState& state = SignInWithApplePlugin::currentState();
    EXPECT_EQ(state.credentialState, UserCredentialState::Authorized);
    EXPECT_EQ(state.idToken, "id-token-1");
    EXPECT_EQ(state.authCode, "auth-code-1");
    EXPECT_EQ(engine::PlayerPrefs::GetString(SignInWithApplePlugin::SAVEKEY_USERID), "apple-headless-1");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SignInWithApplePlugin::SAVEKEY_IDTOKEN));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SignInWithApplePlugin::SAVEKEY_AUTHCODE));
    Restart();
    // The user id and the credential state are enough to count as logged in, so after a restart
    // isLoggedIn can be true while the token is empty.
    EXPECT_TRUE(SignInWithApplePlugin::isLoggedIn());
    EXPECT_EQ(SignInWithApplePlugin::currentState().userId, "apple-headless-1");
    EXPECT_EQ(SignInWithApplePlugin::currentState().idToken, "");
}

TEST_F(SignInWithAppleTestBase, ACheckFindsARevokedCredential) {
    OnIOS();
    Wait(SignInWithApplePlugin::LoginAsync(nullptr));
    ASSERT_TRUE(SignInWithApplePlugin::isLoggedIn());
    account->signedIn = false;
    // Drops the change announced by the login, so the count below is that of the check alone.
    seen.clear();
    Wait(SignInWithApplePlugin::GetCredentialStateAsync(nullptr));
    // An account that is signed out on the native side gives NotFound, which is a state of its own
    // beside Revoked and equally not logged in.
    EXPECT_EQ(SignInWithApplePlugin::currentState().credentialState, UserCredentialState::NotFound);
    EXPECT_FALSE(SignInWithApplePlugin::isLoggedIn());
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(SignInWithAppleTestBase, LogoutDeletesTheTextsAndStoresRevoked) {
    OnIOS();
    Wait(SignInWithApplePlugin::LoginAsync(nullptr));
    SignInWithApplePlugin::Logout();
    // Logout writes the credential state but deletes the texts. The default of -1 tells a stored 0
    // from a missing key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SignInWithApplePlugin::SAVEKEY_CREDENTIALSTATE, -1), 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SignInWithApplePlugin::SAVEKEY_USERID));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SignInWithApplePlugin::SAVEKEY_ERROR));
    // No user id in this run: the check asks nothing.
    const int32_t checks = account->checks;
    Wait(SignInWithApplePlugin::GetCredentialStateAsync(nullptr));
    EXPECT_EQ(account->checks, checks);
    // After a restart the id reads as empty text and is asked about.
    Restart();
    Wait(SignInWithApplePlugin::GetCredentialStateAsync(nullptr));
    EXPECT_EQ(account->checks, checks + 1);
}

TEST_F(SignInWithAppleTestBase, ASecondLoginWhileOneRunsIsRefused) {
    OnIOS();
    // Without an answer the first login stays open, which is the only way to have one still
    // running when the second is tried.
    account->answers = false;
    engine::RoutineHandle first = SignInWithApplePlugin::LoginAsync(nullptr);
    EXPECT_TRUE(SignInWithApplePlugin::isWorking());
    EXPECT_THROW(SignInWithApplePlugin::LoginAsync(nullptr), std::logic_error);
    // The refused call throws to its own caller and leaves the running login as it was.
    EXPECT_TRUE(engine::Routines::IsRunning(first));
}

// A native side that never answers ends the waits with an error instead of for ever.
TEST_F(SignInWithAppleTestBase, SilentNativeAnswersTimeOut) {
    OnIOS();
    account->answers = false;
    Wait(SignInWithApplePlugin::GetCredentialStateAsync(nullptr));
    // The time-out has to release the plugin as well; one left busy could refuse the login that
    // follows.
    EXPECT_FALSE(SignInWithApplePlugin::isWorking());
    EXPECT_TRUE(log->Contains("No answer to getCredentialState in time"));
    std::optional<SignInWithAppleState> login;
    Wait(SignInWithApplePlugin::LoginAsync([&](const SignInWithAppleState& s) { login = s; }), 0.5);
    // The callback runs on a time-out too and gets a state with an error text, so a caller is not
    // left waiting.
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->error.empty());
    EXPECT_FALSE(SignInWithApplePlugin::isWorking());
    EXPECT_TRUE(log->Contains("No answer to login in time"));
}

TEST_F(SignInWithAppleTestBase, CompatibilityNeedsIOSThirteen) {
    struct Case {
        const char* version;
        bool compatible;
    };
    // The text before the first dot has to be a whole number of at least 13. So 14 without a dot
    // passes and 12.4 is too low, while 13x.1 fails because its first part is not purely a number.
    const Case cases[] = {{"13.2.1", true}, {"14", true}, {"12.4", false}, {"", false}, {"x", false}, {"13x.1", false}};
    engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        SignInWithAppleCompatibility::SetOSVersionForTests(c.version);
        EXPECT_EQ(SignInWithAppleCompatibility::IsCompatible(), c.compatible);
    }
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
    // A version that passes on iOS is not enough on another platform.
    SignInWithAppleCompatibility::SetOSVersionForTests("14");
    EXPECT_FALSE(SignInWithAppleCompatibility::IsCompatible());
}

class DebugOn : public IAuthServiceSettings {
public:
    std::string AuthBaseAddress() override { return {}; }
    bool debugEnabled() override { return on; }
    bool on = true;
};

TEST_F(SignInWithAppleTestBase, TheDeveloperPanelLogsTokensOnlyAsPresentOrAbsent) {
    OnIOS();
    DebugOn debug;
    // Installed by address, so the object has to live until Remove. It also has to be in place
    // before the panel is created, because a panel without the debug tools removes itself.
    AuthServiceSettings::Install(&debug);
    auto* panel = engine::GameObject::Create("AppleTest")->AddComponent<SignInWithAppleTest>();
    Frame();
    panel->ButtonPress();
    Frames(3);
    EXPECT_TRUE(log->Contains("Sign in with Apple login has completed"));
    // The token id-token-1 has 10 characters. The log may give that length but not the text, which
    // the next two checks confirm for the token and the code.
    EXPECT_TRUE(log->Contains("idToken: present (10 characters)"));
    EXPECT_FALSE(log->Contains("id-token-1"));
    EXPECT_FALSE(log->Contains("auth-code-1"));
    AuthServiceSettings::Remove(&debug);

    // Without the debug tools it takes itself away.
    engine::GameObject* holder = engine::GameObject::Create("AppleTestOff");
    holder->AddComponent<SignInWithAppleTest>();
    Frames(2);
    // Only the component goes; its game object stays and can still be asked.
    EXPECT_EQ(holder->GetComponent<SignInWithAppleTest>(), nullptr);
}

} // namespace
