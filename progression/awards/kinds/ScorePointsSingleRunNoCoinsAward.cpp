/*
 * Each coin change moves the base up to the current score, so only points scored since then count;
 * score events ask for the checks.
 */
#include "progression/awards/kinds/ScorePointsSingleRunNoCoinsAward.h"

#include "game/run/Game.h"
#include "progression/stats/GameStats.h"

using VARNOK::Orvane::Game;

void ScorePointsSingleRunNoCoinsAward::ActivateCurrentAwardTier() {
    GameStats& stats = GameStats::Instance();
    m_score = stats.OnScoreChanged.Subscribe([this] { CheckAndUpdateProgress(); });
    // A coin change at 1200 points sets the base to 1200, so a score of 1500 gives 300.
    m_coins = stats.OnCoinsChanged.Subscribe([this] { _offset = GameStats::Instance().Score(); });
    m_gameStarted = Game::OnGameStarted.Subscribe([this] { _offset = 0; });
    m_menuShown = Game::OnMenuScreenShown.Subscribe([this] { _offset = GameStats::Instance().Score(); });
    CheckAndUpdateProgress();
}

void ScorePointsSingleRunNoCoinsAward::DeactivateCurrentAwardTier() {
    m_score.Disconnect();
    m_coins.Disconnect();
    m_gameStarted.Disconnect();
    m_menuShown.Disconnect();
}
