/*
 * Keeps the saved ids and the registry in step with the social friends list. A refresh picks the
 * friends whose saved entry is new or expired, asks the service for their public keys, saves the
 * answer and then marks the friends in the registry. The two purges work on the result: one takes
 * out the local player, the other drops saved ids that neither the registry nor the friends list
 * needs. Both count on the registry having been filled first.
 */
#include "tournament/manager/TournamentFriends.h"

#include "backend/http/HTTPFactory.h"
#include "foundation/utilities/time/CDateTime.h"
#include "tournament/Constants.h"
#include "tournament/manager/ManagerShared.h"
#include "tournament/manager/TournamentPlayers.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace ZurEra {

using Tessal::CDateTime;

namespace {

// Handles a list that was never made, and takes out each occurrence of the key.
void RemoveKey(std::optional<std::vector<std::string>>& list, const std::string& key) {
    if (list) list->erase(std::remove(list->begin(), list->end(), key), list->end());
}

} // namespace

// All three must hold, and the answer can change while a routine is suspended, so callers ask
// again instead of remembering it.
bool TournamentFriends::available() const {
    return _usable && _social->facebookIsLoggedIn() && _social->friendsConsolidated();
}

std::vector<SocialFriend> TournamentFriends::Friends() const {
    if (!available()) return {};
    return _social->FriendsSortedByScore();
}

// Has a side effect: a friend not seen before is saved at once with a name and an expiry but no
// key. The next call therefore finds that friend known, and due again only after the expiry.
std::vector<SocialFriend> TournamentFriends::GetFacebookFriendsToRequestPublicKeysFor() {
    std::vector<SocialFriend> due;
    if (!available()) return due;
    const DateTime now = CDateTime::UtcNow();
    PlayerIdsData& ids = ManagerShared::PlayerIds();
    // New friends (sort value 0) first, then the longest overdue; score order within a group.
    std::multimap<int64_t, SocialFriend> groups;
    // The map sorts by expiry ticks, so 0 puts new friends ahead of real dates and an older expiry
    // ahead of a later one. Equal sort values keep their insertion order, which is the score
    // order.
    for (const SocialFriend& fr : _social->FriendsSortedByScore()) {
        auto entry = ids.players.find(fr.facebookId);
        if (entry == ids.players.end()) {
            PlayerIdsData::PlayerIdData fresh;
            fresh.name = fr.name;
            fresh.expiry = ManagerShared::RandomisedPlayerIdExpiry();
            ids.players.emplace(fr.facebookId, std::move(fresh));
            groups.emplace(0, fr);
        } else if (!entry->second.expiry) {
            ManagerShared::LogError(
                "[Friends] Friend in _playerIdData already, but without an expiry! friend.fbProfile.id: " +
                fr.facebookId);
        } else if (*entry->second.expiry < now) {
            groups.emplace(entry->second.expiry->Ticks(), fr);
        }
    }
    // A negative setting becomes 0, which asks for nobody; cast directly it would turn into a huge
    // limit.
    const size_t cap = static_cast<size_t>(
        std::max(0, Constants::Int(Constants::MAX_KEY_REQUESTS, Constants::MAX_KEY_REQUESTS_DEFAULT)));
    // A friend listed twice under one id takes up one place only: overdue A, A, B with a cap of 2
    // gives A, B.
    std::set<std::string> taken;
    for (const auto& [sort, fr] : groups) {
        if (due.size() >= cap) break;
        if (taken.insert(fr.facebookId).second) due.push_back(fr);
    }
    return due;
}

engine::Routine TournamentFriends::RequestPlayersByFacebookIds() {
    const int64_t now = ManagerShared::UnixSeconds(CDateTime::UtcNow());
    std::vector<SocialFriend> due;
    // The last update starts at 0, so the first call passes the interval test. It moves on only
    // with a good reply, which leaves a failed request free to be repeated at the next call.
    if (now - _lastUpdate >
        Constants::Int(Constants::FRIENDS_REFRESH_INTERVAL, Constants::FRIENDS_REFRESH_INTERVAL_DEFAULT))
        due = GetFacebookFriendsToRequestPublicKeysFor();
    if (due.empty()) co_return;
    std::vector<uint64_t> numbers;
    // Ids that do not parse as numbers are left out of the request.
    for (const SocialFriend& fr : due)
        if (std::optional<uint64_t> id = TournamentService::ParseSocialId(fr.facebookId)) numbers.push_back(*id);
    auto reply = std::make_shared<RequestPtr>();
    engine::RoutineHandle sending = TournamentService::Send(ManagerShared::Service().PlayersByFacebookIds(numbers),
                                                            [reply](const RequestPtr& r) { *reply = r; });
    co_yield sending;
    const std::optional<JsonObject> json = TournamentService::UsableReply(**reply);
    if (json && (*json)["Players"].IsList()) {
        _lastUpdate = ManagerShared::UnixSeconds(CDateTime::UtcNow());
        for (const ServicePlayer& player : TournamentService::ReadPlayers(*json, false)) {
            PlayerIdsData::PlayerIdData fresh;
            fresh.publicKey = player.publicKey;
            fresh.expiry = ManagerShared::RandomisedPlayerIdExpiry();
            ManagerShared::PlayerIds().players.insert_or_assign(player.facebookId, std::move(fresh));
        }
    } else {
        ManagerShared::LogError("LookupFriendPublicKeys: Request failed or bad response, status: " +
                                (*reply)->statusMessage());
    }
    // Runs after a failure too, since keys saved earlier are enough to mark friends. Friends() is
    // read anew here and is empty if the list became unavailable during the wait.
    _players.MarkFriends(Friends());
}

// Takes the own key from the save, else from the saved entry of the logged-in account. The lists
// are touched only if that key was in the registry.
void TournamentFriends::PurgeSelfFromParticipants() {
    std::optional<std::string> own = ManagerShared::Data().localPlayerPublicKey;
    if (!own) {
        const std::optional<std::string> localId = available() ? _social->facebookId() : std::nullopt;
        if (localId) {
            auto entry = ManagerShared::PlayerIds().players.find(*localId);
            if (entry != ManagerShared::PlayerIds().players.end()) own = entry->second.publicKey;
        }
    }
    if (!own) return;
    if (!_players.Retire(*own)) return;
    if (const std::shared_ptr<TournamentData>& current = ManagerShared::Data().currentTournament) {
        RemoveKey(current->participants, *own);
        RemoveKey(current->scoreMatchedParticipants, *own);
    }
}

void TournamentFriends::PurgeUnneededIds() {
    // Without the friends list each unregistered friend would look unneeded and be erased.
    if (!available()) return;
    std::set<std::string> friends;
    for (const SocialFriend& fr : _social->FriendsSortedByScore())
        friends.insert(fr.facebookId);
    PlayerIdsData& ids = ManagerShared::PlayerIds();
    // An entry without a key goes even for a friend, who then counts as new at the next key
    // request. Erasing returns the next valid position, so the loop must not step on by itself.
    for (auto it = ids.players.begin(); it != ids.players.end();) {
        const bool unneeded =
            !it->second.publicKey || (!_players.Find(*it->second.publicKey) && friends.count(it->first) == 0);
        it = unneeded ? ids.players.erase(it) : std::next(it);
    }
}

} // namespace ZurEra
