/*
 * Covers the rules behind the revive offer without building a scene: when it may open, whether it
 * holds a video, how many videos a run allows, what keys cost and which analytics events are sent.
 * Inputs come from the save, the online settings, the A/B payload and the fakes for videos and the
 * daily limit. Finished videos and key revives are fed straight to SaveMeManager, whose counters
 * last until the run is reset or its end is signalled. A recorder in place of the analytics
 * service turns each event into a line of text to compare.
 */
#include "ui/framework/hooks/ReviveVideos.h"
#include "ui/ingame/pause/CountdownPopupManager.h"
#include "ui/ingame/revive/SaveMeManager.h"

#include "analytics/facade/Flurry.h"
#include "game/run/RunLengthTracker.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/ABTest.h"
#include "startup/config/ABTestManager.h"
#include "startup/config/OnlineSettings.h"
#include "startup/hooks/DailyVideoLimit.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/save/SaveTestSupport.h"
#include "storage/save/facades/PlayerSave.h"
#include "support/OnlineSettingsCache.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using ABTest::ABTestData;
using ABTest::ABTestManager;
using Click = SaveMeManager::ClickAction;

class Videos : public IReviveVideos {
public:
    bool IsCached() const override { return cached; }
    void Show(std::function<void()> onFinished) override { onFinished(); }
    bool IsVideoOverlayVisible() const override { return false; }
    void LogAttemptToShowButton() override {}
    void LogButtonClick() override {}
    bool cached = false;
};

class Limit : public IDailyVideoLimit {
public:
    bool IsDailyVideoLimitReached() override { return reached; }
    bool reached = false;
};

class Events : public IFlurry {
public:
    void LogEvent(std::string_view name, const OrderedMap<std::string, std::string>& parameters) override {
        std::string line(name);
        // Parameters are appended in the map's own order, so the expected lines also fix the order
        // in which they are added.
        for (const auto& [key, value] : parameters)
            line += " " + key + "=" + value;
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

// A fresh install with the built-in test payloads, no online settings, no cached
// video and the daily limit not reached.
class SaveMeRulesTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        settingscache::UseBuild();
        // An empty set of settings makes the managers fall back on their built-in defaults, which
        // tests then override one at a time.
        settingscache::Use({});
        ABTestManager::ResetForTests();
        ABTestManager::Initialize();
        SaveMeManager::ResetForTests();
        ReviveVideos::Install(&videos);
        DailyVideoLimit::Install(&limit);
        Flurry::Install(&events);
    }
    void TearDown() override {
        // The installed fakes are fixture members, so they are taken out here, before they are
        // destroyed.
        Flurry::Remove(&events);
        CountdownPopupManager::ResetForTests();
        DailyVideoLimit::Remove(&limit);
        ReviveVideos::Remove(&videos);
        SaveMeManager::ResetForTests();
        ABTestManager::ResetForTests();
        Info::OnlineSettings::ResetForTests();
        BuildConfiguration::Restore();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        SaveTest::TearDown();
    }
    // Reports finished videos directly to the manager. Nothing is shown, so the cached flag of the
    // fake plays no part in it.
    static void WatchVideos(int count) {
        for (int i = 0; i < count; ++i)
            SaveMeManager::OnFinishedWatchingVideo("SaveMePopup");
    }

    Videos videos;
    Limit limit;
    Events events;
};

