#pragma once
#include <coroutine>
#include <utility>

// A coroutine handle that owns its frame: moved, never copied, and the frame is
// destroyed with its owner or when a new one is moved in. The routines stepped by
// hand (power-ups, menu steps, track building) keep theirs in one.
template <class Promise>
class OwnedCoroutine {
public:
    OwnedCoroutine() = default;
    explicit OwnedCoroutine(std::coroutine_handle<Promise> handle) : m_handle(handle) {}
    OwnedCoroutine(const OwnedCoroutine&) = delete;
    OwnedCoroutine& operator=(const OwnedCoroutine&) = delete;
    OwnedCoroutine(OwnedCoroutine&& other) noexcept : m_handle(other.Release()) {}
    // The frame held before goes first, then the other's is taken.
    OwnedCoroutine& operator=(OwnedCoroutine&& other) noexcept {
        if (this == &other) return *this;
        Reset();
        m_handle = other.Release();
        return *this;
    }
    ~OwnedCoroutine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(m_handle); }
    // Also true for an empty one.
    bool done() const { return !m_handle || m_handle.done(); }
    void resume() const { m_handle.resume(); }
    Promise& promise() const { return m_handle.promise(); }
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }

private:
    std::coroutine_handle<Promise> Release() { return std::exchange(m_handle, {}); }

    std::coroutine_handle<Promise> m_handle;
};
