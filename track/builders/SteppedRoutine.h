#pragma once
#include "engine/loop/Routine.h"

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
    SteppedRoutine(SteppedRoutine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    SteppedRoutine& operator=(SteppedRoutine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    SteppedRoutine(const SteppedRoutine&) = delete;
    SteppedRoutine& operator=(const SteppedRoutine&) = delete;
    ~SteppedRoutine() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    bool Done() const { return !m_handle || m_handle.done(); }
    // One step; true while the routine has more steps.
    bool MoveNext();
    // The nested routine the last step yielded, or an empty one.
    engine::Routine TakeNested();

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    std::coroutine_handle<engine::RoutinePromise> m_handle;
};
