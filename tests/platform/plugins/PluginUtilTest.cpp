/*
 * Exercises the static handler table that trades a type-erased handler for an integer ticket, and
 * the naming of the objects that receive plugin messages. A test checks handlers in, then checks
 * them out by ticket or removes them by owner. The integer a handler returns shows which one came
 * back. Table and counter are shared static state, so the fixture resets them around every test,
 * which lets the tests expect literal tickets such as 1.
 */
#include "platform/plugins/PluginUtil.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

using Tessal::Common::Plugins::PluginUtil;

namespace {

class PluginUtilTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PluginUtil::ResetForTests();
    }
    // Undoes SetUp in reverse, so the table is reset while the engine is still up.
    void TearDown() override {
        PluginUtil::ResetForTests();
        EngineTest::TearDown();
    }
    // The lambda is wrapped in std::function explicitly because std::any remembers the exact
    // stored type, and Run casts back to just that type.
    static std::any Callback(int value) {
        return std::function<int()>([value] { return value; });
    }
    // An empty std::any makes the cast throw std::bad_any_cast, so a lost handler fails the test
    // instead of yielding a number.
    static int Run(const std::any& handler) { return std::any_cast<std::function<int()>>(handler)(); }
};

class PluginBridgeReceiver : public engine::Behaviour {};

TEST_F(PluginUtilTest, AnEmptyHandlerGetsTicketZeroAndZeroNamesNothing) {
    EXPECT_EQ(PluginUtil::CheckInHandler(std::any(), this), 0);
    EXPECT_EQ(PluginUtil::CountForTests(), 0u);
    EXPECT_FALSE(PluginUtil::CheckOutHandler(0).has_value());
}

TEST_F(PluginUtilTest, ATicketServesOneAnswer) {
    const int32_t ticket = PluginUtil::CheckInHandler(Callback(7), this);
    EXPECT_EQ(ticket, 1);
    std::any first = PluginUtil::CheckOutHandler(ticket);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(Run(first), 7);
    EXPECT_FALSE(PluginUtil::CheckOutHandler(ticket).has_value());
}

TEST_F(PluginUtilTest, AnUnknownTicketYieldsNothingAndKeepsTheOthers) {
    const int32_t kept = PluginUtil::CheckInHandler(Callback(1), this);
    // The first ticket is 1, so this asks for 41, a number not handed out yet.
    EXPECT_FALSE(PluginUtil::CheckOutHandler(kept + 40).has_value());
    EXPECT_FALSE(PluginUtil::CheckOutHandler(-3).has_value());
    EXPECT_EQ(PluginUtil::CountForTests(), 1u);
    EXPECT_EQ(Run(PluginUtil::CheckOutHandler(kept)), 1);
}

TEST_F(PluginUtilTest, RemovingAnOwnersHandlersLeavesTheOthers) {
    // The owners serve as addresses; their values play no part.
    int ownerA = 0, ownerB = 0;
    const int32_t a1 = PluginUtil::CheckInHandler(Callback(1), &ownerA);
    const int32_t b1 = PluginUtil::CheckInHandler(Callback(2), &ownerB);
    const int32_t a2 = PluginUtil::CheckInHandler(Callback(3), &ownerA);
    // Tickets come back in check-in order: 1 and 3, with 2 left to the other owner.
    EXPECT_EQ(PluginUtil::RemoveHandlers(&ownerA), (std::vector<int32_t>{a1, a2}));
    EXPECT_FALSE(PluginUtil::CheckOutHandler(a1).has_value());
    EXPECT_FALSE(PluginUtil::CheckOutHandler(a2).has_value());
    EXPECT_EQ(Run(PluginUtil::CheckOutHandler(b1)), 2);
    EXPECT_TRUE(PluginUtil::RemoveHandlers(&ownerA).empty());
}

