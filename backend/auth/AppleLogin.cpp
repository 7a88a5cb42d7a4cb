/*
 * Logs in through the static sign-in plugin: waits until it is idle, refreshes the credential
 * state, and starts a login only when that state is not authorized and a prompt is allowed.
 */
#include "backend/auth/AppleLogin.h"

#include "backend/auth/signin/SignInWithApplePlugin.h"

#include <memory>

namespace Tessal::Common::Backend::Authentication {

using Plugins::SignIn::SignInWithApplePlugin;
using Plugins::SignIn::SignInWithAppleState;
using Plugins::SignIn::UserCredentialState;

bool AppleLogin::isLoggedIn() const {
    return SignInWithApplePlugin::isLoggedIn();
}

engine::Routine AppleLogin::Login(bool, bool allowSignInPrompt) {
    while (SignInWithApplePlugin::isWorking())
        co_yield engine::NextFrame{};
    engine::RoutineHandle asking = SignInWithApplePlugin::GetCredentialStateAsync({});
    co_yield asking;
    if (SignInWithApplePlugin::currentState().credentialState == UserCredentialState::Authorized || !allowSignInPrompt)
        co_return;
    // Shared with the callback, so the flag outlives this routine if the answer comes late.
    auto failed = std::make_shared<bool>(false);
    engine::Routine login = SignInWithApplePlugin::LoginCoroutine(
        [failed](const SignInWithAppleState& state) { *failed = !state.error.empty(); });
    co_yield std::move(login);
    if (*failed) m_userCanceledLogin.Invoke();
}

engine::Routine AppleLogin::Logout() {
    SignInWithApplePlugin::Logout();
    // The yield makes this function a coroutine; the plugin's logout has already been called.
    co_yield engine::NextFrame{};
}

} // namespace Tessal::Common::Backend::Authentication
