#pragma once
#include <memory>

#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/Event.h"
#include "foundation/scheduling/timers/Timer.h"

namespace Events {

// Turns a label into the countdown to the end of the special event: once on
// enable, then every second of unscaled time (also while paused), unless the
// online settings hide the event's timer. The text changes only when the shown
// value does.
class OvEventsLabelTimer : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> _thisLabel;

    void OnEnable() override;
    void OnDisable() override;
    ENGINE_REFERENCES(OvEventsLabelTimer, _thisLabel);
    void StartTimer();
    void RefreshTimeLabel();

private:
    // The running countdown; a copy starts without one.
    struct Countdown {
        std::unique_ptr<Tessal::Common::Timer::Timer> timer;
        Connection elapsed;
        int64_t shownSeconds = INT64_MIN;
    };
    engine::FreshInCopies<Countdown> m_countdown;
};

} // namespace Events
