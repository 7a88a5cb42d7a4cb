/*
 * Checks how ad impressions are counted by the hour and by the day and when a count reaches its
 * limit. A stats record keeps a counter and a period number for both spans. A check at a given
 * time clears the counter when its period number differs, then compares it with the limit from the
 * settings. Counting takes no time argument, so the tests prepare a record, count, and then check
 * at chosen times. The last tests cover the grace period flag and the waterfall versions.
 */
#include "ads/core/AdImpressionLimits.h"

#include "ads/core/AdRuntimeTestSupport.h"
#include "ads/records/InterstitialStats.h"
#include "ads/records/VideoStats.h"

#include <gtest/gtest.h>

namespace {

using Tessal::Common::Ads::AdImpressionLimits;

class AdImpressionLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings.limits[{AdType::Interstitial, ImpressionLimitType::Hour}] = 5;
        settings.limits[{AdType::Interstitial, ImpressionLimitType::Day}] = 20;
    }
    bool Reached(ImpressionLimitType type, DateTime at) {
        return AdImpressionLimits::IsLimitReached(stats, AdType::Interstitial, settings, type, at);
    }
    RuntimeSettings settings;
    InterstitialStats stats;
    DateTime noon = DateTime(2026, 3, 1, 12, 10, 0, DateTimeKind::Utc);
};

TEST_F(AdImpressionLimitsTest, PeriodNumbersCountWholeHoursAndDaysSinceYearOne) {
    EXPECT_EQ(AdStats::DayNumber(DateTime(1, 1, 2, DateTimeKind::Utc)), 1);
    // One whole day and three whole hours give 24 + 3 = 27; the 59 minutes and 59 seconds are
    // dropped, not rounded up.
    EXPECT_EQ(AdStats::HourNumber(DateTime(1, 1, 2, 3, 59, 59, DateTimeKind::Utc)), 27);
    EXPECT_EQ(AdStats::DayNumber(noon), AdStats::HourNumber(noon) / 24);
}

TEST_F(AdImpressionLimitsTest, AFreshRecordTakesThePresentPeriodsAtItsFirstChecks) {
    EXPECT_FALSE(Reached(ImpressionLimitType::Hour, noon));
    EXPECT_EQ(stats.currentHour, AdStats::HourNumber(noon));
    EXPECT_EQ(stats.currentDay, 0); // the day is checked on its own
    EXPECT_FALSE(Reached(ImpressionLimitType::Day, noon));
    EXPECT_EQ(stats.currentDay, AdStats::DayNumber(noon));
}

TEST_F(AdImpressionLimitsTest, TheHourRollsOverWhileTheDayCountsOn) {
    // The answer is ignored: the call stamps the record with the noon hour. Without it the five
    // impressions would belong to hour 0 and the next check would clear them.
    Reached(ImpressionLimitType::Any, noon);
    for (int i = 0; i < 5; ++i)
        stats.IncrementShowCount();
    EXPECT_TRUE(Reached(ImpressionLimitType::Hour, noon));
    EXPECT_TRUE(Reached(ImpressionLimitType::Any, noon));

    const DateTime nextHour = noon + TimeSpan::FromHours(1);
    EXPECT_FALSE(Reached(ImpressionLimitType::Hour, nextHour));
    EXPECT_EQ(stats.seenThisHour, 0);
    // An hour check leaves the day counter alone, and 13:10 is still the same day, so 5 of 20
    // stand.
    EXPECT_EQ(stats.seenThisDay, 5);
    EXPECT_FALSE(Reached(ImpressionLimitType::Any, nextHour));

    // Next day: the day counter clears at its check.
    const DateTime nextDay = noon + TimeSpan::FromDays(1);
    EXPECT_FALSE(Reached(ImpressionLimitType::Day, nextDay));
    EXPECT_EQ(stats.seenThisDay, 0);
}

