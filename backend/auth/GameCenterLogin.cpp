/*
 * Runs a Game Center login as a routine that is resumed frame by frame while it waits on the
 * plugin. Login polls until the first authentication is complete or its time limit passes, then
 * shows the login view if there is one and prompts are allowed. The plugin's authentication event
 * ends that second wait by clearing m_waitForAuthEvent, and Login then reads the local player
 * afresh to decide whether it counts as signed in.
 */
#include "backend/auth/GameCenterLogin.h"

#include "analytics/facade/Flurry.h"
#include "backend/auth/GoogleLogin.h"
#include "engine/loop/Time.h"

namespace Tessal::Common::Backend::Authentication {

using Plugins::SignIn::GameCenterPlugin;

GameCenterLogin::GameCenterLogin() {
    // Subscribed before Init, so an answer raised during Init is not missed.
    m_authentication = GameCenterPlugin::authenticationEvent().Subscribe(
        [this](bool, int32_t errorCode, const GameCenterPlugin::Error&) { OnAuthentication(errorCode); });
    GameCenterPlugin::Init();
}

engine::Routine GameCenterLogin::Login(bool, bool allowSignInPrompt) {
    float timeout = 0;
    while (!GameCenterPlugin::initialAuthenticationComplete() && timeout < LOGIN_TIMEOUT) {
        co_yield engine::NextFrame{};
        timeout += engine::Time::deltaTime();
    }
    if (GameCenterPlugin::hasLoginView() && allowSignInPrompt) {
        // Set before the view is shown, so an answer raised inside ShowLoginView already ends the
        // wait below.
        m_waitForAuthEvent = true;
        GameCenterPlugin::ShowLoginView();
        Flurry::LogEventWithAParameter(GoogleLogin::ANALYTICS_EVENT, GoogleLogin::ANALYTICS_KEY,
                                       m_user.authenticated ? "yes" : "no");
        const double shown = engine::Time::realtimeSinceStartupAsDouble();
        while (m_waitForAuthEvent) {
            // A view that never answers must not hold the login.
            if (engine::Time::realtimeSinceStartupAsDouble() - shown > LOGIN_VIEW_TIMEOUT) {
                m_waitForAuthEvent = false;
                break;
            }
            co_yield engine::NextFrame{};
        }
    }
    m_user = GameCenterPlugin::GetLocalPlayer();
    m_isConsideredLoggedIn = m_user.authenticated;
}

void GameCenterLogin::OnAuthentication(int32_t errorCode) {
    // A cancel is passed on only while Login waits for the view; after that wait has timed out, a
    // late answer just refreshes m_user.
    if (m_waitForAuthEvent) {
        if (errorCode == GameCenterPlugin::GameCenterErrorCode::CANCELLED) m_userCanceledLogin.Invoke();
        m_waitForAuthEvent = false;
    }
    m_user = GameCenterPlugin::GetLocalPlayer();
}

engine::Routine GameCenterLogin::Logout() {
    m_isConsideredLoggedIn = false;
    co_yield engine::NextFrame{};
}

} // namespace Tessal::Common::Backend::Authentication
