/*
 * Coin events add up in memory, and this class asks for a goal check only at activation and when
 * the game-over screen shows, so running past the target mid-run is judged only at the end.
 * Nothing here moves the inherited base, so progress is the plain count.
 */
#include "progression/awards/kinds/CollectCoinsSingleRun.h"

#include "game/run/Game.h"
#include "progression/hooks/AwardScreens.h"
#include "progression/stats/GameStats.h"
#include "storage/save/facades/SaturatingMath.h"

using VARNOK::Orvane::Game;

bool CollectCoinsSingleRun::IsGoalAccomplished(const AwardGoal* goal) {
    // Equality, not at least: with a goal of 50, a count of 50 meets it and 51 does not.
    return AsSimpleGoal(goal) && GetProgressForGoal(goal) == goal->goal;
}

void CollectCoinsSingleRun::OnCoinsIncreased(int32_t count) {
    _progress = SaturatingAdd(_progress, count);
}

void CollectCoinsSingleRun::OnFrontScreen(const std::string& screenName) {
    if (screenName == "FrontScreen") ResetProgress();
}

void CollectCoinsSingleRun::ActivateCurrentAwardTier() {
    m_coins = GameStats::Instance().OnCoinsIncreased.Subscribe([this](int32_t count) { OnCoinsIncreased(count); });
    m_gameStarted = Game::OnGameStarted.Subscribe([this] { ResetProgress(); });
    m_gameOver = AwardScreens::onGameOverScreenShown.Subscribe([this] { CheckAndUpdateProgress(); });
    m_navigated = AwardScreens::OnNavigatedToScreen.Subscribe([this](const std::string& name) { OnFrontScreen(name); });
    CheckAndUpdateProgress();
}

void CollectCoinsSingleRun::DeactivateCurrentAwardTier() {
    m_coins.Disconnect();
    m_gameStarted.Disconnect();
    m_gameOver.Disconnect();
    m_navigated.Disconnect();
}