TEST_F(SaveMeRulesTest, TheOfferFollowsCompletedRunsAndTheVideosLeft) {
    struct Case {
        const char* name;
        int32_t completedRuns;
        // Lets the video button appear before a video is cached. With it off and nothing cached,
        // no video can be offered.
        bool alwaysOn;
        bool cached;
        bool dailyLimit;
        int videosWatched; // video revives already in this run; the built-in maximum is 3
        bool offer;
        bool video;
        // Holds up to four completed runs, whether or not a video is left. In that phase no keys
        // are offered, so without a video there is no offer at all; from five runs on the keys
        // alone are enough. The first run is the exception: a video counts as available, yet
        // nothing is offered.
        bool introOnly;
    };
    const std::vector<Case> cases = {
        {"first run: nothing", 0, true, true, false, 0, false, true, false},
        {"second run, always-on button", 1, true, false, false, 0, true, true, true},
        {"fourth run, video cached", 4, false, true, false, 0, true, true, true},
        {"fourth run, no video cached, no always-on", 4, false, false, false, 0, false, false, true},
        {"intro runs, daily limit reached", 2, true, true, true, 0, false, false, true},
        {"intro runs, the run's videos used up", 3, true, true, false, 3, false, false, true},
        {"intro runs, one video left", 3, true, true, false, 2, true, true, true},
        {"fifth run: keys always offered", 5, false, false, false, 0, true, false, false},
        {"veteran, daily limit reached", 40, true, true, true, 0, true, false, false},
        {"veteran, videos used up", 40, true, true, false, 3, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settingscache::Use(
            {{SaveMeManager::ONLINESETTINGS_ALWAYS_ON_AD_BUTTON_SAVE_ME, c.alwaysOn ? "true" : "false"}});
        // Clears the videos counted by the case before; they would use up the maximum of 3.
        SaveMeManager::ResetSaveMeForNewRun();
        PlayerSave::SetCompletedRunCount(c.completedRuns);
        videos.cached = c.cached;
        // The daily limit is lifted while the earlier videos are counted and set for the questions
        // below, so the two reasons for having no video do not mix.
        limit.reached = false;
        WatchVideos(c.videosWatched);
        limit.reached = c.dailyLimit;
        EXPECT_EQ(SaveMeManager::CanQueueSaveMePopup(), c.offer);
        EXPECT_EQ(SaveMeManager::IsReviveWithAdsAvailable(), c.video);
        EXPECT_EQ(SaveMeManager::IsOnlyIntroductionVideosAllowed(), c.introOnly);
    }
}

TEST_F(SaveMeRulesTest, TheOnlineMaximumOfVideoRevivesAppliesOnlyInGroupD) {
    struct Case {
        const char* name;
        const char* payload;       // nullptr: the built-in "D_3"
        const char* onlineMaximum; // nullptr: not set
        // The online number wins in group D when it can be read: 1 replaces the 3 of "D_3", while
        // "many" leaves the 4 of "D_4". Group A keeps its own 2 although 9 is set online.
        int allowed;
    };
    const std::vector<Case> cases = {
        {"built-in payload, no online value", nullptr, nullptr, 3},
        {"built-in payload, online 1", nullptr, "1", 1},
        {"group D, online value not a number", "D_4", "many", 4},
        {"group A ignores the online value", "A_2", "9", 2},
        {"group C without a number: 2", "C", "9", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ABTestManager::DisableDebugPayload(ABTestData::ABTEST_INFINITE_REVIVE);
        if (c.payload) ABTestManager::EnableDebugPayload(ABTestData::ABTEST_INFINITE_REVIVE, c.payload);
        std::vector<std::pair<std::string, std::string>> settings;
        if (c.onlineMaximum)
            settings.emplace_back(SaveMeManager::ONLINESETTINGS_MAX_TIMES_TO_REVIVE_WITH_ADS_IN_A_RUN, c.onlineMaximum);
        settingscache::Use(settings);
        SaveMeManager::ResetSaveMeForNewRun();
        int allowed = 0;
        // Counts by using the videos up one at a time. The bound of 100 ends the loop if the
        // maximum is never reached.
        while (allowed < 100 && SaveMeManager::HasNotReachedMaxNumberOfTimesToReviveWithAdsInCurrentRun()) {
            WatchVideos(1);
            ++allowed;
        }
        EXPECT_EQ(allowed, c.allowed);
    }
}

TEST_F(SaveMeRulesTest, KeyPricesFollowTheGroupAndTheCap) {
    struct Case {
        const char* name;
        const char* payload; // nullptr: the built-in "D_3"
        const char* keyCap;  // nullptr: the default 1024
        std::vector<Click> revives;
        // Read before each revive is recorded, so the list begins at 1 and the effect of the last
        // revive is not seen. Two videos and three key revives in group D give 1, 1, 1, 2, 4. In
        // group B with a cap of 4, the fourth price would be 8 and is held at 4.
        std::vector<int32_t> prices; // the price each revive was offered at
    };
    const std::vector<Case> cases = {
        {"default: videos keep the price",
         nullptr,
         nullptr,
         {Click::WatchAd, Click::WatchAd, Click::SpendKeys, Click::SpendKeys, Click::SpendKeys},
         {1, 1, 1, 2, 4}},
        {"group B, cap 4: keys",
         "B_50",
         "4",
         {Click::SpendKeys, Click::SpendKeys, Click::SpendKeys, Click::SpendKeys},
         {1, 2, 4, 4}},
        {"group B, cap 4: mixed",
         "B_50",
         "4",
         {Click::WatchAd, Click::SpendKeys, Click::WatchAd, Click::WatchAd},
         {1, 2, 4, 4}},
        {"group D ignores the cap", nullptr, "2", {Click::SpendKeys, Click::SpendKeys, Click::SpendKeys}, {1, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ABTestManager::DisableDebugPayload(ABTestData::ABTEST_INFINITE_REVIVE);
        if (c.payload) ABTestManager::EnableDebugPayload(ABTestData::ABTEST_INFINITE_REVIVE, c.payload);
        std::vector<std::pair<std::string, std::string>> settings;
        if (c.keyCap) settings.emplace_back("revive_key_cap", c.keyCap);
        settingscache::Use(settings);
        SaveMeManager::ResetSaveMeForNewRun();
        std::vector<int32_t> prices;
        for (Click revive : c.revives) {
            prices.push_back(SaveMeManager::GetNumberOfKeysToSaveMe());
            SaveMeManager::IncrementNumberOfUsedKeys(revive);
        }
        EXPECT_EQ(prices, c.prices);
    }
}

TEST_F(SaveMeRulesTest, AnUncappedPriceSaturatesInsteadOfOverflowing) {
    // Thirty doublings bring the price from 1 to 1 << 30. One more would be 1 << 31, which does
    // not fit a signed 32-bit integer, so the remaining ten must change nothing.
    for (int i = 0; i < 40; ++i)
        SaveMeManager::IncrementNumberOfUsedKeys(Click::SpendKeys);
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 1 << 30);
    SaveMeManager::IncrementNumberOfUsedKeys(Click::SpendKeys);
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 1 << 30);
}

TEST_F(SaveMeRulesTest, TheRunsEndReportsTheRevivesAndStartsOver) {
    struct Case {
        const char* name;
        float runLength;
        bool videoWasAvailable;
        std::vector<std::string> lines;
    };
    // The event groups the length into ranges, so 25 seconds becomes 20-39. The number of revives
    // stays 0 because that counter is raised by a separate call which the test does not make;
    // recording a key price or a finished video leaves it alone.
    const std::vector<Case> cases = {
        {"25 s with a video revive",
         25.0f,
         true,
         {"End of run Number of revives=0 Used video=1 Keys Spent=1 Run length=20-39"}},
        {"long run, no video ever available",
         900.0f,
         false,
         {"End of run Number of revives=0 Used video=Video not available Keys Spent=1 Run length=600+"}},
        {"0 s: no event", 0.0f, true, {}},
    };
    PlayerSave::SetCompletedRunCount(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveMeManager::ResetSaveMeForNewRun();
        limit.reached = !c.videoWasAvailable;
        if (c.videoWasAvailable) {
            // Holds although no video is cached and no setting is given, so the always-on button
            // must be on by default.
            ASSERT_TRUE(SaveMeManager::IsReviveWithAdsAvailable());
        }
        // Posting the click books the keys at the current price, here 1, and the call after it
        // raises the price. In the opposite order 2 keys would be booked.
        SaveMeManager::PostSaveMeClickEvent(Click::SpendKeys);
        SaveMeManager::IncrementNumberOfUsedKeys(Click::SpendKeys);
        if (c.videoWasAvailable) WatchVideos(1);
        // Drops the click event, so the comparison sees just what the end of the run sends.
        events.lines.clear();
        // The signal both reports and resets. The run of 0 seconds sends nothing, yet its price
        // and counters must go back to the start as well.
        RunLengthTracker::onRunEnded.Invoke(c.runLength);
        EXPECT_EQ(events.lines, c.lines);
        EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 1);
        EXPECT_EQ(SaveMeManager::timesRevivedWithAds(), 0);
        EXPECT_EQ(SaveMeManager::amountOfKeysUsedThisRun(), 0);
    }
}

TEST_F(SaveMeRulesTest, TheClickEventNamesTheActionAndThePrice) {
    PlayerSave::SetCompletedRunCount(10);
    SaveMeManager::PostSaveMeClickEvent(Click::WatchAd);
    SaveMeManager::PostSaveMeClickEvent(Click::SpendKeys);
    // From here on the same click on the keys is named KeysNoVideo, since the name also tells
    // whether a video was on offer beside them.
    limit.reached = true;
    SaveMeManager::IncrementNumberOfUsedKeys(Click::SpendKeys);
    SaveMeManager::PostSaveMeClickEvent(Click::SpendKeys);
    const std::vector<std::string> expected = {
        "Save Me clicked Action;Video=Video;1",
        "Save Me clicked Action;KeysVideo=KeysVideo;1",
        "Save Me clicked Action;KeysNoVideo=KeysNoVideo;2",
    };
    EXPECT_EQ(events.lines, expected);
    // Two key clicks at prices 1 and 2 make 3; the click on the video adds nothing.
    EXPECT_EQ(SaveMeManager::amountOfKeysUsedThisRun(), 3);
}

} // namespace
