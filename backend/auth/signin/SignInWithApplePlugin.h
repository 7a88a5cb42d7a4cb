#pragma once
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// Sign in with Apple through the phone's native bridge (iOS only). The credential
// check and the login are native calls answered later by messages to
// "SignInWithApplePlugin": "OnCredentialState" ({"credentialState": 0 revoked,
// 1 authorised, 2 not found}) and "OnLogin" ({"userId", "idToken", "authCode",
// "error"}, the error empty on success). Elsewhere both answer at once: a login
// fails with "Platform not supported." and a check is Revoked. Only the user id, the
// credential state and the error text are kept in the preferences; the id token and
// the one-time auth code stay in memory. Each native wait has a limit. Main thread.
namespace Tessal::Common::Plugins::SignIn {

enum class UserCredentialState : int32_t { Revoked = 0, Authorized = 1, NotFound = 2 };
const char* ToString(UserCredentialState state);

struct SignInWithAppleState {
    std::string userId;
    std::string idToken;
    std::string authCode;
    std::string error;
    UserCredentialState credentialState = UserCredentialState::Revoked;
};

class SignInWithApplePlugin {
public:
    static constexpr const char* NATIVE_CLASS = "SignInWithAppleBridge";
    static constexpr const char* RECEIVER = "SignInWithApplePlugin";
    static constexpr const char* SAVEKEY_CREDENTIALSTATE = "applesignin_credentialState";
    static constexpr const char* SAVEKEY_USERID = "applesignin_userid";
    static constexpr const char* SAVEKEY_ERROR = "applesignin_error";
    // Keys earlier builds wrote the tokens under; removed on load.
    static constexpr const char* SAVEKEY_IDTOKEN = "applesignin_idtoken";
    static constexpr const char* SAVEKEY_AUTHCODE = "applesignin_authcode";
    // Seconds of real time: the login waits for the player, the check does not.
    static constexpr float LOGIN_TIMEOUT = 300.0f;
    static constexpr float CREDENTIAL_TIMEOUT = 20.0f;

    using StateHandler = std::function<void(const SignInWithAppleState&)>;
    using CredentialHandler = std::function<void(UserCredentialState)>;

    // iOS with a native class.
    static bool isSupported();
    // The device's system can offer it (SignInWithAppleCompatibility).
    static bool IsCompatible();
    static bool isLoggedIn();
    static bool isWorking();
    // The stored state, read from the preferences on first use.
    static const SignInWithAppleState& currentState();
    static engine::Event<const SignInWithAppleState&>& stateUpdated();
    // Checks the credential of the known user id; the handler (may be empty) gets the
    // credential state found. Throws std::logic_error while another check runs.
    static engine::RoutineHandle GetCredentialStateAsync(CredentialHandler handler);
    static engine::Routine GetCredentialStateCoroutine(CredentialHandler handler);
    // Shows the sign-in; the handler gets the resulting state. Throws std::logic_error
    // while another login runs.
    static engine::RoutineHandle LoginAsync(StateHandler handler);
    static engine::Routine LoginCoroutine(StateHandler handler);
    // Forgets the state and its stored keys.
    static void Logout();

    // The simulated native side: a login succeeds unless `loginError` is set; the
    // credential state is Authorized once signed in; with `answers` false nothing
    // comes back.
    struct SimulatedAccount {
        std::string userId = "apple-headless-1";
        std::string loginError;
        bool signedIn = false;
        bool answers = true;
        int32_t logins = 0;
        int32_t checks = 0;
    };
    static void RegisterSimulatedNativeClass(std::shared_ptr<SimulatedAccount> account);
    // Forgets the memory state, so the next use reads the preferences again.
    static void ResetForTests();
};

// Whether the device can offer Sign in with Apple: iOS 13 or later.
class SignInWithAppleCompatibility {
public:
    static constexpr int32_t MINIMUM_COMPATIBLE_IOS_VERSION = 13;
    // Read once, on first use.
    static bool IsCompatible();
    // The version text's first part, before any ".", is a number of at least 13.
    static bool IsCompatibleVersion(std::string_view osVersion);
    // Tests: the system version to read instead of the device's; none for the device.
    static void SetOSVersionForTests(std::optional<std::string> version);
};

} // namespace Tessal::Common::Plugins::SignIn
