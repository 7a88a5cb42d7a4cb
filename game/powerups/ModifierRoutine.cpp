/*
 * Steps a power-up's coroutine to its next yield and turns an exception that escapes its body into
 * a log line.
 */
#include "game/powerups/ModifierRoutine.h"

#include "foundation/logging/SDebug.h"

#include <exception>
#include <string>

bool ModifierRoutine::MoveNext() {
    if (done()) return false;
    m_handle.resume();
    // The exchange empties the slot, so an error is logged once.
    if (std::exception_ptr error = std::exchange(m_handle.promise().exception, nullptr)) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            SDebug::LogError(std::string("[ModifierRoutine] ") + e.what());
        } catch (...) {
            SDebug::LogError("[ModifierRoutine] unknown exception");
        }
    }
    return !m_handle.done();
}
