/*
 * Runs a three-state machine by hand and compares the exact order of its calls with an expected
 * log. The fixture builds a ring 0 -> 1 -> 2 -> 0 of states that write their Enter, Leave and tick
 * calls into one shared Recorder. Ticks come from a scheduler whose events the tests invoke
 * themselves, so no frame loop is needed. A test enters an initial state, fires triggers by id and
 * checks the current state, the recorded calls or the captured errors.
 */
#include "game/run/StateMachine.h"
#include "engine/loop/Debug.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using VARNOK::Common::StateSystem::IScheduler;
using VARNOK::Common::StateSystem::State;
using VARNOK::Common::StateSystem::StateMachine;

namespace {

struct Recorder {
    std::vector<std::string> calls;
};

// Logs the machine's current state with the call, which pins down when the switch happens: during
// Leave the old state is still current, during Enter the new one already is. Enter dereferences
// its argument, so the first entry needs a non-null state too.
class Recording : public State {
public:
    Recording(int32_t id, Recorder& r, StateMachine*& m) : State(id), r(r), machine(m) {}
    void Enter(State* from) override {
        r.calls.push_back("enter " + std::to_string(Id) + " from " + std::to_string(from->Id) + " current " +
                          std::to_string(machine->CurrentState()->Id));
        if (onEnter) onEnter();
    }
    void Leave(State* to) override {
        r.calls.push_back("leave " + std::to_string(Id) + " to " + std::to_string(to->Id) + " current " +
                          std::to_string(machine->CurrentState()->Id));
    }
    void OnUpdate() override { r.calls.push_back("update " + std::to_string(Id)); }
    void OnLateUpdate() override { r.calls.push_back("late " + std::to_string(Id)); }
    Recorder& r;
    StateMachine*& machine;
    std::function<void()> onEnter;
};

class ManualScheduler : public IScheduler {
public:
    Connection RegisterUpdateHandler(std::function<void()> h) override { return update.Subscribe(std::move(h)); }
    Connection RegisterLateUpdateHandler(std::function<void()> h) override { return late.Subscribe(std::move(h)); }
    Event<> update, late;
};

std::vector<std::string> Errors(engine::ScopedLogCapture& capture) {
    std::vector<std::string> out;
    for (const engine::LogEntry& e : capture->Entries())
        if (e.type == engine::LogType::Error) out.push_back(e.message);
    return out;
}

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        machine = std::make_unique<StateMachine>(&scheduler);
        raw = machine.get();
        for (int32_t id = 0; id < 3; ++id) {
            auto s = std::make_unique<Recording>(id, recorder, raw);
            // Taken before the move, which leaves s null. The machine owns the state from then on,
            // and this raw pointer is valid only as long as it does.
            states.push_back(s.get());
            machine->AddState(std::move(s));
        }
        machine->AddTransition(0, 1, 10);
        machine->AddTransition(1, 2, 11);
        machine->AddTransition(2, 0, 10); // same trigger id as 0 -> 1
    }
    // The recorder and the scheduler are declared before the machine and so destroyed after it:
    // the states refer to the first, and the machine was given the address of the second.
    Recorder recorder;
    ManualScheduler scheduler;
    std::unique_ptr<StateMachine> machine;
    StateMachine* raw = nullptr;
    std::vector<Recording*> states;
};

} // namespace

TEST_F(StateMachineTest, NothingTicksBeforeTheInitialStateWhichEntersFromItself) {
    scheduler.update.Invoke();
    scheduler.late.Invoke();
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_FALSE(machine->IsCurrentState<Recording>());
    machine->EnterInitialState(0);
    // Ignored because the machine has already started; otherwise an "enter 2" line would appear in
    // the log below.
    machine->EnterInitialState(2);
    scheduler.update.Invoke();
    scheduler.late.Invoke();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"enter 0 from 0 current 0", "update 0", "late 0"}));
}

TEST_F(StateMachineTest, TriggersTakeTheTransitionLeavingTheCurrentStateOnly) {
    machine->EnterInitialState(0);
    recorder.calls.clear();
    struct Case {
        int32_t trigger;
        int32_t expected;
    };
    // Trigger 10 leaves 0 and 2; 11 leaves only 1.
    const Case cases[] = {{11, 0}, {10, 1}, {10, 1}, {11, 2}, {11, 2}, {10, 0}};
    // The cases share one machine, so a case starts where the previous one ended. Three of the six
    // triggers move it, and a move logs one leave and one enter, hence 6 calls.
    for (const Case& c : cases) {
        machine->ActivateTrigger(c.trigger);
        EXPECT_EQ(machine->CurrentState()->Id, c.expected) << "trigger " << c.trigger;
    }
    EXPECT_EQ(recorder.calls.front(), "leave 0 to 1 current 0");
    EXPECT_EQ(recorder.calls[1], "enter 1 from 0 current 1");
    EXPECT_EQ(recorder.calls.size(), 6u);
}

