/*
 * Keeps the account and the sign-in subscription in function-local statics, so each is built on
 * first use and StopAccount ends the link between them and the save without destroying the
 * account.
 */
#include "app/HeadlessAccount.h"

#include "backend/auth/Auth.h"
#include "backend/auth/AuthSaveAccount.h"
#include "backend/auth/signin/GoogleSignInPlugin.h"
#include "storage/save/hooks/SaveAccount.h"

namespace headless {

namespace {

Connection& Authenticated() {
    static Connection connection;
    return connection;
}

Tessal::Common::Backend::Authentication::AuthSaveAccount& Account() {
    static Tessal::Common::Backend::Authentication::AuthSaveAccount account;
    return account;
}

} // namespace

void StartAccount() {
    using Tessal::Common::Backend::Authentication::Auth;
    using Tessal::Common::Plugins::SignIn::GoogleSignInPlugin;
    // The device's Google account answers sign-ins here.
    GoogleSignInPlugin::RegisterSimulatedNativeClass(std::make_shared<GoogleSignInPlugin::SimulatedAccount>());
    // The save gets a pointer to a static object, which stays valid until the process exits.
    SaveAccount::Install(&Account());
    Authenticated() = Auth::SubscribeAuthenticated([] { SaveAccount::authenticated.Invoke(); });
}

void StopAccount() {
    Authenticated() = {};
    SaveAccount::Remove(SaveAccount::instance());
}

} // namespace headless
