/*
 * Sends the player's score to the service and keeps what could not be sent. A score goes into the
 * current tournament's record as unsubmitted before any waiting, and moves to submitted once the
 * service confirms it. Without a tournament that takes scores, the best one is held in the save
 * until PropagateUnsubmittedScore moves it into a tournament whose period covers it. The refresh
 * flag is shared with the manager, and every path that takes it must release it.
 */
#include "tournament/manager/TournamentScores.h"

#include "backend/http/HTTPFactory.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/ScoreMultiplierInfo.h"
#include "tournament/accounts/TournamentAccount.h"
#include "tournament/manager/ManagerShared.h"

#include <memory>
#include <optional>
#include <string>

namespace ZurEra {

using Tessal::CDateTime;

namespace {

// The minimum time counts as a time not yet known.
bool IsMin(DateTime time) {
    return time.Ticks() == DateTime::MinTicks;
}

} // namespace

bool TournamentScores::canSubmitScore() {
    const ManagerData& saved = ManagerShared::Data();
    const std::shared_ptr<TournamentData>& current = saved.currentTournament;
    if (!current || current->closed) return false;
    const DateTime now = CDateTime::UtcNow();
    if (!(now < current->endTime)) return false;
    // A score sent for one country blocks the others until that tournament ends. After a
    // submission for a tournament ending at 18:00, a different country is refused at 17:59 and
    // accepted from 18:00.
    return !saved.lastSubmittedScoreCountry || *saved.lastSubmittedScoreCountry == current->country ||
           !(saved.lastSubmittedScoreEndTime > now);
}

engine::Routine TournamentScores::RequestSubmitScoreCoroutine(int32_t offered, bool isRetry,
                                                              bool isPreviouslySavedScore) {
    if (!canSubmitScore()) {
        ManagerData& saved = ManagerShared::Data();
        // Only a better score replaces the kept one, and the time moves with it, since that time
        // later decides which tournament it belongs to. A score that came from the save is not
        // stored again.
        if (!isPreviouslySavedScore && offered > saved.unsubmittedScoreNoTournament) {
            saved.unsubmittedScoreNoTournament = offered;
            saved.unsubmittedScoreNoTournamentTime = CDateTime::UtcNow();
        }
        co_return;
    }
    // Held by value: the record stays alive across the yields and can be compared with the current
    // one when the reply arrives.
    const std::shared_ptr<TournamentData> target = ManagerShared::Data().currentTournament;
    if (target->submittedScore >= offered) co_return;
    bool updated = false;
    if (target->unsubmittedScore < offered) {
        target->unsubmittedScore = offered;
        updated = true;
    }
    // The higher of the offered and the waiting score is sent: with 250 waiting and 200 offered,
    // 250 goes out. The copy also survives another submission setting the record's value to 0
    // during the wait below.
    const int32_t toSend = target->unsubmittedScore;
    while (_isRefreshingTournament)
        co_yield {};
    // Nothing yields between the end of the loop and this line, so only one waiting routine takes
    // the flag.
    _isRefreshingTournament = true;

    TournamentService service = ManagerShared::Service();
    TournamentAccount account(service, *_social, &ManagerShared::Data, &ManagerShared::LogError);
    if (ManagerShared::Configured()) co_await account.RefreshKeysIfNecessary();

    // Read after the refresh, which may have changed the key. If a condition below fails, nothing
    // is sent, but the flag is still released and a raised score still announced.
    const std::optional<std::string> privateKey = ManagerShared::Data().localPlayerPrivateKey;
    if (ManagerShared::Configured() && privateKey && !target->id.empty() && !target->country.empty() &&
        !IsMin(target->startTime) && !IsMin(target->endTime)) {
        const std::optional<std::string> name =
            _social->facebookIsLoggedIn() ? _social->facebookName() : std::optional<std::string>();
        auto reply = std::make_shared<RequestPtr>();
        engine::RoutineHandle sending = TournamentService::Send(
            service.SubmitScore(toSend, ScoreMultiplierInfo::rawMultiplier(), *privateKey, target->id, name),
            [reply](const RequestPtr& r) { *reply = r; });
        co_yield sending;
        const RequestPtr& request = *reply;
        ManagerData& saved = ManagerShared::Data();
        // The tournament was replaced during the request, so the reply no longer concerns the
        // current record and no change is raised.
        if (saved.currentTournament != target) {
            updated = false;
        } else if (!request) {
            ManagerShared::LogError("SubmitScore: Request ended without a reply");
        } else if (std::optional<JsonObject> json = TournamentService::UsableReply(*request)) {
            if (TournamentService::ReadSuccess(*json)) {
                target->unsubmittedScore = 0;
                target->submittedScore = toSend;
                saved.lastSubmittedScoreCountry = target->country;
                saved.lastSubmittedScoreStartTime = target->startTime;
                saved.lastSubmittedScoreEndTime = target->endTime;
            } else {
                // A readable reply without success closes the tournament, and canSubmitScore
                // refuses it from then on.
                target->closed = true;
            }
        } else if (TournamentService::IsStatus(*request, 400) &&
                   TournamentService::BodyText(*request).find("Invalid PrivateKey") != std::string::npos) {
            ManagerShared::LogError("SubmitScore: Invalid User Info, discarding and retrying (once)");
            account.ClearKeys();
            if (!isRetry) {
                // Released before the retry starts, because the new routine waits for this same
                // flag. The retry is marked as such, so a second refusal ends here with a log
                // entry.
                _isRefreshingTournament = false;
                _host.Start(RequestSubmitScoreCoroutine(offered, true, true));
                co_return;
            }
            ManagerShared::LogError("SubmitScore: Request failed or bad response, status: " + request->statusMessage());
        } else {
            if (TournamentService::IsStatus(*request, 404)) target->closed = true;
            ManagerShared::LogError("SubmitScore: Request failed or bad response, status: " + request->statusMessage());
        }
    }
    _isRefreshingTournament = false;
    if (updated) _host.RaiseTournamentChanged(false, true);
}

int32_t TournamentScores::PropagateUnsubmittedScore() {
    ManagerData& saved = ManagerShared::Data();
    if (!saved.currentTournament) return 0;
    TournamentData& current = *saved.currentTournament;
    const int32_t result = current.unsubmittedScore;
    // A score made at or after this tournament's end stays in the save for a later one.
    if (saved.unsubmittedScoreNoTournament < 1 || IsMin(current.startTime) || IsMin(current.endTime) ||
        !saved.unsubmittedScoreNoTournamentTime || !(*saved.unsubmittedScoreNoTournamentTime < current.endTime))
        return result;
    const int32_t carried = saved.unsubmittedScoreNoTournament;
    const DateTime madeAt = *saved.unsubmittedScoreNoTournamentTime;
    // Cleared before the start is checked, so a score made too early is dropped. For a tournament
    // from 10:00 to 20:00 with 300 waiting, a kept 500 from 12:00 replaces the 300, while one from
    // 09:00 is discarded and 300 is returned.
    saved.unsubmittedScoreNoTournament = 0;
    saved.unsubmittedScoreNoTournamentTime.reset();
    if (madeAt >= current.startTime && carried > result) {
        current.unsubmittedScore = carried;
        return carried;
    }
    return result;
}

} // namespace ZurEra
