#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/core/UiEvent.h"
#include "foundation/Event.h"
#include "foundation/utilities/time/DateTime.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"

#include <cstdint>
#include <memory>
#include <string>

// The countdown shown wherever an offer, event or reward is available for a while: a
// background, a clock icon whose hand TimeSpinner turns, and the time left, laid out
// in a row whose width the background takes. Once a second of real time (also while
// the run is paused) it shows the time left from the shared clock; when the end has
// passed it shows "0" with the seconds unit, stops the clock at its expired face and
// raises onTimerEnded, once per end. The background is re-aligned only when the
// text's length changes. Main thread only.
namespace Tessal::Common::Timer {
class Timer;
}

namespace UI::Generic {

class TimeSpinner;

class TimerHelper : public engine::Behaviour {
public:
    // ---- template values
    engine::Ref<engine::ui::Sprite> _background;
    engine::Ref<engine::ui::Sprite> _animatedClock;
    engine::Ref<engine::ui::Sprite> _clockFrame;
    engine::Ref<engine::ui::Label> _timerTime;
    engine::Ref<Layout::HorizontalLayout> _timerLayout;
    engine::Ref<TimeSpinner> _timerSpinner;

    engine::ui::UiEvent<> onTimerEnded;

    TimerHelper() = default;
    TimerHelper(const TimerHelper&) = default;

    void StartTimer(TimeSpan timeSpan);
    void StartTimer(DateTime endTime);
    void StopTimer();
    void SetAlignment(Layout::HorizontalAlignment alignment);
    void SetTimerColors(engine::Color contentColor, engine::Color backgroundColor);
    void SetTimerText(std::string text);
    void HideIcon();
    void ShowIcon();

    bool timerIsRunning() const { return _timerIsRunning; }
    DateTime endTime() const { return _endTime; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    ENGINE_REFERENCES(TimerHelper, _background, _animatedClock, _clockFrame, _timerTime, _timerLayout, _timerSpinner);

private:
    void StartRefresh();
    void RefreshTimer();
    void ShowRemaining(TimeSpan remaining);
    void AlignBackground();

    DateTime _endTime;
    int32_t _lastTimerLength = 0;
    bool _timerIsRunning = false;
    // A copy of the widget (its template's instance) starts without a timer.
    struct Refresh {
        std::shared_ptr<Tessal::Common::Timer::Timer> timer;
        engine::Subscription step;
    };
    engine::FreshInCopies<Refresh> _refresh;
};

} // namespace UI::Generic
