/*
 * Exercises the offer that doubles coins for watching a video: its payout cap, its title and what
 * happens when the video ends. Setup hands the offer an amount and a pay callback, WatchVideo
 * starts the video, and the simulated provider's EndShow decides the outcome. A completed video
 * runs the callback and raises the static onDoubleCoinsReceived event, while a closed one does not
 * pay.
 */
#include "ads/rewardedvideo/DoubleCoinsVideo.h"

#include "ads/rewardedvideo/RewardedVideoTestSupport.h"
#include "ads/setup/AdLocations.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace {

using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;
using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
using Source = UI::Screens::RewardManagement::UnlockItemSource;

class DoubleCoinsVideoTest : public RewardedVideoTest {};

TEST_F(DoubleCoinsVideoTest, TheCapComesFromTheOnlineSettingsAndBelowOneThereIsNone) {
    struct Case {
        const char* setting; // none: missing
        int32_t cap;
    };
    // A missing setting falls back to 3000. Values below 1 mean no cap, expressed as the largest
    // int32_t, so comparing an amount with the cap needs no special case.
    const std::vector<Case> cases = {{nullptr, 3000},
                                     {"5000", 5000},
                                     {"1", 1},
                                     {"0", std::numeric_limits<int32_t>::max()},
                                     {"-4", std::numeric_limits<int32_t>::max()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "missing");
        if (c.setting)
            UseSettings({{DoubleCoinsVideo::DOUBLE_COINS_VIDEO_PAYOUT_CAP_KEY, c.setting}});
        else
            UseSettings({});
        // Has to stand between changing the settings and reading the cap, since an earlier case
        // has already read them.
        Info::OnlineSettings::ResetForTests();
        EXPECT_EQ(DoubleCoinsVideo::payoutCap(), c.cap);
    }
}

TEST_F(DoubleCoinsVideoTest, AnOfferWorthTheCapShowsTheCappedTitle) {
    // Reaching the cap is enough for the capped title: 3000 against the default cap of 3000 gets
    // it, 2999 does not.
    const std::vector<std::pair<int32_t, const char*>> cases = {{3000, "DOUBLE_COINS_VIDEO_CAPPED_TITLE"},
                                                                {2999, "DOUBLE_COINS_VIDEO_UNCAPPED_TITLE"},
                                                                {500, "DOUBLE_COINS_VIDEO_UNCAPPED_TITLE"}};
    for (const auto& [coins, title] : cases) {
        DoubleCoinsVideo offer;
        // A visual value unlike any of the amounts shows that it does not leak into the displayed
        // count.
        offer.SetCoinVisualValue(77);
        offer.Setup({coins, nullptr});
        EXPECT_EQ(offer.TitleKey(), title);
        EXPECT_EQ(offer.displayedAmount(), 0); // a new offer counts from 0
    }
}

// The video can end before the screen's count-up moved: the report carries the offer.
TEST_F(DoubleCoinsVideoTest, AWatchedVideoPaysThroughTheOfferAndReportsItsAmount) {
    CreateAdSystem(true);
    std::vector<std::shared_ptr<Reward>> reported;
    Connection c = DoubleCoinsVideo::onDoubleCoinsReceived.Subscribe(
        [&](const std::shared_ptr<Reward>& reward) { reported.push_back(reward); });
    int paid = 0;
    auto offer = std::make_unique<DoubleCoinsVideo>();
    // The callback counts instead of paying, so a double payout would show as 2.
    offer->Setup({1200, [&] { ++paid; }});
    offer->WatchVideo();
    offer.reset(); // the screen may be gone when the video ends
    Provider("net")->EndShow(true);
    EXPECT_EQ(paid, 1);
    // An assertion, because the lines below index the first report.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]->amount, 1200);
    EXPECT_EQ(reported[0]->rewardType, RewardType::doubleCoinsVideo);
    EXPECT_EQ(reported[0]->CelebrationRewardOrigin, Origin::UnlockItem);
    EXPECT_EQ(reported[0]->unlockItemSource, Source::GameOver);
    EXPECT_EQ(reported[0]->varnokAnalyticsSourceMetaOrNull, "GameOver");
    EXPECT_TRUE(Queued().empty()); // reported, never queued
}

TEST_F(DoubleCoinsVideoTest, WithoutListenersTheVideoStillPaysAndAClosedVideoPaysNothing) {
    CreateAdSystem(true);
    int paid = 0;
    DoubleCoinsVideo offer;
    offer.Setup({800, [&] { ++paid; }});
    offer.WatchVideo();
    // false stands for a video closed before its end; the callback must stay unused.
    Provider("net")->EndShow(false);
    EXPECT_EQ(paid, 0);
    // The first show used up its video. Frames pass and both pools load again, so that the second
    // WatchVideo has something to play.
    Frames(2);
    Provider("net")->Load("net@pool1_videos");
    Provider("net")->Load("net@pool2_videos");
    ASSERT_TRUE(AdSystemManager::IsCached(AdLocations::GAMEOVER_DOUBLE_COINS_VIDEOS()));
    // Setup is not repeated: the offer keeps its amount and callback after a closed video.
    offer.WatchVideo();
    Provider("net")->EndShow(true);
    EXPECT_EQ(paid, 1);
}

} // namespace
