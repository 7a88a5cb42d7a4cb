/*
 * Checks the small adapters through which the store, the free-coin screen, the game-over screen,
 * the front screen and the keys offer reach rewarded videos. Most tests create a filled ad system,
 * show a video through an adapter and end it at the test provider, which decides whether the
 * caller's callback runs. Prizes come from VideoAdPrizeManager, whose position and seed are kept
 * in AdsSave, so tests that set a position write the save first and reload the manager afterwards.
 */
#include "ads/rewardedvideo/RewardedVideoSlots.h"

#include "ads/rewardedvideo/RewardedVideoTestSupport.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/services/AdsSave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Source = UI::Screens::RewardManagement::UnlockItemSource;
using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;

class RewardedVideoSlotsTest : public RewardedVideoTest {};

TEST_F(RewardedVideoSlotsTest, TheStoreVideosAnswerByLocationIdAndIgnoreUnknownOnes) {
    CreateAdSystem(true);
    RewardedVideoStoreVideos videos;
    struct Case {
        std::string location;
        bool known;
    };
    // An empty id is treated like an unknown one: neither available nor cached, and no error.
    const std::vector<Case> cases = {
        {"free_coins_popup_videos", true}, {"hoverboard_popup_videos", true}, {"no_such_location", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(videos.IsLocationAvailable(c.location), c.known);
        EXPECT_EQ(videos.IsCached(c.location), c.known);
    }
    int watched = 0;
    // An unknown location starts no show and drops the callback, which is why watched is 1, not 2,
    // after the second call.
    videos.Show("no_such_location", [&] { ++watched; });
    EXPECT_TRUE(Provider("net")->shows.empty());
    videos.Show("free_coins_popup_videos", [&] { ++watched; });
    ASSERT_EQ(Provider("net")->shows.size(), 1u);
    Provider("net")->EndShow(true);
    EXPECT_EQ(watched, 1);
    // Fixes the random draw at 1.0, for which the amount is 10000.
    random.values = {1.0f};
    EXPECT_EQ(videos.CoinsForVideoAmount(), 10000);
}

// The free-coin screen's video pays the prize sequence's current prize and moves it on.
TEST_F(RewardedVideoSlotsTest, TheEarnCoinsVideoPaysTheCurrentPrize) {
    // Marks the keys video as seen, which makes it unavailable for the day, so that it can't come
    // in place of the coin prize.
    KeysSeenToday();
    AdsSave::SetCurrentIntroVideoAdPrizeIndex(2);
    VideoAdPrizeManager::DebugReload();
    CreateAdSystem(true);
    RewardedVideoEarnCoins earn;
    ASSERT_TRUE(earn.IsCached());
    // Show itself pays nothing. The caller gives the reward in its callback, and GiveReward both
    // queues the prize and moves the saved index, here from 2 to 3.
    earn.Show([&] { earn.GiveReward(Source::VideoAdPrizeEarn); });
    Provider("net")->EndShow(true);
    ASSERT_EQ(Queued().size(), 1u);
    EXPECT_EQ(Queued()[0]->rewardType, RewardType::coins);
    EXPECT_EQ(Queued()[0]->amount, 1000);
    EXPECT_EQ(AdsSave::currentIntroVideoAdPrizeIndex(), 3);
}

// The prize position and the seed are the player's: the next launch goes on from them.
TEST_F(RewardedVideoSlotsTest, ThePrizePositionAndSeedCarryOverToTheNextLaunch) {
    KeysSeenToday();
    // Starts one step before the end of the intro prizes. The first video moves the intro index
    // from 19 to 20, and the other two come from the random pool and bring its index to 2.
    AdsSave::SetCurrentIntroVideoAdPrizeIndex(19);
    VideoAdPrizeManager::DebugReload();
    CreateAdSystem(true);
    RewardedVideoEarnCoins earn;
    for (int video = 0; video < 3; ++video) {
        SCOPED_TRACE(video);
        ASSERT_TRUE(earn.IsCached());
        earn.Show([&] { earn.GiveReward(Source::VideoAdPrizeEarn); });
        Provider("net")->EndShow(true);
        Frames(2);
        // Each show uses up a video, so the new requests are answered here; otherwise the next
        // pass could find nothing cached.
        while (!Provider("net")->requests.empty())
            Provider("net")->Finish(true);
        Frames(2);
    }
    const int32_t seed = AdsSave::currentVideoAdPrizeSeed();
    // Looking at the prize doesn't use it up: the position stays where it is, and the same prize
    // is expected after the restart.
    const VideoAdPrizePtr next = VideoAdPrizeManager::instance().GetVideoAdPrize();
    SaveManager::Save();
    // The writes must be finished before the save is reset and read again, or Init could load an
    // older state.
    SaveManager::WaitForWrites();

    // Stands in for a new launch: the save in memory is dropped, loaded again, and only then read
    // by the prize manager.
    SaveManager::ResetForTests();
    SaveManager::Init();
    VideoAdPrizeManager::DebugReload();
    EXPECT_EQ(AdsSave::currentIntroVideoAdPrizeIndex(), 20);
    EXPECT_EQ(AdsSave::currentRandomVideoAdPrizeIndex(), 2);
    EXPECT_EQ(AdsSave::currentVideoAdPrizeSeed(), seed);
    EXPECT_EQ(VideoAdPrizeManager::instance().prizePoolState(), PrizePoolState::Random);
    const VideoAdPrizePtr again = VideoAdPrizeManager::instance().GetVideoAdPrize();
    // Type and amount are compared instead of the pointers, as the reloaded manager may hold new
    // prize objects.
    EXPECT_EQ(again->prizeType, next->prizeType);
    EXPECT_EQ(again->amount, next->amount);
}

TEST_F(RewardedVideoSlotsTest, TheGameOverDoubleCoinsVideoPaysOnlyWhenWatched) {
    CreateAdSystem(true);
    RewardedVideoGameOverAds ads;
    ASSERT_TRUE(ads.IsDoubleCoinsVideoCached());
    int watched = 0;
    ads.ShowDoubleCoinsVideo([&] { ++watched; });
    ASSERT_EQ(Provider("net")->lastLocation, AdLocations::GAMEOVER_DOUBLE_COINS_VIDEOS());
    // Ends the show without a complete watch, so the callback that would lead to the double coins
    // must not run.
    Provider("net")->EndShow(false);
    EXPECT_EQ(watched, 0);
}

TEST_F(RewardedVideoSlotsTest, TheFrontScreenHearsOfVideosAndInterstitialsArriving) {
    RewardedVideoFrontScreenAds ads;
    int videoChanges = 0;
    std::vector<std::string> interstitials;
    // Both subscriptions are made before the ad system exists, because the first videos and the
    // interstitial arrive while it is being created.
    Connection a = FrontScreenAds::onVideoStateChanged.Subscribe([&] { ++videoChanges; });
    Connection b = FrontScreenAds::onCachedInterstitial.Subscribe(
        [&](const std::string& slot, bool limited) { interstitials.push_back(slot + (limited ? " limited" : "")); });
    EXPECT_FALSE(ads.isInitialized());
    CreateAdSystem(true);
    EXPECT_TRUE(ads.isInitialized());
    EXPECT_TRUE(ads.IsHomeVideoCached());
    EXPECT_GE(videoChanges, 2); // both video pools
    EXPECT_EQ(interstitials, std::vector<std::string>{"home_interstitials"});
    // The front screen knows the arriving slot as its first interstitial pool.
    EXPECT_EQ(interstitials, std::vector<std::string>{std::string(FrontScreenAds::POOL1_INTERSTITIALS)});
}

// The quick video button is looked at again when a video is cached, fails to cache
// or was watched to its end; a video closed early changes nothing for it.
TEST_F(RewardedVideoSlotsTest, TheFrontScreenHearsWhichVideoEventsChangeItsButton) {
    RewardedVideoFrontScreenAds ads;
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can't capture anything. They can pass null
        // because the front screen's event carries no arguments: listeners learn only that
        // something changed.
        void (*raise)();
        int heard;
    };
    const Case cases[] = {
        {"cached", [] { AdSystemManager::onCachedVideo.Invoke(nullptr, false, false); }, 1},
        {"failed to cache", [] { AdSystemManager::onFailedToCacheVideo.Invoke(nullptr); }, 1},
        {"watched", [] { AdSystemManager::onFinishedWatchingVideo.Invoke(nullptr, nullptr); }, 1},
        {"dismissed", [] { AdSystemManager::onDismissedVideo.Invoke(nullptr, nullptr); }, 0},
    };
    for (const Case& c : cases) {
        int heard = 0;
        // The listener holds heard by reference, so the subscription must not outlast this pass of
        // the loop.
        Connection connection = FrontScreenAds::onVideoStateChanged.Subscribe([&] { ++heard; });
        c.raise();
        EXPECT_EQ(heard, c.heard) << c.name;
    }
}

TEST_F(RewardedVideoSlotsTest, TheKeysVideoFollowsTheDailyRule) {
    RewardedVideoKeys keys;
    KeysSeenToday();
    EXPECT_FALSE(keys.IsVideoForKeysAvailable());
    // Seen on 10 March at 08:00, asked on 11 March at 01:00: only 17 hours have passed, but the
    // date is a new one, and that is what counts.
    UserSave::SetLastKnownServerTime(DateTime(2026, 3, 11, 1, 0, 0));
    EXPECT_TRUE(keys.IsVideoForKeysAvailable());
    RewardedVideoHousekeeping housekeeping;
    EXPECT_EQ(housekeeping.GetLastTimeAVideoForKeysWasSeen(), DateTime(2026, 3, 10, 8, 0, 0));
}

} // namespace
