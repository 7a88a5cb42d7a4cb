#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"

// Guards the pause screen's resume button after the application comes back from
// the background: every pause greys the button and shows the wait text; once the
// application is back, the button is usable again after 1 s of real time (measured
// at the end of each frame), on an iOS device after 5 s or once the social service
// has consolidated the friends list. The pause screen enables it when it shows and
// reads isButtonEnabled before it lets the run resume. Main thread only.
class UIButtonOverlayOff;

class ResumeButtonHelper : public engine::Behaviour {
public:
    static constexpr float MIN_WAIT_TIME = 1.0f;
    static constexpr float MAX_WAIT_TIME = 5.0f;

    // ---- template values
    engine::Ref<engine::ui::Label> label;

    bool isButtonEnabled() const { return _guard.buttonEnabled; }
    void EnableButton();
    void DisableButton();

    void OnApplicationPause(bool paused) override;

protected:
    ENGINE_REFERENCES(ResumeButtonHelper, label);

private:
    UIButtonOverlayOff* OverlayHelper();
    engine::Routine WaitBeforeEnabling();

    // What it found and whether it waits; a copy takes the label only.
    struct Guard {
        engine::Ref<UIButtonOverlayOff> cachedOverlayHelper;
        bool buttonEnabled = true;
        engine::RoutineHandle waiting;
    };
    engine::FreshInCopies<Guard> _guard;
};
