#pragma once
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// Sign in with Apple through the phone's native bridge (iOS only). The credential
// state and the login are native calls answered later by messages to
// "SignInWithApplePlugin": "OnCredentialState" ({"credentialState": 0 revoked,
// 1 authorised, 2 not found}) and "OnLogin" ({"userId", "idToken", "authCode",
// "error"}, the error empty on success). One request of each kind at a time. The
// state lives in memory for the process. Main thread.
namespace Tessal::Common::Plugins::SignIn {

enum class UserCredentialState : int32_t { Revoked = 0, Authorized = 1, NotFound = 2 };

struct SignInWithAppleState {
    std::string userId;
    std::string idToken;
    std::string authCode;
    std::string error;
    UserCredentialState credentialState = UserCredentialState::NotFound;
};

class SignInWithApplePlugin {
public:
    static constexpr const char* NATIVE_CLASS = "SignInWithAppleBridge";
    static constexpr const char* RECEIVER = "SignInWithApplePlugin";

    using StateHandler = std::function<void(const SignInWithAppleState&)>;

    // iOS with a native class.
    static bool isSupported();
    // The OS version supports it (asks the native class; false without one).
    static bool IsCompatible();
    static bool isLoggedIn();
    static bool isWorking();
    static const SignInWithAppleState& currentState();
    // Updates the current state's credential state; the handler may be empty.
    static engine::RoutineHandle GetCredentialStateAsync(StateHandler handler);
    // Shows the sign-in; the handler gets the resulting state.
    static engine::Routine LoginRoutine(StateHandler handler);
    // Forgets the state.
    static void Logout();

    // The simulated native side: a login succeeds unless `loginError` is set; the
    // credential state is Authorized once signed in.
    struct SimulatedAccount {
        std::string userId = "apple-headless-1";
        std::string loginError;
        bool signedIn = false;
        bool compatible = true;
        int32_t logins = 0;
    };
    static void RegisterSimulatedNativeClass(std::shared_ptr<SimulatedAccount> account);
    static void ResetForTests();
};

} // namespace Tessal::Common::Plugins::SignIn
