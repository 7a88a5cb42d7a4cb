#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"

#include <cstdint>

// The hand of a countdown's clock icon: a radially filled sprite on its object that
// steps through eight positions, one a second of real time (it turns while the run
// is paused), easing into each in half a second; a full turn fills the dial
// clockwise in four steps and empties it in four. The position survives a stop, so a
// restart repeats the step it was in from the hand's fill. Main thread only.

namespace UI::Generic {

class TimeSpinner : public engine::Behaviour {
public:
    enum class SpinState : int32_t { Zero = 0, Three, Six, Nine, Twelve, Fifteen, Eighteen, TwentyOne };

    // Animate whenever enabled.
    bool _animate = true;

    TimeSpinner() = default;

    void Animate(bool animateNow);
    bool isRunning() const { return _spinning._isRunning; }
    SpinState currentState() const { return _spinning._currentState; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    ENGINE_REFERENCES(TimeSpinner, _sprite);

private:
    engine::Routine Spin();

    engine::Ref<engine::ui::Sprite> _sprite;
    // The routine turning it and where it is; a copy starts still.
    struct Spinning {
        engine::RoutineHandle _routine;
        bool _isRunning = false;
        SpinState _currentState = SpinState::Zero;
    };
    engine::FreshInCopies<Spinning> _spinning;
};

} // namespace UI::Generic
