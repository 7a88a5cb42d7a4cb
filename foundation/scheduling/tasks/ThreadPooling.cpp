/*
 * Carries work from the queuing thread to a pool of workers and brings its results back to the
 * frame loop. Queue wraps a job with the lists it reports to, the pool runs it through RunAction,
 * and Update drains those lists on the main thread. Jobs share ownership of the lists and hold no
 * pointer to the component, so it may be destroyed while they run. Awake publishes the lists for
 * other threads and OnDestroy withdraws them. The count of unfinished jobs rises before a job
 * enters the pool, and For reads it to size a loop.
 */
#include "foundation/scheduling/tasks/ThreadPooling.h"

#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/tasks/EnvironmentUtility.h"

#include <execinfo.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <thread>

namespace Tessal::Common::Utility {

using VARNOK::Components::Utilities::EnvironmentUtility;

namespace {

class WorkerPool {
public:
    static WorkerPool& Get() {
        static WorkerPool pool;
        return pool;
    }

    void Queue(std::function<void()> work) {
        // A notified worker counts as idle until it holds the lock, but its job is still queued
        // then, so the comparison below stays right. With one idle worker, a first job gives 1 > 1
        // and a wake-up; a second job before it wakes gives 2 > 1 and a new thread.
        std::lock_guard lock(m_lock);
        m_queue.push_back(std::move(work));
        // Waiting jobs beyond the idle workers get a new worker, so a job that waits
        // for another job cannot starve the pool.
        if (m_queue.size() > m_idle && m_threads.size() < MaxThreads())
            m_threads.emplace_back([this] { Work(); });
        else
            m_wake.notify_one();
    }

