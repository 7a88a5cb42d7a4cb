#pragma once
#include "engine/loop/Routine.h"
#include "game/routines/OwnedCoroutine.h"

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

// A power-up's routine: a coroutine that its collection steps by hand, once per
// frame, instead of the engine's routine runner. Nothing runs until the first
// step; each step runs to the next `co_yield {}`; the routine has finished once its
// body returns. A body that throws is logged and counts as finished.
class ModifierRoutine {
public:
    struct Step {};
    struct promise_type {
        // Frames come from the engine routines' free lists: a power-up picked up again
        // takes the frame an earlier one left.
        static void* operator new(std::size_t size) { return engine::RoutinePromise::operator new(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            engine::RoutinePromise::operator delete(frame, size);
        }

        ModifierRoutine get_return_object() {
            return ModifierRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Step) noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
        std::exception_ptr exception;
    };

    ModifierRoutine() = default;

    // One step; false once the routine has finished (and for an empty one).
    bool MoveNext();
    bool done() const { return m_handle.done(); }

private:
    explicit ModifierRoutine(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}

    OwnedCoroutine<promise_type> m_handle;
};
