#include "storage/save/files/SaveWriter.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

SaveWriter& SaveWriter::Instance() {
    // Never destroyed: records destroyed at exit still wait on it.
    static SaveWriter* writer = new SaveWriter();
    return *writer;
}

void SaveWriter::Submit(const void* key, Job job) {
    std::unique_lock lock(m_mutex);
    ++m_submitted;
    auto waiting = std::find_if(m_waiting.begin(), m_waiting.end(), [key](const Waiting& w) { return w.key == key; });
    if (waiting != m_waiting.end()) {
        // The older snapshot never runs; it counts as done. It goes with the newer job,
        // on the writer thread: a record's snapshot takes a while to free.
        auto replaced = std::make_shared<Job>(std::move(waiting->job));
        waiting->job = [job = std::move(job), replaced = std::move(replaced)] { job(); };
    } else {
        m_waiting.push_back({key, std::move(job), m_submitted});
    }
    if (!m_started) {
        m_started = true;
        std::thread([this] { Run(); }).detach();
        // Statics made before the first save are destroyed after this runs: the
        // writes under way finish before anything they use goes. The type
        // descriptors, made on first use (some after this), are never destroyed.
        std::atexit([] { Instance().WaitAll(); });
    }
    m_changed.notify_all();
}

bool SaveWriter::BusyLocked(const void* key) const {
    if (m_running == key) return true;
    return std::any_of(m_waiting.begin(), m_waiting.end(), [key](const Waiting& w) { return w.key == key; });
}

bool SaveWriter::Busy(const void* key) {
    std::lock_guard lock(m_mutex);
    return BusyLocked(key);
}

uint64_t SaveWriter::SubmittedCount() {
    std::lock_guard lock(m_mutex);
    return m_submitted;
}

void SaveWriter::Wait(const void* key) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return !BusyLocked(key); });
}

bool SaveWriter::DoneLocked(uint64_t ticket) const {
    if (m_running && m_runningFirst <= ticket) return false;
    return std::none_of(m_waiting.begin(), m_waiting.end(), [ticket](const Waiting& w) { return w.first <= ticket; });
}

void SaveWriter::WaitAll() {
    std::unique_lock lock(m_mutex);
    const uint64_t target = m_submitted;
    m_changed.wait(lock, [&] { return DoneLocked(target); });
}

uint64_t SaveWriter::Ticket() {
    std::lock_guard lock(m_mutex);
    return m_submitted;
}

bool SaveWriter::Done(uint64_t ticket) {
    std::lock_guard lock(m_mutex);
    return DoneLocked(ticket);
}

void SaveWriter::SetNotifier(std::function<void()> notifier) {
    std::lock_guard lock(m_mutex);
    m_notifier = std::move(notifier);
}

void SaveWriter::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [&] { return !m_waiting.empty(); });
        Waiting next = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_running = next.key;
        m_runningFirst = next.first;
        lock.unlock();
        // A job reports its own failures; one that throws anyway ends only itself.
        try {
            next.job();
        } catch (...) {
        }
        next.job = nullptr;
        lock.lock();
        std::function<void()> notifier = m_notifier;
        lock.unlock();
        if (notifier) notifier();
        lock.lock();
        m_running = nullptr;
        m_changed.notify_all();
    }
}
