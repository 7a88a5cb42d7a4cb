/*
 * Runs the tournament cycle of one country: it asks the service for the latest tournament id,
 * gathers the players, loads the standings, sends scores and tells listeners. The steps are
 * coroutines that share the saved records and one flag, _isRefreshingTournament, which acts as a
 * lock. A fetch takes the lock and passes it to RefreshBody, which frees it at the end; a score
 * submission waits for the same lock. Since the save can be swapped during a wait, code that
 * resumes reads data() again or compares the record it kept with the current one.
 */
#include "tournament/Manager.h"

#include "backend/http/HTTPFactory.h"
#include "backend/http/RequestExtensions.h"
#include "backend/http/ResponseExtensions.h"
#include "engine/loop/Debug.h"
#include "foundation/random/TRandom.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/ScoreMultiplierInfo.h"
#include "startup/AppRefreshHandler.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/save/PlayerSave.h"
#include "storage/save/ZurEraSave.h"
#include "tournament/Constants.h"
#include "tournament/CountryManager.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace ZurEra {

using Tessal::CDateTime;
using Tessal::Common::HTTP::IRequest;
using Tessal::Common::Utility::CoroutineUtil;

namespace {

// The division is on whole ticks, so fractions of a second are dropped.
int64_t UnixSeconds(DateTime time) {
    return (time.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
}

int64_t NowSeconds() {
    return UnixSeconds(CDateTime::UtcNow());
}

// A start or end time at MinTicks counts as not yet known; sending a score and carrying one over
// both hold back while either time is in that state.
bool IsMin(DateTime time) {
    return time.Ticks() == DateTime::MinTicks;
}

} // namespace

Manager::Manager(const ITournamentSocial* social) : Manager(social, Options()) {}

// A null social is replaced by the built-in _noSocial, here and in SetSocial, so the other methods
// use _social without a null check.
Manager::Manager(const ITournamentSocial* social, Options options)
    : _social(social ? social : &_noSocial), _options(std::move(options)) {
    // Entries saved without an expiry get one now, before the player list is built from the save.
    for (auto& [id, entry] : playerIds().players)
        if (!entry.expiry) entry.expiry = GetRandomisedPlayerIdExpiry();
    InitializeCurrentTournamentPlayers();
    // The refresh type is tested as a bit mask, so a combined refresh that includes Data also
    // rebuilds the player list.
    _appRefreshed = AppRefreshHandler::hasRefreshed.Subscribe([this](RefreshType type) {
        if ((static_cast<int32_t>(type) & static_cast<int32_t>(RefreshType::Data)) != 0)
            InitializeCurrentTournamentPlayers();
    });
}

// The running coroutines hold this pointer, so they must be stopped before the members go away.
Manager::~Manager() {
    for (engine::RoutineHandle handle : _routines)
        if (engine::Routines::IsRunning(handle)) engine::Routines::Stop(handle);
}

// Every routine that should end with the manager has to be started here, because the destructor
// stops only the handles in _routines. Finished handles are dropped on each start, which keeps the
// list short, and a routine that ends before its first wait is not added.
engine::RoutineHandle Manager::Start(engine::Routine routine) {
    std::erase_if(_routines, [](engine::RoutineHandle handle) { return !engine::Routines::IsRunning(handle); });
    engine::RoutineHandle handle = CoroutineUtil::StartCoroutine(std::move(routine));
    if (engine::Routines::IsRunning(handle)) _routines.push_back(handle);
    return handle;
}

void Manager::SetSocial(const ITournamentSocial* social) {
    _social = social ? social : &_noSocial;
}

// The record is created on first use. The reference points into the object the save holds at that
// moment, and ClearSavedData swaps that object, so fetch it again after a co_yield or co_await.
ManagerData& Manager::data() {
    if (!ZurEraSave::managerData()) ZurEraSave::SetManagerData(std::make_shared<ManagerData>());
    return *ZurEraSave::managerData();
}

PlayerIdsData& Manager::playerIds() {
    if (!ZurEraSave::playerIdsData()) ZurEraSave::SetPlayerIdsData(std::make_shared<PlayerIdsData>());
    return *ZurEraSave::playerIdsData();
}

RanksData& Manager::ranksData() {
    if (!ZurEraSave::ranksData()) ZurEraSave::SetRanksData(std::make_shared<RanksData>());
    return *ZurEraSave::ranksData();
}

// New objects are put in place instead of emptying the old ones. A coroutine that holds a shared
// pointer to an earlier tournament keeps a valid record and can tell that it is no longer the
// current one.
void Manager::ClearSavedData() {
    ZurEraSave::SetManagerData(std::make_shared<ManagerData>());
    ZurEraSave::SetPlayerIdsData(std::make_shared<PlayerIdsData>());
    ZurEraSave::SetRanksData(std::make_shared<RanksData>());
}

void Manager::LogError(const std::string& message) {
    engine::Debug::LogError("[ZurEra.Manager] " + message);
}

void Manager::LogWarning(const std::string& message) {
    engine::Debug::LogWarning("[ZurEra.Manager] " + message);
}

// Built anew for each use, so a changed online setting takes effect with the next request.
TournamentService Manager::Service() const {
    ServiceSettings settings;
    const std::string builtIn = BuildConfiguration::Get().tournamentUrl;
    settings.baseUrl = Constants::Text(Constants::BASE_URL, builtIn);
    // The key pair travels to this address: only an https one is used.
    if (settings.baseUrl.rfind("https://", 0) != 0) {
        // The error is logged only when the rejected address came from the online setting; a
        // built-in address that is empty passes quietly and makes configured() false.
        if (settings.baseUrl != builtIn)
            LogError("The tournament address is not an https address; the built-in one is used.");
        settings.baseUrl = builtIn;
    }
    settings.requestTimeout =
        static_cast<float>(Constants::Number(Constants::REQUEST_TIMEOUT, Constants::REQUEST_TIMEOUT_DEFAULT));
    settings.minBackOffTime =
        static_cast<float>(Constants::Number(Constants::REQUEST_MIN_BACK_OFF, Constants::REQUEST_MIN_BACK_OFF_DEFAULT));
    settings.maxBackOffTime =
        static_cast<float>(Constants::Number(Constants::REQUEST_MAX_BACK_OFF, Constants::REQUEST_MAX_BACK_OFF_DEFAULT));
    return TournamentService(std::move(settings));
}

bool Manager::configured() const {
    return !Service().settings().baseUrl.empty();
}

// _friendsUsable is false from the moment the wait for the friends list times out until that
// refresh ends, so one refresh does not switch between having friends and not having them.
bool Manager::friendsAvailable() const {
    return _friendsUsable && _social->facebookIsLoggedIn() && _social->friendsConsolidated();
}

// With the defaults the expiry lies one to seven days ahead. The random spread keeps ids stored at
// the same moment from all running out together.
DateTime Manager::GetRandomisedPlayerIdExpiry() const {
    const int min = Constants::Int(Constants::KEY_EXPIRY_MIN, Constants::KEY_EXPIRY_MIN_DEFAULT);
    const int max = Constants::Int(Constants::KEY_EXPIRY_MAX, Constants::KEY_EXPIRY_MAX_DEFAULT);
    return CDateTime::UtcNow() + TimeSpan::FromSeconds(Tessal::Common::Utility::TRandom::Range(min, max));
}

// ---- the interface

std::string Manager::country() {
    // If the device gives no country either, the result stays empty, and a fetch then stops with
    // an error.
    if (data().country.empty()) SetCountry(CountryManager::instance().GetDefaultCountryCodeFromDevice());
    return data().country;
}

void Manager::SetCountry(const std::string& value) {
    ManagerData& saved = data();
    if (saved.country == value) return;
    saved.country = value;
    // The stored time was worked out for the former country. RequestNextTournamentFetchTime fills
    // it only while it is unset, so it has to be cleared here.
    saved.nextTournamentTime.reset();
}

int32_t Manager::multiplier() const {
    return ScoreMultiplierInfo::rawMultiplier();
}

int32_t Manager::highScore() const {
    return PlayerSave::highScore();
}

bool Manager::canSubmitScore() const {
    const ManagerData& saved = data();
    const std::shared_ptr<TournamentData>& current = saved.currentTournament;
    if (!current || current->closed) return false;
    const DateTime now = CDateTime::UtcNow();
    if (!(now < current->endTime)) return false;
    // A player who changed country must wait until the tournament of the last submitted score has
    // ended. For example, after a score sent for one country with two days left, a tournament of
    // another country takes no score for those two days.
    return !saved.lastSubmittedScoreCountry || *saved.lastSubmittedScoreCountry == current->country ||
           !(saved.lastSubmittedScoreEndTime > now);
}

bool Manager::hasFetchedTournament() const {
    const std::shared_ptr<TournamentData>& current = data().currentTournament;
    return current && !current->id.empty();
}

int32_t Manager::score() const {
    const std::shared_ptr<TournamentData>& current = data().currentTournament;
    if (!current) return 0;
    // A score still waiting to be sent comes before the one the service has accepted; a successful
    // submission moves it from the first field to the second.
    if (current->unsubmittedScore > 0) return current->unsubmittedScore;
    if (current->submittedScore >= 1) return current->submittedScore;
    return 0;
}

// A time stored for a change of country comes first, then the start of the next tournament. With
// no tournament at all the minimum date makes a fetch due at once, and with an unknown next start
// the maximum date puts it off.
DateTime Manager::nextTournamentFetchTime() const {
    const ManagerData& saved = data();
    if (saved.nextTournamentTime && *saved.nextTournamentTime > DateTime::MinValue()) return *saved.nextTournamentTime;
    if (!saved.currentTournament) return CDateTime::MIN_DATE_TIME;
    if (saved.currentTournament->nextStartTime > DateTime::MinValue()) return saved.currentTournament->nextStartTime;
    return CDateTime::MAX_DATE_TIME;
}

// The map keeps ownership: the pointer is valid only while the player stays in it.
IPlayer* Manager::GetPlayerByPublicKey(const std::string& publicKey) const {
    auto found = _currentTournamentPlayers.find(publicKey);
    return found == _currentTournamentPlayers.end() ? nullptr : found->second.get();
}

// Once the current tournament has a result, the rank is worked out from the player's score in it;
// otherwise, or when that score earns no rank, the saved rank of the player's key is used. Null
// means the id is unknown, has no key or has no rank.
const IRank* Manager::GetPlayerRank(const std::string& facebookId) {
    auto found = playerIds().players.find(facebookId);
    if (found == playerIds().players.end() || !found->second.publicKey) return nullptr;
    const PlayerIdsData::PlayerIdData* entry = &found->second;
    if (_tournament && _tournament->hasResult()) {
        if (IPlayer* player = GetPlayerByPublicKey(*entry->publicKey)) {
            const int32_t r = _tournament->GetRankForScore(player->score());
            // The list holds one Rank per position and is rebuilt when it is too short or belongs
            // to another country. With an empty list, four ranks and r = 2, four entries are made
            // and the third is returned. A rebuild can end the life of pointers handed out before.
            if (r >= static_cast<int32_t>(_currentTournamentRanks.size()) ||
                (!_currentTournamentRanks.empty() &&
                 _currentTournamentRanks.front()->country != _tournament->country())) {
                _currentTournamentRanks.clear();
                for (int32_t i = 0; i < _tournament->rankCount(); ++i)
                    _currentTournamentRanks.push_back(std::make_shared<Rank>(_tournament->country(), i));
            }
            // The test is repeated because a score below the last rank can give an r that even the
            // full list does not reach.
            if (r < static_cast<int32_t>(_currentTournamentRanks.size()))
                return _currentTournamentRanks[static_cast<size_t>(r)].get();
        }
    }
    auto previous = ranksData().ranks.find(*entry->publicKey);
    return previous == ranksData().ranks.end() ? nullptr : previous->second.get();
}

void Manager::FetchNextTournament() {
    if (_isRefreshingTournament) return;
    // The lock is taken before the routine starts, so a second call finds it held and does
    // nothing. From here each way out of the routine must free the lock or pass it on.
    _isRefreshingTournament = true;
    Start(InProcessFetchNextTournament());
}

void Manager::RefreshTournament() {
    Start(RefreshTournamentCoroutine());
}

void Manager::SubmitScore(int32_t score, DateTime) {
    Start(RequestSubmitScoreCoroutine(score, false, false));
}

void Manager::RaiseTournamentChanged(bool didChange, bool wasUpdated) {
    if (!_tournamentChanged.HasSubscribers()) return;
    _tournamentChanged.Invoke(TournamentChangedEventArgs{didChange, wasUpdated});
}

// Called between the steps of a refresh: a pause holds back the next step but does not interrupt a
// request already sent.
engine::Routine Manager::WaitWhilePaused() {
    while (_pauseRefreshing)
        co_yield {};
}

// ---- fetch and refresh

engine::Routine Manager::InProcessFetchNextTournament(bool mayFallBack) {
    if (!configured()) {
        // A deployment without the service: the tournament stays offline.
        _isRefreshingTournament = false;
        // The event follows the release of the lock, so a handler that calls FetchNextTournament
        // is not turned away.
        RaiseTournamentChanged(false, true);
        co_return;
    }
    // The country is copied because the player may choose another while the request runs; the new
    // record must carry the one that was asked for.
    const std::string used = country();
    if (used.empty()) {
        LogError("FetchNextTournament: Country must be set first");
        _isRefreshingTournament = false;
        co_return;
    }
    // The callback and this coroutine share ownership of the slot, so it outlives whichever ends
    // first. It stays null when no request is handed back.
    auto reply = std::make_shared<RequestPtr>();
    engine::RoutineHandle sending =
        TournamentService::Send(Service().LatestTournamentId(used), [reply](const RequestPtr& r) { *reply = r; });
    co_yield sending;
    std::optional<std::string> id;
    if (*reply)
        if (std::optional<JsonObject> json = TournamentService::UsableReply(**reply))
            id = TournamentService::ReadText(*json, "TournamentId");
    if (!id) {
        LogError("FetchNextTournament: Request failed or bad response, status: " +
                 (*reply ? (*reply)->statusMessage() : std::string()));
        _isRefreshingTournament = false;
        RaiseTournamentChanged(false, true);
        co_return;
    }
    ManagerData& saved = data();
    if (!saved.currentTournament || saved.currentTournament->id != *id) {
        saved.nextTournamentTime.reset();
        // Only a tournament with a score replaces the previous one, since the medal comes from
        // there. The participant lists are dropped first to keep the save small.
        if (saved.currentTournament &&
            (saved.currentTournament->submittedScore >= 1 || saved.currentTournament->unsubmittedScore >= 1)) {
            saved.currentTournament->participants.reset();
            saved.currentTournament->scoreMatchedParticipants.reset();
            saved.previousTournament = saved.currentTournament;
        }
        auto fresh = std::make_shared<TournamentData>();
        fresh->id = *id;
        fresh->country = used;
        // -1 marks the sequence number and the rank as unknown; RequestTournamentData gives a
        // medal only for a rank of 0 or more.
        fresh->sequenceId = -1;
        fresh->rank = -1;
        saved.currentTournament = fresh;
        RetirePlayers();
        // RefreshBody turns this into the tournamentDidChange flag of its closing event.
        _fetchingNewTournament = true;
    }
    // The lock passes on to the refresh body.
    Start(RefreshBody(mayFallBack));
}

engine::Routine Manager::RefreshTournamentCoroutine() {
    // One waiting refresh is enough, as it will load everything afresh; further calls end here.
    if (_isRefreshPending) co_return;
    if (_isRefreshingTournament) {
        _isRefreshPending = true;
        while (_isRefreshingTournament)
            co_yield {};
        _isRefreshPending = false;
    }
    // No yield lies between seeing the lock free and taking it, so no other routine can slip in.
    _isRefreshingTournament = true;
    co_await RefreshBody();
}

// The caller must already hold the lock. Each path frees it or hands it to
// InProcessFetchNextTournament, which then has the same duty.
engine::Routine Manager::RefreshBody(bool mayFallBack) {
    if (!hasFetchedTournament()) {
        co_await WaitWhilePaused();
        co_await InProcessFetchNextTournament(mayFallBack);
        co_return;
    }
    if (!configured()) {
        _isRefreshingTournament = false;
        RaiseTournamentChanged(false, true);
        co_return;
    }
    // A friends list that never completes (offline, a failed login) must not hold the
    // lock: after the time-out this refresh goes on without friends.
    _friendsUsable = true;
    if (_social->facebookIsLoggedIn() && !_social->friendsConsolidated()) {
        const DateTime deadline = CDateTime::UtcNow() + TimeSpan::FromSeconds(_options.consolidationTimeoutSeconds);
        while (!_social->friendsConsolidated() && CDateTime::UtcNow() < deadline)
            co_yield {};
        _friendsUsable = _social->friendsConsolidated();
    }
    // Read and cleared together, so that a new tournament is reported as a change once and later
    // refreshes count as updates.
    const bool changed = _fetchingNewTournament;
    _fetchingNewTournament = false;

    co_await WaitWhilePaused();
    {
        // The two searches run side by side, and both must end before the search by current score
        // starts.
        engine::RoutineHandle friends = Start(RequestPlayersByFacebookIds());
        engine::RoutineHandle matched = Start(RequestFindMatchedPlayers());
        while (engine::Routines::IsRunning(friends) || engine::Routines::IsRunning(matched))
            co_yield {};
    }
    co_await WaitWhilePaused();
    co_await RequestFindMatchedPlayersByCurrentScore();

    co_await WaitWhilePaused();
    PurgeSelfFromParticipants();
    PurgeUnneededIds();
    // The flag is shared so that the awaited routine can report an unknown tournament, as it
    // returns no value itself.
    auto notFound = std::make_shared<bool>(false);
    engine::Routine standings = RequestTournamentData(notFound);
    co_await std::move(standings);

    co_await WaitWhilePaused();
    // A service that names a latest tournament it then does not know would send the
    // cycle round for ever: it falls back to a fetch once.
    if (*notFound && mayFallBack) {
        _isRefreshPending = false;
        // Passing false bars a second fallback: if the service again answers 404, the refresh goes
        // on to its end.
        co_await InProcessFetchNextTournament(false);
        co_return;
    }
    Start(GetMissingFacebookInfoCoroutine());
    const int32_t carried = PropagateUnsubmittedScore();
    // This routine waits for the lock, so the score goes out only after the refresh has finished.
    if (carried > 0) Start(RequestSubmitScoreCoroutine(carried, false, true));
    {
        engine::RoutineHandle ranks = Start(RequestRanksForPlayers());
        engine::RoutineHandle nextFetch = Start(RequestNextTournamentFetchTime());
        while (engine::Routines::IsRunning(ranks) || engine::Routines::IsRunning(nextFetch))
            co_yield {};
    }
    _friendsUsable = true;
    // The lock is freed before listeners are told, so a handler may start the next fetch or
    // refresh.
    _isRefreshingTournament = false;
    RaiseTournamentChanged(changed, true);
}

// Asks for the standings unless the same tournament was loaded within the refresh interval and no
// player has joined since. The flag becomes true only when the service answers 404.
engine::Routine Manager::RequestTournamentData(std::shared_ptr<bool> notFound) {
    const std::shared_ptr<TournamentData>& asked = data().currentTournament;
    const std::string id = asked ? asked->id : std::string();
    const int64_t now = NowSeconds();
    // Covers a clock that was set back. With the last update at 5000 and now at 2000 the
    // difference would stay negative for a long time; from 0 it is 2000, which is more than the
    // default interval of 300.
    if (_lastTournamentUpdate > now) _lastTournamentUpdate = 0;
    bool due = true;
    if (_tournament && _tournament->id() == id) {
        const int interval =
            _tournament->isFinished() && !_tournament->hasResult()
                ? Constants::Int(Constants::REFRESH_INTERVAL_RESULT_DUE, Constants::REFRESH_INTERVAL_RESULT_DUE_DEFAULT)
                : Constants::Int(Constants::REFRESH_INTERVAL, Constants::REFRESH_INTERVAL_DEFAULT);
        due = now - _lastTournamentUpdate > interval;
    }
    std::vector<std::string> keys;
    for (const auto& [key, player] : _currentTournamentPlayers)
        keys.push_back(key);
    // A key that was not part of the last request makes a reload due at once, because that player
    // has no score yet. A key that has gone does not.
    if (!due && _lastTournamentUpdateParticipantsPublicKeys) {
        for (const std::string& key : keys)
            if (std::find(_lastTournamentUpdateParticipantsPublicKeys->begin(),
                          _lastTournamentUpdateParticipantsPublicKeys->end(),
                          key) == _lastTournamentUpdateParticipantsPublicKeys->end())
                due = true;
    }
    if (!due) {
        *notFound = false;
        co_return;
    }
    // Time and keys are stored before the reply, so a failed request also uses up the interval
    // when this tournament is already loaded.
    _lastTournamentUpdate = now;
    _lastTournamentUpdateParticipantsPublicKeys = keys;
    auto reply = std::make_shared<RequestPtr>();
    engine::RoutineHandle sending =
        TournamentService::Send(Service().TournamentData(id, keys), [reply](const RequestPtr& r) { *reply = r; });
    co_yield sending;
    // The save may have been replaced meanwhile: the reply goes to the record held now.
    ManagerData& saved = data();
    const RequestPtr& request = *reply;
    const std::optional<JsonObject> json = request ? TournamentService::UsableReply(*request) : std::nullopt;
    bool applied = false;
    if (json && saved.currentTournament && saved.currentTournament->id == id) {
        try {
            // Built in full before the saved record is touched: if the constructor throws, the
            // earlier standings stay in use.
            auto fresh = std::make_unique<Tournament>(*json, TournamentService::GetClientTimeOffset(*request),
                                                      saved.currentTournament->country, this);
            TournamentData& current = *saved.currentTournament;
            current.startTime = fresh->startTimeUTC();
            current.endTime = fresh->endTimeUTC();
            current.nextStartTime = fresh->nextTournamentTimeUTC();
            current.sequenceId = fresh->sequenceId();
            if (fresh->hasResult()) {
                current.closed = true;
                if (score() > 0) current.rank = fresh->GetRankForScore(score());
            }
            const std::shared_ptr<TournamentData>& previous = saved.previousTournament;
            // The medal counts only from the tournament directly before this one: sequence 11
            // followed by 12 keeps it, 10 followed by 12 clears it.
            if (previous && previous->rank >= 0 && !previous->country.empty() &&
                previous->sequenceId + 1 == fresh->sequenceId())
                _rank = std::make_shared<Rank>(previous->country, previous->rank);
            else
                _rank.reset();
            // This loop reads from fresh, so it must come before the move below, which leaves
            // fresh empty.
            for (auto& [key, player] : _currentTournamentPlayers)
                player->SetScore(fresh->FindParticipantScoreByPublicKey(key));
            _tournament = std::move(fresh);
            applied = true;
        } catch (const std::exception& error) {
            LogError(std::string("GetTournamentData: Error creating tournament object from received data: ") +
                     error.what());
        }
    }
    if (!applied) {
        *notFound = !json && request && TournamentService::IsStatus(*request, 404);
        LogError("GetTournamentData: Request failed or bad response, status: " +
                 (request ? request->statusMessage() : std::string()));
    }
}

engine::Routine Manager::RequestNextTournamentFetchTime() {
    ManagerData& saved = data();
    if (saved.nextTournamentTime || !saved.currentTournament) co_return;
    const std::string chosen = country();
    if (chosen == saved.currentTournament->country) {
        saved.nextTournamentTime.reset();
        co_return;
    }
    // Without a submitted score nothing binds the player to the old country, so the change may
    // happen at once.
    if (saved.currentTournament->submittedScore < 1) {
        saved.nextTournamentTime = CDateTime::UtcNow();
        co_return;
    }
    if (!saved.localPlayerPrivateKey) co_return;
    auto reply = std::make_shared<RequestPtr>();
    engine::RoutineHandle sending =
        TournamentService::Send(Service().CountryChangeDate(*saved.localPlayerPrivateKey, chosen),
                                [reply](const RequestPtr& r) { *reply = r; });
    co_yield sending;
    const RequestPtr& request = *reply;
    if (!request) {
        LogError("GetNextTournamentFetchTime: Request ended without a reply");
        co_return;
    }
    if (std::optional<JsonObject> json = TournamentService::UsableReply(*request)) {
        DateTime change;
        if (json->HasKey("ChangeDateUtc") && json->TryGet<DateTime>("ChangeDateUtc", change)) {
            // The save is read again after the wait, and the server's date is shifted by the
            // client offset before it is stored.
            data().nextTournamentTime = change.ToUniversalTime() + TournamentService::GetClientTimeOffset(*request);
            co_return;
        }
    }
    LogError("GetNextTournamentFetchTime: Request failed or bad response, status: " + request->statusMessage());
}

// ---- scores

engine::Routine Manager::RequestSubmitScoreCoroutine(int32_t offered, bool isRetry, bool isPreviouslySavedScore) {
    if (!canSubmitScore()) {
        ManagerData& saved = data();
        // With no tournament open for scores, only the best is remembered, with its time: 500
        // followed by 300 leaves 500. PropagateUnsubmittedScore picks it up later.
        if (!isPreviouslySavedScore && offered > saved.unsubmittedScoreNoTournament) {
            saved.unsubmittedScoreNoTournament = offered;
            saved.unsubmittedScoreNoTournamentTime = CDateTime::UtcNow();
        }
        co_return;
    }
    // The shared pointer keeps this record alive through the waits and lets the code below notice
    // when another has taken its place.
    const std::shared_ptr<TournamentData> target = data().currentTournament;
    if (target->submittedScore >= offered) co_return;
    bool updated = false;
    if (target->unsubmittedScore < offered) {
        // Stored before any wait, so the score shows at once and remains for a later attempt if
        // this one fails.
        target->unsubmittedScore = offered;
        updated = true;
    }
    // A higher score still pending goes out instead of the offered one: with 800 pending and 500
    // offered, 800 is sent.
    const int32_t toSend = target->unsubmittedScore;
    while (_isRefreshingTournament)
        co_yield {};
    _isRefreshingTournament = true;

    TournamentService service = Service();
    TournamentAccount account(service, *_social, &Manager::data, &Manager::LogError);
    if (configured()) co_await account.RefreshKeysIfNecessary();

    // Read after the key refresh has ended, so that a key stored by it is the one sent.
    const std::optional<std::string> privateKey = data().localPlayerPrivateKey;
    if (configured() && privateKey && !target->id.empty() && !target->country.empty() && !IsMin(target->startTime) &&
        !IsMin(target->endTime)) {
        const std::optional<std::string> name =
            _social->facebookIsLoggedIn() ? _social->facebookName() : std::optional<std::string>();
        auto reply = std::make_shared<RequestPtr>();
        engine::RoutineHandle sending =
            TournamentService::Send(service.SubmitScore(toSend, multiplier(), *privateKey, target->id, name),
                                    [reply](const RequestPtr& r) { *reply = r; });
        co_yield sending;
        const RequestPtr& request = *reply;
        ManagerData& saved = data();
        // The reply concerns a tournament that is no longer current, so nothing is recorded and no
        // event follows.
        if (saved.currentTournament != target) {
            updated = false;
        } else if (!request) {
            LogError("SubmitScore: Request ended without a reply");
        } else if (std::optional<JsonObject> json = TournamentService::UsableReply(*request)) {
            if (TournamentService::ReadSuccess(*json)) {
                target->unsubmittedScore = 0;
                target->submittedScore = toSend;
                saved.lastSubmittedScoreCountry = target->country;
                saved.lastSubmittedScoreStartTime = target->startTime;
                saved.lastSubmittedScoreEndTime = target->endTime;
            } else {
                // A readable reply without success closes the tournament, which makes
                // canSubmitScore refuse further scores for it.
                target->closed = true;
            }
        } else if (TournamentService::IsStatus(*request, 400) &&
                   TournamentService::BodyText(*request).find("Invalid PrivateKey") != std::string::npos) {
            LogError("SubmitScore: Invalid User Info, discarding and retrying (once)");
            account.ClearKeys();
            if (!isRetry) {
                // The retry waits for the lock, so it must be free before this routine leaves. The
                // true for isRetry ends the chain after one more attempt.
                _isRefreshingTournament = false;
                Start(RequestSubmitScoreCoroutine(offered, true, true));
                co_return;
            }
            LogError("SubmitScore: Request failed or bad response, status: " + request->statusMessage());
        } else {
            // Only a 404 closes the tournament here; after other failures it stays open and the
            // next refresh offers the pending score again.
            if (TournamentService::IsStatus(*request, 404)) target->closed = true;
            LogError("SubmitScore: Request failed or bad response, status: " + request->statusMessage());
        }
    }
    _isRefreshingTournament = false;
    if (updated) RaiseTournamentChanged(false, true);
}

// Returns the score still to be sent, after merging in one made while no tournament was open. That
// needs the start and end times, so RefreshBody calls it after the standings.
int32_t Manager::PropagateUnsubmittedScore() {
    ManagerData& saved = data();
    if (!saved.currentTournament) return 0;
    TournamentData& current = *saved.currentTournament;
    const int32_t result = current.unsubmittedScore;
    if (saved.unsubmittedScoreNoTournament < 1 || IsMin(current.startTime) || IsMin(current.endTime) ||
        !saved.unsubmittedScoreNoTournamentTime || !(*saved.unsubmittedScoreNoTournamentTime < current.endTime))
        return result;
    const int32_t carried = saved.unsubmittedScoreNoTournament;
    const DateTime madeAt = *saved.unsubmittedScoreNoTournamentTime;
    // Cleared even if the score is not used, so it is weighed against one tournament only. With a
    // start at 100, an end at 200 and 700 pending, 900 made at 150 is carried over, while 900 made
    // at 90 is dropped and 700 returned.
    saved.unsubmittedScoreNoTournament = 0;
    saved.unsubmittedScoreNoTournamentTime.reset();
    if (madeAt >= current.startTime && carried > result) {
        current.unsubmittedScore = carried;
        return carried;
    }
    return result;
}

} // namespace ZurEra
