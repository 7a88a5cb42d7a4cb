/*
 * Checks three parts of the ad core: the listener adapter that gathers failures, the log that
 * writes errors only, and the provider entries that are compared and sorted. The adapter is driven
 * through its interface, and the test reads back what the one override stored. The log test
 * captures engine output and puts a shared flag back afterwards. The entry tests share one
 * builder, then check the signs of single comparisons and the order of a whole sorted list.
 */
#include "ads/core/AdEventListenerAdapter.h"
#include "ads/core/AdProviderInfo.h"
#include "ads/core/AdSystemLog.h"
#include "ads/setup/AdCacheSlots.h"
#include "ads/setup/AdLocations.h"

#include "engine/loop/Debug.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tessal::Common::Ads;

// Overrides only AdFailed, as a listener that wants every failure in one place.
class FailureListener : public AdEventListenerAdapter {
public:
    struct Failure {
        AdType type;
        std::string provider;
        std::string tier;
        // Kept as the bare pointer that was passed, so the test checks which slot object arrived,
        // not whether two slots have equal contents.
        const AdCacheSlotInfo* slot;
    };
    void AdFailed(AdType type, const std::string& provider, const std::string& tier,
                  const AdCacheSlotInfo* slot) override {
        failures.push_back({type, provider, tier, slot});
    }
    std::vector<Failure> failures;
};

TEST(AdEventListenerAdapterTest, TheThreeFailuresArriveAtAdFailedAndNothingElseDoes) {
    FailureListener listener;
    IAdEventListener& events = listener;
    const AdCacheSlotInfo* pool1 = AdCacheSlots::POOL1_VIDEOS();
    const AdCacheSlotInfo* home = AdCacheSlots::POOL1_INTERSTITIALS();
    events.FailedToCacheAd(AdType::Video, "vungle", "vungle_default", pool1);
    events.FailedToShowAd(AdType::Interstitial, "chartboost", "chartboost_a", home, AdLocations::HOME_INTERSTITIALS());
    events.CachingTimedOut(AdType::Video, "adcolony", "", AdCacheSlots::POOL2_VIDEOS());
    // Neither of these is a failure of an ad.
    events.FailedToInitAdProvider("tapjoy");
    events.CachedAd(AdType::Video, "vungle", "vungle_default", pool1, false);
    events.ReachedDailyVideoLimit(3);
    events.ChangedProvider(AdType::Video, nullptr, "pool1_videos_list");

    // Seven calls were made and three may arrive. A wrong count ends the test here, before the
    // indexing below could run past the end.
    ASSERT_EQ(listener.failures.size(), 3u);
    EXPECT_EQ(listener.failures[0].type, AdType::Video);
    EXPECT_EQ(listener.failures[0].provider, "vungle");
    EXPECT_EQ(listener.failures[0].tier, "vungle_default");
    EXPECT_EQ(listener.failures[0].slot, pool1);
    EXPECT_EQ(listener.failures[1].type, AdType::Interstitial);
    EXPECT_EQ(listener.failures[1].provider, "chartboost");
    EXPECT_EQ(listener.failures[1].tier, "chartboost_a");
    EXPECT_EQ(listener.failures[1].slot, home);
    EXPECT_EQ(listener.failures[2].provider, "adcolony");
    EXPECT_EQ(listener.failures[2].slot, AdCacheSlots::POOL2_VIDEOS());
}

class AdSystemLogTest : public EngineTest {
protected:
    void TearDown() override {
        // The flag is static and outlives the test that sets it. Left true, it would make LogError
        // drop messages in later tests.
        AdSystemLog::isRunningTests = false;
        EngineTest::TearDown();
    }
    engine::ScopedLogCapture log;
};

TEST_F(AdSystemLogTest, ErrorsCarryTheFrameCountAndNothingElseIsWritten) {
    // Moves the frame count off zero, so the 12 in the expected prefix has to come from the engine
    // clock.
    Frames(12);
    ASSERT_EQ(engine::Time::frameCount(), 12);
    AdSystemLog::Log("plain");
    AdSystemLog::LogWarning("warning");
    AdSystemLog::LogError("x");
    std::vector<engine::LogEntry> entries = log->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, engine::LogType::Error);
    EXPECT_EQ(entries[0].message, "[AdSystem] [12] x");

    AdSystemLog::isRunningTests = true;
    AdSystemLog::LogError("dropped");
    EXPECT_EQ(log->Entries().size(), 1u);
}

