#include "ui/ingame/RunScreens.h"

#include "foundation/Event.h"
#include "game/run/Game.h"
#include "storage/save/SaveManager.h"
#include "ui/ingame/revive/SaveMeManager.h"

namespace {

using VARNOK::Orvane::Game;

struct State {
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

// The game-over screen showed before the run controller ends the game: the coins it
// paid (without a celebration to wait for) go into the save with the run's end.
void OnGameEnded() {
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
