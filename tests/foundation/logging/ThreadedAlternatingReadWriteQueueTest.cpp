/*
 * Exercises a queue with two sides: producers on any thread add to one, a single reading thread
 * takes from the other, and a swap exchanges them. Items become readable only through a swap,
 * which is refused while the read side still holds something. The first swap makes its thread the
 * reader unless one was set before, and reading calls from other threads throw. Refusals share one
 * exception type, so several tests compare the messages too. The last test runs producers and
 * reader at the same time.
 */
#include "foundation/logging/ThreadedAlternatingReadWriteQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Queue = VARNOK::Components::Logging::ThreadedAlternatingReadWriteQueue<std::string>;
using QueueError = Queue::ThreadedAlternateReadWriteQueueException;

// Runs f on a new thread and gives back the message of what it threw.
template <class F>
std::string ErrorOnOtherThread(F f) {
    // This text matches no expected message, so a call that throws nothing shows up as a failed
    // comparison.
    std::string message = "<nothing thrown>";
    // The exception has to be caught inside the thread, since one that leaves a thread's function
    // ends the whole program.
    std::thread other([&] {
        try {
            f();
        } catch (const QueueError& e) {
            message = e.what();
        }
    });
    // Joining first guarantees that the message is completely written before it is read.
    other.join();
    return message;
}

TEST(ThreadedAlternatingReadWriteQueueTest, ASwapHandsOverEverythingEnqueuedBeforeIt) {
    Queue queue;
    std::thread producer([&] {
        queue.Enqueue("A");
        queue.Enqueue("B");
    });
    // The join makes certain that A and B are both enqueued before the swap.
    producer.join();
    queue.SwapQueues(); // this thread becomes the reader
    queue.Enqueue("C");
    EXPECT_EQ(queue.ReadQueueCount(), 2);
    EXPECT_EQ(queue.Dequeue(), "A");
    EXPECT_EQ(queue.Dequeue(), "B");
    // The old content shows that a failed TryDequeue does not leave the item alone but resets it
    // to an empty string.
    std::string item = "stale";
    EXPECT_FALSE(queue.TryDequeue(item)) << "C waits for the next swap";
    EXPECT_EQ(item, "");
    queue.SwapQueues();
    ASSERT_TRUE(queue.TryDequeue(item));
    EXPECT_EQ(item, "C");
}

TEST(ThreadedAlternatingReadWriteQueueTest, ASwapWithUnreadItemsIsRefusedAndChangesNothing) {
    Queue queue;
    queue.Enqueue("A");
    queue.Enqueue("B");
    queue.SwapQueues();
    EXPECT_EQ(queue.Dequeue(), "A");
    queue.Enqueue("C");
    try {
        queue.SwapQueues();
        FAIL() << "swap allowed with an unread item";
    } catch (const QueueError& e) {
        EXPECT_STREQ(e.what(),
                     "ThreadedAlternatingReadWriteQueue: You can't SwapQueues until the read queue is empty.");
    }
    // B is still on the read side and C is still waiting on the other, so the refused swap moved
    // neither.
    EXPECT_EQ(queue.ReadQueueCount(), 1);
    EXPECT_EQ(queue.Dequeue(), "B");
    queue.SwapQueues();
    EXPECT_EQ(queue.Dequeue(), "C");
    // On an empty read side Dequeue throws, where TryDequeue returns false.
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);
}

TEST(ThreadedAlternatingReadWriteQueueTest, ReadingOffTheReadThreadIsRefused) {
    struct Case {
        const char* what;
        std::function<void(Queue&)> call;
        const char* message;
    };
    const Case cases[] = {
        {"swap", [](Queue& q) { q.SwapQueues(); },
         "ThreadedAlternatingReadWriteQueue: SwapQueues must be invoked from the Read Thread."},
        {"dequeue", [](Queue& q) { q.Dequeue(); },
         "ThreadedAlternatingReadWriteQueue: Dequeue must be invoked from the Read Thread."},
        {"try dequeue",
         [](Queue& q) {
             std::string item;
             q.TryDequeue(item);
         },
         "ThreadedAlternatingReadWriteQueue: TryDequeue must be invoked from the Read Thread."},
        {"count", [](Queue& q) { (void)q.ReadQueueCount(); },
         "ThreadedAlternatingReadWriteQueue: ReadQueueCount must be invoked from the Read Thread."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Queue queue;
        queue.Enqueue("A");
        // The swap makes this thread the reader and leaves A unread. A swap from another thread is
        // then wrong for two reasons, and the expected message shows that the thread is checked
        // first.
        queue.SwapQueues();
        EXPECT_EQ(ErrorOnOtherThread([&] { c.call(queue); }), c.message);
        EXPECT_EQ(queue.ReadQueueCount(), 1) << "the queues are unchanged";
    }
}

TEST(ThreadedAlternatingReadWriteQueueTest, ReadingNeedsAReadThread) {
    Queue fresh;
    std::string item;
    // Having no reader is treated like having the wrong one: the call throws and does not merely
    // report an empty queue.
    EXPECT_THROW(fresh.TryDequeue(item), QueueError) << "no reading thread yet";
    EXPECT_THROW((void)fresh.ReadQueueCount(), QueueError);

    Queue assigned;
    // Naming the reader is enough to allow reading without a swap; the false below then just means
    // that nothing is there.
    assigned.SetReadThread(std::this_thread::get_id());
    EXPECT_FALSE(assigned.TryDequeue(item));

    // A reading thread set elsewhere replaces the first swapper.
    Queue moved;
    moved.Enqueue("A");
    std::thread reader([&] {
        moved.SwapQueues();
        // A default-constructed id stands for no thread, so the reader gives up its role here
        // before this thread takes it over.
        moved.SetReadThread(std::thread::id());
    });
    reader.join();
    moved.SetReadThread(std::this_thread::get_id());
    EXPECT_EQ(moved.Dequeue(), "A");
}

TEST(ThreadedAlternatingReadWriteQueueTest, SeveralProducersAndOneReaderLoseNothing) {
    constexpr int kProducers = 4;
    constexpr int kPerProducer = 20000;
    VARNOK::Components::Logging::ThreadedAlternatingReadWriteQueue<int64_t> queue;
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([&, p] {
            // Each value packs the producer into the upper 32 bits and its running number into the
            // lower 32, so item 5 of producer 2 is (2 << 32) | 5.
            for (int i = 0; i < kPerProducer; ++i)
                queue.Enqueue(int64_t{p} << 32 | i);
        });

    std::vector<int64_t> next(kProducers, 0);
    int received = 0;
    bool inOrder = true;
    // The deadline turns a lost item into a failed count; without it the loop would wait forever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (received < kProducers * kPerProducer && std::chrono::steady_clock::now() < deadline) {
        // The first round makes this thread the reader. Later swaps are allowed because the inner
        // loop always empties the read side before coming back here.
        queue.SwapQueues();
        int64_t item = 0;
        while (queue.TryDequeue(item)) {
            const auto p = static_cast<size_t>(item >> 32);
            // Order is promised per producer only, since items of different producers may mix
            // freely. A lost or repeated item also breaks the expected sequence.
            inOrder = inOrder && (item & 0xffffffff) == next[p];
            ++next[p];
            ++received;
        }
    }
    for (auto& producer : producers)
        producer.join();
    EXPECT_EQ(received, kProducers * kPerProducer);
    EXPECT_TRUE(inOrder) << "each producer's items arrive in its order";
    for (int64_t count : next)
        EXPECT_EQ(count, kPerProducer);
}

} // namespace
