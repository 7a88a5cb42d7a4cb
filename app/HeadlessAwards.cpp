/*
 * Passes each end of a game on to the award screens' event through one subscription, held in a
 * static so that Stop can drop it.
 */
#include "app/HeadlessAwards.h"

#include "game/run/Game.h"
#include "progression/hooks/AwardScreens.h"

namespace {

struct State {
    Connection gameEnded;
};

State& S() {
    static State state;
    return state;
}

} // namespace

void HeadlessAwards::Start() {
    State& s = S();
    s.gameEnded = VARNOK::Orvane::Game::OnGameEnded.Subscribe([] { AwardScreens::onGameOverScreenShown.Invoke(); });
}

void HeadlessAwards::Stop() {
    State& s = S();
    s.gameEnded = {};
}
