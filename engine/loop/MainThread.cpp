#include "engine/loop/MainThread.h"

#include "engine/loop/Debug.h"

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct Queue {
    std::mutex mutex; // guards calls, shared by the posting threads and the main thread
    std::vector<std::function<void()>> calls;
    std::vector<std::function<void()>> running; // main thread only
};

// Never destroyed: a thread may still post while the statics are destroyed at
// exit (the save writer finishing its last write).
Queue& Q() {
    static Queue& queue = *new Queue;
    return queue;
}

} // namespace

void MainThread::Post(std::function<void()> call) {
    Queue& q = Q();
    std::lock_guard lock(q.mutex);
    q.calls.push_back(std::move(call));
}

size_t MainThread::RunPosted() {
    Queue& q = Q();
    {
        std::lock_guard lock(q.mutex);
        if (q.calls.empty()) return 0;
        std::swap(q.running, q.calls);
    }
    const size_t count = q.running.size();
    for (auto& call : q.running) {
        try {
            call();
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
    q.running.clear();
    return count;
}

size_t MainThread::PendingCount() {
    Queue& q = Q();
    std::lock_guard lock(q.mutex);
    return q.calls.size();
}

} // namespace engine
