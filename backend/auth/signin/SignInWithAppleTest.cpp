#include "backend/auth/signin/SignInWithAppleTest.h"

#include "backend/hooks/AuthServiceSettings.h"
#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"

namespace Tessal::Common::Plugins::SignIn {

namespace {
std::string Presence(const std::string& token) {
    return token.empty() ? std::string("absent") : "present (" + std::to_string(token.size()) + " characters)";
}
} // namespace

std::string SignInWithAppleTest::StateText(const SignInWithAppleState& state) {
    return std::string("credentialState: ") + ToString(state.credentialState) + "\nuserId: " + state.userId +
           "\nidToken: " + Presence(state.idToken) + "\nauthCode: " + Presence(state.authCode) +
           "\nerror: " + state.error;
}

void SignInWithAppleTest::Start() {
    if (!AuthServiceSettings::debugEnabled()) {
        engine::Destroy(this);
        return;
    }
    engine::Debug::Log(std::string("Logged In: ") + (SignInWithApplePlugin::isLoggedIn() ? "True" : "False"));
    engine::Debug::Log("State: " + StateText(SignInWithApplePlugin::currentState()));
}

void SignInWithAppleTest::ButtonPress() {
    if (!AuthServiceSettings::debugEnabled()) return;
    SignInWithApplePlugin::LoginAsync([](const SignInWithAppleState& state) {
        engine::Debug::Log("Sign in with Apple login has completed\nState:\n" + StateText(state));
    });
}

void SignInWithAppleTest::CredentialButton() {
    if (!AuthServiceSettings::debugEnabled()) return;
    SignInWithApplePlugin::GetCredentialStateAsync([](UserCredentialState received) {
        engine::Debug::Log(std::string("User credential state is: ") + ToString(received) + "\nState:\n" +
                           StateText(SignInWithApplePlugin::currentState()));
    });
}

} // namespace Tessal::Common::Plugins::SignIn
