#pragma once
#include <cstddef>
#include <functional>

// Work other threads hand to the main thread: each posted call runs once, on the
// main thread, at the start of the next frame (after the native messages). Any
// thread may post; the queue is guarded by a lock and the calls run outside it,
// so a call may post again (it runs in the frame after).
namespace engine {

class MainThread {
public:
    static void Post(std::function<void()> call);
    // Runs the calls posted so far; main thread only. Returns how many ran.
    static size_t RunPosted();
    static size_t PendingCount();
};

} // namespace engine
