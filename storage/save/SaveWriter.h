#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

// The thread that writes the save: the frame hands it a job (encode one record's
// snapshot and write it through the safe file system) and goes on, so neither the
// encoding nor the flushes and renames of a durable write cost frame time. One per
// process, started on first use and never stopped: its jobs finish before anyone
// who waits for them goes on, and the save waits for them before it exits.
//
// Jobs run one at a time in the order given. A job handed in under a key whose
// earlier job has not started yet takes that job's place (the newer snapshot holds
// everything the older one did); one whose earlier job is running waits behind it,
// so a save asked for during a write is written after it. After each job the
// notifier set by the save runs on the writer thread.
class SaveWriter {
public:
    using Job = std::function<void()>;

    static SaveWriter& Instance();

    void Submit(const void* key, Job job);
    // Returns once no job of `key` is waiting or running.
    void Wait(const void* key);
    // Returns once every job handed in before the call has run.
    void WaitAll();
    // Whether a job of `key` is waiting or running.
    bool Busy(const void* key);
    // Jobs handed in so far.
    uint64_t SubmittedCount();
    // Runs on the writer thread after every job; set once, by the save manager.
    void SetNotifier(std::function<void()> notifier);

    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

private:
    SaveWriter() = default;
    void Run();
    bool BusyLocked(const void* key) const;

    struct Waiting {
        const void* key;
        Job job;
    };
    // Guarded by m_mutex: everything below, shared by the frame thread and the writer.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Waiting> m_waiting;
    const void* m_running = nullptr; // the key of the job under way
    uint64_t m_submitted = 0;
    uint64_t m_finished = 0;
    std::function<void()> m_notifier;
    bool m_started = false; // the thread, with the first job
};
