/*
 * Lets a dead runner drop under gravity and fires the death trigger once it stands on the ground
 * or has stopped falling.
 */
#include "game/run/states/DieWhenGroundedState.h"

#include "engine/loop/Time.h"
#include "game/character/Character.h"
#include "game/run/GameStateMachine.h"

namespace VARNOK::Orvane::StateSystem::States {

DieWhenGroundedState::DieWhenGroundedState(int32_t id) : State(id), _character(::Character::Instance()) {}

void DieWhenGroundedState::Enter(VARNOK::Common::StateSystem::State* fromState) {
    (void)fromState;
    // The count must not carry over from an earlier death.
    _frameCount = 0;
}

void DieWhenGroundedState::OnUpdate() {
    ::Character* character = _character.get();
    const engine::CharacterController* controller = character ? character->CharacterController() : nullptr;
    // Without a runner there is nothing to wait for. A runner without a controller can only end by
    // the stillness count below.
    if (!character || (controller && controller->isGrounded())) {
        GameStateMachine::Instance().ActivateTrigger(GameStateMachine::DeathTriggerId);
        return;
    }
    // Read before the move, so the exact comparison shows whether this frame changed the height.
    const float y = character->GamePosition().y;
    character->MoveWithGravity();
    if (y == character->GamePosition().y && engine::Time::timeScale() != 0)
        ++_frameCount;
    else
        _frameCount = 0;
    if (_frameCount >= StillFramesToDeath)
        GameStateMachine::Instance().ActivateTrigger(GameStateMachine::DeathTriggerId);
}

} // namespace VARNOK::Orvane::StateSystem::States
