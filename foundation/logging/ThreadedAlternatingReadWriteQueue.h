#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

// A first-in-first-out queue from many producer threads to one fixed reading thread.
// Producers append to the write queue under the lock; the reader drains its own read
// queue without locking and, once it is empty, swaps the two queues under the lock,
// taking everything produced since the last swap in one step:
//
//   queue.SwapQueues();
//   while (queue.TryDequeue(item)) Handle(item);
//
// Every reading operation checks that it runs on the reading thread.
namespace VARNOK::Components::Logging {

template <class T>
class ThreadedAlternatingReadWriteQueue {
public:
    class ThreadedAlternateReadWriteQueueException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    ThreadedAlternatingReadWriteQueue() = default;
    ThreadedAlternatingReadWriteQueue(const ThreadedAlternatingReadWriteQueue&) = delete;
    ThreadedAlternatingReadWriteQueue& operator=(const ThreadedAlternatingReadWriteQueue&) = delete;

    // Any thread; replaces an earlier reading thread.
    void SetReadThread(std::thread::id thread) { _readThread.store(thread, std::memory_order_release); }

    // Any thread.
    void Enqueue(T item) {
        std::lock_guard lock(_lockObject);
        _writeQueue->push_back(std::move(item));
    }

    // Reading thread (the first caller becomes it when none is set). Allowed only once
    // the read queue is empty, so batches keep their order.
    void SwapQueues() {
        const std::thread::id self = std::this_thread::get_id();
        std::thread::id reader = _readThread.load(std::memory_order_acquire);
        if (reader == std::thread::id()) {
            _readThread.compare_exchange_strong(reader, self, std::memory_order_acq_rel);
            reader = _readThread.load(std::memory_order_acquire);
        }
        if (reader != self) Fail("SwapQueues must be invoked from the Read Thread.");
        std::lock_guard lock(_lockObject);
        if (!_readQueue->empty()) Fail("You can't SwapQueues until the read queue is empty.");
        std::swap(_readQueue, _writeQueue);
    }

    // Reading thread. Throws std::out_of_range on an empty read queue.
    T Dequeue() {
        CheckReader("Dequeue must be invoked from the Read Thread.");
        if (_readQueue->empty()) throw std::out_of_range("ThreadedAlternatingReadWriteQueue: Queue empty.");
        T item = std::move(_readQueue->front());
        _readQueue->pop_front();
        return item;
    }

    // Reading thread. False with item reset when the read queue is empty.
    bool TryDequeue(T& item) {
        CheckReader("TryDequeue must be invoked from the Read Thread.");
        if (_readQueue->empty()) {
            item = T{};
            return false;
        }
        item = std::move(_readQueue->front());
        _readQueue->pop_front();
        return true;
    }

    // Reading thread.
    int32_t ReadQueueCount() const {
        CheckReader("ReadQueueCount must be invoked from the Read Thread.");
        return static_cast<int32_t>(_readQueue->size());
    }

private:
    [[noreturn]] static void Fail(const char* message) {
        throw ThreadedAlternateReadWriteQueueException(std::string("ThreadedAlternatingReadWriteQueue: ") + message);
    }
    void CheckReader(const char* message) const {
        if (_readThread.load(std::memory_order_acquire) != std::this_thread::get_id()) Fail(message);
    }

    mutable std::mutex _lockObject;
    std::deque<T> m_first;
    std::deque<T> m_second;
    // The reader alone touches *_readQueue outside the lock; the swap of the two
    // pointers and every producer's use of *_writeQueue happen under it.
    std::deque<T>* _readQueue = &m_first;
    std::deque<T>* _writeQueue = &m_second;
    std::atomic<std::thread::id> _readThread{};
};

} // namespace VARNOK::Components::Logging
