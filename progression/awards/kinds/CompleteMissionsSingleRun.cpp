/*
 * Counts mission completions during a run and checks the goal after each one, so a tier can be
 * reached mid-run. Progress is the count less a base: the game's start zeroes both, and the menu
 * raises the base to the count.
 */
#include "progression/awards/kinds/CompleteMissionsSingleRun.h"

#include "game/run/Game.h"
#include "progression/missions/MissionsManager.h"
#include "storage/save/facades/SaturatingMath.h"

using VARNOK::Orvane::Game;

CompleteMissionsSingleRun::CompleteMissionsSingleRun(const AwardStaticData& awardData,
                                                     std::shared_ptr<PersistentAwardProgress> savedProgress,
                                                     StateChangedHandler handler)
    : RunCountAward(awardData, std::move(savedProgress), std::move(handler)) {
    // A tier reached by a completion moves on, and subscribes again, while the event fires.
    MissionsManager::onMissionComplete.ReserveAddWhileInvoking();
}

bool CompleteMissionsSingleRun::IsGoalAccomplished(const AwardGoal* goal) {
    return AsSimpleGoal(goal) && GetProgressForGoal(goal) >= goal->goal;
}

void CompleteMissionsSingleRun::OnMissionCompleted(const std::string&, int32_t) {
    // A completion outside a run is dropped before the count or the goal check sees it.
    if (!MissionsManager::Instance().inRun()) return;
    _progress = SaturatingAdd(_progress, 1);
    // Must follow the add, or the completion that reaches the goal would be missed by its own
    // check.
    CheckAndUpdateProgress();
}

void CompleteMissionsSingleRun::ActivateCurrentAwardTier() {
    m_missionComplete = MissionsManager::onMissionComplete.Subscribe(
        [this](const std::string& description, int32_t index) { OnMissionCompleted(description, index); });
    m_gameStarted = Game::OnGameStarted.Subscribe([this] { ResetProgress(); });
    // After 3 completions the base becomes 3, so progress reads 3 - 3 = 0 while the menu is up.
    m_menuShown = Game::OnMenuScreenShown.Subscribe([this] { _offset = _progress; });
    CheckAndUpdateProgress();
}

void CompleteMissionsSingleRun::DeactivateCurrentAwardTier() {
    m_missionComplete.Disconnect();
    m_gameStarted.Disconnect();
    m_menuShown.Disconnect();
}
