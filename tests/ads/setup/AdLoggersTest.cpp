/*
 * Calls the ad loggers' callbacks by hand and compares the analytics events they send, flattened
 * to strings, with literal expectations. Sent() reads the shared recorder and empties it, so each
 * comparison covers just the events since the previous call, and the clock is moved by hand to
 * make the measured times exact. AdEventLogger pairs the start of a caching attempt with its
 * answer to report how long it took. AdSystemEventLogger keeps what happened last between
 * callbacks, and the static AdTrackingSystemLogger functions read that state from the logger made
 * last, so both the order of the calls and the lifetime of the loggers matter.
 */
#include "ads/core/AdRuntimeTestSupport.h"
#include "ads/setup/AdEventLogger.h"
#include "ads/setup/AdSystemEventLogger.h"
#include "engine/loop/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tessal::Common::Ads::AbstractAdProvider;
using Tessal::Common::JsonUtil::AdSystemEventLogger;
using Tessal::Common::JsonUtil::AdTrackingSystemLogger;
using Tessal::Common::JsonUtil::CacheFailSource;

class AdLoggersTest : public AdRuntimeTest {
protected:
    // "event|key|value" per event sent since the last call.
    std::vector<std::string> Sent() {
        // Each parameter gives one string, so an event with two parameters would give two strings
        // and an event without parameters none.
        std::vector<std::string> sent;
        for (const RecordingAnalytics::Logged& event : analytics.events)
            for (const auto& [key, value] : event.parameters)
                sent.push_back(event.name + "|" + key + "|" + value);
        // Emptying the recorder here is what lets a bare Sent() call, with its result dropped,
        // throw away the events of a setup step.
        analytics.events.clear();
        return sent;
    }
    const AdCacheSlotInfo* pool1 = AdCacheSlots::POOL1_VIDEOS();
    // The accessor says POOL1, but the id this slot carries into the events is home_interstitials.
    const AdCacheSlotInfo* home = AdCacheSlots::POOL1_INTERSTITIALS();
    const AdLocationInfo* revival = AdLocations::REVIVAL_VIDEOS();
};

// The results agree with doubling, rounding to the nearest whole number with ties to even, and
// halving. 4.25 doubles to 8.5, which goes to 8 and gives "4", while 4.75 doubles to 9.5, which
// goes to 10 and gives "5". Both are exact in binary, so they are real ties; rounding ties upwards
// would turn the first into "4.5".
TEST(AdEventLoggerRounding, HalfSecondsWithoutTrailingZeros) {
    const std::vector<std::pair<double, std::string>> cases = {
        {4.2, "4"}, {4.3, "4.5"}, {4.25, "4"}, {4.75, "5"}, {12.5, "12.5"}, {0.0, "0"}, {59.9, "60"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(AdEventLogger::RoundedSeconds(seconds), text) << seconds;
}

// The foreground time is 1.0 + 3.2 = 4.2 seconds, which rounds to "4". Had the 30 seconds between
// the two pause calls counted, the event would say "34". The key of the time event is joined from
// the tier, the ad type and the outcome.
TEST_F(AdLoggersTest, TheCacheTimeLeavesOutTheTimeInTheBackground) {
    AdEventLogger logger;
    // A start is only remembered; the time event goes out with the answer that ends the attempt.
    logger.StartedCachingAd(AdType::Video, "vungle", "1_100", pool1);
    EXPECT_TRUE(Sent().empty());
    clock.Advance(1.0);
    engine::Application::RaisePause(true);
    clock.Advance(30.0);
    engine::Application::RaisePause(false);
    clock.Advance(3.2);
    logger.CachedAd(AdType::Video, "vungle", "1_100", pool1, false);
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "AdSystem2.0_Ads Caching Time|1_100VideoSuccess Time|4",
                          "AdSystem2.0_VideoAds Cache Request Ended|pool1_videos_1_100 Result|Success",
                      }));
    // The attempt is gone: a second answer sends its result only.
    logger.FailedToCacheAd(AdType::Video, "vungle", "1_100", pool1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "AdSystem2.0_VideoAds Cache Request Ended|pool1_videos_1_100 Result|Failed",
                      }));
}

