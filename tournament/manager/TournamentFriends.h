#pragma once
#include "engine/loop/Routine.h"
#include "tournament/accounts/TournamentSocial.h"

#include <cstdint>
#include <vector>

namespace ZurEra {

class TournamentPlayers;

// The friends at the tournament service: whether the social manager's friends list
// may be used, the asking for their public keys (new friends first, then the longest
// overdue, at most a set number per refresh), and the purging of the player's own
// entry and of the saved ids no one needs any more. Part of Manager; main thread only.
class TournamentFriends {
public:
    // The social pointer is the manager's, which a later social manager replaces.
    TournamentFriends(const ITournamentSocial* const& social, TournamentPlayers& players)
        : _social(social), _players(players) {}
    TournamentFriends(const TournamentFriends&) = delete;
    TournamentFriends& operator=(const TournamentFriends&) = delete;

    // Cleared for a refresh whose friends list did not come in time.
    void SetUsable(bool usable) { _usable = usable; }
    bool available() const;
    std::vector<SocialFriend> Friends() const;

    engine::Routine RequestPlayersByFacebookIds();
    void PurgeSelfFromParticipants();
    void PurgeUnneededIds();

private:
    std::vector<SocialFriend> GetFacebookFriendsToRequestPublicKeysFor();

    const ITournamentSocial* const& _social;
    TournamentPlayers& _players;
    bool _usable = true;
    int64_t _lastUpdate = 0;
};

} // namespace ZurEra
