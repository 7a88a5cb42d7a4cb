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
    // A mark of the jobs handed in so far, for Done: a caller that must know a write
    // reached the disk checks it in later frames instead of waiting.
    uint64_t Ticket();
    // Whether every job handed in up to the ticket has run (a job replaced by a newer
    // snapshot of its key counts once that newer one has run).
    bool Done(uint64_t ticket);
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
    bool DoneLocked(uint64_t ticket) const;

    struct Waiting {
        const void* key;
        Job job;
        uint64_t first; // the number of the oldest job it stands for
    };
    // Guarded by m_mutex: everything below, shared by the frame thread and the writer.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Waiting> m_waiting;
    const void* m_running = nullptr; // the key of the job under way
    uint64_t m_runningFirst = 0;     // and the number of the oldest job it stands for
    uint64_t m_submitted = 0;
    std::function<void()> m_notifier;
    bool m_started = false; // the thread, with the first job
};
