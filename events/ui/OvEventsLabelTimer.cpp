#include "events/ui/OvEventsLabelTimer.h"

#include "engine/scene/GameObject.h"
#include "events/OvEventsManagerController.h"
#include "foundation/extensions/MiscExtensions.h"

namespace Events {

ENGINE_REMAP_REFERENCES(OvEventsLabelTimer, engine::Behaviour)

void OvEventsLabelTimer::OnEnable() {
    bool hide = OvEventsManagerController::TimerHidden();
    if (!hide) {
        StartTimer();
        return;
    }
    if (engine::ui::Label* label = _thisLabel.get()) label->SetText("");
    // The emptied label shows no value: the next countdown writes its own.
    m_shownSeconds = INT64_MIN;
}

void OvEventsLabelTimer::OnDisable() {
    if (_timer) _timer->Stop();
}

void OvEventsLabelTimer::StartTimer() {
    if (!_timer) {
        _timer = std::make_unique<Tessal::Common::Timer::Timer>(1.0f, false);
        m_elapsed = _timer->intervalElapsed.Subscribe([this] { RefreshTimeLabel(); });
    }
    if (!_timer->isRunning()) _timer->Start();
    RefreshTimeLabel();
}

void OvEventsLabelTimer::RefreshTimeLabel() {
    if (!_thisLabel) _thisLabel = GetComponent<engine::ui::Label>();
    engine::ui::Label* label = _thisLabel.get();
    if (!label) return;
    int64_t seconds = OvEventsManagerController::instance().TimeLeftInSeconds();
    // The same second shown again costs nothing.
    if (seconds == m_shownSeconds) return;
    m_shownSeconds = seconds;
    label->SetText(
        Tessal::Common::Extensions::MiscExtensions::NicifyTimeString(TimeSpan(seconds * TimeSpan::TicksPerSecond)));
}

} // namespace Events
