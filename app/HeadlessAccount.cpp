#include "app/HeadlessAccount.h"

#include "backend/auth/Auth.h"
#include "storage/save/hooks/SaveAccount.h"

namespace headless {

namespace {

Connection& Authenticated() {
    static Connection connection;
    return connection;
}

} // namespace

void StartAccount() {
    using Tessal::Common::Backend::Authentication::Auth;
    SaveAccount::SetTagSource([] { return Auth::tessalTag(); });
    Authenticated() = Auth::SubscribeAuthenticated([] { SaveAccount::authenticated.Invoke(); });
}

void StopAccount() {
    Authenticated() = {};
    SaveAccount::SetTagSource({});
}

} // namespace headless