std::shared_ptr<AdProviderInfo> Entry(const char* tier, int32_t priority, float weight) {
    auto entry = std::make_shared<AdProviderInfo>();
    entry->providerTier = tier;
    // The ID is the tier up to its first underscore: "vungle_a" gives "vungle". Without an
    // underscore, find returns npos and substr keeps the whole tier.
    entry->providerID = std::string(tier).substr(0, std::string(tier).find('_'));
    entry->priority = priority;
    entry->weight = weight;
    return entry;
}

TEST(AdProviderInfoTest, ComparesTiersFirstThenWeightWithinAPriorityThenPriority) {
    struct Case {
        const char* name;
        std::shared_ptr<AdProviderInfo> left, right;
        int32_t sign;
    };
    const std::vector<Case> cases = {
        {"a missing entry sorts first", Entry("vungle_a", 1, 100), nullptr, 1},
        {"equal tiers are equal whatever their levels", Entry("vungle_a", 1, 100), Entry("vungle_a", 5, 1), 0},
        {"the lower weight first within a level", Entry("vungle_a", 2, 50), Entry("admob_b", 2, 100), -1},
        {"the higher weight later within a level", Entry("vungle_a", 2, 100), Entry("admob_b", 2, 50), 1},
        {"the lower priority first", Entry("vungle_a", 1, 900), Entry("admob_b", 2, 1), -1},
        {"the higher priority later", Entry("vungle_a", 3, 1), Entry("admob_b", 2, 900), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The right side may be null, as in the first case. The left side is dereferenced and must
        // exist.
        int32_t result = c.left->CompareTo(c.right.get());
        // Reduces the result to its sign, so CompareTo may return any magnitude: 7 becomes 1 - 0 =
        // 1, and -7 becomes 0 - 1 = -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
}

TEST(AdProviderInfoTest, SortingKeepsRepeatedTiersInListOrderAndOrdersByPriorityThenWeight) {
    // Repeated tiers on several levels: CompareTo calls each pair of them equal, so
    // a sort handed CompareTo may put them anywhere (or run off the list).
    std::vector<std::shared_ptr<AdProviderInfo>> entries;
    // Priorities run 3, 2, 1, 3, 2, 1, 3, 2 for the first entry and alternate 1, 2 for the second.
    // Rounds 1, 4 and 7 thus add one tier at priority 2 and weight 100, which are full ties. In
    // round 5 the third entry weighs 50 and ties with the other tier at priority 2.
    for (int round = 0; round < 8; ++round) {
        entries.push_back(Entry("chartboost_default", 3 - round % 3, 100));
        entries.push_back(Entry("vungle_default", 1 + round % 2, 50));
        entries.push_back(Entry("chartboost_default", 2, static_cast<float>(10 * round)));
    }
    entries.push_back(nullptr);
    std::vector<std::shared_ptr<AdProviderInfo>> original = entries;
    AdProviderInfo::SortByPriority(entries);

    ASSERT_EQ(entries.size(), original.size());
    EXPECT_EQ(entries.front(), nullptr);
    // Index 0 holds the null entry, so the first pair that can be dereferenced is 1 and 2.
    for (size_t i = 2; i < entries.size(); ++i) {
        const AdProviderInfo& a = *entries[i - 1];
        const AdProviderInfo& b = *entries[i];
        ASSERT_TRUE(a.priority < b.priority || (a.priority == b.priority && a.weight <= b.weight)) << i;
        if (a.priority == b.priority && a.weight == b.weight) {
            // Ties keep the order they had in the list.
            auto pa = std::find(original.begin(), original.end(), entries[i - 1]);
            auto pb = std::find(original.begin(), original.end(), entries[i]);
            // The searches compare shared pointers by address, so entries with equal contents
            // still have separate positions in the copy.
            EXPECT_LT(pa, pb) << i;
        }
    }
}

} // namespace
