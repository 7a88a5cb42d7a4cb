/*
 * Shows a countdown and, after a return from the background, passes one refresh request up the
 * hierarchy.
 */
#include "ui/rewards/challenges/daily/UIDailyTimer.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Messages.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/extensions/MiscExtensions.h"
#include "storage/save/services/EventsSave.h"

ENGINE_REMAP_REFERENCES(UIDailyTimer, engine::Behaviour)

TimeSpan UIDailyTimer::TimeLeft() {
    const TimeSpan left = EventsSave::wordHuntTimeLeft();
    return left.TotalSeconds() > 0 ? left : EventsSave::dailyWordDeviceTimeLeft();
}

void UIDailyTimer::Update() {
    const TimeSpan left = TimeLeft();
    const auto seconds = static_cast<int64_t>(left.TotalSeconds());
    // Fractions are cut off, so the label is rewritten only when the whole second changes; a
    // pending refresh waits for that too.
    if (seconds == _shown.totalSeconds) return;
    _shown.totalSeconds = seconds;
    if (engine::ui::Label* label = _timerLabel.get())
        label->SetText(Tessal::Common::Extensions::MiscExtensions::NicifyTimeString(left));
    if (!_shown.refreshPage) return;
    // Cleared before sending, so refreshPending() already answers false to whoever handles the
    // message.
    _shown.refreshPage = false;
    engine::ui::Messages::SendUpwards(*gameObject(), "RefreshDailyChallenge");
}

void UIDailyTimer::OnApplicationPause(bool paused) {
    if (!paused) _shown.refreshPage = true;
}
