#include "engine/loop/Event.h"
#include "../CountedAllocations.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using engine::Connection;
using engine::Event;

TEST(Event, HandlersRunInSubscriptionOrder) {
    Event<int> event;
    std::vector<std::string> calls;
    Connection a = event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    Connection b = event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

TEST(Event, ConnectionReleasesOnDestruction) {
    Event<> event;
    int count = 0;
    {
        Connection c = event.Subscribe([&] { ++count; });
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(event.HasSubscribers());
}

TEST(Event, UnsubscribedDuringInvokeIsNotCalledAfterwards) {
    Event<> event;
    std::vector<int> calls;
    Connection second;
    Connection first = event.Subscribe([&] {
        calls.push_back(1);
        second.Disconnect();
    });
    second = event.Subscribe([&] { calls.push_back(2); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

TEST(Event, AddedDuringInvokeRunsFromTheNextInvoke) {
    Event<> event;
    std::vector<int> calls;
    std::optional<Connection> late;
    Connection first = event.Subscribe([&] {
        calls.push_back(1);
        if (!late) late = event.Subscribe([&] { calls.push_back(2); });
    });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 2}));
}

TEST(Event, ConnectionOutlivingItsEventReleasesHarmlessly) {
    Connection c;
    {
        Event<> event;
        c = event.Subscribe([] {});
        EXPECT_TRUE(c.Connected());
    }
    EXPECT_FALSE(c.Connected());
    c.Disconnect();
}

TEST(Event, HandlerMayDestroyTheEvent) {
    auto event = std::make_unique<Event<>>();
    int count = 0;
    Connection a = event->Subscribe([&] {
        ++count;
        event.reset();
    });
    Connection b = event->Subscribe([&] { ++count; });
    event->Invoke();
    EXPECT_EQ(count, 2);
}

TEST(Event, ThrowingHandlerSkipsLaterOnesAndLeavesEventUsable) {
    Event<> event;
    int later = 0;
    Connection a = event.Subscribe([] { throw std::runtime_error("boom"); });
    Connection b = event.Subscribe([&] { ++later; });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    EXPECT_EQ(later, 0);
    a.Disconnect();
    event.Invoke();
    EXPECT_EQ(later, 1);
}

// A handler whose captures fit a std::function's own room is held in place: once the
// list has room, subscribing and dropping it again in every frame takes no heap.
TEST(Event, ASubscriptionMadeAndDroppedEachFrameTakesNothingFromTheHeap) {
    Event<int> event;
    int sum = 0;
    Connection kept = event.Subscribe([&sum](int v) { sum += v; });
    {
        Connection first = event.Subscribe([&sum](int v) { sum += 100 * v; });
    }
    const enginetest::AllocationScope scope;
    for (int frame = 0; frame < 50; ++frame) {
        Connection brief = event.Subscribe([&sum](int v) { sum += 2 * v; });
        event.Invoke(1);
    }
    event.Invoke(1);
    EXPECT_EQ(scope.Made(), 0);
    EXPECT_EQ(sum, 50 * 3 + 1);
}

// A subscriber that drops and renews its subscription from its own handler (an award
// tier moving on as the event fires): with room kept, the renewal takes nothing from
// the heap, runs last from the next invocation on, and not in the one that made it.
TEST(Event, ASubscriptionRenewedWhileTheEventRunsUsesTheRoomKeptForIt) {
    Event<> event;
    event.ReserveAddWhileInvoking();
    std::vector<char> calls;
    calls.reserve(16);
    Connection renewing;
    std::function<void()> renew = [&] {
        calls.push_back('r');
        renewing.Disconnect();
        renewing = event.Subscribe([&] { renew(); });
    };
    renewing = event.Subscribe([&] { renew(); });
    Connection other = event.Subscribe([&] { calls.push_back('o'); });
    const enginetest::AllocationScope scope;
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(scope.Made(), 0);
    EXPECT_EQ(std::string(calls.begin(), calls.end()), "roor");
}

// Handlers held in place move with the list as it grows: each keeps what it captured
// and runs in order; dropping one ends it (and what it holds) at once.
TEST(Event, HandlersKeepTheirCapturesAsTheListGrowsAndEndWhenDropped) {
    Event<> event;
    const auto held = std::make_shared<int>(0);
    std::vector<std::string> calls;
    std::vector<Connection> connections;
    for (int i = 0; i < 9; ++i)
        connections.push_back(event.Subscribe(
            [held, &calls, name = "handler with a long name " + std::to_string(i)] { calls.push_back(name); }));
    EXPECT_EQ(held.use_count(), 10);
    event.Invoke();
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls.front(), "handler with a long name 0");
    EXPECT_EQ(calls.back(), "handler with a long name 8");
    connections[4].Disconnect();
    EXPECT_EQ(held.use_count(), 9);
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[4], "handler with a long name 5");
    event.Clear();
    EXPECT_EQ(held.use_count(), 1);
}
