#include "engine/loop/Event.h"

#include <gtest/gtest.h>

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
