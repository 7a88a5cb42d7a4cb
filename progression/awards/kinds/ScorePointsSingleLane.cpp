/*
 * Progress is the run's score less the score at the last lane change. A run's start finds the
 * runner, listens for its lane changes and sets the base to 0; score events ask for the checks.
 */
#include "progression/awards/kinds/ScorePointsSingleLane.h"

#include "game/character/Character.h"
#include "game/run/Game.h"
#include "progression/stats/GameStats.h"

using VARNOK::Orvane::Game;

void ScorePointsSingleLane::OnRunStarted() {
    _character = engine::Ref<Character>(Character::Instance());
    if (Character* runner = _character.get())
        m_laneChanged = runner->OnChangeTrack.Subscribe(
            [this](OnChangeTrackDirection direction) { OnLaneChanged(static_cast<int32_t>(direction)); });
    _offset = 0;
}

void ScorePointsSingleLane::OnLaneChanged(int32_t) {
    _offset = GameStats::Instance().Score();
}

void ScorePointsSingleLane::OnRunEnded() {
    m_laneChanged.Disconnect();
    // With the base equal to the score, progress is 0 until the next run starts.
    _offset = GameStats::Instance().Score();
}

void ScorePointsSingleLane::ActivateCurrentAwardTier() {
    m_score = GameStats::Instance().OnScoreChanged.Subscribe([this] { CheckAndUpdateProgress(); });
    m_gameStarted = Game::OnGameStarted.Subscribe([this] { OnRunStarted(); });
    m_menuShown = Game::OnMenuScreenShown.Subscribe([this] { OnRunEnded(); });
    CheckAndUpdateProgress();
}

// The lane subscription is left alone here. Only a run's start makes it, so a tier that begins
// mid-run relies on the existing one to keep the base moving.
void ScorePointsSingleLane::DeactivateCurrentAwardTier() {
    m_score.Disconnect();
    m_gameStarted.Disconnect();
    m_menuShown.Disconnect();
}
