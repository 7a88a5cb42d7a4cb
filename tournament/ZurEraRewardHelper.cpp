/*
 * Carries a finished tournament's result through the save until it is rewarded.
 * RefreshPendingResults stores a new result there, first settling an older one not yet awarded;
 * GetPendingReward reads it back for the celebration popup or the silent payment. A result counts
 * as awarded once the last awarded ID equals the pending one, so both ways of paying write that
 * ID.
 */
#include "tournament/ZurEraRewardHelper.h"

#include "progression/rewards/RewardManager.h"
#include "progression/stats/StatTools.h"
#include "storage/save/services/ZurEraSave.h"
#include "tournament/ZurEraRoot.h"
#include "ui/framework/controller/UIScreenController.h"

#include <memory>

namespace ZurEra {

using UI::Screens::RewardManagement::CelebrationRewardOrigin;
using UI::Screens::RewardManagement::CelebrationRewardType;

bool ZurEraRewardHelper::ShouldShowResults() {
    const std::string pending = ZurEraSave::pendingZurEraResultID();
    return !pending.empty() && pending != ZurEraSave::lastZurEraResultAwardedID();
}

void ZurEraRewardHelper::RefreshPendingResults() {
    IManager* manager = ZurEraRoot::manager();
    if (!manager || !manager->tournament()) return;
    const ITournament& tournament = *manager->tournament();
    if (!tournament.hasResult() || manager->score() <= 0) return;
    _amountOfFriendsBeaten = 0;
    const std::string pending = ZurEraSave::pendingZurEraResultID();
    if (!pending.empty()) {
        // This tournament's result is already saved, awarded or not, and stays as it was first
        // stored.
        if (pending == tournament.id()) return;
        CalculateBeatenFriendsAward();
        // Must come before OverridePendingResults, which overwrites the saved rank, score and week
        // that this payment is read from.
        if (ZurEraSave::lastZurEraResultAwardedID() != pending) GivePendingRewardSilently();
    }
    OverridePendingResults(*manager);
}

ZurEraRewardHelper::CelebrationReward ZurEraRewardHelper::GetPendingReward() {
    CelebrationReward reward;
    reward.CelebrationRewardOrigin = CelebrationRewardOrigin::ZurEra;
    reward.rewardType = CelebrationRewardType::zurEra;
    // The save counts ranks from 0 and the reward from 1, so a saved 0 becomes rank 1.
    reward.rank = ZurEraSave::pendingZurEraResultsRank() + 1;
    reward.score = ZurEraSave::pendingZurEraResultsScore();
    reward.weekNumber = ZurEraSave::pendingZurEraResultsWeek();
    return reward;
}

void ZurEraRewardHelper::PrepareAndCallCelebrationScreen(IManager&) {
    RewardManager::AddRewardToUnlock(std::make_shared<CelebrationReward>(GetPendingReward()));
    // Marked as awarded on queuing, so ShouldShowResults turns false before the player has seen
    // the popup. The statistics are not counted here but when OnZurEraRewardPaidOut is raised;
    // counting them here as well would double them.
    ZurEraSave::SetLastZurEraResultAwardedID(ZurEraSave::pendingZurEraResultID());
    if (UIScreenController* controller = UIScreenController::Instance()) controller->QueuePopup("CelebrationPopup");
}

void ZurEraRewardHelper::GivePendingRewardSilently() {
    TrackRewardStats(GetPendingReward());
    ZurEraSave::SetLastZurEraResultAwardedID(ZurEraSave::pendingZurEraResultID());
    // Listeners are told last, when ShouldShowResults already answers false for this result.
    const TournamentChangedEventArgs args;
    ZurEraEventsHandler::instance().TriggerOnZurEraChanged(&args);
}

void ZurEraRewardHelper::TrackRewardStats(const CelebrationReward& reward) {
    if (reward.rank >= 1 && reward.rank <= 4) {
        static constexpr Stat kTop[] = {Stat::ZurEraRank0, Stat::ZurEraRank1, Stat::ZurEraRank2, Stat::ZurEraRank3};
        StatTools::IncrementValue(kTop[reward.rank - 1]);
        StatTools::IncrementValue(Stat::ZurEraRank5orBetter);
        return;
    }
    // Relies on the enumerators after ZurEraRank4 being consecutive: rank 5 adds 0 and rank 11
    // adds 6. Ranks below 1 or above 11 count nothing.
    if (reward.rank >= 5 && reward.rank <= 11)
        StatTools::IncrementValue(static_cast<Stat>(static_cast<int32_t>(Stat::ZurEraRank4) + (reward.rank - 5)));
}

void ZurEraRewardHelper::CalculateBeatenFriendsAward() {
    IManager* manager = ZurEraRoot::manager();
    if (!manager || !manager->tournament()) return;
    _amountOfFriendsBeaten = 0;
    // Only a strictly lower score counts: against 500 points a friend at 499 is beaten, one at 500
    // is not.
    for (IPlayer* player : manager->tournament()->GetPlayers())
        if (player->isFriend() && player->score() < manager->score()) ++_amountOfFriendsBeaten;
}

void ZurEraRewardHelper::OverridePendingResults(IManager& manager) {
    const ITournament* tournament = manager.tournament();
    if (!tournament) return;
    ZurEraSave::SetPendingZurEraResultID(tournament->id());
    ZurEraSave::SetPendingZurEraResultsWeek(tournament->sequenceId());
    ZurEraSave::SetPendingZurEraResultsScore(manager.score());
    ZurEraSave::SetPendingZurEraResultsRank(tournament->GetRankForScore(manager.score()));
    ZurEraSave::SetPendingZurEraBeatenFriendsAward(_amountOfFriendsBeaten);
}

} // namespace ZurEra
