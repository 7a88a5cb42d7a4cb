#pragma once
#include <cstdint>

// A state of a trigger-driven state machine, identified by its id. The machine
// calls Enter and Leave on transitions and forwards its scheduler's per-frame and
// after-frame calls to the current state; all four do nothing here.
namespace VARNOK::Common::StateSystem {

class State {
public:
    explicit State(int32_t id) : Id(id) {}
    virtual ~State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    virtual void Enter(State* fromState) { (void)fromState; }
    virtual void Leave(State* toState) { (void)toState; }
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}

    const int32_t Id;
};

} // namespace VARNOK::Common::StateSystem
