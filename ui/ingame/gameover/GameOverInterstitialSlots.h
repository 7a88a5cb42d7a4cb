#pragma once
#include "foundation/utilities/time/DateTime.h"

#include <cstdint>
#include <string_view>

// The game-over interstitial's slot pattern: each eligible check (no popup up, an
// interstitial cached) counts, and the counter sitting on the active slot of the
// online slot count lets the interstitial show; a counter left alone past its expiry
// starts again at 0. A check refused for a popup is remembered, for the popups'
// closing to check again. Owned and called by the game-over screen. Main thread only.
class GameOverInterstitialSlots {
public:
    static constexpr uint32_t DEFAULT_COUNTER_EXPIRE_TIME = 72000; // seconds
    static constexpr uint32_t DEFAULT_TOTAL_SHOW_SLOTS = 5;
    static constexpr uint32_t DEFAULT_ACTIVE_SHOW_SLOT = 1;
    static constexpr const char* INTERSTITIAL_GAMEOVER_COUNTER_EXPIRE_TIME =
        "interstitial_game_over_counter_expire_time";
    static constexpr const char* INTERSTITIAL_GAMEOVER_TOTAL_SHOW_SLOTS = "interstitial_game_over_total_show_slots";
    static constexpr const char* INTERSTITIAL_GAMEOVER_ACTIVE_SHOW_SLOT = "interstitial_game_over_active_show_slot";

    // Errors go to the log under the owner's tag.
    explicit GameOverInterstitialSlots(std::string_view logTag) : _logTag(logTag) {}

    // Counts an eligible check and answers whether the counter sits on the active slot.
    bool IsAllowedToShowInterstitial();
    void ForgetAttemptOnTopOfPopup() { _hasAttemptedToShowAdOnTopOfPopup = false; }
    bool attemptedOnTopOfPopup() const { return _hasAttemptedToShowAdOnTopOfPopup; }
    int32_t counter() const { return _counter; }

private:
    std::string_view _logTag;
    int32_t _counter = 0;
    DateTime _lastCountUpTimeStamp = DateTime::MinValue();
    bool _hasAttemptedToShowAdOnTopOfPopup = false;
};
