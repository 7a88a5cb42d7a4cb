#pragma once
#include "foundation/HookSlot.h"

// What starting a run from a menu screen asks of the libraries above the UI
// framework. The live events take back a board lent for a finished special event
// (installed by the composition root, LiveEventSlots over the scheduler, events/;
// until then no board is lent); the revive offer's price and counters start over
// (installed by the composition root, SaveMeRunStart, ui/ingame/; until then nothing
// starts over).
class IEventBoardRestore {
public:
    virtual ~IEventBoardRestore() = default;
    virtual void RestoreBoardAfterEventIfNeeded() = 0;
};

class EventBoardRestore : public HookSlot<IEventBoardRestore> {
public:
    static void RestoreBoardAfterEventIfNeeded() { Call<&IEventBoardRestore::RestoreBoardAfterEventIfNeeded>(); }
};

class IRunStartRevive {
public:
    virtual ~IRunStartRevive() = default;
    virtual void ResetSaveMeForNewRun() = 0;
};

class RunStartRevive : public HookSlot<IRunStartRevive> {
public:
    static void ResetSaveMeForNewRun() { Call<&IRunStartRevive::ResetSaveMeForNewRun>(); }
};
