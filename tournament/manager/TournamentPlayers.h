#pragma once
#include "tournament/Player.h"
#include "tournament/accounts/TournamentSocial.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZurEra {

// The players of the current tournament by public key: the friends with a known key
// and the saved participants and challengers. A player that leaves the registry is
// kept aside, one per key, and taken back when its key returns: views hold players
// until they rebuild. Part of Manager; main thread only.
class TournamentPlayers {
public:
    using Registry = std::map<std::string, std::unique_ptr<Player>>;

    TournamentPlayers() = default;
    TournamentPlayers(const TournamentPlayers&) = delete;
    TournamentPlayers& operator=(const TournamentPlayers&) = delete;

    const Registry& players() const { return _current; }
    Player* Find(const std::string& publicKey) const;
    // The key's player, kept when registered, else one in a new player's state.
    Player& Add(const std::string& publicKey);
    // The key's player in a new player's state, registered.
    Player& Fresh(const std::string& publicKey);
    void RetireAll();
    bool Retire(const std::string& publicKey);

    // The friends whose key is saved are registered as friends, also over a
    // challenger entry of the same id: the row shows the friend, not the service's name.
    void MarkFriends(const std::vector<SocialFriend>& friends);
    // The saved participants and challengers whose name is saved; the others leave
    // the saved lists, which are then asked for again.
    void TakeInSavedParticipants();
    static std::optional<std::string> FindFacebookIdFromPublicKey(const std::string& publicKey);

private:
    Registry _current;
    Registry _former;
};

} // namespace ZurEra
