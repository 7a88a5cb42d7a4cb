/*
 * Keeps the time of the running countdown and reports its end. StartCountdown sets the state and
 * starts the Countdown routine, which takes time off until CountdownEnded invokes the event and
 * runs the end action. StopCountdown is the other way out, with neither event nor action.
 */
#include "ui/ingame/pause/CountdownPopupManager.h"

#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "foundation/LazyInstance.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "game/run/Game.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"

#include <memory>
#include <utility>

namespace {

using Made = LazyInstance<CountdownPopupManager>;

} // namespace

CountdownPopupManager& CountdownPopupManager::instance() {
    return Made::Get([] { return new CountdownPopupManager(); });
}

void CountdownPopupManager::ResetForTests() {
    // Existing() avoids making a manager just to reset it. The routine works on the manager's
    // members, so it is stopped before the reset.
    if (CountdownPopupManager* manager = Made::Existing()) manager->StopCountdown();
    Made::Reset();
}

void CountdownPopupManager::StartCountdown(float countdown, std::function<void()> customEndLogic) {
    if (_isCountdownActive) return;
    // The state is complete before the routine starts, as its loop tests the active flag.
    _skippedFirstFrame = false;
    _customEndLogic = std::move(customEndLogic);
    _countdownInSeconds = countdown;
    _isCountdownActive = true;
    _countdownCoroutine = Tessal::Common::Utility::CoroutineUtil::StartCoroutine(Countdown());
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->QueuePopup(UIScreens::COUNTDOWN_POPUP);
}

void CountdownPopupManager::StopCountdown() {
    if (!_isCountdownActive) return;
    // Lowered first: closing the popup can run its Hide, which would call back here while the flag
    // is up.
    _isCountdownActive = false;
    Tessal::Common::Utility::CoroutineUtil::StopCoroutine(_countdownCoroutine);
    _countdownCoroutine = {};
    _customEndLogic = nullptr;
    if (UIScreenController* controller = UIScreenController::Instance()) controller->ClosePopup();
}

engine::Routine CountdownPopupManager::Countdown() {
    while (_isCountdownActive) {
        // Without the focus a step is counted only every other frame.
        if (!engine::Application::isFocused()) co_yield {};
        float step = engine::Time::unscaledDeltaTime();
        // The first delta can include time from before the start. After it, 3 countdown seconds
        // last about 3 / 1.75 = 1.71 real ones.
        if (!_skippedFirstFrame) {
            step = 0;
            _skippedFirstFrame = true;
        }
        _countdownInSeconds -= step * kCountdownSpeed;
        if (_countdownInSeconds <= 0) {
            CountdownEnded();
            co_return;
        }
        co_yield {};
    }
}

void CountdownPopupManager::CountdownEnded() {
    // Must be down before the event: the popup closes on it, and a Hide that saw an active
    // countdown would call StopCountdown and lose the end action.
    _isCountdownActive = false;
    _countdownInSeconds = 0;
    _countdownCoroutine = {};
    onCountdownEnded.Invoke();
    // Emptied before the call, so the action can start a new countdown with an end action of its
    // own.
    if (std::function<void()> custom = std::exchange(_customEndLogic, nullptr)) {
        custom();
        return;
    }
    if (VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance()) game->TriggerPause(false);
}
