/*
 * A jump, a roll or the menu moves the base up to the current score, while score events check the
 * points gained since.
 */
#include "progression/awards/kinds/ScorePointsSingleRunNoJumpOrRollAward.h"

#include "game/run/Game.h"
#include "progression/stats/GameStats.h"

using VARNOK::Orvane::Game;

void ScorePointsSingleRunNoJumpOrRollAward::ActivateCurrentAwardTier() {
    GameStats& stats = GameStats::Instance();
    // Reads the score when an event fires, not when the tier begins.
    const auto restart = [this] { _offset = GameStats::Instance().Score(); };
    m_score = stats.OnScoreChanged.Subscribe([this] { CheckAndUpdateProgress(); });
    m_jumps = stats.OnJumpsChanged.Subscribe(restart);
    m_rolls = stats.OnRollsChanged.Subscribe(restart);
    // The menu left the last run's score as the base; kept at 900, it would swallow the new run's
    // first 900 points.
    m_gameStarted = Game::OnGameStarted.Subscribe([this] { _offset = 0; });
    m_menuShown = Game::OnMenuScreenShown.Subscribe(restart);
    CheckAndUpdateProgress();
}

void ScorePointsSingleRunNoJumpOrRollAward::DeactivateCurrentAwardTier() {
    m_score.Disconnect();
    m_jumps.Disconnect();
    m_rolls.Disconnect();
    m_gameStarted.Disconnect();
    m_menuShown.Disconnect();
}
