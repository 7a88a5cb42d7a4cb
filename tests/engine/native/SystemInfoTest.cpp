/*
 * Checks the tick counter and the hardware facts of SystemInfo against a clock that moves by hand.
 * The fixture installs its own ManualClock before each test; afterwards it resets SystemInfo's
 * static state and then takes the clock away, so that values set in one test do not reach the
 * next.
 */
#include "engine/native/SystemInfo.h"

#include "engine/loop/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>

using engine::SystemInfo;

namespace {

class SystemInfoTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Clock::Set(&clock); }
    void TearDown() override {
        SystemInfo::ResetForTests();
        engine::Clock::Set(nullptr);
    }
    engine::ManualClock clock;
};

TEST_F(SystemInfoTest, TheTickCountFollowsTheEngineClockAndGoesOnWhenTheClockIsReplaced) {
    const uint32_t start = SystemInfo::tickCount();
    clock.Advance(1.25);
    EXPECT_EQ(SystemInfo::tickCount() - start, 1250u);

    // A new clock starts again at zero seconds; the count does not go back.
    engine::ManualClock later;
    engine::Clock::Set(&later);
    EXPECT_EQ(SystemInfo::tickCount() - start, 1250u);
    later.Advance(0.5);
    EXPECT_EQ(SystemInfo::tickCount() - start, 1750u);
}

TEST_F(SystemInfoTest, AReplacedTickSourceAnswersUntilItIsTakenAway) {
    // Six below the largest uint32_t: the 5 set further down is what twelve more ticks give after
    // wrapping through zero.
    uint32_t ticks = UINT32_MAX - 6;
    SystemInfo::SetTickCountSource([&ticks] { return ticks; });
    EXPECT_EQ(SystemInfo::tickCount(), UINT32_MAX - 6);
    ticks = 5;
    EXPECT_EQ(SystemInfo::tickCount(), 5u);
    // An empty function hands the count back to the engine clock. Its absolute value is not fixed
    // here, so the check compares a difference: 0.01 s gives 10 ticks.
    SystemInfo::SetTickCountSource({});
    const uint32_t device = SystemInfo::tickCount();
    clock.Advance(0.01);
    EXPECT_EQ(SystemInfo::tickCount() - device, 10u);
}

TEST_F(SystemInfoTest, HardwareFactsAreTheHostsUntilSet) {
    EXPECT_GE(SystemInfo::processorCount(), 1);
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    EXPECT_TRUE(SystemInfo::deviceUniqueIdentifier().empty());
    SystemInfo::SetProcessorCount(8);
    SystemInfo::SetProcessorFrequency(2400);
    SystemInfo::SetSystemMemorySize(3712);
    SystemInfo::SetDeviceUniqueIdentifier("a1b2");
    EXPECT_EQ(SystemInfo::processorCount(), 8);
    EXPECT_EQ(SystemInfo::processorFrequency(), 2400);
    EXPECT_EQ(SystemInfo::systemMemorySize(), 3712);
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "a1b2");
}

} // namespace