TEST_F(StateMachineTest, UnknownTriggersAndStatesAreLoggedAndChangeNothing) {
    engine::ScopedLogCapture log;
    machine->EnterInitialState(0);
    machine->ActivateTrigger(99);
    EXPECT_EQ(machine->CurrentState()->Id, 0);
    EXPECT_EQ(machine->GetState<State>(7), nullptr);
    machine->AddTransition(0, 7, 12); // a missing end is never taken
    // Adding the transition to the missing state 7 did not register trigger 12 either, so this
    // logs an unknown trigger.
    machine->ActivateTrigger(12);
    EXPECT_EQ(machine->CurrentState()->Id, 0);
    EXPECT_EQ(Errors(log), (std::vector<std::string>{"No trigger was found for id 99", "No state was found for id 7",
                                                     "No state was found for id 7", "No trigger was found for id 12"}));
}

TEST_F(StateMachineTest, ATriggerFiredFromEnterRunsCompletelyInsideTheOuterOne) {
    states[1]->onEnter = [this] { machine->ActivateTrigger(11); };
    machine->EnterInitialState(0);
    recorder.calls.clear();
    // The nested trigger moves 1 -> 2 before Enter of state 1 has returned. The outer step must
    // not write its own target afterwards, or the machine would end in 1.
    machine->ActivateTrigger(10);
    EXPECT_EQ(machine->CurrentState()->Id, 2);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"leave 0 to 1 current 0", "enter 1 from 0 current 1",
                                                        "leave 1 to 2 current 1", "enter 2 from 1 current 2"}));
}

TEST_F(StateMachineTest, ASecondTriggerObjectWithATakenIdIsNeverTaken) {
    auto stranger = std::make_shared<StateMachine::Trigger>(11);
    machine->AddTransition(states[0], states[2], stranger);
    EXPECT_EQ(machine->GetOrAddTrigger(11).get(), machine->GetOrAddTrigger(11).get());
    EXPECT_NE(machine->GetOrAddTrigger(11).get(), stranger.get());
    machine->EnterInitialState(0);
    // Fires the trigger that SetUp registered for 11, whose only transition leaves 1, so state 0
    // stays.
    machine->ActivateTrigger(11);
    EXPECT_EQ(machine->CurrentState()->Id, 0);
    stranger->Set(); // nobody listens to the unregistered object
    EXPECT_EQ(machine->CurrentState()->Id, 0);
}

TEST_F(StateMachineTest, AnInitialStateThatIsMissingLeavesTheMachineNotStartedForALaterCall) {
    engine::ScopedLogCapture log;
    machine->EnterInitialState(7);
    EXPECT_EQ(Errors(log), (std::vector<std::string>{"No state was found for id 7"}));
    EXPECT_FALSE(machine->IsCurrentState<Recording>());
    scheduler.update.Invoke();
    EXPECT_TRUE(recorder.calls.empty());
    // The failed call must not mark the machine as started, or this one would be ignored like a
    // second initial state.
    machine->EnterInitialState(1);
    ASSERT_NE(machine->CurrentState(), nullptr);
    EXPECT_EQ(machine->CurrentState()->Id, 1);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"enter 1 from 1 current 1"}));
}

TEST_F(StateMachineTest, ATriggerLeavingTwoStatesInAChainTakesOneStepPerFiring) {
    // 0 -> 1 and 1 -> 2 on the same id: one shared trigger, one subscription, one step.
    machine->AddTransition(0, 1, 20);
    machine->AddTransition(1, 2, 20);
    machine->EnterInitialState(0);
    // The last firing finds the machine in 2, which has no transition on 20. A second subscription
    // to the shared trigger could carry the first firing straight on to 2.
    const int32_t expected[] = {1, 2, 2};
    for (int32_t id : expected) {
        machine->ActivateTrigger(20);
        EXPECT_EQ(machine->CurrentState()->Id, id);
    }
}