// Both starts are for the same slot, so the second replaces the first as the attempt being timed.
// The answer for 1_100 still sends its result, but no caching time, because the waiting attempt is
// for 2_100. If that late answer cleared the attempt, the timeout after it would find no start and
// the 2 second time event would be missing.
TEST_F(AdLoggersTest, ALateAnswerOfAnotherTierLeavesTheNewerAttemptWaiting) {
    AdEventLogger logger;
    logger.StartedCachingAd(AdType::Interstitial, "admob", "1_100", home);
    logger.StartedCachingAd(AdType::Interstitial, "vungle", "2_100", home);
    clock.Advance(2.0);
    logger.CachedAd(AdType::Interstitial, "admob", "1_100", home, false);
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "AdSystem2.0_Interstitial Providers Request|home_interstitials_1_100 Result|Request Success",
                      }));
    logger.CachingTimedOut(AdType::Interstitial, "vungle", "2_100", home);
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "AdSystem2.0_Ads Caching Time|2_100InterstitialTimeout Time|2",
                          "AdSystem2.0_Interstitial Providers Request|home_interstitials_2_100 Result|Request TimeOut",
                      }));
    // An ad that was cached already ends no attempt and sends nothing.
    logger.StartedCachingAd(AdType::Interstitial, "vungle", "2_100", home);
    logger.CachedAd(AdType::Interstitial, "vungle", "2_100", home, true);
    EXPECT_TRUE(Sent().empty());
}

// Twelve callbacks give eleven events, as the dismissal of the video sends none. The keys here
// begin with the id of the location, whereas the caching events use the id of the slot; the videos
// show the difference (revival_videos against pool1_videos), since the interstitial slot and
// location share one id. A failed show of a video has an event name of its own, but that of an
// interstitial goes out under the Request event.
TEST_F(AdLoggersTest, ShowsLimitsAndFailures) {
    AdEventLogger logger;
    const AdLocationInfo* homeLocation = AdLocations::HOME_INTERSTITIALS();
    logger.ShowedAd(AdType::Video, "p", "t", pool1, revival);
    logger.ClickedAd(AdType::Video, "p", "t", pool1, revival);
    logger.FinishedWatchingVideo("p", "t", pool1, revival);
    logger.DismissedAd(AdType::Video, "p", "t", pool1, revival); // videos' dismissals are not sent
    logger.FailedToShowAd(AdType::Video, "p", "t", pool1, revival);
    logger.ShowedAd(AdType::Interstitial, "p", "t", home, homeLocation);
    logger.ClickedAd(AdType::Interstitial, "p", "t", home, homeLocation);
    logger.DismissedAd(AdType::Interstitial, "p", "t", home, homeLocation);
    logger.FailedToShowAd(AdType::Interstitial, "p", "t", home, homeLocation);
    logger.FailedToInitAdProvider("tapjoy");
    logger.ReachedDailyVideoLimit(7);
    logger.ReachedTimeBetweenAdsInterstitialLimit(90);
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{
                  "AdSystem2.0_VideoAds Providers Show|revival_videos_t Result|Video starts",
                  "AdSystem2.0_VideoAds Providers Show|revival_videos_t Result|Video clicked",
                  "AdSystem2.0_VideoAds Providers Show|revival_videos_t Result|Video completes",
                  "AdSystem2.0_Failed To Show Video Provider|revival_videos_t Result|Video failed to show",
                  "AdSystem2.0_Interstitial Providers Show|home_interstitials_t Result|Show Ad",
                  "AdSystem2.0_Interstitial Providers Show|home_interstitials_t Result|Click",
                  "AdSystem2.0_Interstitial Providers Show|home_interstitials_t Result|Dismissed Ad",
                  "AdSystem2.0_Interstitial Providers Request|home_interstitials_t Result|Request Failed To Show",
                  "AdSystem2.0_Failed To Initialize Provider|tapjoy Fails|Provider",
                  "AdSystem2.0_VideoAds Show Daily Limit Reached|Limit|7",
                  "AdSystem2.0_Interstitials Show Time Between Ads Limit Reached|Limit|90",
              }));
}

// The count is part of the key, and the value is the constant text "Integer". Counting starts at 1
// and is kept per list name: the 21st wrap of the first list becomes "Above 20", and the other
// list still starts at 1 afterwards.
TEST_F(AdLoggersTest, WrapsAreCountedPerWaterfallUpToTwenty) {
    AdEventLogger logger;
    std::vector<std::string> sent;
    for (int i = 0; i < 21; ++i)
        logger.PriorityListWrapped("pool1_videos_list");
    logger.PriorityListWrapped("home_interstitials_list");
    sent = Sent();
    // An assertion that ends the test, because the lines below index up to sent[21] and would read
    // past the end of a shorter vector.
    ASSERT_EQ(sent.size(), 22u);
    EXPECT_EQ(sent[0], "AdSystem2.0_End of waterfall|pool1_videos_list_1|Integer");
    EXPECT_EQ(sent[19], "AdSystem2.0_End of waterfall|pool1_videos_list_20|Integer");
    EXPECT_EQ(sent[20], "AdSystem2.0_End of waterfall|pool1_videos_list_Above 20|Integer");
    EXPECT_EQ(sent[21], "AdSystem2.0_End of waterfall|home_interstitials_list_1|Integer");
}

