/*
 * Checks how a cache slot chooses among the entries of its waterfall when asked for an ad, when
 * showing and when caching, and when it gives up on a request. Slot makes the controller on first
 * use, so settings and networks have to be ready before it is called. Time passes only through
 * Frames, and a request from Cache reaches the network a little later, not within the call.
 */
#include "ads/core/AdCacheSlot.h"

#include "ads/core/AdRuntimeTestSupport.h"
#include "ads/setup/AdLocations.h"

#include <gtest/gtest.h>

namespace {

using Tessal::Common::Ads::AdCacheSlot;
using Tessal::Common::Ads::AdController;

// Writes down the time-outs the providers report.
class TimeoutEvents : public Tessal::Common::Ads::AdEventListenerAdapter {
public:
    std::vector<std::string> lines;
    void CachingTimedOut(AdType, const std::string& providerID, const std::string&,
                         const AdCacheSlotInfo* slot) override {
        lines.push_back(providerID + " " + slot->id);
    }
};

class AdCacheSlotTest : public AdRuntimeTest {
protected:
    void SetUp() override {
        AdRuntimeTest::SetUp();
        TwoNetworksOnEveryWaterfall();
    }
    void TearDown() override {
        // The listener has to come off while the controller still exists. A test that never called
        // Slot has no controller, hence the check.
        if (controller) controller->RemoveEventListener(&timeouts);
        controller.reset();
        AdRuntimeTest::TearDown();
    }
    AdCacheSlot& Slot(const std::string& id) {
        if (!controller) {
            controller =
                std::make_unique<AdController>(settings, AdCacheSlots::adCacheSlots(),
                                               std::make_shared<InterstitialStats>(), std::make_shared<VideoStats>());
            controller->AddEventListener(&timeouts);
        }
        // Dereferenced without a check, so the id must be one of the configured slots.
        return *controller->GetAdCacheSlotFromID(id);
    }

    TimeoutEvents timeouts;
    std::unique_ptr<AdController> controller;
};

TEST_F(AdCacheSlotTest, TheTraverseSettingsDecideWhetherAnotherEntrysAdCounts) {
    // Only the second entry of the waterfall holds an ad for the slot.
    struct Case {
        const char* forIsCached;
        const char* onShow;
        bool cached;
        bool shown;
        size_t altShows;
    };
    // A null leaves the entry out of the settings, so the first row shows the defaults: both
    // traversals on. The settings are independent, as the second row shows: not counted as cached,
    // yet the ad of alt is shown.
    const Case cases[] = {
        {nullptr, nullptr, true, true, 1},
        {"false", nullptr, false, true, 1},
        {nullptr, "false", true, false, 0},
        {"false", "false", false, false, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> entries;
        if (c.forIsCached) entries.emplace_back("should_traverse_waterfall_for_is_cached", c.forIsCached);
        if (c.onShow) entries.emplace_back("should_traverse_waterfall_on_show", c.onShow);
        UseSettings(entries);
        Tessal::Common::Ads::AbstractAdProvider::ResetForTests();
        RuntimeProvider::scripts.clear();
        Network("net");
        Network("alt");
        AdCacheSlot& slot = Slot("pool1_videos");
        Provider("alt")->Load("alt@pool1_videos");
        ASSERT_EQ(slot.GetCurrentAdProviderTier(), "net");
        EXPECT_EQ(slot.IsCached(), c.cached) << c.forIsCached << " " << c.onShow;
        // Finds the ad of alt in all four cases, whatever the traverse settings say.
        EXPECT_EQ(slot.GetHighestPriorityCachedProviderTier(), "alt");
        EXPECT_EQ(slot.Show(AdLocations::REVIVAL_VIDEOS()), c.shown) << c.forIsCached << " " << c.onShow;
        EXPECT_EQ(Provider("alt")->shows.size(), c.altShows) << c.forIsCached << " " << c.onShow;
        EXPECT_TRUE(Provider("net")->shows.empty());
        controller->RemoveEventListener(&timeouts);
        // Makes the next round's Slot build a new controller under that round's settings.
        controller.reset();
    }
}

TEST_F(AdCacheSlotTest, ASlotWhoseFirstEntryHasNoProviderRefusesButSeesTheOthersAds) {
    // No class is registered for "gone", so the current entry has no provider behind it.
    settings->waterfalls["pool1_videos_list"] = {Entry("gone", 1), Entry("alt", 2)};
    AdCacheSlot& slot = Slot("pool1_videos");
    Provider("alt")->Load("alt@pool1_videos");
    // The word "null", not an empty string, stands for a missing provider.
    EXPECT_EQ(slot.GetCurrentAdProviderTier(), "null");
    EXPECT_TRUE(slot.IsCached());
    EXPECT_FALSE(slot.Show(AdLocations::REVIVAL_VIDEOS()));
    slot.Cache();
    Frames(2);
    // Caching works on the current entry alone. It does not pass on to alt, even though alt could
    // serve the slot.
    EXPECT_TRUE(Provider("alt")->requests.empty());
}

TEST_F(AdCacheSlotTest, ASecondStartOfCachingRestartsTheTimeout) {
    AdCacheSlot& slot = Slot("pool1_videos");
    slot.Cache();
    Frames(2);
    ASSERT_EQ(Provider("net")->requests.size(), 1u);
    Frames(12, 0.5); // 6 s of the 10 s limit
    // Raised by hand as a second start of the same request. Without the restart the limit would
    // run out during the next 6 s.
    Tessal::Common::Ads::AbstractAdProvider::eventInvoker().StartedCachingAd(AdType::Video, "net", "net",
                                                                             AdCacheSlots::POOL1_VIDEOS());
    Frames(12, 0.5); // 12 s after the first start, 6 s after the second
    EXPECT_TRUE(timeouts.lines.empty());
    // Now 12 s after the second start, beyond the limit of 10 s. Exactly one time-out is reported,
    // so the first start's timer is gone.
    Frames(12, 0.5);
    ASSERT_EQ(timeouts.lines.size(), 1u);
    EXPECT_EQ(timeouts.lines[0], "net pool1_videos");
}

} // namespace
