#pragma once
#include "engine/scene/Object.h"
#include "game/run/StateMachine.h"
#include "game/run/Swipe.h"

#include <cstdint>
#include <memory>

namespace VARNOK::Common::StateSystem {
class BehaviourScheduler;
}

// The game's one state machine: the nine states of a run (menu, intro run,
// running, headstart, jetpack, pogostick, return to a checkpoint, die when
// grounded, death) and the fixed table of twenty transitions between them. The
// trigger that enters a state is 100 plus its id. Swipes, double taps and critical
// hits reach the current state only when it is an in-game state. It is generated
// while the run controller is created, ticked by its own scheduler object
// "StateMachineScheduler", and lives for the process. Main thread only.
namespace VARNOK::Orvane::StateSystem {

class GameStateMachine : public VARNOK::Common::StateSystem::StateMachine {
public:
    static constexpr int32_t MenuStateId = 0;
    static constexpr int32_t EnterPlayStateId = 1;
    static constexpr int32_t RunningStateId = 2;
    static constexpr int32_t HeadstartStateId = 3;
    static constexpr int32_t JetpackStateId = 4;
    static constexpr int32_t PogostickStateId = 5;
    static constexpr int32_t ReturnToCheckpointStateId = 6;
    static constexpr int32_t DieWhenGroundedStateId = 7;
    static constexpr int32_t DeathStateId = 8;

    static constexpr int32_t MenuTriggerId = 100;
    static constexpr int32_t EnterPlayTriggerId = 101;
    static constexpr int32_t RunningTriggerId = 102;
    static constexpr int32_t HeadstartTriggerId = 103;
    static constexpr int32_t JetpackTriggerId = 104;
    static constexpr int32_t PogostickTriggerId = 105;
    static constexpr int32_t ReturnToCheckpointTriggerId = 106;
    static constexpr int32_t DieWhenGroundedTriggerId = 107;
    static constexpr int32_t DeathTriggerId = 108;

    struct TransitionRow {
        int32_t from;
        int32_t trigger;
        int32_t to;
    };
    // The table, in the order it is built.
    static constexpr TransitionRow Transitions[] = {
        {0, 101, 1}, {1, 100, 0}, {1, 102, 2}, {2, 103, 3}, {3, 102, 2}, {3, 100, 0}, {2, 104, 4},
        {4, 102, 2}, {4, 100, 0}, {2, 105, 5}, {5, 102, 2}, {5, 100, 0}, {2, 106, 6}, {6, 102, 2},
        {6, 100, 0}, {2, 100, 0}, {2, 107, 7}, {7, 108, 8}, {8, 102, 2}, {8, 100, 0},
    };

    // The machine; generated when none exists yet.
    static GameStateMachine& Instance();
    static bool Exists() { return _instance != nullptr; }
    // Builds the scheduler object, the machine, the nine states and the table; a
    // no-op when the machine exists.
    static void GenerateStateMachine();
    // Generates the machine if needed and enters the menu state.
    static void Initialize();
    // Drops the machine, so that the next scene's run controller builds a new one
    // (tests start each case with a fresh scene).
    static void ResetForTests();

    // The current state is an in-game state.
    bool IsInGame() const;
    void HandleSwipe(VARNOK::Orvane::Inputs::SwipeDir swipeDir);
    void HandleDoubleTap();
    void HandleCriticalHit();

    explicit GameStateMachine(VARNOK::Common::StateSystem::IScheduler* scheduler) : StateMachine(scheduler) {}

private:
    static inline std::unique_ptr<GameStateMachine> _instance;
    static inline engine::Ref<VARNOK::Common::StateSystem::BehaviourScheduler> s_scheduler;
};

} // namespace VARNOK::Orvane::StateSystem
