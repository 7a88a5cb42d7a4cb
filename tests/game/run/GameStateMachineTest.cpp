/*
 * Drives the run's state machine by its raw trigger numbers and checks where each of the 81 pairs
 * of state and trigger leads, then how some states treat input and critical hits. kExpected holds
 * the wanted result of one trigger, while kPath holds the triggers that reach a state. A path is
 * valid only from state 0, so tests that walk several paths in a row go through BackToMenu before
 * each.
 */
#include "engine/loop/Debug.h"
#include "game/run/states/InGameState.h"
#include "support/RunTestSupport.h"

#include <string>
#include <vector>

using namespace runtest;
using VARNOK::Orvane::Inputs::SwipeDir;
using VARNOK::Orvane::StateSystem::GameStateMachine;

namespace {

// Rows: from-state 0..8; columns: triggers 100..108; the target state, or -1 when
// the trigger leaves that state unchanged.
constexpr int32_t kExpected[9][9] = {
    //        100 101 102 103 104 105 106 107 108
    /* 0 */ {-1, 1, -1, -1, -1, -1, -1, -1, -1},
    /* 1 */ {0, -1, 2, -1, -1, -1, -1, -1, -1},
    /* 2 */ {0, -1, -1, 3, 4, 5, 6, 7, -1},
    /* 3 */ {0, -1, 2, -1, -1, -1, -1, -1, -1},
    /* 4 */ {0, -1, 2, -1, -1, -1, -1, -1, -1},
    /* 5 */ {0, -1, 2, -1, -1, -1, -1, -1, -1},
    /* 6 */ {0, -1, 2, -1, -1, -1, -1, -1, -1},
    /* 7 */ {-1, -1, -1, -1, -1, -1, -1, -1, 8},
    /* 8 */ {0, -1, 2, -1, -1, -1, -1, -1, -1},
};

// Triggers that lead from the menu to each state.
const std::vector<int32_t> kPath[9] = {
    {},
    {101},
    {101, 102},
    {101, 102, 103},
    {101, 102, 104},
    {101, 102, 105},
    {101, 102, 106},
    {101, 102, 107},
    {101, 102, 107, 108},
};

} // namespace

class GameStateMachineTest : public RunFixture {
protected:
    // State 7 ignores 100 and leaves only by 108, so the way back from it is 108 to state 8, then
    // 100 to state 0. A failing ASSERT ends just this helper; the calling test runs on.
    void BackToMenu() {
        if (StateId() == 7) Machine().ActivateTrigger(108);
        if (StateId() != 0) Machine().ActivateTrigger(100);
        ASSERT_EQ(StateId(), 0);
    }
};

TEST_F(GameStateMachineTest, EveryStateAndTriggerGoesWhereTheTableSays) {
    BuildScene();
    ASSERT_EQ(StateId(), 0);
    for (int32_t from = 0; from < 9; ++from) {
        for (int32_t trigger = 100; trigger <= 108; ++trigger) {
            BackToMenu();
            for (int32_t step : kPath[from])
                Machine().ActivateTrigger(step);
            ASSERT_EQ(StateId(), from);
            Machine().ActivateTrigger(trigger);
            // A cell of -1 stands for the starting state. For state 7 and trigger 102 the cell is
            // kExpected[7][2] = -1, so the machine must still be in 7.
            const int32_t expected = kExpected[from][trigger - 100];
            EXPECT_EQ(StateId(), expected < 0 ? from : expected) << "state " << from << " trigger " << trigger;
        }
    }
}

TEST_F(GameStateMachineTest, AnUnknownTriggerIsLoggedAndInGameHoldsForTheFiveControlledStates) {
    BuildScene();
    // The capture has to exist before the trigger fires, or the error would not be in it.
    engine::ScopedLogCapture capture;
    Machine().ActivateTrigger(109);
    EXPECT_TRUE(capture->Contains(engine::LogType::Error, "No trigger was found for id 109"));
    EXPECT_EQ(StateId(), 0);
    const bool inGame[9] = {false, false, true, true, true, true, true, false, false};
    for (int32_t state = 0; state < 9; ++state) {
        BackToMenu();
        for (int32_t step : kPath[state])
            Machine().ActivateTrigger(step);
        EXPECT_EQ(Machine().IsInGame(), inGame[state]) << "state " << state;
    }
}

TEST_F(GameStateMachineTest, InputAndCriticalHitsReachOnlyInGameStates) {
    fullScene = true;
    hooks.InstallAll();
    // With a board in the inventory the double tap below has something to mount, so staying off it
    // is the state's doing and not an empty stock.
    SetHoverboards(1);
    BuildScene();
    StartRunning();
    ASSERT_EQ(StateId(), 2);
    // Running reacts: a critical hit kills (real death, trigger 107).
    Machine().HandleCriticalHit();
    EXPECT_EQ(StateId(), 7);
    // Die-when-grounded and death ignore swipes and critical hits.
    const engine::Vector3 before = character->GamePosition();
    Machine().HandleSwipe(SwipeDir::Left);
    Machine().HandleCriticalHit();
    Machine().HandleDoubleTap();
    EXPECT_EQ(StateId(), 7);
    EXPECT_EQ(character->TrackIndexTarget(), 1);
    EXPECT_EQ(character->GamePosition().x, before.x);
    EXPECT_FALSE(Powerups().IsActive(*Powerups().Hoverboard())) << "the double tap rode no board";
    // The return to a checkpoint keeps the base handlers: a swipe does nothing.
    BackToMenu();
    for (int32_t step : kPath[6])
        Machine().ActivateTrigger(step);
    Machine().HandleSwipe(SwipeDir::Left);
    Machine().HandleCriticalHit();
    EXPECT_EQ(StateId(), 6);
    EXPECT_EQ(character->TrackIndexTarget(), 1);
}

TEST_F(GameStateMachineTest, AReviveFromDeathEntersRunningFromTheDeathState) {
    BuildScene();
    for (int32_t step : kPath[8])
        Machine().ActivateTrigger(step);
    // The running state marks a descent only after a flight; from death it is clear.
    character->SetTransitioningFromHeight(true);
    // From state 8 this trigger enters running directly. The flag was raised by hand, so finding
    // it down afterwards shows that entering the state cleared it, as no frame runs in between.
    Machine().ActivateTrigger(102);
    EXPECT_EQ(StateId(), 2);
    EXPECT_FALSE(character->TransitioningFromHeight());
}
