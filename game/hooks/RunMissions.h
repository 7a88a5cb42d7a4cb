#pragma once
#include "foundation/HookSlot.h"

#include <cstdint>

// The mission progress the run reports (MissionsManager.PlayerDidThis and
// RemoveProgressForThis with no mission to ignore). Installed at start-up by the
// composition root (MissionsManager, progression/missions/); until then the reports
// go nowhere.
class IRunMissions {
public:
    virtual ~IRunMissions() = default;
    // Target TimeDeath with the whole seconds of the game at the death.
    virtual void ReportTimeDeath(int32_t seconds) = 0;
    // Target LandOnTrainInRow by 1.
    virtual void ReportLandOnTrainInRow() = 0;
    // Clears the progress of LandOnTrainInRow (a landing on the ground).
    virtual void RemoveLandOnTrainInRowProgress() = 0;
    // Targets HoverBoard (a ride starts), HoverBoardExpire (a ride runs out) and
    // GuardJump (the guard jumps close behind the runner), each by 1.
    virtual void ReportHoverBoard() = 0;
    virtual void ReportHoverBoardExpire() = 0;
    virtual void ReportGuardJump() = 0;
};

using RunMissions = HookSlot<IRunMissions>;
