/*
 * Checks a timer that is polled and answers yes at a limited rate, using a manual clock so that
 * time moves by exact steps. Advancing the clock and then calling Tick is the order that counts,
 * since DeltaTime is read back as of the latest Tick.
 */
#include "foundation/scheduling/timers/DelayedTickTimer.h"

#include "engine/loop/Clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using VARNOK::Components::Utilities::Data::DelayedTickTimer;

class DelayedTickTimerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Clock::Set(&clock); }
    // The installed pointer refers to a member of the fixture, so it must be withdrawn before the
    // fixture is destroyed.
    void TearDown() override { engine::Clock::Set(nullptr); }
    engine::ManualClock clock;
};

TEST_F(DelayedTickTimerTest, AnswersYesAtMostTargetFpsTimesPerSecond) {
    struct Case {
        float targetFPS;
        double pollEvery;
        int expectedGap; // polls between yeses
    };
    // The gap is the period divided by the polling step: 4 per second means 0.25 s, which is 16
    // polls of 1/64 s or 15 of 1/60 s.
    const Case cases[] = {{4, 1.0 / 64, 16}, {4, 1.0 / 60, 15}, {60, 1.0 / 60, 1}, {1, 0.25, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetFPS);
        DelayedTickTimer timer(c.targetFPS);
        std::vector<int> yeses;
        // The poll limit ends the loop even if the timer stops answering yes; the size check below
        // then fails.
        for (int poll = 1; poll <= 20 * c.expectedGap && yeses.size() < 10; ++poll) {
            clock.Advance(c.pollEvery);
            if (timer.Tick()) yeses.push_back(poll);
        }
        ASSERT_EQ(yeses.size(), 10u);
        int previous = 0;
        for (int poll : yeses) {
            // A yes restarts the count; clock rounding may cost one poll.
            EXPECT_GE(poll - previous, c.expectedGap);
            EXPECT_LE(poll - previous, c.expectedGap + 1);
            previous = poll;
        }
        EXPECT_FLOAT_EQ(timer.TargetFPS(), c.targetFPS);
    }
}

TEST_F(DelayedTickTimerTest, DeltaTimeIsTheTimeSinceTheLastYes) {
    DelayedTickTimer timer(2);
    clock.Advance(0.25);
    EXPECT_FALSE(timer.Tick());
    EXPECT_FLOAT_EQ(timer.DeltaTime(), 0.25f);
    clock.Advance(0.25);
    EXPECT_TRUE(timer.Tick());
    EXPECT_FLOAT_EQ(timer.DeltaTime(), 0.5f);
    // The count restarted at the yes, so DeltaTime becomes 0.125 and not 0.625.
    clock.Advance(0.125);
    EXPECT_FALSE(timer.Tick());
    EXPECT_FLOAT_EQ(timer.DeltaTime(), 0.125f);
}

} // namespace