// The result text is put together from two parts. The first tells how the show went:
// VideoFinished, VideoEarly, Interstitial, or nothing when no show was under way. The second tells
// about the click: Clicked when one was recorded, otherwise Closed, or NoClickInfo after a show by
// a provider that does not report clicks for that ad type. A missing click therefore counts as
// "not clicked" only where the provider would have reported one.
TEST_F(AdLoggersTest, TheDismissedResultTellsHowTheShowEnded) {
    Network("clicky");
    // Clicks are reported for videos only, which is why the interstitial row of the same provider
    // expects NoClickInfo.
    RuntimeProvider::scripts["clicky"].clicks = {AdType::Video};
    Network("silent");
    AbstractAdProvider::MapAdProviders(settings);
    // The three flags choose which callbacks come before the dismissal; result is the expected end
    // of the dismissal event.
    struct Case {
        const char* name;
        std::string provider;
        AdType type;
        bool shown, finished, clicked;
        std::string result;
    };
    const std::vector<Case> cases = {
        {"watched, no click, clicks reported", "clicky", AdType::Video, true, true, false, "VideoFinishedClosed"},
        {"watched and clicked", "clicky", AdType::Video, true, true, true, "VideoFinishedClicked"},
        {"watched, clicks not reported", "silent", AdType::Video, true, true, false, "VideoFinishedNoClickInfo"},
        {"closed early", "clicky", AdType::Video, true, false, false, "VideoEarlyClosed"},
        {"no show since the last dismissal", "clicky", AdType::Video, false, false, false, "Closed"},
        {"no show, clicked", "silent", AdType::Video, false, false, true, "Clicked"},
        {"an interstitial, clicks reported for videos only", "clicky", AdType::Interstitial, true, false, false,
         "InterstitialNoClickInfo"},
        {"an unknown provider", "gone", AdType::Video, true, true, false, "VideoFinishedNoClickInfo"},
    };
    // One logger serves all the rows, so each dismissal must also forget the show, the finish and
    // the click. Otherwise the click of the second row would turn the third row's result into
    // VideoFinishedClicked.
    AdSystemEventLogger logger;
    logger.DismissedAd(AdType::Video, "clicky", "t", pool1, revival); // no show under way from here on
    Sent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.shown) logger.ShowedAd(c.type, c.provider, "t", pool1, revival);
        if (c.finished) logger.FinishedWatchingVideo(c.provider, "t", pool1, revival);
        if (c.clicked) logger.ClickedAd(c.type, c.provider, "t", pool1, revival);
        // Drops the events of the show, the finish and the click, so that the comparison below
        // sees the dismissal alone.
        Sent();
        logger.DismissedAd(c.type, c.provider, "t", pool1, revival);
        // The prefix follows the ad type and not the location: the interstitial row is shown at
        // revival as well, and its event is named int_revival_videos.
        const std::string prefix = c.type == AdType::Video ? "vid_" : "int_";
        EXPECT_EQ(Sent(),
                  (std::vector<std::string>{prefix + "revival_videos;Result of ad shown|Outcome|t;" + c.result}));
    }
}

