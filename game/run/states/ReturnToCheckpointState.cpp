/*
 * Brings the runner back to the last checkpoint in two phases driven by one timer. Enter resets
 * the timer and the lane bookkeeping, OnUpdate lets gravity act until the delay is over and then
 * interpolates the position, and Leave undoes the switches that Enter and the start of the glide
 * have set.
 */
#include "game/run/states/ReturnToCheckpointState.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "game/character/Character.h"
#include "game/run/GameStateMachine.h"

namespace VARNOK::Orvane::StateSystem::States {

namespace {
float SmoothStep(float a, float b, float u) {
    u = engine::Mathf::Clamp01(u);
    return a + (b - a) * (3.0f * u * u - 2.0f * u * u * u);
}
} // namespace

void ReturnToCheckpointState::Enter(VARNOK::Common::StateSystem::State* fromState) {
    (void)fromState;
    _returnTime = 0;
    _startedMovingBack = false;
    ::Character* character = _character.get();
    if (!character) return;
    character->SetKillSwitchEnabled(false);
    // Index 1 is the middle lane. Clearing the movement values as well drops a lane change that
    // was under way at the crash.
    character->SetTrackIndexTarget(1);
    character->SetTrackIndexCurrent(1);
    character->SetTrackIndexPosition(1);
    character->SetTrackMovement(0);
    character->SetTrackMovementNext(0);
    character->SetIgnoredMovement(0);
}

void ReturnToCheckpointState::OnUpdate() {
    InGameState::OnUpdate();
    _returnTime += engine::Time::deltaTime();
    ::Character* character = _character.get();
    if (!character) return;
    if (_returnTime < ReturnToCheckpointDelay) {
        character->MoveWithGravity();
        return;
    }
    // Runs once, on the first frame after the delay, so the glide starts from where the fall
    // ended. The target takes over the same y, which keeps the height constant during the glide.
    if (!_startedMovingBack) {
        if (engine::CharacterController* controller = character->CharacterController()) controller->SetEnabled(false);
        character->ImmuneToCriticalHit = true;
        character->StopColliding = true;
        character->NotifyOnTutorialMoveBackToCheckPoint(ReturnToCheckpointDuration);
        _initialPosition = character->GamePosition();
        _targetPosition = {0, _initialPosition.y, character->LastCheckpointGamePositionZ()};
        _startedMovingBack = true;
    }
    // This is both seconds and the progress passed to SmoothStep, which holds because the duration
    // is 1. At 0.25 the blend is 0.15625, so a glide from z 1000 to 600 is at 937.5.
    const float u = _returnTime - ReturnToCheckpointDelay;
    if (u < ReturnToCheckpointDuration) {
        character->SetGamePosition({SmoothStep(_initialPosition.x, _targetPosition.x, u),
                                    SmoothStep(_initialPosition.y, _targetPosition.y, u),
                                    SmoothStep(_initialPosition.z, _targetPosition.z, u)});
        return;
    }
    GameStateMachine::Instance().ActivateTrigger(GameStateMachine::RunningTriggerId);
}

void ReturnToCheckpointState::Leave(VARNOK::Common::StateSystem::State* toState) {
    ::Character* character = _character.get();
    if (!character) return;
    // The glide writes only the game position, so the lane coordinate is set here to agree with
    // track index 1.
    character->x = ::Character::LaneWidth * 1;
    character->SetKillSwitchEnabled(true);
    character->StopColliding = false;
    character->ImmuneToCriticalHit = false;
    if (engine::CharacterController* controller = character->CharacterController()) controller->SetEnabled(true);
    if (toState && toState->Id == GameStateMachine::RunningStateId) character->NotifyOnTutorialStartFromCheckPoint();
}

} // namespace VARNOK::Orvane::StateSystem::States
