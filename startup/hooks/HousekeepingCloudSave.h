#pragma once
#include "engine/loop/Routine.h"
#include "foundation/HookSlot.h"

// What the housekeeping asks of the cloud save over the application's life: its
// start-up routine (sign-in, cloud initialisation, a first comparison and update),
// which the housekeeping runs and the loading scene waits for; a commit when the
// application pauses or quits; the resume routine. Installed by the cloud save
// (cloudsave/); until then there is nothing to run.
class IHousekeepingCloudSave {
public:
    virtual ~IHousekeepingCloudSave() = default;
    virtual engine::Routine StartUpRoutine() = 0;
    virtual void Commit() = 0;
    virtual void StartAppResume() = 0;
};

using HousekeepingCloudSave = HookSlot<IHousekeepingCloudSave>;
