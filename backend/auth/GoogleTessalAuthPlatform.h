#pragma once
#include "backend/auth/TessalAuthTypes.h"
#include "backend/auth/signin/GoogleSignInBridge.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

// The player's Google account for the account service's login: "googleId" and
// "serverAuthCode" from a silent sign-in, and as signature the Base64 of SHA-256 of
// the user id. Empty until an update finds a signed-in account with both.
namespace Tessal::Common::Backend::Authentication {

class GoogleTessalAuthPlatform : public ITessalAuthPlatform,
                                 public std::enable_shared_from_this<GoogleTessalAuthPlatform> {
public:
    static constexpr const char* NAME = "Google";
    // Seconds of real time to wait for the sign-in plugin to exist.
    static constexpr float PLUGIN_TIMEOUT = 10.0f;

    std::string name() const override { return NAME; }
    std::optional<std::map<std::string, std::string>> value() override;
    std::optional<std::string> signature() override;
    // Empty where Google sign-in is not supported.
    engine::RoutineHandle UpdateAsync() override;

private:
    static engine::Routine UpdateRoutine(std::shared_ptr<GoogleTessalAuthPlatform> self);
    std::optional<Plugins::SignIn::GoogleProfile> m_profile;
};

} // namespace Tessal::Common::Backend::Authentication