    // Workers leave only once the queue is empty, so jobs still waiting run before the joins
    // return.
    ~WorkerPool() {
        {
            // Without the lock, a worker that has just found nothing to do could miss the wake-up
            // and sleep on, and its join would never return.
            std::lock_guard lock(m_lock);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

private:
    // 8 processors allow 64 workers, 32 allow 128.
    static size_t MaxThreads() { return std::max<size_t>(64, 4 * static_cast<size_t>(ThreadPool::ProcessorCount())); }

    void Work() {
        std::unique_lock lock(m_lock);
        for (;;) {
            ++m_idle;
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            --m_idle;
            if (m_queue.empty()) return; // stopping, and nothing left to run
            std::function<void()> work = std::move(m_queue.front());
            m_queue.pop_front();
            // The job runs unlocked so that other workers can go on and the job itself can queue
            // more work, which takes this same lock.
            lock.unlock();
            work();
            work = nullptr; // its captures go before the lock is taken again
            lock.lock();
        }
    }

    std::mutex m_lock; // guards everything below
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    std::vector<std::thread> m_threads;
    size_t m_idle = 0;
    bool m_stopping = false;
};

} // namespace

void ThreadPool::QueueUserWorkItem(std::function<void()> work) {
    WorkerPool::Get().Queue(std::move(work));
}

int32_t ThreadPool::ProcessorCount() {
    // The standard library returns 0 when it cannot tell the number.
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : static_cast<int32_t>(count);
}

ThreadPooling::StackTrace ThreadPooling::StackTrace::Capture() {
    StackTrace trace;
    trace.count = ::backtrace(trace.frames.data(), static_cast<int>(trace.frames.size()));
    return trace;
}

std::string ThreadPooling::StackTrace::ToString() const {
    std::string text;
    if (count <= 0) return text;
    if (char** symbols = ::backtrace_symbols(frames.data(), count)) {
        // Entry 0 is the innermost frame, where the stack was taken, and says nothing about the
        // caller.
        for (int32_t i = 1; i < count; ++i) {
            text += symbols[i];
            text += '\n';
        }
        // The strings lie in the same block as the array, so one free releases them all.
        std::free(symbols);
    }
    return text;
}

void ThreadPooling::HandOver::PostTask(Action action) {
    std::lock_guard lock(tasksLock);
    LockedTasks.push_back(std::move(action));
}

void ThreadPooling::HandOver::PostException(std::exception_ptr exception) {
    std::lock_guard lock(exceptionsLock);
    LockedExceptions.push_back(std::move(exception));
}

ThreadPooling* ThreadPooling::Instance() {
    if (!s_instance) {
        engine::GameObject* go = engine::GameObject::Create("ThreadPooling");
        go->SetHideFlags(engine::HideFlags::HideAndDontSave);
        engine::DontDestroyOnLoad(go);
        s_instance = go->AddComponent<ThreadPooling>();
    }
    return s_instance.get();
}

void ThreadPooling::QueueUserWorkItem(Action task, Action callback) {
    // The wrapper ignores the progress delegate; an empty task still leads to the callback.
    QueueUserWorkItemWithProgress(
        [task = std::move(task)](const ProgressDelegate&) {
            if (task) task();
        },
        std::move(callback));
}

void ThreadPooling::QueueUserWorkItemWithProgress(ProgressTask task, Action callback) {
    if (EnvironmentUtility::IsMainThread()) {
        Instance()->RunAsync(std::move(task), std::move(callback));
        return;
    }
    // Another thread cannot make the component, so it copies the published pointer. The copy keeps
    // the lists alive even if OnDestroy withdraws them right after.
    std::shared_ptr<HandOver> handOver;
    {
        std::lock_guard lock(s_currentLock);
        handOver = s_current;
    }
    if (!handOver)
        throw std::logic_error("[ThreadPooling] the first job must be queued on the main thread, which makes the "
                               "component that hands results over");
    Queue(std::move(handOver), std::move(task), std::move(callback));
}

void ThreadPooling::RunAsync(ProgressTask task, Action callback) {
    Queue(m_handOver, std::move(task), std::move(callback));
}

void ThreadPooling::Queue(std::shared_ptr<HandOver> handOver, ProgressTask task, Action callback) {
    auto job = std::make_shared<Task>();
    // Taken here because the worker's own stack would not show who queued the job.
    job->stackTrace = StackTrace::Capture();
    job->process = [handOver = std::move(handOver), task = std::move(task), callback = std::move(callback)]() mutable {
        try {
            if (task) {
                // The delegate holds its own reference to the lists, so it stays valid even if the
                // task stores it.
                const ProgressDelegate progress = [handOver](Action action) { handOver->PostTask(std::move(action)); };
                task(progress);
            }
            // Posted to the same list as the progress actions and after the task has returned, so
            // it runs behind those the task posted. A throw skips this line.
            handOver->PostTask(std::move(callback));
        } catch (...) {
            handOver->PostException(std::current_exception());
        }
    };
    // Counted before queuing, as a quick worker could otherwise lower the count before it was
    // raised.
    _numThreads.fetch_add(1, std::memory_order_acq_rel);
    try {
        ThreadPool::QueueUserWorkItem([job] { RunAction(*job); });
    } catch (...) {
        _numThreads.fetch_sub(1, std::memory_order_acq_rel);
        throw;
    }
}

void ThreadPooling::RunAction(Task& state) {
    try {
        state.process();
    } catch (const std::exception& e) {
        // Only handing an exception over can fail here; the worker cannot rethrow,
        // so the failure goes to the log with the queuing call stack.
        SDebug::LogError(std::string("[ThreadPooling] ") + e.what() + "\n" + state.stackTrace.ToString());
    } catch (...) {
        SDebug::LogError("[ThreadPooling] a job failed\n" + state.stackTrace.ToString());
    }
    // Reached after a failure too. The callback was posted earlier, so it may run while its job
    // still counts as unfinished.
    _numThreads.fetch_sub(1, std::memory_order_acq_rel);
}

void ThreadPooling::For(int32_t start, int32_t end, Iterate iterate, Action callback) {
    struct Loop {
        std::atomic<int64_t> next{0};
        int64_t count;
        int64_t chunk;
        int64_t start;
        bool ascending;
        Iterate iterate;
    };
    auto loop = std::make_shared<Loop>();
    loop->ascending = start < end;
    // 64 bits, since the distance between two 32-bit bounds can exceed 32 bits. Equal bounds count
    // as descending with 0 indices.
    loop->count = loop->ascending ? int64_t{end} - start : int64_t{start} - end;
    loop->start = start;
    loop->iterate = std::move(iterate);

    // Leaves out the jobs already queued and the main thread. With 8 processors and 2 jobs, 5
    // workers are free, and 1000 indices are claimed in runs of 1000 / 40 = 25. An empty range
    // still gets one worker, which posts the callback.
    const int32_t spare = std::max(1, ThreadPool::ProcessorCount() - NumThreads() - 1);
    const auto workers = static_cast<int32_t>(std::min<int64_t>(spare, std::max<int64_t>(1, loop->count)));
    // Workers claim runs of indices, so they meet on the shared count rarely; a few
    // runs per worker keep the load even.
    loop->chunk = std::clamp<int64_t>(loop->count / (int64_t{workers} * 8), 1, 1024);

    // Counted on the main thread, where the workers' callbacks arrive.
    struct Join {
        int32_t remaining;
        Action callback;
    };
    auto join = std::make_shared<Join>(Join{workers, std::move(callback)});
    for (int32_t i = 0; i < workers; ++i) {
        QueueUserWorkItemWithProgress(
            [loop](const ProgressDelegate& progress) {
                for (;;) {
                    // Relaxed order is enough, as the claim only has to be unique; the loop's
                    // other fields were set before the workers were queued.
                    const int64_t first = loop->next.fetch_add(loop->chunk, std::memory_order_relaxed);
                    if (first >= loop->count) return;
                    const int64_t last = std::min(first + loop->chunk, loop->count);
                    for (int64_t k = first; k < last; ++k) {
                        // From 2 to 5 gives 2, 3, 4; from 5 to 2 gives 4, 3, 2.
                        const int64_t index = loop->ascending ? loop->start + k : loop->start - 1 - k;
                        if (loop->iterate) loop->iterate(static_cast<int32_t>(index), progress);
                    }
                }
            },
            [join] {
                // A plain integer is enough because Update runs these callbacks one after another.
                if (--join->remaining == 0 && join->callback) join->callback();
            });
    }
}

void ThreadPooling::Destroy() {
    ThreadPooling* instance = s_instance.get();
    s_instance.reset();
    if (!instance) return;
    if (!instance->m_handingOver) {
        engine::DestroyImmediate(instance->gameObject());
        return;
    }
    // Called from one of its own actions: the component is forgotten at once and its
    // object goes at the end of the frame, as it cannot be freed under its own Update.
    instance->m_forgotten = true;
    // Called directly so that other threads stop finding these lists at once, not at the end of
    // the frame.
    instance->OnDestroy();
    engine::Destroy(instance->gameObject());
}

void ThreadPooling::Awake() {
    std::lock_guard lock(s_currentLock);
    s_current = m_handOver;
}

void ThreadPooling::OnDestroy() {
    std::lock_guard lock(s_currentLock);
    // A newer component may have published its own lists by now; those must stay.
    if (s_current == m_handOver) s_current.reset();
}

void ThreadPooling::Update() {
    if (m_forgotten) return;
    {
        std::lock_guard lock(m_handOver->tasksLock);
        // Tasks is empty here, so the swap leaves an empty list for the workers. Whatever they or
        // the actions post from now on waits for the next frame.
        Tasks.swap(m_handOver->LockedTasks);
    }
    m_handingOver = true;
    for (Action& action : Tasks) {
        // An action called Destroy, so the remaining ones are dropped.
        if (m_forgotten) break;
        if (!action) continue;
        try {
            action();
        } catch (...) {
            Report(std::current_exception());
        }
    }
    m_handingOver = false;
    Tasks.clear();
    if (m_forgotten) return;

    {
        // Taken after the actions, so a job that failed while they ran is reported in this same
        // frame.
        std::lock_guard lock(m_handOver->exceptionsLock);
        Exceptions.swap(m_handOver->LockedExceptions);
    }
    for (const std::exception_ptr& exception : Exceptions)
        Report(exception);
    Exceptions.clear();
}

void ThreadPooling::Report(const std::exception_ptr& exception) {
    try {
        // An exception_ptr cannot be inspected directly; rethrowing it recovers the type.
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        SDebug::LogException(e, this);
    } catch (...) {
        SDebug::LogError("[ThreadPooling] a job or action threw a value that is no exception", this);
    }
}

} // namespace Tessal::Common::Utility
