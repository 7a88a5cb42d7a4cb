#pragma once
#include "ui/framework/screens/UIScreen.h"

// The base of the screens with a play button (the front screen and the game-over
// screen): StartRun, which the play control of each derived template calls.
class RunStartScreen : public UIScreen {
public:
    // Ignored while more than one finger touches. Without a run controller the
    // game-over screen is pushed instead; otherwise a lent event board is taken
    // back, the run starts, "IngameUI" is pushed and the revive offer starts over.
    void StartRun();

protected:
    RunStartScreen() = default;
    RunStartScreen(const RunStartScreen& other) = default;
};
