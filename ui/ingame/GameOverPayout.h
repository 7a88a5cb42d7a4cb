#pragma once
#include <cstdint>

// What the game-over screen does for the player after a run, until that screen
// lands: when shown it tells the awards and keeps a new high score (with its
// mission report), then pays the run's coins into the balance and reports the coin
// bonus as score. The count-up that would animate the payout completes at once, as
// when the player skips it. No celebration popup exists yet, so none is waited for
// and the high score queues no celebration reward. RunScreens runs it in the
// game-over order; the figures stay readable until the next game over. Main
// thread only.
class GameOverPayout {
public:
    // The screen is shown: the awards hear it, a new high score is kept.
    void Show();
    // The run's score without the coin bonus is what the screen starts from.
    void SetupBeforeMysteryBox();
    // Once per game over: the run's coins into the balance, then the count-up.
    void SetupAfterMysteryBox();
    // The coin bonus reaches the missions as score.
    void CountUpCompleted();

    // The run's score, and with the coin bonus.
    int32_t scoreFrom() const { return _scoreFrom; }
    int32_t scoreTo() const { return _scoreTo; }
    int32_t collectedCoins() const { return _collectedCoinsTo; }
    int32_t coinsConvertedToScore() const { return _coinsConvertedToScore; }
    bool isNewHighscore() const { return _isNewHighscore; }

private:
    int32_t _scoreFrom = 0;
    int32_t _scoreTo = 0;
    int32_t _collectedCoinsTo = 0;
    int32_t _coinsConvertedToScore = 0;
    bool _isNewHighscore = false;
    bool _hasBeenSetupAfterAGame = false;
};
