#pragma once
#include <string>

#include "foundation/Event.h"

// The two screen notices the single-run awards listen to. The screen controller
// (ui/framework/) raises them; they live here so that awards can subscribe before
// the screens exist. Until it does, nothing raises them.
struct AwardScreens {
    // The game-over screen is shown after a run.
    static inline Event<> onGameOverScreenShown;
    // The player navigated to the named screen ("FrontScreen", ...).
    static inline Event<const std::string&> OnNavigatedToScreen;
};
