/*
 * Builds the run's state machine on first use and passes player input to its current state.
 * Generation runs in a fixed order: the scheduler, because the machine registers its tick handlers
 * while being constructed, then the states, then the transitions, which look up both states by id.
 * After that Initialize has to enter the menu state, because ticks reach no state before then.
 */
#include "game/run/GameStateMachine.h"

#include "engine/scene/GameObject.h"
#include "game/run/BehaviourScheduler.h"
#include "game/run/states/DeathState.h"
#include "game/run/states/DieWhenGroundedState.h"
#include "game/run/states/EnterPlayState.h"
#include "game/run/states/HeadstartState.h"
#include "game/run/states/JetpackState.h"
#include "game/run/states/MenuState.h"
#include "game/run/states/PogostickState.h"
#include "game/run/states/ReturnToCheckpointState.h"
#include "game/run/states/RunningState.h"

namespace VARNOK::Orvane::StateSystem {

using namespace States;
using VARNOK::Common::StateSystem::BehaviourScheduler;

GameStateMachine& GameStateMachine::Instance() {
    if (!_instance) GenerateStateMachine();
    return *_instance;
}

void GameStateMachine::GenerateStateMachine() {
    if (_instance) return;
    engine::GameObject* schedulerObject = engine::GameObject::Create("StateMachineScheduler");
    BehaviourScheduler* scheduler = schedulerObject->AddComponent<BehaviourScheduler>();
    s_scheduler = engine::Ref<BehaviourScheduler>(scheduler);
    _instance = std::make_unique<GameStateMachine>(scheduler);
    GameStateMachine& machine = *_instance;
    machine.AddState(std::make_unique<MenuState>(MenuStateId));
    machine.AddState(std::make_unique<EnterPlayState>(EnterPlayStateId));
    machine.AddState(std::make_unique<RunningState>(RunningStateId));
    machine.AddState(std::make_unique<HeadstartState>(HeadstartStateId));
    machine.AddState(std::make_unique<JetpackState>(JetpackStateId));
    machine.AddState(std::make_unique<PogostickState>(PogostickStateId));
    machine.AddState(std::make_unique<ReturnToCheckpointState>(ReturnToCheckpointStateId));
    machine.AddState(std::make_unique<DieWhenGroundedState>(DieWhenGroundedStateId));
    machine.AddState(std::make_unique<DeathState>(DeathStateId));
    // A row is laid out from, trigger, to, while AddTransition takes from, to, trigger. The row
    // {2, 104, 4} becomes AddTransition(2, 4, 104): from running to jetpack on trigger 104.
    for (const TransitionRow& row : Transitions)
        machine.AddTransition(row.from, row.to, row.trigger);
}

void GameStateMachine::Initialize() {
    // A repeated call changes nothing, as the machine enters an initial state only once.
    Instance().EnterInitialState(MenuStateId);
}

void GameStateMachine::ResetForTests() {
    // The machine goes first, so its handler connections end while the scheduler that issued them
    // still exists.
    _instance.reset();
    if (BehaviourScheduler* scheduler = s_scheduler.get()) engine::DestroyImmediate(scheduler->gameObject());
    s_scheduler.reset();
}

bool GameStateMachine::IsInGame() const {
    return IsCurrentState<InGameState>();
}

void GameStateMachine::HandleSwipe(VARNOK::Orvane::Inputs::SwipeDir swipeDir) {
    // The state is picked by type, not id, so a state takes part by deriving from InGameState; in
    // other states the swipe is dropped.
    if (auto* state = TryGetCurrentState<InGameState>()) state->HandleSwipe(swipeDir);
}

void GameStateMachine::HandleDoubleTap() {
    if (auto* state = TryGetCurrentState<InGameState>()) state->HandleDoubleTap();
}

void GameStateMachine::HandleCriticalHit() {
    if (auto* state = TryGetCurrentState<InGameState>()) state->HandleCriticalHit();
}

} // namespace VARNOK::Orvane::StateSystem
