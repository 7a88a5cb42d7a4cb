#include "ui/ingame/RunScreens.h"

#include "game/run/Game.h"
#include "storage/save/SaveManager.h"
#include "ui/ingame/SaveMeManager.h"

namespace {

using VARNOK::Orvane::Game;

struct State {
    GameOverPayout payout;
    Connection gameStarted;
    Connection gameEnded;
};

State& S() {
    static State state;
    return state;
}

void OnGameStarted() {
    SaveMeManager::ResetSaveMeForNewRun();
}

// The game-over screen has counted the run and closed the missions' run as it
// showed, so the game over's rules read the completed-run count and the single-run
// missions are settled before the screen's reports, which count outside the run.
// The screen tells the awards as it shows, before its payout, so the single-run
// awards read the run as it ended. The save comes last, with the coins in.
void OnGameEnded() {
    GameOverPayout& payout = S().payout;
    payout.Show();
    payout.SetupBeforeMysteryBox();
    payout.SetupAfterMysteryBox();
    SaveManager::Save();
}

} // namespace

void RunScreens::Start() {
    State& s = S();
    if (s.gameStarted.Connected()) return;
    s.gameStarted = Game::OnGameStarted.Subscribe(OnGameStarted);
    s.gameEnded = Game::OnGameEnded.Subscribe(OnGameEnded);
}

void RunScreens::Stop() {
    State& s = S();
    s.gameStarted = {};
    s.gameEnded = {};
}

const GameOverPayout& RunScreens::gameOver() {
    return S().payout;
}
