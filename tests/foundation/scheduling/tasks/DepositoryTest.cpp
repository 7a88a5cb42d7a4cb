#include "foundation/scheduling/tasks/Depository.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Tessal::Common::Utility::Depository;

class DepositoryTest : public ::testing::Test {
protected:
    void SetUp() override { Depository::ResetForTests(); }
    void TearDown() override { Depository::ResetForTests(); }

    static std::string Text(const std::any& value) {
        const auto* text = std::any_cast<std::string>(&value);
        return text ? *text : "<none>";
    }
};

TEST_F(DepositoryTest, TicketsCountUpFromOneAndAreNeverReused) {
    EXPECT_EQ(Depository::CheckIn(std::string("a")), 1);
    EXPECT_EQ(Text(Depository::CheckOut(1)), "a");
    EXPECT_EQ(Depository::CheckIn(std::string("b")), 2) << "a checked-out ticket is not handed out again";
    Depository::RemoveAll();
    EXPECT_EQ(Depository::CheckIn(std::string("c")), 3) << "RemoveAll keeps the count";
}

TEST_F(DepositoryTest, CheckOutYieldsTheObjectOnce) {
    const int32_t ticket = Depository::CheckIn(std::function<void(int)>([](int) {}));
    std::any first = Depository::CheckOut(ticket);
    EXPECT_NE(std::any_cast<std::function<void(int)>>(&first), nullptr);
    EXPECT_FALSE(Depository::CheckOut(ticket).has_value());
    EXPECT_FALSE(Depository::CheckOut(9999).has_value()) << "unknown ticket";
}

TEST_F(DepositoryTest, NothingIsStoredForAnEmptyDepositAndTicketZeroNamesNothing) {
    EXPECT_EQ(Depository::CheckIn(std::any()), 0);
    EXPECT_EQ(Depository::CountForTests(), 0u);
    EXPECT_FALSE(Depository::CheckOut(0).has_value());
    EXPECT_EQ(Depository::CheckIn(std::string("x")), 1) << "the empty deposit used no ticket";
}

TEST_F(DepositoryTest, RemoveByContextTakesOnlyThatContextsDeposits) {
    const int bridge = 0;
    const int other = 0;
    const int32_t a = Depository::CheckIn(std::string("a"), &bridge);
    const int32_t b = Depository::CheckIn(std::string("b"), &other);
    const int32_t c = Depository::CheckIn(std::string("c"), &bridge);
    const int32_t d = Depository::CheckIn(std::string("d"));

    const int stranger = 0;
    EXPECT_TRUE(Depository::RemoveByContext(&stranger).empty());
    EXPECT_EQ(Depository::CountForTests(), 4u) << "an unknown context changes nothing";

    auto removed = Depository::RemoveByContext(&bridge);
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(Text(removed[a]), "a");
    EXPECT_EQ(Text(removed[c]), "c");
    EXPECT_FALSE(Depository::CheckOut(a).has_value());

    auto contextless = Depository::RemoveByContext(nullptr);
    ASSERT_EQ(contextless.size(), 1u);
    EXPECT_EQ(Text(contextless[d]), "d");
    EXPECT_EQ(Text(Depository::CheckOut(b)), "b");
}

TEST_F(DepositoryTest, AfterTheLargestTicketNumberingSkipsZeroAndLiveTickets) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(Depository::CheckIn(std::string("one")), 1);
    EXPECT_EQ(Depository::CheckIn(std::string("two")), 2);
    EXPECT_EQ(Depository::CheckIn(std::string("three")), 3);
    Depository::CheckOut(2);
    Depository::SetNextTicketForTests(kMax);

    EXPECT_EQ(Depository::CheckIn(std::string("max")), kMax);
    EXPECT_EQ(Depository::CheckIn(std::string("after max")), 2) << "1 is still checked in";
    EXPECT_EQ(Depository::CheckIn(std::string("next")), 4) << "3 is still checked in";
    EXPECT_EQ(Text(Depository::CheckOut(1)), "one");
    EXPECT_EQ(Text(Depository::CheckOut(3)), "three");
    EXPECT_EQ(Text(Depository::CheckOut(kMax)), "max");
    EXPECT_EQ(Text(Depository::CheckOut(2)), "after max");
}

TEST_F(DepositoryTest, ThreadsGetDistinctTicketsAndEachObjectIsCheckedOutOnce) {
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;
    std::vector<std::vector<int32_t>> tickets(kThreads);
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([t, &tickets] {
                for (int i = 0; i < kPerThread; ++i)
                    tickets[static_cast<size_t>(t)].push_back(Depository::CheckIn(t * kPerThread + i));
            });
        for (auto& thread : threads)
            thread.join();
    }
    std::set<int32_t> all;
    for (const auto& list : tickets) {
        EXPECT_TRUE(std::is_sorted(list.begin(), list.end())) << "one thread's tickets rise";
        all.insert(list.begin(), list.end());
    }
    ASSERT_EQ(all.size(), static_cast<size_t>(kThreads * kPerThread));
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), kThreads * kPerThread);

    // Two threads race for every ticket; exactly one of them wins each.
    std::vector<int32_t> order(all.begin(), all.end());
    std::atomic<int> won{0};
    std::vector<std::atomic<int>> wins(order.size());
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < 2 * kThreads; ++t)
            threads.emplace_back([&, t] {
                for (size_t i = static_cast<size_t>(t / 2); i < order.size(); i += kThreads) {
                    if (Depository::CheckOut(order[i]).has_value()) {
                        ++wins[i];
                        ++won;
                    }
                }
            });
        for (auto& thread : threads)
            thread.join();
    }
    EXPECT_EQ(won, kThreads * kPerThread);
    for (const auto& count : wins)
        ASSERT_EQ(count.load(), 1);
    EXPECT_EQ(Depository::CountForTests(), 0u);
}

} // namespace
