#pragma once
#include "backend/auth/TessalAuthTypes.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

// The player's Apple account for the account service's login: "userId", "idToken"
// and "authCode" after a credential check that finds it Authorized, and as
// signature the Base64 of SHA-256 of the user id.
namespace Tessal::Common::Backend::Authentication {

class SignInWithAppleTessalAuthPlatform : public ITessalAuthPlatform,
                                          public std::enable_shared_from_this<SignInWithAppleTessalAuthPlatform> {
public:
    static constexpr const char* NAME = "SignInWithApple";

    std::string name() const override { return NAME; }
    std::optional<std::map<std::string, std::string>> value() override;
    std::optional<std::string> signature() override;
    // Empty where Sign in with Apple is not supported.
    engine::RoutineHandle UpdateAsync() override;

private:
    static engine::Routine UpdateRoutine(std::shared_ptr<SignInWithAppleTessalAuthPlatform> self);
    std::optional<std::string> m_userId;
    std::optional<std::string> m_authCode;
    std::optional<std::string> m_idToken;
};

} // namespace Tessal::Common::Backend::Authentication
