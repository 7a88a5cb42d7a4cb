#pragma once
#include <string>

#include "foundation/Event.h"

// The screen notices the single-run awards and the celebration tester listen to. The
// screens and their controller (ui/) raise them; they live here so that listeners can
// subscribe before the screens exist. Until they do, nothing raises them.
struct AwardScreens {
    // The game-over screen is shown after a run.
    static inline Event<> onGameOverScreenShown;
    // The game-over screen prepares a run's results (its high score already queued),
    // before the controller looks for rewards to celebrate.
    static inline Event<> onGameOverResultsPrepared;
    // The player navigated to the named screen ("FrontScreen", ...).
    static inline Event<const std::string&> OnNavigatedToScreen;
};
