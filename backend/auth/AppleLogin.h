#pragma once
#include "backend/auth/NativeLogin.h"

// Sign in with Apple on iOS. Every failed login counts as the player cancelling.
namespace Tessal::Common::Backend::Authentication {

class AppleLogin : public ILoginService {
public:
    CloudSaveAuthPlatform platformName() const override { return CloudSaveAuthPlatform::Apple; }
    Event<>& userCanceledLogin() override { return m_userCanceledLogin; }
    bool isLoggedIn() const override;
    std::string displayName() const override { return ""; }
    std::string alias() const override { return ""; }
    engine::Routine Login(bool allowSilentSignIn, bool allowSignInPrompt) override;
    engine::Routine Logout() override;

private:
    Event<> m_userCanceledLogin;
};

} // namespace Tessal::Common::Backend::Authentication
