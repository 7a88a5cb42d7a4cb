/*
 * Asks the Sign in with Apple plugin for the credential state and keeps the account it reports.
 * UpdateAsync has to finish before value and signature show a change, since both read only the
 * stored members. The user id decides whether there is an account at all.
 */
#include "backend/auth/SignInWithAppleTessalAuthPlatform.h"

#include "backend/auth/GameCenterTessalAuthPlatform.h"
#include "backend/auth/signin/SignInWithApplePlugin.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"

namespace Tessal::Common::Backend::Authentication {

using Plugins::SignIn::SignInWithApplePlugin;
using Plugins::SignIn::UserCredentialState;

std::optional<std::map<std::string, std::string>> SignInWithAppleTessalAuthPlatform::value() {
    if (!m_userId) return std::nullopt;
    // A missing token or code goes out as an empty string, so the three keys are present for every
    // account.
    return std::map<std::string, std::string>{
        {"userId", *m_userId}, {"idToken", m_idToken.value_or("")}, {"authCode", m_authCode.value_or("")}};
}

std::optional<std::string> SignInWithAppleTessalAuthPlatform::signature() {
    if (!m_userId) return std::nullopt;
    return GameCenterTessalAuthPlatform::SignatureOf(*m_userId);
}

engine::RoutineHandle SignInWithAppleTessalAuthPlatform::UpdateAsync() {
    if (!SignInWithApplePlugin::isSupported()) return {};
    return Utility::CoroutineUtil::StartCoroutine(UpdateRoutine(shared_from_this()));
}

engine::Routine
SignInWithAppleTessalAuthPlatform::UpdateRoutine(std::shared_ptr<SignInWithAppleTessalAuthPlatform> self) {
    // Both of the plugin's waits have limits, so these end.
    while (SignInWithApplePlugin::isWorking())
        co_yield engine::NextFrame{};
    engine::RoutineHandle checking = SignInWithApplePlugin::GetCredentialStateAsync(nullptr);
    co_yield checking;
    const auto& state = SignInWithApplePlugin::currentState();
    if (state.credentialState == UserCredentialState::Authorized) {
        self->m_userId = state.userId;
        self->m_authCode = state.authCode;
        self->m_idToken = state.idToken;
    } else {
        // In any other state the earlier account is dropped, so value and signature turn empty and
        // a login no longer sends it.
        self->m_userId.reset();
        self->m_authCode.reset();
        self->m_idToken.reset();
    }
}

} // namespace Tessal::Common::Backend::Authentication