TEST_F(AdImpressionLimitsTest, AReachedHourAnswersAnyAndLeavesAStaleDayAlone) {
    stats.currentHour = AdStats::HourNumber(noon);
    stats.seenThisHour = 5;
    // The day is stale and one short of its limit. The hour is full at 5 of 5, so Any answers from
    // it and does not get to the day check, which would clear the 19.
    stats.currentDay = AdStats::DayNumber(noon) - 3;
    stats.seenThisDay = 19;
    EXPECT_TRUE(Reached(ImpressionLimitType::Any, noon));
    EXPECT_EQ(stats.currentDay, AdStats::DayNumber(noon) - 3);
    EXPECT_EQ(stats.seenThisDay, 19);
}

TEST_F(AdImpressionLimitsTest, CountingIntoAStalePeriodIsDroppedAtItsNextCheck) {
    stats.currentHour = AdStats::HourNumber(noon) - 1;
    stats.seenThisHour = 2;
    // The increment goes into the old hour, 2 to 3, because counting does not look at the period.
    stats.IncrementShowCount();
    EXPECT_EQ(stats.seenThisHour, 3);
    EXPECT_FALSE(Reached(ImpressionLimitType::Hour, noon));
    EXPECT_EQ(stats.seenThisHour, 0);
}

TEST_F(AdImpressionLimitsTest, AClockSetBackClearsTheCounterToo) {
    // The period test is for a different number, not a smaller one. Otherwise the 5 from a later
    // hour would still count as 5 of 5 here.
    stats.currentHour = AdStats::HourNumber(noon) + 5;
    stats.seenThisHour = 5;
    EXPECT_FALSE(Reached(ImpressionLimitType::Hour, noon));
}

TEST_F(AdImpressionLimitsTest, ALimitOfZeroOrBelowIsAlwaysReached) {
    for (int32_t limit : {0, -1}) {
        settings.limits[{AdType::Interstitial, ImpressionLimitType::Hour}] = limit;
        // A fresh count of 0 already meets 0 and -1, so a negative limit does not mean unlimited.
        EXPECT_TRUE(Reached(ImpressionLimitType::Hour, noon)) << limit;
    }
}

TEST_F(AdImpressionLimitsTest, AnUnknownLimitKindIsNeverReachedAndClearsNothing) {
    // Zero limits would make a fall-through to the hour or day answer true, and the stale periods
    // below would show an unwanted clearing.
    settings.limits[{AdType::Interstitial, ImpressionLimitType::Hour}] = 0;
    settings.limits[{AdType::Interstitial, ImpressionLimitType::Day}] = 0;
    stats.currentHour = AdStats::HourNumber(noon) - 1;
    stats.seenThisHour = 3;
    stats.currentDay = AdStats::DayNumber(noon) - 1;
    stats.seenThisDay = 4;
    const auto unknown = static_cast<ImpressionLimitType>(3);
    EXPECT_FALSE(Reached(unknown, noon));
    AdImpressionLimits::ValidateImpressionCount(stats, unknown, noon);
    EXPECT_EQ(stats.seenThisHour, 3);
    EXPECT_EQ(stats.currentHour, AdStats::HourNumber(noon) - 1);
    EXPECT_EQ(stats.seenThisDay, 4);
    EXPECT_EQ(stats.currentDay, AdStats::DayNumber(noon) - 1);
}

TEST_F(AdImpressionLimitsTest, OnlyInterstitialsEndTheGracePeriod) {
    VideoStats videos;
    videos.IncrementShowCount();
    EXPECT_EQ(videos.seenThisDay, 1);
    EXPECT_FALSE(stats.hasSeenFirstInterstitial);
    stats.IncrementShowCount();
    EXPECT_TRUE(stats.hasSeenFirstInterstitial);
}

TEST_F(AdImpressionLimitsTest, AWaterfallVersionCountsAsChangedOnFirstSightAndOnEachChange) {
    EXPECT_TRUE(stats.HasVersionChangedForList("pool1_videos_list", "1"));
    EXPECT_FALSE(stats.HasVersionChangedForList("pool1_videos_list", "1"));
    // The query also stores the version it was given, separately for each list, so asking twice
    // gives true and then false.
    EXPECT_TRUE(stats.HasVersionChangedForList("pool1_videos_list", "2"));
    EXPECT_TRUE(stats.HasVersionChangedForList("home_interstitials_list", "2"));
}

} // namespace
