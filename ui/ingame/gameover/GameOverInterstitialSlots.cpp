/*
 * Decides whether a game-over interstitial may show, by a counter taken modulo an online number of
 * slots. A popup or an empty ad cache refuses before the counter is touched; from there on the
 * check counts, whatever its answer.
 */
#include "ui/ingame/gameover/GameOverInterstitialSlots.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Debug.h"
#include "foundation/utilities/time/CDateTime.h"
#include "startup/config/OnlineSettings.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/hooks/GameOverAds.h"

#include <string>

bool GameOverInterstitialSlots::IsAllowedToShowInterstitial() {
    if (const UIScreenController* controller = UIScreenController::Instance();
        controller && controller->isShowingPopup()) {
        _hasAttemptedToShowAdOnTopOfPopup = true;
        return false;
    }
    if (!GameOverAds::IsInterstitialCached()) return false;
    Info::OnlineSettings& settings = Info::OnlineSettings::instance();
    const uint32_t expire = settings.GetValue(INTERSTITIAL_GAMEOVER_COUNTER_EXPIRE_TIME, DEFAULT_COUNTER_EXPIRE_TIME);
    const DateTime now = Tessal::CDateTime::UtcNow();
    // The time runs from the last counted check, not from the first.
    if (now > _lastCountUpTimeStamp.AddSeconds(static_cast<double>(expire))) _counter = 0;
    Flurry::LogEventWithAParameter("Interstitial Game Over Counter", "Value", std::to_string(_counter));
    const uint32_t total = settings.GetValue(INTERSTITIAL_GAMEOVER_TOTAL_SHOW_SLOTS, DEFAULT_TOTAL_SHOW_SLOTS);
    const uint32_t active = settings.GetValue(INTERSTITIAL_GAMEOVER_ACTIVE_SHOW_SLOT, DEFAULT_ACTIVE_SHOW_SLOT);
    // A remainder is below the total, so an active slot at or above it could not be met; slot 1
    // stands in. With 5 slots and slot 1, counters 1, 6 and 11 are allowed.
    const uint32_t slot = active < total ? active : 1;
    bool allowed = false;
    // No slots: never, rather than a remainder by zero.
    if (total == 0)
        engine::Debug::LogError(std::string(_logTag) +
                                "interstitial_game_over_total_show_slots is 0: no game-over interstitial");
    else
        allowed = static_cast<uint32_t>(_counter) % total == slot;
    _lastCountUpTimeStamp = now;
    // Stops at the maximum, as signed overflow is undefined.
    if (_counter < INT32_MAX) ++_counter;
    return allowed;
}
