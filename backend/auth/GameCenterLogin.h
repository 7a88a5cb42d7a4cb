#pragma once
#include "backend/auth/NativeLogin.h"
#include "backend/auth/signin/GameCenterPlugin.h"

// Game Center on iOS. Counts as signed in only after a login has read an
// authenticated local player, and no longer after Logout (which does not sign out
// of Game Center). A cancelled login view is error 2.
namespace Tessal::Common::Backend::Authentication {

class GameCenterLogin : public ILoginService {
public:
    static constexpr float LOGIN_TIMEOUT = 5.0f; // seconds of frame time for the first authentication
    // Seconds of real time the shown login view may take before the login gives up.
    static constexpr float LOGIN_VIEW_TIMEOUT = 300.0f;

    // Listens to the plugin's answers and initialises it.
    GameCenterLogin();

    CloudSaveAuthPlatform platformName() const override { return CloudSaveAuthPlatform::GameCenter; }
    Event<>& userCanceledLogin() override { return m_userCanceledLogin; }
    bool isLoggedIn() const override { return m_isConsideredLoggedIn && m_user.authenticated; }
    std::string displayName() const override { return isLoggedIn() ? m_user.displayName : ""; }
    std::string alias() const override { return isLoggedIn() ? m_user.alias : ""; }
    engine::Routine Login(bool allowSilentSignIn, bool allowSignInPrompt) override;
    engine::Routine Logout() override;

private:
    void OnAuthentication(int32_t errorCode);

    Plugins::SignIn::GameCenterPlugin::LocalPlayer m_user;
    bool m_isConsideredLoggedIn = false;
    Event<> m_userCanceledLogin;
    bool m_waitForAuthEvent = false;
    Connection m_authentication;
};

} // namespace Tessal::Common::Backend::Authentication
