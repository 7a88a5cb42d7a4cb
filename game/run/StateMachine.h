#pragma once
#include "foundation/Event.h"
#include "game/run/IScheduler.h"
#include "game/run/State.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// A small trigger-driven state machine. States have integer ids; transitions are
// (from, to, trigger) triples kept in the order added; there is one Trigger object
// per trigger id. Firing a trigger takes the first transition that leaves the
// current state on it, at once: From.Leave(To), then To becomes current, then
// To.Enter(From); a trigger fired inside those calls runs completely before the
// outer one returns. A trigger that does not leave the current state does nothing;
// an id no transition uses is logged. The scheduler's per-frame calls reach the
// current state once the initial state is entered. A fired trigger costs one walk
// of the transitions; nothing is allocated per frame. Main thread only.
namespace VARNOK::Common::StateSystem {

class StateMachine {
public:
    class Trigger {
    public:
        explicit Trigger(int32_t id) : Id(id) {}
        Trigger(const Trigger&) = delete;
        Trigger& operator=(const Trigger&) = delete;
        // Raises OnTriggered.
        void Set();

        const int32_t Id;
        Event<Trigger&> OnTriggered;
    };

    class Transition {
    public:
        Transition(State* from, State* to, std::shared_ptr<Trigger> trigger)
            : From(from), To(to), trigger(std::move(trigger)) {}
        State* From;
        State* To;
        std::shared_ptr<Trigger> trigger;
    };

    // With no scheduler nothing ticks the machine.
    explicit StateMachine(IScheduler* scheduler);
    virtual ~StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // The machine owns its states; a second state with a taken id is refused with an error.
    void AddState(std::unique_ptr<State> state);
    void AddTransition(State* from, State* to, std::shared_ptr<Trigger> trigger);
    // Looks both states up; a missing one is logged and no transition is added.
    void AddTransition(int32_t fromId, int32_t toId, int32_t triggerId);
    // The registered trigger of that id, or a new one (registered by AddTransition).
    std::shared_ptr<Trigger> GetOrAddTrigger(int32_t id);

    // Once: enters the state with that id, with itself as the from-state.
    void EnterInitialState(int32_t id);
    void ActivateTrigger(int32_t id);

    template <class T = State>
    T* GetState(int32_t id) const {
        return dynamic_cast<T*>(FindState(id));
    }
    template <class T>
    T* TryGetCurrentState() const {
        return dynamic_cast<T*>(_currentState);
    }
    template <class T>
    bool IsCurrentState() const {
        return TryGetCurrentState<T>() != nullptr;
    }
    State* CurrentState() const { return _currentState; }

    void OnUpdate();
    void OnLateUpdate();

private:
    // The state of that id, or none after an error line.
    State* FindState(int32_t id) const;
    void OnTriggerSet(Trigger& trigger);

    State* _currentState = nullptr;
    bool _initialStateEntered = false;
    std::map<int32_t, std::unique_ptr<State>> _states;
    std::vector<Transition> _transitions;
    std::map<int32_t, std::shared_ptr<Trigger>> _triggers;
    std::vector<Connection> m_connections;
};

} // namespace VARNOK::Common::StateSystem
