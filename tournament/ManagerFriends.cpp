// The player registry, friends' keys, challengers, previous medals and pictures.
#include "tournament/Manager.h"

#include "backend/http/HTTPFactory.h"
#include "backend/http/RequestExtensions.h"
#include "backend/http/ResponseExtensions.h"
#include "engine/rendering/Texture2D.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/time/CDateTime.h"
#include "storage/save/PlayerSave.h"
#include "storage/save/ZurEraSave.h"
#include "tournament/Constants.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace ZurEra {

using Tessal::CDateTime;
using Tessal::Common::HTTP::IRequest;
using Tessal::Common::HTTP::RequestExtensions;
using Tessal::Common::HTTP::ResponseExtensions;

namespace {

// Pictures are asked for at 64 x 64; the network may answer a little larger, never
// more than this.
constexpr int32_t kPictureMaxSide = 2 * 64;

// Whole seconds since the Unix epoch. The integer division drops the fraction, so 1.9 seconds
// after the epoch gives 1.
int64_t UnixSeconds(DateTime time) {
    return (time.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
}

// An absent list stays absent, and a list that loses its last key stays present but empty. The
// difference matters for scoreMatchedParticipants, whose mere presence stops
// GetAmountOfChallengersToRequest from asking again.
void RemoveKey(std::optional<std::vector<std::string>>& list, const std::string& key) {
    if (list) list->erase(std::remove(list->begin(), list->end(), key), list->end());
}

// The friend's own profile where the social manager gave one, else one made from what it did give.
std::shared_ptr<FacebookProfile> FriendProfile(const SocialFriend& fr) {
    // The profile is shared with the social manager here, not copied, so a change to it shows on
    // both sides.
    if (fr.profile) return fr.profile;
    auto profile = std::make_shared<FacebookProfile>();
    profile->id = fr.facebookId;
    profile->name = fr.name;
    profile->fullName = fr.name;
    profile->image = fr.picture;
    return profile;
}

} // namespace

// Leaves a registered player's friend flag and profile alone. Use FreshPlayer where the old state
// must go.
Player& Manager::AddPlayer(const std::string& publicKey) {
    if (auto found = _currentTournamentPlayers.find(publicKey); found != _currentTournamentPlayers.end())
        return *found->second;
    return FreshPlayer(publicKey);
}

// Resets the state but keeps the Player object wherever one exists for the key, registered or
// former. The new state is assigned into that object, so pointers held by views stay valid and
// show the new state.
Player& Manager::FreshPlayer(const std::string& publicKey) {
    // Indexing adds an empty slot for an unknown key. One of the two branches below must fill it,
    // because the registry's readers dereference its entries without a null check.
    std::unique_ptr<Player>& slot = _currentTournamentPlayers[publicKey];
    if (!slot) {
        if (auto former = _formerPlayers.find(publicKey); former != _formerPlayers.end()) {
            slot = std::move(former->second);
            // A key taken back leaves the former players, so its object has one owner and a later
            // retirement finds that place free.
            _formerPlayers.erase(former);
        } else {
            slot = std::make_unique<Player>();
        }
    }
    *slot = Player();
    // The reset above wiped the key as well, so it has to be set again.
    slot->SetPublicKey(publicKey);
    return *slot;
}

// Moves every player over under its own key. The registry holds null pointers between the loop and
// the clear, so nothing may look players up in between.
void Manager::RetirePlayers() {
    for (auto& [key, player] : _currentTournamentPlayers)
        _formerPlayers[key] = std::move(player);
    _currentTournamentPlayers.clear();
}

// Returns false when the key is not registered, which PurgeSelfFromParticipants takes as nothing
// to remove. The object itself survives among the former players.
bool Manager::RetirePlayer(const std::string& publicKey) {
    auto found = _currentTournamentPlayers.find(publicKey);
    if (found == _currentTournamentPlayers.end()) return false;
    _formerPlayers[publicKey] = std::move(found->second);
    _currentTournamentPlayers.erase(found);
    return true;
}

// Gives an empty list when friends are unavailable, so callers can loop over it without asking
// first.
std::vector<SocialFriend> Manager::Friends() const {
    if (!friendsAvailable()) return {};
    return _social->FriendsSortedByScore();
}

// The saved ids are keyed by Facebook id, so the reverse lookup scans them all and returns the
// first entry that holds the key.
std::optional<std::string> Manager::FindFacebookIdFromPublicKey(const std::string& publicKey) const {
    for (const auto& [id, entry] : playerIds().players)
        if (entry.publicKey && *entry.publicKey == publicKey) return id;
    return std::nullopt;
}

// Retires everyone first, then registers friends whose key is known, then the saved challengers.
// Since FreshPlayer takes former players back, a key that returns keeps its object across the
// rebuild.
void Manager::InitializeCurrentTournamentPlayers() {
    RetirePlayers();
    PlayerIdsData& ids = playerIds();
    for (const SocialFriend& fr : Friends()) {
        auto entry = ids.players.find(fr.facebookId);
        if (entry == ids.players.end() || !entry->second.publicKey) continue;
        Player& player = AddPlayer(*entry->second.publicKey);
        player.SetIsFriend(true);
        player.SetFacebookProfile(FriendProfile(fr));
    }
    const std::shared_ptr<TournamentData>& current = data().currentTournament;
    if (!current) return;
    // Both lists get the same treatment. A key stays only if a saved id entry with a non-empty
    // name belongs to it, since the challenger's profile is built from that id and name.
    for (std::optional<std::vector<std::string>>* list : {&current->participants, &current->scoreMatchedParticipants}) {
        if (!*list) continue;
        // Runs from the back because keys are erased on the way. Erasing index 2 of 4 moves index
        // 3 down to 2, and that one has already been visited.
        for (size_t i = (*list)->size(); i-- > 0;) {
            const std::string key = (**list)[i];
            const std::optional<std::string> id = FindFacebookIdFromPublicKey(key);
            auto entry = id ? ids.players.find(*id) : ids.players.end();
            if (entry != ids.players.end() && entry->second.name && !entry->second.name->empty()) {
                // Starts from a new state even if the friends loop just registered this key.
                // MarkFriendsInRegistry sets the friend flag and the friend's profile again when
                // it runs.
                Player& player = FreshPlayer(key);
                auto profile = std::make_shared<FacebookProfile>();
                profile->id = *id;
                profile->name = *entry->second.name;
                profile->fullName = *entry->second.name;
                player.SetFacebookProfile(std::move(profile));
                continue;
            }
            if (entry != ids.players.end()) ids.players.erase(entry);
            (*list)->erase((*list)->begin() + static_cast<std::ptrdiff_t>(i));
            // RequestFindMatchedPlayers reads a missing time stamp as the earliest date, so the
            // retry interval no longer holds back the request that fills the gap.
            current->participantsTimeStamp.reset();
            current->scoreMatchedParticipantsTimeStamp.reset();
        }
    }
}

// Picks the friends whose key is missing or expired, up to the configured cap. It also changes the
// saved ids: each unknown friend gets an entry with a name and an expiry but no key. If no key
// arrives, PurgeUnneededIds erases that entry and the friend counts as new again.
std::vector<SocialFriend> Manager::GetFacebookFriendsToRequestPublicKeysFor() {
    std::vector<SocialFriend> due;
    if (!friendsAvailable()) return due;
    const DateTime now = CDateTime::UtcNow();
    PlayerIdsData& ids = playerIds();
    // New friends (sort value 0) first, then the longest overdue; score order within a group.
    std::multimap<int64_t, SocialFriend> groups;
    for (const SocialFriend& fr : _social->FriendsSortedByScore()) {
        auto entry = ids.players.find(fr.facebookId);
        if (entry == ids.players.end()) {
            PlayerIdsData::PlayerIdData fresh;
            fresh.name = fr.name;
            fresh.expiry = GetRandomisedPlayerIdExpiry();
            ids.players.emplace(fr.facebookId, std::move(fresh));
            groups.emplace(0, fr);
        } else if (!entry->second.expiry) {
            // Without an expiry there is nothing to sort or compare by, so the friend is logged
            // and left out.
            LogError("[Friends] Friend in _playerIdData already, but without an expiry! friend.fbProfile.id: " +
                     fr.facebookId);
        } else if (*entry->second.expiry < now) {
            // The ticks are the sort value, so the earliest expiry comes first. Entries with equal
            // values keep the order they were inserted in, which is the score order of the friends
            // list.
            groups.emplace(entry->second.expiry->Ticks(), fr);
        }
    }
    // A negative setting becomes 0 before the cast. As a size_t it would turn into a huge number
    // and lift the cap.
    const size_t cap = static_cast<size_t>(
        std::max(0, Constants::Int(Constants::MAX_KEY_REQUESTS, Constants::MAX_KEY_REQUESTS_DEFAULT)));
    std::set<std::string> taken;
    for (const auto& [sort, fr] : groups) {
        if (due.size() >= cap) break;
        // A friend listed twice with an expired entry is in the groups twice. The repeat is
        // skipped and does not use up the cap: with a cap of 2, the order A, A, B gives A and B.
        if (taken.insert(fr.facebookId).second) due.push_back(fr);
    }
    return due;
}

// Registers friends whose key is saved and skips the others. AddPlayer keeps a player already
// there, so only the friend flag and the profile change.
void Manager::MarkFriendsInRegistry() {
    PlayerIdsData& ids = playerIds();
    for (const SocialFriend& fr : Friends()) {
        auto entry = ids.players.find(fr.facebookId);
        if (entry == ids.players.end() || !entry->second.publicKey) continue;
        Player& player = AddPlayer(*entry->second.publicKey);
        player.SetIsFriend(true);
        // Also over a challenger entry of the same id: the row shows the friend, not the service's name.
        player.SetFacebookProfile(FriendProfile(fr));
    }
}

// Asks the service for the keys of due friends and saves them. With nobody due it ends before
// MarkFriendsInRegistry; after a request, good or failed, the registry is marked from whatever
// keys are saved.
engine::Routine Manager::RequestPlayersByFacebookIds() {
    const int64_t now = UnixSeconds(CDateTime::UtcNow());
    std::vector<SocialFriend> due;
    // _lastFriendsUpdate starts at 0 and moves only on a usable answer, so a failed request does
    // not start the interval and the next call may ask again.
    if (now - _lastFriendsUpdate >
        Constants::Int(Constants::FRIENDS_REFRESH_INTERVAL, Constants::FRIENDS_REFRESH_INTERVAL_DEFAULT))
        due = GetFacebookFriendsToRequestPublicKeysFor();
    if (due.empty()) co_return;
    std::vector<uint64_t> numbers;
    for (const SocialFriend& fr : due)
        if (std::optional<uint64_t> id = TournamentService::ParseSocialId(fr.facebookId)) numbers.push_back(*id);
    // The callback and this routine share ownership of the holder, so it stays valid for whichever
    // of them lasts longer.
    auto reply = std::make_shared<RequestPtr>();
    engine::RoutineHandle sending =
        TournamentService::Send(Service().PlayersByFacebookIds(numbers), [reply](const RequestPtr& r) { *reply = r; });
    // Waits for the sending to end. The reply is dereferenced right after, so it must not be read
    // before this point.
    co_yield sending;
    const std::optional<JsonObject> json = TournamentService::UsableReply(**reply);
    if (json && (*json)["Players"].IsList()) {
        _lastFriendsUpdate = UnixSeconds(CDateTime::UtcNow());
        for (const ServicePlayer& player : TournamentService::ReadPlayers(*json, false)) {
            PlayerIdsData::PlayerIdData fresh;
            fresh.publicKey = player.publicKey;
            fresh.expiry = GetRandomisedPlayerIdExpiry();
            // Replaces the whole entry, including any saved name. Friends the answer leaves out
            // keep their old entry, so one that had expired is still due next time.
            playerIds().players.insert_or_assign(player.facebookId, std::move(fresh));
        }
    } else {
        LogError("LookupFriendPublicKeys: Request failed or bad response, status: " + (*reply)->statusMessage());
    }
    MarkFriendsInRegistry();
}

// Returns false only when the answer is unusable or there is no current tournament. A usable
// answer without players counts as a success: it creates the list if needed and sets the time
// stamp.
bool Manager::HandleFindMatchedPlayersResponse(const IRequest& request, bool scoreMatched) {
    const std::optional<JsonObject> json = TournamentService::UsableReply(request);
    if (!json || !(*json)["Players"].IsList() || !data().currentTournament) return false;
    TournamentData& current = *data().currentTournament;
    std::optional<std::vector<std::string>>& list =
        scoreMatched ? current.scoreMatchedParticipants : current.participants;
    if (!list) list.emplace();
    const auto warn = [](const std::optional<std::string>& id, const std::optional<std::string>& key,
                         const std::optional<std::string>& name) {
        const auto quoted = [](const std::optional<std::string>& text) {
            return text ? "\"" + *text + "\"" : std::string("null");
        };
        LogWarning("HandleFindMatchedPlayersResponse: Invalid Player Data: FacebookId=" + quoted(id) +
                   ", PublicKey=" + quoted(key) + ", PlayerName=" + quoted(name));
    };
    for (const ServicePlayer& player : TournamentService::ReadPlayers(*json, true, warn)) {
        // A key already in the list is not added twice, so the list's size can be used as the
        // number of challengers held.
        if (std::find(list->begin(), list->end(), player.publicKey) == list->end()) list->push_back(player.publicKey);
        PlayerIdsData::PlayerIdData fresh;
        fresh.publicKey = player.publicKey;
        fresh.name = player.playerName;
        fresh.expiry = GetRandomisedPlayerIdExpiry();
        playerIds().players.insert_or_assign(player.facebookId, std::move(fresh));
        // A player already registered, such as a friend, keeps its profile. Only a new one gets a
        // profile made from the service's id and name.
        if (!GetPlayerByPublicKey(player.publicKey)) {
            Player& added = AddPlayer(player.publicKey);
            auto profile = std::make_shared<FacebookProfile>();
            profile->id = player.facebookId;
            profile->name = player.playerName.value_or(std::string());
            profile->fullName = profile->name;
            added.SetFacebookProfile(std::move(profile));
        }
    }
    (scoreMatched ? current.scoreMatchedParticipantsTimeStamp : current.participantsTimeStamp) = CDateTime::UtcNow();
    return true;
}

// Tops up the challengers once the retry interval since the last good answer has passed. A failed
// request sets no time stamp, so the next call tries again.
engine::Routine Manager::RequestFindMatchedPlayers() {
    // Holds its own reference, so the record outlives the wait even if the saved data is replaced
    // meanwhile.
    const std::shared_ptr<TournamentData> current = data().currentTournament;
    if (!current) co_return;
    const DateTime now = CDateTime::UtcNow();
    DateTime stamp = current->participantsTimeStamp.value_or(DateTime::MinValue());
    // A stamp ahead of the clock, as after the clock was set back, would block requests until that
    // time came round. It is treated as never asked.
    if (stamp > now) {
        current->participantsTimeStamp.reset();
        stamp = DateTime::MinValue();
    }
    int32_t amount = 0;
    const int retry = Constants::Int(Constants::STRANGER_RETRY_INTERVAL, Constants::STRANGER_RETRY_INTERVAL_DEFAULT);
    if (stamp + TimeSpan::FromSeconds(retry) < now) {
        amount = Constants::Int(Constants::STRANGER_AMOUNT, Constants::STRANGER_AMOUNT_DEFAULT);
        // Only the gap is requested: with 10 wanted and 7 held, 3 are asked for. A full list gives
        // 0 or less and ends the routine below.
        if (current->participants) amount -= static_cast<int32_t>(current->participants->size());
    }
    if (amount < 1 || current->id.empty()) co_return;
    auto reply = std::make_shared<RequestPtr>();
    engine::RoutineHandle sending =
        TournamentService::Send(Service().FindMatchedPlayers(current->id, highScore(), multiplier(), amount, false),
                                [reply](const RequestPtr& r) { *reply = r; });
    co_yield sending;
    if (!HandleFindMatchedPlayersResponse(**reply, false))
        LogError("RequestFindMatchedPlayers: Request failed or bad response, status: " + (*reply)->statusMessage());
}

// Returns the configured amount only if the tournament is running, no score-matched answer has
// been saved, the time lies within the configured period and the player is placed high enough.
// Otherwise it returns 0.
int32_t Manager::GetAmountOfChallengersToRequest() const {
    if (!_tournament || _tournament->isFinished()) return 0;
    const int wanted = Constants::Int(Constants::CHALLENGERS_AMOUNT, Constants::CHALLENGERS_AMOUNT_DEFAULT);
    if (wanted <= 0) return 0;
    const std::shared_ptr<TournamentData>& current = data().currentTournament;
    // Tests that the list exists, not its size, so even an answer without players ends these
    // requests for the tournament.
    if (current && current->scoreMatchedParticipants) return 0;
    const double start = static_cast<double>(UnixSeconds(_tournament->startTimeUTC()));
    const double end = static_cast<double>(UnixSeconds(_tournament->endTimeUTC()));
    // The share of the tournament that has passed: 0 at the start, 1 at the end, 0.25 after one
    // day of four.
    const double progress = (static_cast<double>(UnixSeconds(CDateTime::UtcNow())) - start) / (end - start);
    // The period includes its start and excludes its end. The negated comparison also rejects a
    // NaN, which 0 / 0 gives for a tournament of no length.
    if (progress <
            Constants::Number(Constants::CHALLENGERS_PERIOD_START, Constants::CHALLENGERS_PERIOD_START_DEFAULT) ||
        !(progress < Constants::Number(Constants::CHALLENGERS_PERIOD_END, Constants::CHALLENGERS_PERIOD_END_DEFAULT)))
        return 0;
    int32_t place = 1;
    const int32_t own = score();
    // Relies on the players coming in descending score, since it stops at the first lower one.
    // Equal scores count as ahead: scores 80, 50, 30 with an own score of 50 give place 3.
    for (IPlayer* player : _tournament->GetPlayers()) {
        if (player->score() < own) break;
        ++place;
    }
    if (place > Constants::Int(Constants::CHALLENGERS_PLACEMENT, Constants::CHALLENGERS_PLACEMENT_DEFAULT)) return 0;
    return wanted;
}

// Unlike RequestFindMatchedPlayers, this matches on the score in the current tournament, not the
// high score, and the answer goes into the score-matched list.
engine::Routine Manager::RequestFindMatchedPlayersByCurrentScore() {
    int32_t amount = GetAmountOfChallengersToRequest();
    if (amount == 0) co_return;
    const std::shared_ptr<TournamentData> current = data().currentTournament;
    if (current && current->scoreMatchedParticipants) {
        amount -= static_cast<int32_t>(current->scoreMatchedParticipants->size());
        if (amount <= 0) co_return;
    }
    auto reply = std::make_shared<RequestPtr>();
    engine::RoutineHandle sending = TournamentService::Send(
        Service().FindMatchedPlayers(current ? current->id : std::string(), score(), multiplier(), amount, true),
        [reply](const RequestPtr& r) { *reply = r; });
    co_yield sending;
    if (!HandleFindMatchedPlayersResponse(**reply, true))
        LogError("RequestFindMatchedPlayersByCurrentScore: Request failed or bad response, status: " +
                 (*reply)->statusMessage());
}

// Keeps the local player from showing up as their own challenger. The key comes from the saved
// data or, failing that, from the saved entry of the local Facebook id; if neither has one,
// nothing happens.
void Manager::PurgeSelfFromParticipants() {
    std::optional<std::string> own = data().localPlayerPublicKey;
    if (!own) {
        const std::optional<std::string> localId = friendsAvailable() ? _social->facebookId() : std::nullopt;
        if (localId) {
            auto entry = playerIds().players.find(*localId);
            if (entry != playerIds().players.end()) own = entry->second.publicKey;
        }
    }
    if (!own) return;
    // The saved lists are cleaned only if the key was registered.
    if (!RetirePlayer(*own)) return;
    if (const std::shared_ptr<TournamentData>& current = data().currentTournament) {
        RemoveKey(current->participants, *own);
        RemoveKey(current->scoreMatchedParticipants, *own);
    }
}

// Needs the friends list to tell whose entries to keep, so without it nothing is erased. The
// registry must be filled first, or challengers' entries would look unneeded.
void Manager::PurgeUnneededIds() {
    if (!friendsAvailable()) return;
    std::set<std::string> friends;
    for (const SocialFriend& fr : _social->FriendsSortedByScore())
        friends.insert(fr.facebookId);
    PlayerIdsData& ids = playerIds();
    for (auto it = ids.players.begin(); it != ids.players.end();) {
        // An entry without a key goes even if it is a friend's. One with a key stays if the player
        // is registered or the id is a friend's.
        const bool unneeded =
            !it->second.publicKey || (!GetPlayerByPublicKey(*it->second.publicKey) && friends.count(it->first) == 0);
        it = unneeded ? ids.players.erase(it) : std::next(it);
    }
}

// Fetches the previous results of players whose rank is not saved yet and stores one entry per
// requested key.
engine::Routine Manager::RequestRanksForPlayers() {
    const std::shared_ptr<TournamentData>& current = data().currentTournament;
    // Copied before the wait, so the ranks are filed under the tournament they were requested for
    // even if the current one changes.
    const std::optional<std::string> id = current ? std::optional<std::string>(current->id) : std::nullopt;
    // Ranks belong to one tournament. A record with another id, or with none yet, is replaced by
    // an empty one, so every known key is asked for again.
    if (!ranksData().tournamentId || ranksData().tournamentId != id)
        ZurEraSave::SetRanksData(std::make_shared<RanksData>());
    std::vector<std::string> keys;
    for (const auto& [fb, entry] : playerIds().players)
        if (entry.publicKey && !ranksData().ranks.contains(*entry.publicKey)) keys.push_back(*entry.publicKey);
    if (keys.empty()) co_return;
    auto reply = std::make_shared<RequestPtr>();
    engine::RoutineHandle sending =
        TournamentService::Send(Service().PreviousResults(keys), [reply](const RequestPtr& r) { *reply = r; });
    co_yield sending;
    const std::optional<JsonObject> json = TournamentService::UsableReply(**reply);
    if (!json || !(*json)["PreviousTournamentResults"].IsList()) {
        LogError("GetRanksForPlayers: Request failed or bad response, status: " + (*reply)->statusMessage());
        co_return;
    }
    // Looked up after the wait, because SetRanksData may have put another record in place
    // meanwhile.
    RanksData& ranks = ranksData();
    ranks.tournamentId = id;
    const std::vector<std::optional<PreviousResult>> results = TournamentService::ReadPreviousResultEntries(*json);
    for (const std::string& key : keys) {
        std::shared_ptr<Rank> found;
        // Each key's scan logs the unreadable entries it passes.
        for (const std::optional<PreviousResult>& result : results) {
            if (!result) {
                LogError("GetRanksForPlayers: Invalid rank data received");
                continue;
            }
            if (result->publicKey != key) continue;
            if (!result->country.empty() && result->divisionIndex >= 0)
                found = std::make_shared<Rank>(result->country, result->divisionIndex);
            else
                LogError("GetRanksForPlayers: Invalid rank data received");
            // The first entry for the key decides, even when its country or division is invalid.
            break;
        }
        // A key without a valid result is stored with a null rank. The check for missing keys then
        // finds it, so it is not requested again for this tournament.
        ranks.ranks.insert_or_assign(key, std::move(found));
    }
}

// Loads pictures one after another for registered players who are not friends and have none, and
// announces each as it arrives.
engine::Routine Manager::GetMissingFacebookInfoCoroutine() {
    // Collects keys, not player pointers, because the registry can change during the waits. Each
    // key is looked up again before use.
    std::vector<std::string> keys;
    for (const auto& [key, player] : _currentTournamentPlayers)
        if (!player->isFriend() && (!player->facebookProfile() || !player->facebookProfile()->image))
            keys.push_back(key);
    for (const std::string& key : keys) {
        IPlayer* player = GetPlayerByPublicKey(key);
        if (!player || !player->facebookProfile() || player->facebookProfile()->image) continue;
        // A picture id must be all digits; 0 is nobody.
        const std::optional<uint64_t> id = TournamentService::ParseSocialId(player->facebookProfile()->id);
        if (!id || *id == 0) continue;
        // Checked before each download, so a pause stops the next picture but not one already on
        // its way.
        while (_pauseRefreshing)
            co_yield {};
        auto picture = std::make_shared<std::shared_ptr<engine::Texture2D>>();
        engine::Routine download = DownloadFacebookImage(
            std::to_string(*id), [picture](std::shared_ptr<engine::Texture2D> t) { *picture = std::move(t); });
        co_await std::move(download);
        // The registry may have been rebuilt meanwhile.
        player = GetPlayerByPublicKey(key);
        if (!player || !*picture || !player->facebookProfile()) continue;
        if ((*picture)->width() == 8 && (*picture)->height() == 8) continue; // the network's placeholder
        // The picture is set before the event is raised, so handlers already find it in the
        // profile.
        player->facebookProfile()->image = *picture;
        if (_playerInfoChanged.HasSubscribers()) _playerInfoChanged.Invoke(PlayerInfoChangedEventArgs{player});
    }
}

// The id and the callback are taken by value, since the routine runs on after the call that
// created it. The callback is called once the request ends, with a null texture if it failed or
// the answer was not a picture.
engine::Routine Manager::DownloadFacebookImage(std::string facebookId,
                                               std::function<void(std::shared_ptr<engine::Texture2D>)> onComplete) {
    RequestPtr request = Tessal::Common::HTTP::HTTPFactory::CreateGet(
        Tessal::Common::HTTP::Uri(_options.pictureBaseUrl + facebookId + "/picture?width=64&height=64"));
    RequestExtensions::WithTimeout(request,
                                   static_cast<float>(Constants::Number(Constants::REQUEST_IMAGE_TIMEOUT,
                                                                        Constants::REQUEST_IMAGE_TIMEOUT_DEFAULT)));
    RequestExtensions::WithMinBackOffTime(
        request, static_cast<float>(
                     Constants::Number(Constants::REQUEST_MIN_BACK_OFF, Constants::REQUEST_MIN_BACK_OFF_DEFAULT)));
    RequestExtensions::WithMaxBackOffTime(
        request, static_cast<float>(
                     Constants::Number(Constants::REQUEST_MAX_BACK_OFF, Constants::REQUEST_MAX_BACK_OFF_DEFAULT)));
    auto reply = std::make_shared<RequestPtr>();
    engine::RoutineHandle sending = TournamentService::Send(request, [reply](const RequestPtr& r) { *reply = r; });
    co_yield sending;
    const RequestPtr& done = *reply;
    std::shared_ptr<engine::Texture2D> texture;
    // The response is checked for null before it is dereferenced. A successful answer of another
    // type leaves the texture null and is logged like a failure.
    if (done->isSuccessful() && done->response() && ResponseExtensions::IsTexture(*done->response()))
        texture = ResponseExtensions::AsTexture(*done->response(), kPictureMaxSide);
    if (!texture)
        LogError("RequestUserInfoFromFacebook: Request failed or bad response, status: " + done->statusMessage());
    onComplete(std::move(texture));
}

} // namespace ZurEra
