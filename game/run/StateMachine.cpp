/*
 * Owns the states and moves between them when a trigger fires. Activating a trigger by id raises
 * its event, to which the machine itself is subscribed; the handler then searches the transitions
 * for one that leaves the current state on that trigger. States must be added before the
 * transitions that name them, and an initial state must be entered before ticks are forwarded.
 */
#include "game/run/StateMachine.h"

#include "foundation/extensions/MiscExtensions.h"
#include "foundation/logging/SDebug.h"

namespace VARNOK::Common::StateSystem {

using Tessal::Common::Extensions::MiscExtensions;

void StateMachine::Trigger::Set() {
    MiscExtensions::SafeInvoke(OnTriggered, *this);
}

StateMachine::StateMachine(IScheduler* scheduler) {
    // Without a scheduler nothing ticks the states, but triggers still work.
    if (!scheduler) return;
    m_connections.push_back(scheduler->RegisterUpdateHandler([this] { OnUpdate(); }));
    m_connections.push_back(scheduler->RegisterLateUpdateHandler([this] { OnLateUpdate(); }));
}

void StateMachine::AddState(std::unique_ptr<State> state) {
    if (!state) return;
    const int32_t id = state->Id;
    // The first state with an id is kept, and the rejected one is destroyed with its pointer.
    if (_states.count(id)) {
        SDebug::LogErrorFormat("[StateMachine] A state with id {0} was added already", id);
        return;
    }
    _states.emplace(id, std::move(state));
}

void StateMachine::AddTransition(State* from, State* to, std::shared_ptr<Trigger> trigger) {
    if (!from || !to || !trigger) return;
    _transitions.emplace_back(from, to, trigger);
    // Transitions with the same trigger id share one trigger and one subscription. A second
    // subscription would run the handler twice for one activation.
    if (_triggers.count(trigger->Id)) return;
    _triggers.emplace(trigger->Id, trigger);
    m_connections.push_back(trigger->OnTriggered.Subscribe([this](Trigger& fired) { OnTriggerSet(fired); }));
}

void StateMachine::AddTransition(int32_t fromId, int32_t toId, int32_t triggerId) {
    State* from = GetState<State>(fromId);
    State* to = GetState<State>(toId);
    AddTransition(from, to, GetOrAddTrigger(triggerId));
}

std::shared_ptr<StateMachine::Trigger> StateMachine::GetOrAddTrigger(int32_t id) {
    auto it = _triggers.find(id);
    // A new trigger is not stored here but in AddTransition, so a transition with an unknown state
    // leaves no trigger behind.
    return it != _triggers.end() ? it->second : std::make_shared<Trigger>(id);
}

void StateMachine::EnterInitialState(int32_t id) {
    if (_initialStateEntered) return;
    _currentState = GetState<State>(id);
    if (!_currentState) return;
    // The initial state has no predecessor and receives itself as the state it came from. The flag
    // is set only afterwards, so ticks during Enter are not forwarded, and an unknown id leaves a
    // later call free to try again.
    _currentState->Enter(_currentState);
    _initialStateEntered = true;
}

void StateMachine::ActivateTrigger(int32_t id) {
    auto it = _triggers.find(id);
    if (it == _triggers.end()) {
        SDebug::LogErrorFormat("No trigger was found for id {0}", id);
        return;
    }
    // The trigger object stays alive even if the machine's map changed meanwhile.
    std::shared_ptr<Trigger> trigger = it->second;
    trigger->Set();
}

State* StateMachine::FindState(int32_t id) const {
    auto it = _states.find(id);
    if (it == _states.end()) {
        SDebug::LogErrorFormat("No state was found for id {0}", id);
        return nullptr;
    }
    return it->second.get();
}

void StateMachine::OnTriggerSet(Trigger& trigger) {
    for (const Transition& transition : _transitions) {
        // Triggers are compared by object, which works because each id has one shared trigger. If
        // no transition leaves the current state on this trigger, it is ignored: with the game's
        // table, 104 does nothing in state 0.
        if (transition.From != _currentState || transition.trigger.get() != &trigger) continue;
        State* from = transition.From;
        State* to = transition.To;
        from->Leave(to);
        // Switched between the two calls, so a trigger fired inside Enter is already judged from
        // the new state.
        _currentState = to;
        to->Enter(from);
        // Stops after the first match; going on could match the same trigger again from the state
        // just entered.
        return;
    }
}

void StateMachine::OnUpdate() {
    // The flag also guarantees that there is a current state to call.
    if (_initialStateEntered) _currentState->OnUpdate();
}

void StateMachine::OnLateUpdate() {
    if (_initialStateEntered) _currentState->OnLateUpdate();
}

} // namespace VARNOK::Common::StateSystem
