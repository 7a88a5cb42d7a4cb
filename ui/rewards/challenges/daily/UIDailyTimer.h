#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/utilities/time/TimeSpan.h"

#include <cstdint>

// The time left of today's daily word, in the short time text, by the clock of
// record and by the device's clock once that one has run out. Back from the
// background it asks the page above for a refresh ("RefreshDailyChallenge") with the
// next change of the seconds. Main thread only.

class UIDailyTimer : public engine::Behaviour {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _timerLabel;

    static TimeSpan TimeLeft();
    void Update() override;
    void OnApplicationPause(bool paused) override;
    bool refreshPending() const { return _shown.refreshPage; }

protected:
    ENGINE_REFERENCES(UIDailyTimer, _timerLabel);

private:
    // The shown seconds and the pending refresh; a copy takes the label only.
    struct Shown {
        bool refreshPage = false;
        int64_t totalSeconds = -1;
    };
    engine::FreshInCopies<Shown> _shown;
};
