#pragma once
#include "game/routines/OwnedCoroutine.h"

#include <coroutine>
#include <exception>
#include <utility>

// A routine its owner advances by hand, one step per call, instead of on the
// engine's frame loop: a paused owner simply stops calling. `co_yield {}` ends the
// step. Exceptions thrown inside reach the caller of Advance.
class StepRoutine {
public:
    struct Next {};

    struct promise_type {
        std::exception_ptr failure;
        StepRoutine get_return_object() {
            return StepRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Next) noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };

    StepRoutine() = default;

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return m_handle.done(); }

    // Runs the routine up to its next `co_yield`; false once it has ended.
    bool Advance() {
        if (done()) return false;
        m_handle.resume();
        if (std::exception_ptr failure = std::exchange(m_handle.promise().failure, nullptr))
            std::rethrow_exception(failure);
        return !m_handle.done();
    }

private:
    explicit StepRoutine(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}

    OwnedCoroutine<promise_type> m_handle;
};
