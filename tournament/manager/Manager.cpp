/*
 * Runs the tournament client's fetch and refresh cycle as routines that share one lock flag,
 * `_isRefreshingTournament`. A fetch asks for the latest tournament id, replaces the saved
 * tournament if the id differs, then hands the still-held lock to the refresh body. That body
 * loads friends, challengers and standings in order, then ranks and the next fetch time, and
 * releases the lock before it tells subscribers. A path that ends the cycle early must release the
 * lock itself, or later fetches return at once and a queued refresh waits for ever. Most other
 * methods pass calls on to the parts or to the saved records.
 */
#include "tournament/manager/Manager.h"

#include "backend/http/HTTPFactory.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/ScoreMultiplierInfo.h"
#include "startup/AppRefreshHandler.h"
#include "storage/save/facades/PlayerSave.h"
#include "tournament/countries/CountryManager.h"
#include "tournament/manager/ManagerShared.h"

#include <utility>

namespace ZurEra {

using Tessal::CDateTime;
using Tessal::Common::Utility::CoroutineUtil;

Manager::Manager(const ITournamentSocial* social) : Manager(social, Options()) {}

// A null `social` becomes the built-in `_noSocial`, so `_social` can be used without a null check.
// Only its address is taken here, as that member is constructed after `_social`.
Manager::Manager(const ITournamentSocial* social, Options options)
    : _social(social ? social : &_noSocial), _options(std::move(options)) {
    // Only ids saved without an expiry get one, each from its own random draw; existing expiries
    // stay as they are.
    for (auto& [id, entry] : playerIds().players)
        if (!entry.expiry) entry.expiry = ManagerShared::RandomisedPlayerIdExpiry();
    InitializeCurrentTournamentPlayers();
    _appRefreshed = AppRefreshHandler::hasRefreshed.Subscribe([this](RefreshType type) {
        // The type is tested as a bit mask, so a combined value that includes Data also rebuilds
        // the registry.
        if ((static_cast<int32_t>(type) & static_cast<int32_t>(RefreshType::Data)) != 0)
            InitializeCurrentTournamentPlayers();
    });
}

// Running routines still use this object's members, so they have to stop before those members are
// destroyed.
Manager::~Manager() {
    for (engine::RoutineHandle handle : _routines)
        if (engine::Routines::IsRunning(handle)) engine::Routines::Stop(handle);
}

engine::RoutineHandle Manager::Start(engine::Routine routine) {
    // Finished handles are dropped on each start, which keeps the list from growing over a long
    // session.
    std::erase_if(_routines, [](engine::RoutineHandle handle) { return !engine::Routines::IsRunning(handle); });
    engine::RoutineHandle handle = CoroutineUtil::StartCoroutine(std::move(routine));
    // A routine that has already ended by now needs no stop later, so it is not kept.
    if (engine::Routines::IsRunning(handle)) _routines.push_back(handle);
    return handle;
}

void Manager::SetSocial(const ITournamentSocial* social) {
    _social = social ? social : &_noSocial;
}

// The reference points into the saved record, which ClearSavedData replaces. Take it again after a
// yield instead of keeping it across one.
ManagerData& Manager::data() {
    return ManagerShared::Data();
}

PlayerIdsData& Manager::playerIds() {
    return ManagerShared::PlayerIds();
}

RanksData& Manager::ranksData() {
    return ManagerShared::Ranks();
}

void Manager::ClearSavedData() {
    ManagerShared::ClearSavedData();
}

void Manager::LogError(const std::string& message) {
    ManagerShared::LogError(message);
}

void Manager::LogWarning(const std::string& message) {
    ManagerShared::LogWarning(message);
}

// Retiring comes first: done later, it would also retire the players that the saved participants
// have just brought in.
void Manager::InitializeCurrentTournamentPlayers() {
    _players.RetireAll();
    _players.MarkFriends(_friends.Friends());
    _players.TakeInSavedParticipants();
}

// ---- the interface

std::string Manager::country() {
    // The first read with nothing saved stores the device's default, so this getter can write to
    // the save. If the default is empty too, a fetch stops with an error.
    if (data().country.empty()) SetCountry(CountryManager::instance().GetDefaultCountryCodeFromDevice());
    return data().country;
}

void Manager::SetCountry(const std::string& value) {
    ManagerData& saved = data();
    // Setting the same country again must keep the known fetch time. A real change clears it,
    // because RequestNextTournamentFetchTime leaves a time that is already set alone.
    if (saved.country == value) return;
    saved.country = value;
    saved.nextTournamentTime.reset();
}

int32_t Manager::multiplier() const {
    return ScoreMultiplierInfo::rawMultiplier();
}

int32_t Manager::highScore() const {
    return PlayerSave::highScore();
}

bool Manager::canSubmitScore() const {
    return TournamentScores::canSubmitScore();
}

// A saved tournament with an empty id counts as not fetched, which sends the refresh body to a
// fetch first.
bool Manager::hasFetchedTournament() const {
    const std::shared_ptr<TournamentData>& current = data().currentTournament;
    return current && !current->id.empty();
}

int32_t Manager::score() const {
    return ManagerShared::CurrentScore();
}

// A time saved for a country change wins over the tournament's own next start. With no tournament
// the minimum date makes a fetch due at once; with a tournament but no known start the maximum
// date means none is due.
DateTime Manager::nextTournamentFetchTime() const {
    const ManagerData& saved = data();
    if (saved.nextTournamentTime && *saved.nextTournamentTime > DateTime::MinValue()) return *saved.nextTournamentTime;
    if (!saved.currentTournament) return CDateTime::MIN_DATE_TIME;
    if (saved.currentTournament->nextStartTime > DateTime::MinValue()) return saved.currentTournament->nextStartTime;
    return CDateTime::MAX_DATE_TIME;
}

// The registry keeps ownership of the player, so callers must not delete the pointer.
IPlayer* Manager::GetPlayerByPublicKey(const std::string& publicKey) const {
    return _players.Find(publicKey);
}

const IRank* Manager::GetPlayerRank(const std::string& facebookId) {
    return _ranks.GetPlayerRank(facebookId);
}

void Manager::FetchNextTournament() {
    if (_isRefreshingTournament) return;
    // The lock is taken before the routine starts, so a second call in the same frame already
    // returns above.
    _isRefreshingTournament = true;
    Start(InProcessFetchNextTournament());
}

void Manager::RefreshTournament() {
    Start(RefreshTournamentCoroutine());
}

void Manager::SubmitScore(int32_t score, DateTime) {
    Start(_scores.RequestSubmitScoreCoroutine(score, false, false));
}

void Manager::RaiseTournamentChanged(bool didChange, bool wasUpdated) {
    if (!_tournamentChanged.HasSubscribers()) return;
    _tournamentChanged.Invoke(TournamentChangedEventArgs{didChange, wasUpdated});
}

// Yields once a frame while the pause is set and returns straight away otherwise. It is awaited
// between stages, so a pause holds back the next stage but does not interrupt a running request,
// and the lock stays held meanwhile.
engine::Routine Manager::WaitWhilePaused() {
    while (_pauseRefreshing)
        co_yield {};
}

// ---- fetch and refresh

engine::Routine Manager::InProcessFetchNextTournament(bool mayFallBack) {
    if (!ManagerShared::Configured()) {
        // A deployment without the service: the tournament stays offline.
        _isRefreshingTournament = false;
        RaiseTournamentChanged(false, true);
        co_return;
    }
    const std::string used = country();
    if (used.empty()) {
        ManagerShared::LogError("FetchNextTournament: Country must be set first");
        _isRefreshingTournament = false;
        co_return;
    }
    // The callback and this routine share ownership of the slot, so a late reply still has
    // somewhere valid to write. It stays null if no reply arrives.
    auto reply = std::make_shared<RequestPtr>();
    engine::RoutineHandle sending = TournamentService::Send(ManagerShared::Service().LatestTournamentId(used),
                                                            [reply](const RequestPtr& r) { *reply = r; });
    co_yield sending;
    std::optional<std::string> id;
    if (*reply)
        if (std::optional<JsonObject> json = TournamentService::UsableReply(**reply))
            id = TournamentService::ReadText(*json, "TournamentId");
    if (!id) {
        ManagerShared::LogError("FetchNextTournament: Request failed or bad response, status: " +
                                (*reply ? (*reply)->statusMessage() : std::string()));
        _isRefreshingTournament = false;
        RaiseTournamentChanged(false, true);
        co_return;
    }
    ManagerData& saved = data();
    if (!saved.currentTournament || saved.currentTournament->id != *id) {
        saved.nextTournamentTime.reset();
        // Only a tournament with a score of at least 1, submitted or not, becomes the previous
        // one, without its participant lists. With both scores at 0 it is dropped and the older
        // previous tournament stays.
        if (saved.currentTournament &&
            (saved.currentTournament->submittedScore >= 1 || saved.currentTournament->unsubmittedScore >= 1)) {
            saved.currentTournament->participants.reset();
            saved.currentTournament->scoreMatchedParticipants.reset();
            saved.previousTournament = saved.currentTournament;
        }
        auto fresh = std::make_shared<TournamentData>();
        fresh->id = *id;
        fresh->country = used;
        fresh->sequenceId = -1;
        fresh->rank = -1;
        saved.currentTournament = fresh;
        _players.RetireAll();
        // The next refresh body reads and clears this flag to report the change in its event.
        _fetchingNewTournament = true;
    }
    // The lock passes on to the refresh body.
    Start(RefreshBody(mayFallBack));
}

engine::Routine Manager::RefreshTournamentCoroutine() {
    // One waiting refresh is enough: of three calls made during a fetch, the first waits and the
    // other two end here.
    if (_isRefreshPending) co_return;
    if (_isRefreshingTournament) {
        _isRefreshPending = true;
        while (_isRefreshingTournament)
            co_yield {};
        _isRefreshPending = false;
    }
    // There is no yield between seeing the lock free and taking it, so no other routine can get in
    // between.
    _isRefreshingTournament = true;
    co_await RefreshBody();
}

engine::Routine Manager::RefreshBody(bool mayFallBack) {
    if (!hasFetchedTournament()) {
        co_await WaitWhilePaused();
        // The fetch starts a refresh body of its own on success, so this one ends here instead of
        // running the stages twice.
        co_await InProcessFetchNextTournament(mayFallBack);
        co_return;
    }
    if (!ManagerShared::Configured()) {
        _isRefreshingTournament = false;
        RaiseTournamentChanged(false, true);
        co_return;
    }
    // A friends list that never completes (offline, a failed login) must not hold the
    // lock: after the time-out this refresh goes on without friends.
    _friends.SetUsable(true);
    if (_social->facebookIsLoggedIn() && !_social->friendsConsolidated()) {
        const DateTime deadline = CDateTime::UtcNow() + TimeSpan::FromSeconds(_options.consolidationTimeoutSeconds);
        while (!_social->friendsConsolidated() && CDateTime::UtcNow() < deadline)
            co_yield {};
        _friends.SetUsable(_social->friendsConsolidated());
    }
    const bool changed = _fetchingNewTournament;
    _fetchingNewTournament = false;

    co_await WaitWhilePaused();
    {
        // Both requests run side by side, and the match by current score starts only after both
        // have ended.
        engine::RoutineHandle friends = Start(_friends.RequestPlayersByFacebookIds());
        engine::RoutineHandle matched = Start(_challengers.RequestFindMatchedPlayers());
        while (engine::Routines::IsRunning(friends) || engine::Routines::IsRunning(matched))
            co_yield {};
    }
    co_await WaitWhilePaused();
    co_await _challengers.RequestFindMatchedPlayersByCurrentScore();

    co_await WaitWhilePaused();
    _friends.PurgeSelfFromParticipants();
    _friends.PurgeUnneededIds();
    auto notFound = std::make_shared<bool>(false);
    engine::Routine standings = _standings.RequestTournamentData(notFound);
    co_await std::move(standings);

    co_await WaitWhilePaused();
    // A service that names a latest tournament it then does not know would send the
    // cycle round for ever: it falls back to a fetch once.
    if (*notFound && mayFallBack) {
        _isRefreshPending = false;
        co_await InProcessFetchNextTournament(false);
        co_return;
    }
    // The pictures are not waited for, so they may still be loading when the lock is released and
    // the event goes out.
    Start(_pictures.GetMissingFacebookInfoCoroutine());
    const int32_t carried = TournamentScores::PropagateUnsubmittedScore();
    if (carried > 0) Start(_scores.RequestSubmitScoreCoroutine(carried, false, true));
    {
        engine::RoutineHandle ranks = Start(_ranks.RequestRanksForPlayers());
        engine::RoutineHandle nextFetch = Start(RequestNextTournamentFetchTime());
        while (engine::Routines::IsRunning(ranks) || engine::Routines::IsRunning(nextFetch))
            co_yield {};
    }
    _friends.SetUsable(true);
    // The lock is released before the event, so a subscriber that calls FetchNextTournament from
    // its handler is not turned away.
    _isRefreshingTournament = false;
    RaiseTournamentChanged(changed, true);
}

engine::Routine Manager::RequestNextTournamentFetchTime() {
    ManagerData& saved = data();
    if (saved.nextTournamentTime || !saved.currentTournament) co_return;
    const std::string chosen = country();
    // In the tournament's own country no time is stored, and nextTournamentFetchTime falls back to
    // the tournament's next start.
    if (chosen == saved.currentTournament->country) {
        saved.nextTournamentTime.reset();
        co_return;
    }
    // With no submitted score the switch of country is due now; from a score of 1 on, the service
    // is asked for the change date.
    if (saved.currentTournament->submittedScore < 1) {
        saved.nextTournamentTime = CDateTime::UtcNow();
        co_return;
    }
    if (!saved.localPlayerPrivateKey) co_return;
    auto reply = std::make_shared<RequestPtr>();
    engine::RoutineHandle sending =
        TournamentService::Send(ManagerShared::Service().CountryChangeDate(*saved.localPlayerPrivateKey, chosen),
                                [reply](const RequestPtr& r) { *reply = r; });
    co_yield sending;
    const RequestPtr& request = *reply;
    if (!request) {
        ManagerShared::LogError("GetNextTournamentFetchTime: Request ended without a reply");
        co_return;
    }
    if (std::optional<JsonObject> json = TournamentService::UsableReply(*request)) {
        DateTime change;
        if (json->HasKey("ChangeDateUtc") && json->TryGet<DateTime>("ChangeDateUtc", change)) {
            // The record is looked up again because it may have been replaced while the request
            // ran.
            data().nextTournamentTime = change.ToUniversalTime() + TournamentService::GetClientTimeOffset(*request);
            co_return;
        }
    }
    ManagerShared::LogError("GetNextTournamentFetchTime: Request failed or bad response, status: " +
                            request->statusMessage());
}

} // namespace ZurEra
