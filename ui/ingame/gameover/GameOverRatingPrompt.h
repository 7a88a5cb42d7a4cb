#pragma once
#include <cstdint>

// The rating popup after a game over's count: asked every so many completed runs (the
// online run limit; below 1 never) while the player has not declined, not rated this
// version, the game has a rating address and the online switch allows it. Called by
// the game-over screen. Main thread only.
class GameOverRatingPrompt {
public:
    static constexpr const char* RATING_POPUP_ENABLED_ONLINESETTINGS_KEY = "rating_popup_enabled";
    static constexpr bool RATING_POPUP_ENABLED_DEFAULT_VALUE = true;
    static constexpr const char* RATING_POPUP_RUN_LIMIT_ONLINESETTINGS_KEY = "rating_popup_run_limit";
    static constexpr int32_t RATING_POPUP_RUN_LIMIT_DEFAULT_VALUE = 10;

    // Every rule but the completed run count being due.
    static bool ShouldQueueRatingPopup();
    // Queues the popup when the completed runs are due and every rule allows it.
    static void QueueIfDue();
};
