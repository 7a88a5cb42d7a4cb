#pragma once
#include "backend/auth/Auth.h"
#include "storage/save/hooks/SaveAccount.h"

#include <string>

namespace Tessal::Common::Backend::Authentication {

// The save's view of the account: the tag of the account Auth has authorised.
// Installed in SaveAccount at start-up.
class AuthSaveAccount : public ISaveAccount {
public:
    std::string tessalTag() const override { return Auth::tessalTag(); }
};

} // namespace Tessal::Common::Backend::Authentication
