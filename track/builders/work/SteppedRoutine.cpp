/*
 * Resumes a coroutine one yield at a time, dropping its frame once it throws.
 */
#include "track/builders/work/SteppedRoutine.h"

#include "engine/loop/Debug.h"

#include <variant>

bool SteppedRoutine::MoveNext() {
    if (Done()) return false;
    m_handle.resume();
    if (std::exception_ptr error = m_handle.promise().exception()) {
        engine::Debug::LogException(error);
        m_handle.Reset();
        return false;
    }
    return !m_handle.done();
}

engine::Routine SteppedRoutine::TakeNested() {
    if (!m_handle) return {};
    engine::YieldInstruction& instruction = m_handle.promise().instruction();
    if (!std::holds_alternative<engine::Routine>(instruction)) return {};
    engine::Routine nested = std::move(std::get<engine::Routine>(instruction));
    // The moved-from routine is replaced, so a second call before the next step returns an empty
    // one.
    instruction.emplace<engine::NextFrame>();
    return nested;
}
