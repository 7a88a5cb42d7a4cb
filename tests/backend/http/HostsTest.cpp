/*
 * Checks the per-host back-off table: how waits grow, run out and are cleared. The table is static
 * and outlives a test, so each test uses host names of its own. A manual clock stands still
 * between calls, which lets the remaining seconds be compared exactly.
 */
#include "backend/http/Hosts.h"

#include "support/TimeTestSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using Tessal::Common::HTTP::Internal::Hosts;

namespace {

TEST(Hosts, BackOffDoublesWithinItsBounds) {
    ScopedManualClock clock;
    struct Case {
        const char* host;
        double minTime, maxTime;
        std::vector<double> periods;
    };
    // Each period is the previous one doubled, then cut to the maximum: for ten.test 8 becomes 16
    // and is cut to 10. Where the minimum exceeds the maximum, as for crossed.test, the maximum
    // wins from the first call.
    const Case cases[] = {
        {"defaults.test", 1, 60, {1, 2, 4, 8, 16, 32, 60, 60}},
        {"ten.test", 1, 10, {1, 2, 4, 8, 10}},
        {"crossed.test", 5, 3, {3, 3}},
        {"tiny.test", 0.25, 1, {0.25, 0.5, 1, 1}},
    };
    for (const auto& c : cases) {
        for (double expected : c.periods) {
            Hosts::BackOff(c.host, c.minTime, c.maxTime);
            EXPECT_DOUBLE_EQ(Hosts::GetBackOffSeconds(c.host), expected) << c.host;
        }
    }
    EXPECT_EQ(Hosts::GetBackOffSeconds("never-failed.test"), 0);

    clock.clock.Advance(59);
    EXPECT_NEAR(Hosts::GetBackOffSeconds("defaults.test"), 1, 1e-6);
    // 61 of the 60 seconds have now passed; the answer is 0, not -1.
    clock.clock.Advance(2);
    EXPECT_EQ(Hosts::GetBackOffSeconds("defaults.test"), 0);
    // The doubling remembers the last period after the back-off has run out.
    Hosts::BackOff("defaults.test", 1, 1000);
    EXPECT_DOUBLE_EQ(Hosts::GetBackOffSeconds("defaults.test"), 120);
    // Clears the remembered period along with the wait, so the next failure starts at 1 again
    // instead of doubling 120.
    Hosts::DontBackOff("defaults.test");
    EXPECT_EQ(Hosts::GetBackOffSeconds("defaults.test"), 0);
    Hosts::BackOff("defaults.test", 1, 1000);
    EXPECT_DOUBLE_EQ(Hosts::GetBackOffSeconds("defaults.test"), 1);
}

TEST(Hosts, BackOffUntilATimeFeedsTheDoubling) {
    ScopedManualClock clock;
    Hosts::BackOff("retry.test", 120.0);
    EXPECT_DOUBLE_EQ(Hosts::GetBackOffSeconds("retry.test"), 120);
    Hosts::BackOff("retry.test", 1, 1000);
    EXPECT_DOUBLE_EQ(Hosts::GetBackOffSeconds("retry.test"), 240);

    Hosts::BackOff("past.test", DateTime::UtcNow().AddSeconds(-30));
    EXPECT_EQ(Hosts::GetBackOffSeconds("past.test"), 0);
    // A time already past leaves no period to double, so this starts at the minimum.
    Hosts::BackOff("past.test", 1, 10);
    EXPECT_DOUBLE_EQ(Hosts::GetBackOffSeconds("past.test"), 1);

    // A local time is converted.
    ScopedTimeZone zone(kPlusTwoRule);
    // Read as UTC by mistake, this time would be two hours off, far outside the tolerance.
    DateTime localSoon = DateTime::UtcNow().AddSeconds(50).ToLocalTime();
    Hosts::BackOff("local.test", localSoon);
    EXPECT_NEAR(Hosts::GetBackOffSeconds("local.test"), 50, 1e-6);
}

TEST(Hosts, OneTableServesManyThreads) {
    ScopedManualClock clock;
    constexpr int kThreads = 8, kRounds = 2000;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < kRounds; ++i) {
                Hosts::BackOff("shared.test", 1, 60);
                Hosts::GetBackOffSeconds("shared.test");
                // Only the even threads clear, and each clear is followed by a BackOff on the same
                // thread. The last operation on this host is therefore a BackOff, which is why the
                // result lies between 1 and 5.
                if (t % 2 == 0) Hosts::DontBackOff("cleared.test");
                Hosts::BackOff("cleared.test", 1, 5);
            }
        });
    }
    for (auto& w : workers)
        w.join();
    EXPECT_DOUBLE_EQ(Hosts::GetBackOffSeconds("shared.test"), 60);
    double cleared = Hosts::GetBackOffSeconds("cleared.test");
    EXPECT_GE(cleared, 1);
    EXPECT_LE(cleared, 5);
}

} // namespace