TEST_F(PluginUtilTest, RemovingAllEmptiesTheTableButTheCountGoesOn) {
    PluginUtil::CheckInHandler(Callback(1), this);
    const int32_t second = PluginUtil::CheckInHandler(Callback(2), nullptr);
    PluginUtil::RemoveAllHandlers();
    EXPECT_EQ(PluginUtil::CountForTests(), 0u);
    EXPECT_FALSE(PluginUtil::CheckOutHandler(second).has_value());
    // Removal leaves the counter alone: 1 and 2 were issued, so the next ticket is 3 although the
    // table is empty.
    EXPECT_EQ(PluginUtil::CheckInHandler(Callback(3), this), second + 1);
}

TEST_F(PluginUtilTest, SessionNumbersAndTicketsComeFromOneCounter) {
    const int32_t session = PluginUtil::GetNextTicket();
    const int32_t ticket = PluginUtil::CheckInHandler(Callback(1), this);
    EXPECT_EQ(session, 1);
    EXPECT_EQ(ticket, 2);
    EXPECT_EQ(PluginUtil::GetNextTicket(), 3);
}

TEST_F(PluginUtilTest, PastTheLargestTicketTheCountPassesOverLiveOnes) {
    PluginUtil::SetNextTicketForTests(1);
    const int32_t one = PluginUtil::CheckInHandler(Callback(1), this);
    const int32_t two = PluginUtil::CheckInHandler(Callback(2), this);
    // The next check-in takes 2147483647 and the one after it has to wrap. Zero means "no handler"
    // and 1 and 2 are live, so 3 is the first free number.
    PluginUtil::SetNextTicketForTests(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PluginUtil::CheckInHandler(Callback(3), this), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(PluginUtil::CheckInHandler(Callback(4), this), 3) << "1 and 2 are still checked in";
    EXPECT_EQ(Run(PluginUtil::CheckOutHandler(one)), 1);
    EXPECT_EQ(Run(PluginUtil::CheckOutHandler(two)), 2);
}

TEST_F(PluginUtilTest, TicketsStayUniqueUnderCheckInsFromSeveralThreads) {
    constexpr int kThreads = 6;
    constexpr int kPerThread = 400;
    // Sized before the threads start: each thread appends to its own inner vector, and the address
    // of that element, used as the owner, stays put.
    std::vector<std::vector<int32_t>> tickets(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &tickets] {
            for (int i = 0; i < kPerThread; ++i) {
                // The value is unique across threads: thread 2 at step 5 stores 805.
                tickets[t].push_back(PluginUtil::CheckInHandler(Callback(t * kPerThread + i), &tickets[t]));
                // Half go out again at once, so that check-outs race the check-ins.
                if (i % 2 == 1) PluginUtil::CheckOutHandler(tickets[t].back());
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // A set drops duplicates, so 6 x 400 = 2400 elements prove that no ticket was issued twice.
    std::set<int32_t> all;
    for (const auto& list : tickets)
        all.insert(list.begin(), list.end());
    EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kPerThread));
    EXPECT_EQ(all.count(0), 0u);
    // Odd steps were checked out again, which leaves 200 per thread, 1200 in all.
    EXPECT_EQ(PluginUtil::CountForTests(), static_cast<size_t>(kThreads * kPerThread / 2));
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kPerThread; i += 2)
            EXPECT_EQ(Run(PluginUtil::CheckOutHandler(tickets[t][i])), t * kPerThread + i);
}

TEST_F(PluginUtilTest, BridgeObjectsOfOneClassAreNumberedWhileTheEarlierOnesLive) {
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i)
        names.push_back(PluginUtil::CreateBridgeObject<PluginBridgeReceiver>()->gameObject()->name());
    // The expected names spell out the receiver's class name, so renaming the class changes them.
    // The first object has no suffix and the second gets 01.
    EXPECT_EQ(names,
              (std::vector<std::string>{"PluginBridgeReceiver", "PluginBridgeReceiver01", "PluginBridgeReceiver02"}));
}

TEST_F(PluginUtilTest, AnExplicitNameIsKeptEvenWhenTaken) {
    PluginUtil::CreateBridgeObject<PluginBridgeReceiver>(std::string("Receiver"), true);
    auto* second = PluginUtil::CreateBridgeObject<PluginBridgeReceiver>(std::string("Receiver"), true);
    EXPECT_EQ(second->gameObject()->name(), "Receiver");
}

} // namespace
