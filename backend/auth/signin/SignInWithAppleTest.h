#pragma once
#include "backend/auth/signin/SignInWithApplePlugin.h"
#include "engine/scene/Behaviour.h"

#include <string>

// A developer's panel for Sign in with Apple: logs the state at start and after a
// login or a credential check. It works only where the build's debug tools are on
// and removes itself elsewhere; tokens are logged as present or absent, never as text.
namespace Tessal::Common::Plugins::SignIn {

class SignInWithAppleTest : public engine::Behaviour {
public:
    void Start() override;
    void ButtonPress();
    void CredentialButton();

    // "credentialState: ...\nuserId: ...\nidToken: present (n characters)\nauthCode: absent\nerror: ..."
    static std::string StateText(const SignInWithAppleState& state);
};

} // namespace Tessal::Common::Plugins::SignIn
