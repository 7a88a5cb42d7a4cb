/*
 * Counts down to a fixed end time and keeps the label, clock and row in step with it. StartTimer
 * stores the end and subscribes RefreshTimer to a one-second timer; each step works out the time
 * left afresh and hands it to ShowRemaining, which picks the running or the expired look. As
 * nothing is counted off step by step, a late step causes no drift. Disabling stops the timer but
 * keeps the end, so enabling picks the countdown up again.
 */
#include "ui/framework/timers/TimerHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/MiscExtensions.h"
#include "foundation/scheduling/timers/Timer.h"
#include "foundation/utilities/time/CDateTime.h"
#include "ui/framework/timers/TimeSpinner.h"

namespace UI::Generic {

namespace {

constexpr float kRefreshSeconds = 1.0f;
// The expired clock's face.
constexpr float kExpiredFill = 0.66f;

engine::ui::Pivot PivotFor(Layout::HorizontalAlignment alignment) {
    switch (alignment) {
    case Layout::HorizontalAlignment::Left:
        return engine::ui::Pivot::Left;
    case Layout::HorizontalAlignment::Right:
        return engine::ui::Pivot::Right;
    case Layout::HorizontalAlignment::Center:
        return engine::ui::Pivot::Center;
    }
    return engine::ui::Pivot::Center;
}

} // namespace

ENGINE_REMAP_REFERENCES(TimerHelper, engine::Behaviour)

void TimerHelper::StartTimer(TimeSpan timeSpan) {
    StartTimer(Tessal::CDateTime::UtcNow() + timeSpan);
}

void TimerHelper::StartTimer(DateTime endTime) {
    // Kept in UTC because the time left is this minus UtcNow.
    _endTime = endTime.ToUniversalTime();
    StartRefresh();
    _timerIsRunning = true;
    // Shows the time at once instead of at the first step. An end already past gets the expired
    // look here, but onTimerEnded waits for a step.
    ShowRemaining(_endTime - Tessal::CDateTime::UtcNow());
    AlignBackground();
}

void TimerHelper::StopTimer() {
    if (_timerIsRunning) {
        _timerIsRunning = false;
        if (_refresh.timer) _refresh.timer->Stop();
    }
    if (TimeSpinner* spinner = _timerSpinner.get()) spinner->Animate(false);
}

// Timer, running state and subscription are checked one by one, so a call during a countdown adds
// no second subscription, which would refresh twice a step.
void TimerHelper::StartRefresh() {
    if (!_refresh.timer) _refresh.timer = std::make_shared<Tessal::Common::Timer::Timer>(kRefreshSeconds, false);
    if (!_refresh.timer->isRunning()) _refresh.timer->Start();
    if (!_refresh.step.Connected())
        _refresh.step = _refresh.timer->intervalElapsed.Subscribe([this] { RefreshTimer(); });
}

void TimerHelper::RefreshTimer() {
    const TimeSpan remaining = _endTime - Tessal::CDateTime::UtcNow();
    ShowRemaining(remaining);
    // Exactly zero still counts as running; the end comes with the first step past it.
    if (remaining < TimeSpan::Zero()) {
        // The timer itself goes on; a new start or enable subscribes again.
        _refresh.step.reset();
        // Raised after the subscription is dropped, so a listener may call StartTimer here; the
        // other way round, the reset would cut off the new countdown.
        onTimerEnded.Invoke();
    }
}

void TimerHelper::ShowRemaining(TimeSpan remaining) {
    engine::ui::Label* label = _timerTime.get();
    const std::string text = Tessal::Common::Extensions::MiscExtensions::NicifyTimeString(remaining);
    if (remaining < TimeSpan::Zero()) {
        // Stopped before the face is set, since a running spinner keeps writing its sprite's fill.
        if (TimeSpinner* spinner = _timerSpinner.get()) spinner->Animate(false);
        if (label) label->SetText(text);
        if (Layout::HorizontalLayout* layout = _timerLayout.get()) layout->Align(true);
        if (engine::ui::Sprite* hand = _animatedClock.get()) {
            hand->SetFillAmount(kExpiredFill);
            hand->SetInvert(false);
        }
        return;
    }
    if (label) label->SetText(text);
    if (TimeSpinner* spinner = _timerSpinner.get()) spinner->Animate(true);
    // Compares lengths, not texts: going from 6 characters to 5 re-aligns, another digit at the
    // same length does not.
    if (label && static_cast<int32_t>(label->text().size()) != _lastTimerLength) AlignBackground();
}

void TimerHelper::AlignBackground() {
    Layout::HorizontalLayout* layout = _timerLayout.get();
    if (layout) layout->Align(true);
    if (const engine::ui::Label* label = _timerTime.get())
        _lastTimerLength = static_cast<int32_t>(label->text().size());
    if (!layout) return;
    const float margin = layout->autosizeWidgetMargin;
    // With a margin of 10 the row sits at x = -5 for Right, 5 for Left and 0 for Center. The
    // position is set, not added to, so repeated calls do not shift it.
    float x = 0.0f;
    if (layout->alignment == Layout::HorizontalAlignment::Right) x = -0.5f * margin;
    if (layout->alignment == Layout::HorizontalAlignment::Left) x = 0.5f * margin;
    layout->transform()->SetLocalPosition({x, 0.0f, 0.0f});
    engine::ui::Widget* own = gameObject()->GetComponent<engine::ui::Widget>();
    if (const engine::ui::Sprite* background = _background.get(); own && background) own->SetWidth(background->width());
}

void TimerHelper::SetAlignment(Layout::HorizontalAlignment alignment) {
    Layout::HorizontalLayout* layout = _timerLayout.get();
    if (layout) layout->alignment = alignment;
    const engine::ui::Pivot pivot = PivotFor(alignment);
    if (auto* own = gameObject()->GetComponent<engine::ui::Widget>()) own->SetPivot(pivot);
    if (layout)
        if (auto* row = layout->gameObject()->GetComponent<engine::ui::Widget>()) row->SetPivot(pivot);
    // Comes last because it places the row by the alignment stored above.
    AlignBackground();
}

void TimerHelper::SetTimerColors(engine::Color contentColor, engine::Color backgroundColor) {
    if (engine::ui::Sprite* background = _background.get()) background->SetColor(backgroundColor);
    if (engine::ui::Sprite* hand = _animatedClock.get()) hand->SetColor(contentColor);
    if (engine::ui::Sprite* frame = _clockFrame.get()) frame->SetColor(contentColor);
    if (engine::ui::Label* label = _timerTime.get()) label->SetColor(contentColor);
}

void TimerHelper::SetTimerText(std::string text) {
    // While the countdown runs, its next step writes over this text.
    if (engine::ui::Label* label = _timerTime.get()) label->SetText(std::move(text));
    AlignBackground();
}

void TimerHelper::HideIcon() {
    if (engine::ui::Sprite* frame = _clockFrame.get()) frame->gameObject()->SetActive(false);
    AlignBackground();
}

void TimerHelper::ShowIcon() {
    if (engine::ui::Sprite* frame = _clockFrame.get()) frame->gameObject()->SetActive(true);
    AlignBackground();
}

void TimerHelper::OnEnable() {
    // With 60 s left and then 20 s disabled, the next step shows 40 s.
    if (_timerIsRunning) StartRefresh();
}

void TimerHelper::OnDisable() {
    if (_refresh.timer) _refresh.timer->Stop();
}

void TimerHelper::OnDestroy() {
    // The subscribed callback holds a plain pointer to this object, so it must be gone before the
    // object is.
    _refresh.step.reset();
    if (_refresh.timer) _refresh.timer->Stop();
}

} // namespace UI::Generic
