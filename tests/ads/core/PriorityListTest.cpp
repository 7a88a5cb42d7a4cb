/*
 * Checks how a priority list chooses its current provider and moves on from it, by weighted draw,
 * failure count, time limit or explicit step. The fixture stands in for chance and time with two
 * plain fields that the list reads through callbacks, and counts the change and wrap signals. A
 * test builds a list from entries, makes the first choice with ResetToTop or
 * CheckIfProviderExpired, then moves the list and compares the current tier, the counters and the
 * analytics.
 */
#include "ads/core/PriorityList.h"

#include "ads/core/AdRuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Tessal::Common::Ads::PriorityList;

class PriorityListTest : public ::testing::Test {
protected:
    void SetUp() override { Flurry::Install(&analytics); }
    // Installed by address, so it has to be removed before this fixture and its recorder are
    // destroyed.
    void TearDown() override { Flurry::Remove(&analytics); }

    // Stores the entries under location "w", the name the list is built with. Both callbacks read
    // the fixture's fields at the time of the call, so a test can change the draw or the clock
    // after building; the list must therefore not outlive the fixture. The counters are subscribed
    // after construction and count only what is announced from then on.
    std::unique_ptr<PriorityList> Make(std::vector<std::shared_ptr<AdProviderInfo>> entries) {
        settings.waterfalls["w"] = std::move(entries);
        auto list = std::make_unique<PriorityList>(
            "w", AdType::Video, settings, AdCacheSlots::POOL1_VIDEOS(), [this] { return draw; },
            [this] { return now; });
        changes = list->changedProvider.Subscribe([this] { ++changed; });
        wraps = list->resetToTop.Subscribe([this] { ++wrappedCount; });
        return list;
    }

    RuntimeSettings settings;
    RecordingAnalytics analytics;
    float draw = 0.0f;
    DateTime now = DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc);
    int changed = 0;
    int wrappedCount = 0;
    Connection changes, wraps;
};

TEST_F(PriorityListTest, TheWeightedDrawPicksByRunningTotalAndFallsBackToTheLastCandidate) {
    struct Case {
        float weightA, weightB, r;
        const char* chosen;
    };
    // With weights 1 and 3 the total is 4. A draw of 0.24 gives 0.96, still below a's running
    // total of 1, while 0.25 gives exactly 1 and passes on to b. A draw of 1.0 gives 4, which is
    // below no total, so the last candidate is taken; with no weight at all the same fallback
    // applies.
    const Case cases[] = {
        {1, 3, 0.0f, "a"},
        {1, 3, 0.24f, "a"},
        {1, 3, 0.25f, "b"},
        {1, 3, 0.99f, "b"},
        // A draw at the very top and a level without weight still choose.
        {1, 3, 1.0f, "b"},
        {0, 0, 0.5f, "b"},
        {0, 0, 0.0f, "b"},
    };
    for (const Case& c : cases) {
        draw = c.r;
        auto list = Make({Entry("a", 1, c.weightA), Entry("b", 1, c.weightB)});
        list->ResetToTop();
        ASSERT_TRUE(list->currentProvider()) << c.r;
        EXPECT_EQ(list->currentProviderTier(), c.chosen) << "weights " << c.weightA << "," << c.weightB << " r " << c.r;
    }
}

TEST_F(PriorityListTest, AWeightlessLevelNeverLeavesAProviderOfTheLevelBeforeCurrent) {
    auto list = Make({Entry("a", 1), Entry("b", 2, 0), Entry("c", 2, 0)});
    // A new list has no current provider yet; this call makes the first choice.
    list->CheckIfProviderExpired();
    ASSERT_EQ(list->currentProviderTier(), "a");
    list->ChangeToNextProvider();
    EXPECT_EQ(list->currentPriority(), 2);
    EXPECT_EQ(list->currentProvider()->priority, 2);
}

TEST_F(PriorityListTest, FailuresWalkTheLevelThenTheNextLevelThenWrapToTheTop) {
    draw = 0.0f;
    auto list = Make({Entry("a", 1), Entry("b", 1), Entry("c", 2)});
    list->CheckIfProviderExpired(); // the first reset is no wrap
    EXPECT_EQ(list->currentProviderTier(), "a");
    EXPECT_FALSE(list->wrapped);
    EXPECT_EQ(wrappedCount, 0);
    EXPECT_EQ(changed, 1);

    EXPECT_TRUE(list->IncrementNumberOfFails());
    EXPECT_EQ(list->currentProviderTier(), "b");
    // The first level is used up here, but c still waits on level 2, so the list is not at its
    // end.
    EXPECT_FALSE(list->reachedLastProvider());
    EXPECT_TRUE(list->IncrementNumberOfFails());
    EXPECT_EQ(list->currentProviderTier(), "c");
    EXPECT_TRUE(list->reachedLastProvider());
    EXPECT_FALSE(list->wrapped);

    EXPECT_TRUE(list->IncrementNumberOfFails());
    EXPECT_EQ(list->currentProviderTier(), "a");
    EXPECT_TRUE(list->wrapped);
    EXPECT_EQ(wrappedCount, 1);
    // One announcement for the first choice and one for each of the three moves, the wrap
    // included.
    EXPECT_EQ(changed, 4);
}

