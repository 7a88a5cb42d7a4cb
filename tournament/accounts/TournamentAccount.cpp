/*
 * Gets the player's key pair from the tournament service and keeps it, with the social id it is
 * linked to, in the record that the data source returns. RefreshKeysIfNecessary is the entry for a
 * submission: it compares the stored keys and linked id with the current login and picks a flow.
 * The flows are routines that wait for one request at a time and write to the record only after a
 * usable reply. A failed request is logged and leaves the record as it was.
 */
#include "tournament/accounts/TournamentAccount.h"

#include <memory>
#include <utility>

namespace ZurEra {

TournamentAccount::TournamentAccount(const TournamentService& service, const ITournamentSocial& social, DataSource data,
                                     ErrorLog log)
    : _service(service), _social(social), _data(std::move(data)), _log(std::move(log)) {}

std::optional<std::string> TournamentAccount::LoginId() const {
    if (!_social.facebookIsLoggedIn()) return std::nullopt;
    return _social.facebookId();
}

// The three values go together: a linked id left behind without keys, or keys without their id,
// would send RefreshKeysIfNecessary down the wrong path.
void TournamentAccount::ClearKeys() {
    ManagerData& data = _data();
    data.localPlayerPrivateKey.reset();
    data.localPlayerPublicKey.reset();
    data.localPlayerFacebookId.reset();
}

engine::Routine TournamentAccount::RefreshKeysIfNecessary() {
    // The private key alone decides whether a player exists.
    if (!_data().localPlayerPrivateKey) {
        co_await LoginOrCreatePlayer();
        co_return;
    }
    const std::optional<std::string> login = LoginId();
    // Existing keys stay in use while nobody is logged in, even if they are linked to an account.
    if (!login) co_return;
    const std::optional<std::string> linked = _data().localPlayerFacebookId;
    if (linked) {
        if (*linked == *login) co_return;
        // The keys belong to another login, so they are dropped before the request. If the request
        // then fails, no keys remain, and the next refresh starts again from the missing private
        // key.
        ClearKeys();
        co_await LoginOrCreatePlayer();
        co_return;
    }
    // The keys were made without a login. An account already known to the service replaces them
    // with its own pair; an unknown one is linked to them.
    co_await LoginOrRegisterFacebook();
}

engine::Routine TournamentAccount::LoginOrCreatePlayer() {
    if (!LoginId()) {
        co_await RequestCreatePlayer();
        co_return;
    }
    // Failed is the starting value, so a login that never reports back counts as a failure. The
    // callback shares ownership of the result and does not depend on this routine's frame.
    auto result = std::make_shared<FacebookLoginResult>(FacebookLoginResult::Failed);
    engine::Routine login = RequestFacebookLogin([result](FacebookLoginResult r) { *result = r; });
    co_await std::move(login);
    // Only a definite NotFound makes a new player. After a plain failure the account may still
    // have a player at the service, so nothing is created.
    if (*result == FacebookLoginResult::NotFound) co_await RequestCreatePlayer();
}

engine::Routine TournamentAccount::LoginOrRegisterFacebook() {
    auto result = std::make_shared<FacebookLoginResult>(FacebookLoginResult::Failed);
    engine::Routine login = RequestFacebookLogin([result](FacebookLoginResult r) { *result = r; });
    co_await std::move(login);
    // Registering keeps the current key pair and only adds the link to the account.
    if (*result == FacebookLoginResult::NotFound) co_await RequestFacebookRegister();
}

engine::Routine TournamentAccount::RequestFacebookLogin(std::function<void(FacebookLoginResult)> onComplete) {
    const std::optional<std::string> login = LoginId();
    const std::optional<uint64_t> id = login ? TournamentService::ParseSocialId(*login) : std::nullopt;
    // Without a login, or with an id that does not parse as a number, no request is sent, but the
    // caller still hears Failed.
    if (!id) {
        if (onComplete) onComplete(FacebookLoginResult::Failed);
        co_return;
    }
    // The reply is handled here, after the wait: a stopped routine leaves nothing behind
    // that could reach this object later.
    auto reply = std::make_shared<RequestPtr>();
    engine::RoutineHandle sending =
        TournamentService::Send(_service.FacebookLogin(*id, _social.accessToken().value_or(std::string())),
                                [reply](const RequestPtr& request) { *reply = request; });
    co_yield sending;
    FacebookLoginResult result = FacebookLoginResult::Failed;
    const RequestPtr& request = *reply;
    std::optional<KeyPair> keys;
    if (std::optional<JsonObject> json = TournamentService::UsableReply(*request))
        keys = TournamentService::ReadKeys(*json);
    if (keys) {
        // The record is asked for after the wait, so no reference to it is held while the request
        // is under way.
        ManagerData& data = _data();
        data.localPlayerPrivateKey = keys->privateKey;
        data.localPlayerPublicKey = keys->publicKey;
        // The id stored is the one the request was made with. Should the login change during the
        // wait, the next refresh sees the mismatch and fetches other keys.
        data.localPlayerFacebookId = *login;
        result = FacebookLoginResult::Success;
    } else if (!TournamentService::UsableReply(*request) && TournamentService::IsStatus(*request, 404)) {
        result = FacebookLoginResult::NotFound;
    } else {
        _log("FacebookLogin: Request failed or bad response, status: " + request->statusMessage());
    }
    if (onComplete) onComplete(result);
}

engine::Routine TournamentAccount::RequestCreatePlayer() {
    const std::optional<std::string> login = LoginId();
    std::optional<uint64_t> id = login ? TournamentService::ParseSocialId(*login) : std::nullopt;
    // Zero is what the service is given for a player without an account, so an id of 0 counts as
    // no login: no token is sent and no link is stored.
    if (id && *id == 0) id.reset();
    // The linked id is the login the service was given.
    const std::optional<std::string> linked = id ? login : std::nullopt;
    auto reply = std::make_shared<RequestPtr>();
    engine::RoutineHandle sending =
        TournamentService::Send(_service.CreatePlayer(id.value_or(0), id ? _social.accessToken() : std::nullopt),
                                [reply](const RequestPtr& request) { *reply = request; });
    co_yield sending;
    const RequestPtr& request = *reply;
    std::optional<KeyPair> keys;
    if (std::optional<JsonObject> json = TournamentService::UsableReply(*request))
        keys = TournamentService::ReadKeys(*json);
    if (!keys) {
        _log("CreatePlayer: Request failed or bad response, status: " + request->statusMessage());
        co_return;
    }
    ManagerData& data = _data();
    data.localPlayerPrivateKey = keys->privateKey;
    data.localPlayerPublicKey = keys->publicKey;
    // None is stored for a player made without a login, which lets a later refresh link these keys
    // once there is one.
    data.localPlayerFacebookId = linked;
}

engine::Routine TournamentAccount::RequestFacebookRegister() {
    const std::optional<std::string> login = LoginId();
    const std::optional<uint64_t> id = login ? TournamentService::ParseSocialId(*login) : std::nullopt;
    const std::optional<std::string> privateKey = _data().localPlayerPrivateKey;
    if (!privateKey || !id) {
        _log("FacebookRegister: Cannot register now, missing private key and/or facebook id.");
        co_return;
    }
    auto reply = std::make_shared<RequestPtr>();
    engine::RoutineHandle sending = TournamentService::Send(
        _service.FacebookRegister(*privateKey, *id, _social.accessToken().value_or(std::string())),
        [reply](const RequestPtr& request) { *reply = request; });
    co_yield sending;
    const RequestPtr& request = *reply;
    const std::optional<JsonObject> json = TournamentService::UsableReply(*request);
    if (json && TournamentService::ReadSuccess(*json)) {
        // Only the link is written, since the keys themselves do not change.
        _data().localPlayerFacebookId = *login;
        co_return;
    }
    _log("FacebookRegister: Request failed or bad response, status: " + request->statusMessage());
}

} // namespace ZurEra
