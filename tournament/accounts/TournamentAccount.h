#pragma once
#include "engine/loop/Routine.h"
#include "tournament/accounts/TournamentSocial.h"
#include "tournament/records/ManagerData.h"
#include "tournament/service/TournamentService.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace ZurEra {

enum class FacebookLoginResult : int32_t { Success = 0, Failed = 1, NotFound = 2 };

// The player's key pair at the tournament service and the flows that obtain it: a
// new player, a login by the social account, or linking the keys to it. The keys
// live in the manager's saved record, which other devices of the player restore;
// they are never logged or shown (a phone build keeps them in its keystore).
class TournamentAccount {
public:
    using DataSource = std::function<ManagerData&()>;
    using ErrorLog = std::function<void(const std::string&)>;

    TournamentAccount(const TournamentService& service, const ITournamentSocial& social, DataSource data, ErrorLog log);

    // Before a score submission: make sure the keys exist and belong to the login.
    engine::Routine RefreshKeysIfNecessary();
    engine::Routine LoginOrCreatePlayer();
    engine::Routine LoginOrRegisterFacebook();
    engine::Routine RequestFacebookLogin(std::function<void(FacebookLoginResult)> onComplete);
    engine::Routine RequestCreatePlayer();
    engine::Routine RequestFacebookRegister();
    void ClearKeys();

private:
    std::optional<std::string> LoginId() const;

    const TournamentService& _service;
    const ITournamentSocial& _social;
    DataSource _data;
    ErrorLog _log;
};

} // namespace ZurEra
