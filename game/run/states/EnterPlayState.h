#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "game/run/State.h"

// State 1: the intro run. It arms the run (statistics, power-ups, speed ramp,
// guard, music, runner) and plays the runner's "introRun" and the camera rig's
// "startPan" while the field of view widens to 68; when the intro clip has played
// (or there is none) the run goes on to running.
namespace VARNOK::Orvane::StateSystem::States {

class EnterPlayState : public VARNOK::Common::StateSystem::State {
public:
    static constexpr const char* EnterPlayAnimationName = "introRun";
    static constexpr const char* EnterPlayCameraAnimationName = "startPan";
    static constexpr float RunningFieldOfView = 68.0f;

    using State::State;
    void Enter(VARNOK::Common::StateSystem::State* fromState) override;
    void OnUpdate() override;
    void Leave(VARNOK::Common::StateSystem::State* toState) override;

private:
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Animation> _characterAnimation;
    float _fovStart = 0;
};

} // namespace VARNOK::Orvane::StateSystem::States
