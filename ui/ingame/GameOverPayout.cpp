/*
 * Settles a finished run: high score, coins and mission reports. Show has to come first because it
 * computes the coin bonus, then SetupBeforeMysteryBox takes the base score, and
 * SetupAfterMysteryBox combines the two and pays out. The figures stay in the members for the
 * getters.
 */
#include "ui/ingame/GameOverPayout.h"

#include "foundation/utilities/time/CDateTime.h"
#include "progression/hooks/AwardScreens.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/MissionTarget.h"
#include "progression/stats/GameStats.h"
#include "social/SocialManager.h"
#include "storage/save/InventorySave.h"
#include "storage/save/PlayerSave.h"
#include "tournament/ZurEraRoot.h"

void GameOverPayout::Show() {
    _isNewHighscore = false;
    AwardScreens::onGameOverScreenShown.Invoke();
    const GameStats& stats = GameStats::Instance();
    _coinsConvertedToScore = GameStats::CoinToScoreConversion(stats.CoinsCollected());
    const int32_t newScore = stats.Score() + _coinsConvertedToScore;
    // The run's score goes to the tournament, which keeps it when no tournament can take it.
    if (ZurEra::IManager* tournament = ZurEra::ZurEraRoot::manager())
        tournament->SubmitScore(newScore, Tessal::CDateTime::UtcNow());
    // Equal to the stored high score is no new one.
    _isNewHighscore = PlayerSave::highScore() < newScore;
    // Social gets the score of each game over, with the flag telling whether it is a new best.
    if (SocialManager* social = SocialManager::existing()) social->ReportScore(newScore, _isNewHighscore);
    if (!_isNewHighscore) return;
    PlayerSave::SetHighScore(newScore);
    MissionsManager::Instance().PlayerDidThis(MissionTarget::BeatOwnHighscore, 1, -1);
}

void GameOverPayout::SetupBeforeMysteryBox() {
    _hasBeenSetupAfterAGame = true;
    _scoreFrom = GameStats::Instance().Score();
}

void GameOverPayout::SetupAfterMysteryBox() {
    // The flag lets one payout through per SetupBeforeMysteryBox; a repeated call would otherwise
    // add the coins again.
    if (!_hasBeenSetupAfterAGame) return;
    _collectedCoinsTo = GameStats::Instance().CoinsCollected();
    // A base score of 5000 with a bonus of 120 ends at 5120.
    _scoreTo = _scoreFrom + _coinsConvertedToScore;
    InventorySave::SetUnrewardedCoins(0);
    InventorySave::IncreaseCoins(_collectedCoinsTo, "InRun");
    MissionsManager::Instance().PlayerDidThis(MissionTarget::GetExactlyAmountOfCoins, _collectedCoinsTo, -1);
    _hasBeenSetupAfterAGame = false;
    CountUpCompleted();
}

// Reports just the difference, 120 in that case, so both figures must be set before the call.
void GameOverPayout::CountUpCompleted() {
    MissionsManager::Instance().PlayerDidThis(MissionTarget::Score, _scoreTo - _scoreFrom, -1);
}
