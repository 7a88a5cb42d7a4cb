#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

// Resumable routines: C++20 coroutines stepped once per frame on the main thread.
//
//   engine::Routine Blink(Light& light) {
//       while (true) {
//           light.Toggle();
//           co_yield engine::WaitForSeconds{0.5f};
//       }
//   }
//   StartCoroutine(Blink(light));
//
// `co_yield {}` waits one frame; the other waits are the instructions below; a
// nested routine is `co_yield Child()` or `co_await Child()` and is stopped with
// its parent. A started routine runs at once up to its first wait. A routine is
// owned by the behaviour that started it and stops when that behaviour is
// destroyed or its object deactivated.
namespace engine {

class AsyncOperation; // engine/loop/AsyncOperation.h
class Behaviour;
class RoutinePromise;

struct NextFrame {};
struct WaitForSeconds {
    float seconds; // scaled game time
};
struct WaitForSecondsRealtime {
    float seconds; // real time: goes on at time scale 0
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

// Identifies a started routine; empty when the start failed.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class [[nodiscard]] Routine {
public:
    using promise_type = RoutinePromise;

    Routine() = default;
    explicit Routine(std::coroutine_handle<RoutinePromise> handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    std::coroutine_handle<RoutinePromise> Release() { return std::exchange(m_handle, {}); }

private:
    void Reset();
    std::coroutine_handle<RoutinePromise> m_handle;
};

using YieldInstruction =
    std::variant<NextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitForEndOfFrame, WaitForFixedUpdate, WaitUntil,
                 WaitWhile, std::shared_ptr<AsyncOperation>, Routine, RoutineHandle>;

class RoutinePromise {
public:
    // Routine frames come from free lists of this thread, by size: a routine started
    // again and again (a tween, a track build step) takes a frame a finished one left.
    // A frame is taken from the heap only when its list is empty.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { m_exception = std::current_exception(); }

    // `co_yield {}` picks NextFrame. A frame wait, by far the most common one,
    // leaves the stored instruction alone when it already is one.
    template <class T = NextFrame>
    requires std::is_constructible_v<YieldInstruction, T&&> std::suspend_always yield_value(T&& instruction) {
        if constexpr (std::is_same_v<std::remove_cvref_t<T>, NextFrame>) {
            if (m_instruction.index() != 0) m_instruction.emplace<NextFrame>();
        } else {
            m_instruction = std::forward<T>(instruction);
        }
        return {};
    }
    std::suspend_always await_transform(Routine&& nested) {
        m_instruction = std::move(nested);
        return {};
    }
    std::suspend_always await_transform(RoutineHandle started) {
        m_instruction = started;
        return {};
    }

    YieldInstruction& instruction() { return m_instruction; }
    std::exception_ptr exception() const { return m_exception; }

private:
    YieldInstruction m_instruction;
    std::exception_ptr m_exception;
};

inline void Routine::Reset() {
    if (m_handle) m_handle.destroy();
    m_handle = {};
}

// The per-frame stepping of every routine; the frame loop drives it.
class Routines {
public:
    // Starts a routine with no owner (it runs until it ends or is stopped).
    static RoutineHandle Start(Routine routine);
    static RoutineHandle Start(Routine routine, Behaviour* owner);
    static void Stop(RoutineHandle handle);
    static void StopAll(Behaviour* owner);
    static bool IsRunning(RoutineHandle handle);
    static size_t Count();

    enum class Phase : uint8_t { Update, FixedUpdate, EndOfFrame };
    static void Step(Phase phase);
    static void Clear();
};

} // namespace engine
