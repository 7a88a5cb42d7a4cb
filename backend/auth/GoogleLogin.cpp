/*
 * Signs in through the shared Google plugin with up to two requests per login. A silent request
 * that ends with error code 0 finishes the login with no analytics event; otherwise the dialog
 * follows if prompts are allowed, its outcome is logged, and a cancel is raised to the
 * subscribers. The result is not stored here, as isLoggedIn reads it from the plugin.
 */
#include "backend/auth/GoogleLogin.h"

#include "analytics/facade/Flurry.h"

namespace Tessal::Common::Backend::Authentication {

using Plugins::SignIn::GoogleSignInPlugin;
using Plugins::SignIn::GoogleSignInPluginRequest;

GoogleLogin::GoogleLogin() {
    GoogleSignInPlugin::Init();
    // Fetched once, after Init. If it is null, Login and Logout end at once and isLoggedIn stays
    // false.
    m_google = GoogleSignInPlugin::instance();
}

engine::Routine GoogleLogin::Login(bool allowSilentSignIn, bool allowSignInPrompt) {
    // The local copy keeps the plugin alive while the routine is suspended.
    std::shared_ptr<GoogleSignInPlugin> google = m_google;
    if (!google) co_return; // the platform bridge did not start
    if (allowSilentSignIn) {
        auto silent = std::make_shared<GoogleSignInPluginRequest>();
        silent->silent = true;
        engine::RoutineHandle signing = google->SignIn(silent, {});
        co_yield signing;
        if (silent->errorCode == 0) co_return;
    }
    if (!allowSignInPrompt) co_return;

    auto prompt = std::make_shared<GoogleSignInPluginRequest>();
    engine::RoutineHandle signing = google->SignIn(prompt, {});
    co_yield signing;
    Flurry::LogEventWithAParameter(ANALYTICS_EVENT, ANALYTICS_KEY, prompt->errorCode != 0 ? "no" : "yes");
    if (prompt->errorCode == GoogleSignInPlugin::SIGN_IN_CANCELLED) m_userCanceledLogin.Invoke();
}

engine::Routine GoogleLogin::Logout() {
    std::shared_ptr<GoogleSignInPlugin> google = m_google;
    if (!google) co_return;
    engine::RoutineHandle signingOut =
        google->SignOut(std::make_shared<GoogleSignInPluginRequest>(), [](const GoogleSignInPlugin::Request&) {});
    co_yield signingOut;
}

} // namespace Tessal::Common::Backend::Authentication
