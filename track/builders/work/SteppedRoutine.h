#pragma once
#include "engine/loop/Routine.h"
#include "game/routines/OwnedCoroutine.h"

#include <coroutine>
#include <utility>

// A routine advanced by hand, one step at a time, instead of by the engine's frame
// loop. A step runs it to its next yield; a step that yields a nested routine
// hands that routine over (TakeNested) for the caller to run to its end first. Any
// other yield only ends the step. A routine that throws is logged and counts as
// finished. Owns its coroutine.
class SteppedRoutine {
public:
    SteppedRoutine() = default;
    explicit SteppedRoutine(engine::Routine routine) : m_handle(routine.Release()) {}

    bool Valid() const { return static_cast<bool>(m_handle); }
    bool Done() const { return m_handle.done(); }
    // One step; true while the routine has more steps.
    bool MoveNext();
    // The nested routine the last step yielded, or an empty one.
    engine::Routine TakeNested();

private:
    OwnedCoroutine<engine::RoutinePromise> m_handle;
};
