/*
 * Holds the registry of players by public key, split into a current set and a former set. Retired
 * players move to the former set instead of being destroyed, and Fresh takes the same object back
 * when its key returns, so a player's address stays the same across a rebuild. The registry is
 * filled from the saved participants and from the friends list, both resolved through the saved
 * ids.
 */
#include "tournament/manager/TournamentPlayers.h"

#include "tournament/manager/ManagerShared.h"

#include <utility>

namespace ZurEra {

namespace {

// The friend's own profile where the social manager gave one, else one made from what it did give.
std::shared_ptr<FacebookProfile> FriendProfile(const SocialFriend& fr) {
    // The social manager's own profile is shared, not copied, so a change made through the player
    // shows there too.
    if (fr.profile) return fr.profile;
    auto profile = std::make_shared<FacebookProfile>();
    profile->id = fr.facebookId;
    profile->name = fr.name;
    profile->fullName = fr.name;
    profile->image = fr.picture;
    return profile;
}

} // namespace

// Looks among current players only; a retired key gives null.
Player* TournamentPlayers::Find(const std::string& publicKey) const {
    auto found = _current.find(publicKey);
    return found == _current.end() ? nullptr : found->second.get();
}

// An existing player comes back untouched, whereas Fresh would wipe it.
Player& TournamentPlayers::Add(const std::string& publicKey) {
    if (auto found = _current.find(publicKey); found != _current.end()) return *found->second;
    return Fresh(publicKey);
}

// Gives a blank player for the key. The object is reset in place and not replaced, which keeps
// older pointers to it valid, but friend mark, profile and score are lost.
Player& TournamentPlayers::Fresh(const std::string& publicKey) {
    std::unique_ptr<Player>& slot = _current[publicKey];
    if (!slot) {
        if (auto former = _former.find(publicKey); former != _former.end()) {
            slot = std::move(former->second);
            _former.erase(former);
        } else {
            slot = std::make_unique<Player>();
        }
    }
    *slot = Player();
    slot->SetPublicKey(publicKey);
    return *slot;
}

// Ownership moves over first, so the clear destroys only empty pointers.
void TournamentPlayers::RetireAll() {
    for (auto& [key, player] : _current)
        _former[key] = std::move(player);
    _current.clear();
}

// Returns false if the key was not current, which PurgeSelfFromParticipants uses to stop early.
bool TournamentPlayers::Retire(const std::string& publicKey) {
    auto found = _current.find(publicKey);
    if (found == _current.end()) return false;
    _former[publicKey] = std::move(found->second);
    _current.erase(found);
    return true;
}

void TournamentPlayers::MarkFriends(const std::vector<SocialFriend>& friends) {
    PlayerIdsData& ids = ManagerShared::PlayerIds();
    for (const SocialFriend& fr : friends) {
        auto entry = ids.players.find(fr.facebookId);
        // A friend whose key has not arrived yet cannot be registered and is left for a later
        // refresh.
        if (entry == ids.players.end() || !entry->second.publicKey) continue;
        Player& player = Add(*entry->second.publicKey);
        player.SetIsFriend(true);
        player.SetFacebookProfile(FriendProfile(fr));
    }
}

// Must come before MarkFriends, because Fresh clears the friend mark of a player it meets.
void TournamentPlayers::TakeInSavedParticipants() {
    PlayerIdsData& ids = ManagerShared::PlayerIds();
    const std::shared_ptr<TournamentData>& current = ManagerShared::Data().currentTournament;
    if (!current) return;
    for (std::optional<std::vector<std::string>>* list : {&current->participants, &current->scoreMatchedParticipants}) {
        if (!*list) continue;
        // Runs backwards so that an erase moves only entries already visited: removing B at 1 from
        // A, B, C shifts C, and the next index is still A.
        for (size_t i = (*list)->size(); i-- > 0;) {
            const std::string key = (**list)[i];
            const std::optional<std::string> id = FindFacebookIdFromPublicKey(key);
            auto entry = id ? ids.players.find(*id) : ids.players.end();
            if (entry != ids.players.end() && entry->second.name && !entry->second.name->empty()) {
                Player& player = Fresh(key);
                auto profile = std::make_shared<FacebookProfile>();
                profile->id = *id;
                profile->name = *entry->second.name;
                profile->fullName = *entry->second.name;
                player.SetFacebookProfile(std::move(profile));
                continue;
            }
            // A participant without a saved name cannot be shown, so both the id entry and the
            // list entry go. Resetting the stamps lets RequestFindMatchedPlayers look for a
            // replacement without waiting for the retry interval.
            if (entry != ids.players.end()) ids.players.erase(entry);
            (*list)->erase((*list)->begin() + static_cast<std::ptrdiff_t>(i));
            current->participantsTimeStamp.reset();
            current->scoreMatchedParticipantsTimeStamp.reset();
        }
    }
}

// The ids are keyed the other way round, so this walks them all and returns the first match.
std::optional<std::string> TournamentPlayers::FindFacebookIdFromPublicKey(const std::string& publicKey) {
    for (const auto& [id, entry] : ManagerShared::PlayerIds().players)
        if (entry.publicKey && *entry.publicKey == publicKey) return id;
    return std::nullopt;
}

} // namespace ZurEra
