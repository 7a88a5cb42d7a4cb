#pragma once
#include "engine/loop/Routine.h"
#include "game/run/State.h"

#include <cstdint>

// State 8: the runner is down. It offers the revive; after half a second (while
// the pause screen is not up) it reports the death's time to the missions once,
// queues the save-me popup when the rules allow one, and after three seconds or a
// tap ends the run, unless the popup is deciding: the popup ends the state itself
// through a revive or a skipped revive.
namespace VARNOK::Orvane::StateSystem::States {

class DeathState : public VARNOK::Common::StateSystem::State {
public:
    static constexpr float WaitTimeBeforeSkip = 0.5f;
    static constexpr float WaitTimeBeforeScreen = 3.0f;
    static constexpr const char* SaveMePopupName = "SaveMePopup";

    using State::State;
    void Enter(VARNOK::Common::StateSystem::State* fromState) override;
    void OnUpdate() override;

private:
    void ReturnToMenu();
    static engine::Routine GameOverNextFrame();

    float _currentWaitTime = 0;
    bool _hasShownSaveMePopup = false;
    bool _hasReportedTimeDeath = false;
    engine::RoutineHandle _gameOverRoutine;
};

} // namespace VARNOK::Orvane::StateSystem::States
