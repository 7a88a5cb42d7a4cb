#pragma once
#include "engine/loop/Routine.h"
#include "foundation/Event.h"

#include <functional>

// The one countdown before a paused run goes on and before a video revive: it
// counts countdown seconds at 1.75 per real second (the run's time scale is 0
// meanwhile), skips its first frame's time, counts only every other frame while
// the application has no focus, and queues "CountdownPopup" to draw it. Its routine
// runs on the persistent routine runner, so screen changes do not stop it. Its end
// runs the custom action it was given or, without one, unpauses the run. Only one
// countdown runs at a time. Main thread only.
class CountdownPopupManager {
public:
    static constexpr float DEFAULT_COUNTDOWN = 3.0f;
    // Countdown seconds per real second.
    static constexpr float kCountdownSpeed = 1.75f;

    static CountdownPopupManager& instance();

    // Ignored, end action included, while a countdown is active.
    void StartCountdown(float countdown, std::function<void()> customEndLogic);
    // Ends an active countdown without its end action and closes the popup on top.
    void StopCountdown();

    float countdownInSeconds() const { return _countdownInSeconds; }
    bool isCountdownActive() const { return _isCountdownActive; }

    // After the countdown reached 0, before its end action.
    Event<> onCountdownEnded;

    static void ResetForTests();

private:
    engine::Routine Countdown();
    void CountdownEnded();

    float _countdownInSeconds = 0;
    bool _isCountdownActive = false;
    bool _skippedFirstFrame = false;
    engine::RoutineHandle _countdownCoroutine;
    std::function<void()> _customEndLogic;
};
