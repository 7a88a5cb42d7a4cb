#pragma once
#include "backend/auth/TessalAuthTypes.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

// The player's Game Center identity for the account service's login: the fields of
// Game Center's identity verification signature, and as signature the Base64 of
// SHA-256 of the player id (the same for one account across updates). Every wait of
// an update has a limit, so a silent native layer never holds the login.
namespace Tessal::Common::Backend::Authentication {

class GameCenterTessalAuthPlatform : public ITessalAuthPlatform,
                                     public std::enable_shared_from_this<GameCenterTessalAuthPlatform> {
public:
    static constexpr const char* NAME = "GameCenter";
    // Seconds of real time.
    static constexpr float AUTHENTICATION_TIMEOUT = 10.0f;
    static constexpr float SIGNATURE_TIMEOUT = 20.0f;

    std::string name() const override { return NAME; }
    // Both throw std::logic_error("Not ready.") before the first update has ended.
    std::optional<std::map<std::string, std::string>> value() override;
    std::optional<std::string> signature() override;
    engine::RoutineHandle UpdateAsync() override;

    // Base64(SHA-256(UTF-8 bytes of the id)): 44 characters.
    static std::string SignatureOf(const std::string& accountId);

private:
    static engine::Routine UpdateRoutine(std::shared_ptr<GameCenterTessalAuthPlatform> self);

    bool m_updated = false;
    std::optional<std::map<std::string, std::string>> m_value;
    std::optional<std::string> m_signature;
};

} // namespace Tessal::Common::Backend::Authentication
