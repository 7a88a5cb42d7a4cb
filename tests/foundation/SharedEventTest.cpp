/*
 * Tests an event whose handlers can be disconnected during a raise and whose subscriptions can
 * change on one thread while another raises. A subscription lasts as long as its Connection is
 * connected and alive.
 */
#include "foundation/SharedEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(SharedEvent, HandlersRunInOrderAndARemovedOneIsSkippedEvenMidRaise) {
    SharedEvent<std::string> event;
    std::vector<std::string> heard;
    Connection second;
    Connection first = event.Subscribe([&](const std::string& text) {
        heard.push_back("1:" + text);
        // second is captured by reference and assigned before the first Invoke. Handler 2 misses
        // even "a", as it is cut off before its turn; the repeated Disconnect on "b" does nothing.
        second.Disconnect();
    });
    second = event.Subscribe([&](const std::string& text) { heard.push_back("2:" + text); });
    Connection third = event.Subscribe([&](const std::string& text) { heard.push_back("3:" + text); });
    event.Invoke("a");
    event.Invoke("b");
    EXPECT_EQ(heard, (std::vector<std::string>{"1:a", "3:a", "1:b", "3:b"}));
    first.Disconnect();
    third.Disconnect();
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(SharedEvent, SubscriptionsChangeOnAnotherThreadWhileTheOwnerRaises) {
    SharedEvent<int> event;
    std::atomic<int> calls{0};
    std::atomic<bool> done{false};
    std::thread other([&] {
        for (int i = 0; i < 2000; ++i) {
            Connection c = event.Subscribe([&](int) { calls.fetch_add(1, std::memory_order_relaxed); });
        }
        done = true;
    });
    Connection kept = event.Subscribe([&](int) { calls.fetch_add(1, std::memory_order_relaxed); });
    int raises = 0;
    while (!done) {
        event.Invoke(raises);
        ++raises;
    }
    other.join();
    // Makes sure of at least one raise, even if the other thread finished before the loop began.
    event.Invoke(raises++);
    // The kept handler heard every raise; the short-lived ones at most some.
    EXPECT_GE(calls.load(), raises);
    kept.Disconnect();
    EXPECT_FALSE(event.HasSubscribers());
}

} // namespace