TEST_F(PriorityListTest, TheToleranceCountsFailuresBeforeMoving) {
    settings.tolerance = 2;
    auto list = Make({Entry("a", 1), Entry("b", 2)});
    list->CheckIfProviderExpired();
    EXPECT_FALSE(list->IncrementNumberOfFails());
    EXPECT_EQ(list->currentProviderTier(), "a");
    // The second failure meets the tolerance of 2: the call reports a move, and the count starts
    // again at 0 for the new provider.
    EXPECT_TRUE(list->IncrementNumberOfFails());
    EXPECT_EQ(list->currentProviderTier(), "b");
    EXPECT_EQ(list->numberOfFails(), 0);
}

TEST_F(PriorityListTest, AProviderPastItsLockOnSendsTheListToTheTopWithTheAnalyticsEvent) {
    settings.lockOn = TimeSpan::FromSeconds(100);
    auto list = Make({Entry("a", 1), Entry("b", 2)});
    list->CheckIfProviderExpired();
    EXPECT_TRUE(analytics.events.empty()); // a new list resets without the event
    list->ChangeToNextProvider();
    ASSERT_EQ(list->currentProviderTier(), "b");

    // The clock has stood still since b was chosen, so b is now exactly 100 seconds old. The limit
    // is exclusive: 100 keeps it, 101 sends the list back to a.
    now = now + TimeSpan::FromSeconds(100);
    list->CheckIfProviderExpired();
    EXPECT_EQ(list->currentProviderTier(), "b");

    now = now + TimeSpan::FromSeconds(1);
    list->CheckIfProviderExpired();
    EXPECT_EQ(list->currentProviderTier(), "a");
    EXPECT_TRUE(list->wrapped);
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "Provider Time Limit Reached");
    // The event names the provider that ran out, not the one the list went back to.
    EXPECT_EQ(analytics.events[0].parameters.at("Provider"), "b");
    EXPECT_EQ(analytics.events[0].parameters.at("Location"), "w");
    EXPECT_EQ(analytics.events[0].parameters.at("Type"), "Video");
}

TEST_F(PriorityListTest, WithoutALimitTheProviderStaysCurrent) {
    auto list = Make({Entry("a", 1), Entry("b", 2)});
    list->CheckIfProviderExpired();
    list->ChangeToNextProvider();
    // No lockOn was set, and even 400 days do not expire the provider.
    now = now + TimeSpan::FromDays(400);
    list->CheckIfProviderExpired();
    EXPECT_EQ(list->currentProviderTier(), "b");
}

TEST_F(PriorityListTest, AnEmptyListChoosesNothingButStillAnnouncesTheChoice) {
    auto list = Make({});
    EXPECT_FALSE(list->hasProviders());
    // With no entry to take a maximum from, the lowest int32_t is returned, so the result is below
    // any real priority.
    EXPECT_EQ(list->maxPriorityInList(), std::numeric_limits<int32_t>::min());
    list->ChangeToNextProvider();
    // A step on an empty list is silent, whereas the reset below counts as a choice and is
    // announced although nothing was chosen.
    EXPECT_EQ(changed, 0);
    list->ResetToTop();
    EXPECT_FALSE(list->currentProvider());
    EXPECT_EQ(list->currentProviderID(), "");
    EXPECT_EQ(changed, 1);
}

TEST_F(PriorityListTest, ASingleEntryIsLastAndWrapsOnItsFirstMove) {
    auto list = Make({Entry("a", 1)});
    list->CheckIfProviderExpired();
    EXPECT_TRUE(list->reachedLastProvider());
    list->ChangeToNextProvider();
    EXPECT_EQ(list->currentProviderTier(), "a");
    EXPECT_TRUE(list->wrapped);
}

TEST_F(PriorityListTest, EntriesOfOneTierAreGivenUpTogether) {
    auto list = Make({Entry("a", 1), Entry("a", 1), Entry("b", 2)});
    list->CheckIfProviderExpired();
    // The current entry is one of two with tier "a". The step passes over its twin on the same
    // level and goes straight to level 2.
    list->ChangeToNextProvider();
    EXPECT_EQ(list->currentProviderTier(), "b");
}

} // namespace
