#pragma once
#include "backend/auth/NativeLogin.h"
#include "backend/auth/signin/GoogleSignInPlugin.h"

#include <memory>

// Google sign-in on Android: a silent sign-in first where allowed, then the sign-in
// dialog where allowed. Error 12501 is the player cancelling.
namespace Tessal::Common::Backend::Authentication {

class GoogleLogin : public ILoginService {
public:
    static constexpr const char* ANALYTICS_EVENT = "Native Login";
    static constexpr const char* ANALYTICS_KEY = "CompletedLogin";

    // Initialises the plugin.
    GoogleLogin();

    CloudSaveAuthPlatform platformName() const override { return CloudSaveAuthPlatform::Google; }
    Event<>& userCanceledLogin() override { return m_userCanceledLogin; }
    bool isLoggedIn() const override { return m_google && m_google->profileIsUpdated() && m_google->isSignedIn(); }
    std::string displayName() const override { return isLoggedIn() ? m_google->profile()->displayName : ""; }
    std::string alias() const override { return ""; }
    engine::Routine Login(bool allowSilentSignIn, bool allowSignInPrompt) override;
    engine::Routine Logout() override;

private:
    std::shared_ptr<Plugins::SignIn::GoogleSignInPlugin> m_google;
    Event<> m_userCanceledLogin;
};

} // namespace Tessal::Common::Backend::Authentication
