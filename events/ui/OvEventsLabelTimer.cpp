/*
 * Writes the event's remaining time into a label, driven by a timer with a one-second interval.
 * Enabling starts the timer or, when the settings hide it, empties the label; disabling stops it.
 * The last value written is remembered so that equal values skip the formatting.
 */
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
    m_countdown.shownSeconds = INT64_MIN;
}

void OvEventsLabelTimer::OnDisable() {
    // Stopped but kept: the next StartTimer reuses the timer and its subscription.
    if (m_countdown.timer) m_countdown.timer->Stop();
}

void OvEventsLabelTimer::StartTimer() {
    if (!m_countdown.timer) {
        m_countdown.timer = std::make_unique<Tessal::Common::Timer::Timer>(1.0f, false);
        m_countdown.elapsed = m_countdown.timer->intervalElapsed.Subscribe([this] { RefreshTimeLabel(); });
    }
    if (!m_countdown.timer->isRunning()) m_countdown.timer->Start();
    // Fills the label now instead of one interval later.
    RefreshTimeLabel();
}

void OvEventsLabelTimer::RefreshTimeLabel() {
    if (!_thisLabel) _thisLabel = GetComponent<engine::ui::Label>();
    engine::ui::Label* label = _thisLabel.get();
    // Returns before shownSeconds changes, so a label found later still gets its first text.
    if (!label) return;
    int64_t seconds = OvEventsManagerController::instance().TimeLeftInSeconds();
    // The same second shown again costs nothing.
    if (seconds == m_countdown.shownSeconds) return;
    m_countdown.shownSeconds = seconds;
    label->SetText(
        Tessal::Common::Extensions::MiscExtensions::NicifyTimeString(TimeSpan(seconds * TimeSpan::TicksPerSecond)));
}

} // namespace Events