// When no ad was cached, the text depends on the latest caching callback: a timeout or the end of
// the waterfall is named, while a plain failure, a success or no callback so far gives NoFill.
// Each callback replaces the cause left by the one before, so the order of the steps below is part
// of the test.
TEST_F(AdLoggersTest, TheButtonFlowTellsWhyThereWasNoAd) {
    // Before any logger exists the button flow sends nothing.
    AdTrackingSystemLogger::LogAttemptToShowButtonFlow(revival, false);
    EXPECT_TRUE(Sent().empty());
    AdSystemEventLogger logger;
    // Empties the recorder first, since the callbacks between the checks send events of their own.
    // If anything other than exactly one string arrives, the whole list is returned as text, so
    // that the failed comparison shows what was sent.
    const auto button = [&](bool cached) {
        Sent();
        AdTrackingSystemLogger::LogAttemptToShowButtonFlow(revival, cached);
        const std::vector<std::string> sent = Sent();
        return sent.size() == 1 ? sent[0] : ::testing::PrintToString(sent);
    };
    const std::string event = "vid_revival_videos;Attempt to show button|Outcome|;";
    EXPECT_EQ(button(false), event + "NoFill");
    logger.CachingTimedOut(AdType::Video, "vungle", "1_100", pool1);
    EXPECT_EQ(button(false), event + "NoFillCacheTimeout");
    logger.PriorityListWrapped("pool1_videos_list");
    EXPECT_EQ(button(false), event + "NoFillEndOfWaterfall");
    logger.FailedToCacheAd(AdType::Video, "vungle", "1_100", pool1);
    // The field is checked directly because a cache failure and a fresh logger both give the text
    // NoFill, so the event cannot tell them apart.
    EXPECT_EQ(logger.cacheFailSource, CacheFailSource::CacheFail);
    EXPECT_EQ(button(false), event + "NoFill");
    // A named cause is set again so that the success below has something to clear; going from
    // NoFill to NoFill would prove nothing.
    logger.PriorityListWrapped("pool1_videos_list");
    EXPECT_EQ(button(false), event + "NoFillEndOfWaterfall");
    // The success is of an interstitial, yet it clears the cause that the video button reports:
    // one cause is shared by both ad types.
    logger.CachedAd(AdType::Interstitial, "admob", "", home, false);
    EXPECT_EQ(button(false), event + "NoFill");
    EXPECT_EQ(button(true), event + "Fill");
    // A button's own result text is sent as it is.
    Sent();
    // A string literal converts to bool in preference to std::string, so a text overload that took
    // std::string alone would lose to the bool one here. The expected text shows that the literal
    // arrives as text.
    AdTrackingSystemLogger::LogAttemptToShowButtonFlow(revival, "NoFillButtonTimeout");
    EXPECT_EQ(Sent(), (std::vector<std::string>{event + "NoFillButtonTimeout"}));
    AdTrackingSystemLogger::LogVideoAdButtonClick(revival);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"revival_videos_generic||Click"}));
}

// NotCurrent is added to successes and to failures, but not to AlreadyCached or Timedout, even
// though the tiers of those two calls are not current either.
TEST_F(AdLoggersTest, CacheResultsMarkAnswersOfAProviderNoLongerServingTheSlot) {
    AdSystemEventLogger logger;
    // Without a manager no provider serves a slot: only an empty tier is current.
    logger.CachedAd(AdType::Video, "p", "", pool1, false);
    logger.CachedAd(AdType::Video, "p", "1_100", pool1, false);
    logger.CachedAd(AdType::Video, "p", "1_100", pool1, true);
    logger.FailedToCacheAd(AdType::Interstitial, "p", "2_100", home);
    logger.CachingTimedOut(AdType::Interstitial, "p", "2_100", home);
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "vid_AttemptToCacheResult|Outcome|;Success",
                          "vid_AttemptToCacheResult|Outcome|1_100;SuccessNotCurrent",
                          "vid_AttemptToCacheResult|Outcome|1_100;AlreadyCached",
                          "int_AttemptToCacheResult|Outcome|2_100;FailedNotCurrent",
                          "int_AttemptToCacheResult|Outcome|2_100;Timedout",
                      }));
}

// Two loggers are alive at once and the buttons must read the second. The timeout was reported to
// it alone, so NoFillCacheTimeout in the event proves which logger was asked; the first would have
// given NoFill.
TEST_F(AdLoggersTest, TheLastLoggerMadeIsTheOneTheButtonsRead) {
    auto first = std::make_unique<AdSystemEventLogger>();
    {
        // The inner block destroys this logger while the first one lives on to the end of the
        // test.
        AdSystemEventLogger second;
        second.CachingTimedOut(AdType::Video, "p", "t", pool1);
        Sent();
        AdTrackingSystemLogger::LogAttemptToShowButtonFlow(revival, false);
        EXPECT_EQ(Sent(),
                  (std::vector<std::string>{"vid_revival_videos;Attempt to show button|Outcome|;NoFillCacheTimeout"}));
    }
    // Once it is gone the buttons send nothing rather than read a destroyed logger.
    AdTrackingSystemLogger::LogAttemptToShowButtonFlow(revival, false);
    // The first logger still exists here, so the empty result also shows that the buttons do not
    // fall back to an earlier logger.
    EXPECT_TRUE(Sent().empty());
}

} // namespace
