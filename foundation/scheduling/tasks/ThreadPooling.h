#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Jobs on worker threads whose results come back to the main thread:
//
//   ThreadPooling::QueueUserWorkItemWithProgress(
//       [](const ThreadPooling::ProgressDelegate& progress) { ...; progress([] { bar.Step(); }); },
//       [] { OnLoaded(); });
//
// A job's progress actions, then its callback, run on the main thread in the order
// it posted them. Workers post actions to one locked list and their exceptions to a
// second one (each list its own lock, never both held). Once per frame the
// component's Update moves each list out under its lock and runs the copy without
// it: every action runs even when an earlier one throws, and every exception, from
// an action or a job, is logged. A job that throws hands over its exception instead
// of its callback. For and Foreach split a loop over the free processors.
//
// The first job must be queued on the main thread (it makes the hidden persistent
// "ThreadPooling" object); later jobs may be queued from any thread.
namespace Tessal::Common::Utility {

// The process's worker threads: started on demand, one more whenever every worker
// is busy (up to a cap), kept until the process ends.
class ThreadPool {
public:
    static void QueueUserWorkItem(std::function<void()> work);
    static int32_t ProcessorCount();
};

class ThreadPooling : public engine::Behaviour {
public:
    using Action = std::function<void()>;
    // Has its action run on the main thread.
    using ProgressDelegate = std::function<void(Action progress)>;
    using ProgressTask = std::function<void(const ProgressDelegate& progress)>;
    using Iterate = std::function<void(int32_t index, const ProgressDelegate& progress)>;

    // The call stack of the thread that queued a job, kept as return addresses and
    // turned into text only when a job's failure is reported.
    struct StackTrace {
        std::array<void*, 12> frames{}; // enough to name the caller, cheap to take per job
        int32_t count = 0;
        static StackTrace Capture();
        std::string ToString() const;
    };

    // The work item handed to the pool.
    struct Task {
        Action process;
        StackTrace stackTrace;
    };

    // task (when set) on a worker, then callback on the main thread.
    static void QueueUserWorkItem(Action task, Action callback);
    // As above; each action the task passes to its progress delegate runs on the
    // main thread too, before the callback.
    static void QueueUserWorkItemWithProgress(ProgressTask task, Action callback);
    void RunAsync(ProgressTask task, Action callback);
    // A worker's entry point.
    static void RunAction(Task& state);

    // iterate once for every index from start up to end - 1 (start < end) or from
    // start - 1 down to end (start > end), on several workers, in no set order; then
    // callback on the main thread. An empty range still ends with callback, on the
    // main thread. Workers claim short runs of indices. An iterate that throws is
    // reported and ends its worker with the rest of that worker's run; the loop's
    // callback then does not run. Main thread only.
    static void For(int32_t start, int32_t end, Iterate iterate, Action callback);
    template <class T>
    static void Foreach(std::vector<T> elements, std::function<void(const T&, const ProgressDelegate&)> iterate,
                        Action callback);

    // Destroys the component's object now (from one of its own actions: forgets it
    // now and destroys it at the end of the frame); what running jobs hand over
    // afterwards is never run.
    static void Destroy();

    // Jobs queued and not finished.
    static int32_t NumThreads() { return _numThreads.load(std::memory_order_acquire); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Shared with the jobs, so that it outlives the component while they run.
    struct HandOver {
        std::mutex tasksLock; // guards LockedTasks
        std::vector<Action> LockedTasks;
        std::mutex exceptionsLock; // guards LockedExceptions
        std::vector<std::exception_ptr> LockedExceptions;

        void PostTask(Action action);
        void PostException(std::exception_ptr exception);
    };

    static ThreadPooling* Instance();
    static void Queue(std::shared_ptr<HandOver> handOver, ProgressTask task, Action callback);
    void Report(const std::exception_ptr& exception);

    std::shared_ptr<HandOver> m_handOver = std::make_shared<HandOver>();
    std::vector<Action> Tasks;                  // main thread
    std::vector<std::exception_ptr> Exceptions; // main thread
    bool m_handingOver = false;                 // running this frame's actions
    bool m_forgotten = false;                   // Destroy was called from one of them

    static inline engine::Ref<ThreadPooling> s_instance; // main thread
    // The live component's hand-over, for jobs queued from other threads.
    static inline std::mutex s_currentLock; // guards s_current
    static inline std::shared_ptr<HandOver> s_current;
    static inline std::atomic<int32_t> _numThreads{0};
};

template <class T>
void ThreadPooling::Foreach(std::vector<T> elements, std::function<void(const T&, const ProgressDelegate&)> iterate,
                            Action callback) {
    // The workers read their own copy, so the caller may change its list meanwhile.
    auto shared = std::make_shared<const std::vector<T>>(std::move(elements));
    const auto count = static_cast<int32_t>(shared->size());
    For(
        0, count,
        [shared, iterate = std::move(iterate)](int32_t index, const ProgressDelegate& progress) {
            iterate((*shared)[static_cast<size_t>(index)], progress);
        },
        std::move(callback));
}

} // namespace Tessal::Common::Utility
