/*
 * Runs a whole AdController with two scripted networks: waterfalls shared by slots, caching
 * passes, the gates a show must pass, impression limits, and the periodic check for expired ads.
 * Make builds the controller with its event handler, CacheAll fills the slots, and the tests then
 * show ads and end them through the provider. Two clocks are involved: Frames runs the game loop,
 * where requests start and the expiry check counts, while clock.Advance moves the time by which
 * the intervals between ads are measured.
 */
#include "ads/core/AdController.h"

#include "ads/core/AdRuntimeTestSupport.h"
#include "ads/setup/AdLocations.h"
#include "foundation/utilities/time/CDateTime.h"

#include <gtest/gtest.h>

namespace {

using Tessal::Common::Ads::AdController;

const AdCacheSlotInfo* P1() {
    return AdCacheSlots::POOL1_VIDEOS();
}
const AdCacheSlotInfo* P2() {
    return AdCacheSlots::POOL2_VIDEOS();
}
// The only interstitial slot here, so the home and the game over locations both show from it.
const AdCacheSlotInfo* Home() {
    return AdCacheSlots::POOL1_INTERSTITIALS();
}

class AdControllerTest : public AdRuntimeTest {
protected:
    void SetUp() override {
        AdRuntimeTest::SetUp();
        TwoNetworksOnEveryWaterfall();
    }
    void TearDown() override {
        // Both listeners come off while the controller is alive, and the handler goes before the
        // controller it was built on.
        if (controller) {
            controller->RemoveEventListener(&events);
            controller->RemoveEventListener(handler.get());
        }
        handler.reset();
        controller.reset();
        AdRuntimeTest::TearDown();
    }
    AdController& Make() {
        controller = std::make_unique<AdController>(settings, AdCacheSlots::adCacheSlots(), interstitials, videos);
        controller->AddEventListener(&events);
        handler = std::make_unique<AdController::EventHandler>(*controller);
        controller->AddEventListener(handler.get());
        return *controller;
    }
    // Every open request of the network answered.
    void FinishAll(const std::string& id, bool success) {
        // The list is read anew on each turn, because answering a request takes it off the list.
        while (!Provider(id)->requests.empty())
            Provider(id)->Finish(success);
    }
    // The first pass cached: the requests start a frame later.
    // One network answers one request at a time, so the slots wait their turn.
    void CacheAll() {
        controller->Cache();
        // Three slots share the network and are served one after another, so four rounds leave one
        // to spare.
        for (int round = 0; round < 4; ++round) {
            Frames(2);
            FinishAll("net", true);
        }
        Frames(2);
    }

    std::shared_ptr<InterstitialStats> interstitials = std::make_shared<InterstitialStats>();
    std::shared_ptr<VideoStats> videos = std::make_shared<VideoStats>();
    ControllerEvents events;
    std::unique_ptr<AdController> controller;
    std::unique_ptr<AdController::EventHandler> handler;
};

TEST_F(AdControllerTest, SlotsOfOneWaterfallShareItAndTakeItsChangeTogether) {
    settings->waterfallOf["pool2_videos"] = "pool1_videos_list";
    AdController& c = Make();
    // The same list object, not an equal copy; otherwise a change made through one slot would not
    // reach the other.
    ASSERT_EQ(c.GetPriorityList("pool1_videos_list"),
              c.GetPriorityList(c.GetAdCacheSlotFromID("pool2_videos")->waterfallID));
    c.GetPriorityList("pool1_videos_list")->ChangeToNextProvider();
    EXPECT_EQ(c.GetCurrentProviderTierForCacheSlot(P1()), "alt");
    EXPECT_EQ(c.GetCurrentProviderTierForCacheSlot(P2()), "alt");
    int announced = 0;
    for (const auto& line : events.lines)
        announced += line == "changed pool1_videos_list alt";
    // The change is announced per waterfall, not once for each slot that uses it.
    EXPECT_EQ(announced, 1);
}

TEST_F(AdControllerTest, TheFirstPassCachesEverySlotThroughItsCurrentProvider) {
    Make();
    CacheAll();
    EXPECT_TRUE(controller->GetAdCacheSlotFromID("pool1_videos")->IsCurrentProviderCached());
    EXPECT_TRUE(controller->GetAdCacheSlotFromID("pool2_videos")->IsCurrentProviderCached());
    EXPECT_TRUE(controller->GetAdCacheSlotFromID("home_interstitials")->IsCurrentProviderCached());
    EXPECT_TRUE(controller->IsCached(AdLocations::REVIVAL_VIDEOS()));
}

// Each step closes one gate and opens it again before the next, so every refusal has a single
// cause: location switched off, impression limit, grace period, interval.
TEST_F(AdControllerTest, AShowIsRefusedByItsGatesInOrder) {
    Make();
    CacheAll();
    const AdLocationInfo* home = AdLocations::HOME_INTERSTITIALS();

    settings->locationsOff["home_interstitials"] = true;
    EXPECT_FALSE(controller->Show(home));
    settings->locationsOff.clear();

    // A limit of 0 is reached before anything has been shown.
    settings->limits[{AdType::Interstitial, ImpressionLimitType::Day}] = 0;
    EXPECT_FALSE(controller->Show(home));
    EXPECT_FALSE(controller->IsCached(home));
    settings->limits.clear();
    // Neither refusal raised an event; only a waterfall change may have been noted. Calling rfind
    // with position 0 tests for the start of the line.
    EXPECT_TRUE(events.lines.empty() || events.lines.back().rfind("changed", 0) == 0);

    // Puts the moment of the first allowed interstitial an hour ahead.
    settings->firstInterstitial = Tessal::CDateTime::UtcNow() + TimeSpan::FromHours(1);
    EXPECT_TRUE(controller->IsCached(home)); // the grace period is the show's gate only
    EXPECT_FALSE(controller->Show(home));
    EXPECT_EQ(events.lines.back(), "grace 72000");

    settings->firstInterstitial = DateTime::MinValue();
    ASSERT_TRUE(controller->Show(home));
    Provider("net")->EndShow(false);
    EXPECT_TRUE(interstitials->hasSeenFirstInterstitial);

    // Cached again, 5 s after: the global 10 s between interstitials.
    Frames(2);
    // Fills the slot again, so that the refusal below comes from the interval and not from a
    // missing ad.
    FinishAll("net", true);
    clock.Advance(5);
    EXPECT_FALSE(controller->Show(AdLocations::GAME_OVER_INTERSTITIALS()));
    EXPECT_EQ(events.lines.back(), "interval 10");
    // A video is not held back by it.
    EXPECT_TRUE(controller->Show(AdLocations::REVIVAL_VIDEOS()));
}

// The location's 60 s have to pass since its own last show and also since the last interstitial
// anywhere, so a show at another location starts the wait again.
TEST_F(AdControllerTest, APerLocationIntervalCountsFromBothTheLocationAndTheLastInterstitial) {
    settings->locationIntervals["game_over_interstitials"] = TimeSpan::FromSeconds(60);
    Make();
    CacheAll();
    ASSERT_TRUE(controller->Show(AdLocations::GAME_OVER_INTERSTITIALS()));
    Provider("net")->EndShow(false);
    Frames(2);
    FinishAll("net", true);
    clock.Advance(30);
    EXPECT_FALSE(controller->Show(AdLocations::GAME_OVER_INTERSTITIALS()));
    EXPECT_EQ(events.lines.back(), "interval 60");
    EXPECT_TRUE(controller->Show(AdLocations::HOME_INTERSTITIALS())); // the global 10 s passed
    Provider("net")->EndShow(false);
    Frames(2);
    FinishAll("net", true);
    clock.Advance(35); // 65 s after the location's last, 35 s after the last anywhere
    EXPECT_FALSE(controller->Show(AdLocations::GAME_OVER_INTERSTITIALS()));
    // 61 s after the home interstitial and 91 s after the location's own, so both waits are over.
    clock.Advance(26);
    EXPECT_TRUE(controller->Show(AdLocations::GAME_OVER_INTERSTITIALS()));
}

TEST_F(AdControllerTest, TheTimeBetweenInterstitialsCountsFromTheDismissal) {
    Make();
    CacheAll();
    ASSERT_TRUE(controller->Show(AdLocations::HOME_INTERSTITIALS()));
    clock.Advance(8); // the ad stays on screen
    Provider("net")->EndShow(false);
    Frames(2);
    FinishAll("net", true);
    clock.Advance(5); // 13 s after the show, 5 s after the dismissal
    EXPECT_FALSE(controller->Show(AdLocations::GAME_OVER_INTERSTITIALS()));
    EXPECT_EQ(events.lines.back(), "interval 10");
    // 11 s after the dismissal, just past the global 10 s.
    clock.Advance(6);
    EXPECT_TRUE(controller->Show(AdLocations::GAME_OVER_INTERSTITIALS()));
}

TEST_F(AdControllerTest, TheSingleImpressionSwitchMovesTheShownSlotsWaterfallOn) {
    Make();
    CacheAll();
    ASSERT_TRUE(controller->Show(AdLocations::REVIVAL_VIDEOS()));
    EXPECT_EQ(Provider("net")->shows.back().slot, P1());
    EXPECT_EQ(controller->GetCurrentProviderTierForCacheSlot(P1()), "net");
    Provider("net")->EndShow(true);

    Globals::DEBUG_AD_SYSTEM_SINGLE_IMPRESSION = true;
    const bool shown = controller->Show(AdLocations::REVIVAL_VIDEOS());
    // Cleared before the assertion, which would otherwise leave the global switch on when it
    // fails.
    Globals::DEBUG_AD_SYSTEM_SINGLE_IMPRESSION = false;
    ASSERT_TRUE(shown);
    // The second show takes pool 2, so with the switch on only that slot's waterfall moves to alt;
    // pool 1 stays with net.
    EXPECT_EQ(Provider("net")->shows.back().slot, P2());
    EXPECT_EQ(controller->GetCurrentProviderTierForCacheSlot(P2()), "alt");
    EXPECT_EQ(controller->GetCurrentProviderTierForCacheSlot(P1()), "net");
}

// A failed show is not silent: it records an outcome for the location and starts caching, so that
// a later attempt can find an ad.
TEST_F(AdControllerTest, WithNoCachedAdAShowLogsTheOutcomeAndStartsACachingPass) {
    Make();
    EXPECT_FALSE(controller->Show(AdLocations::REVIVAL_VIDEOS()));
    ASSERT_FALSE(analytics.events.empty());
    EXPECT_EQ(analytics.events.back().name, "Ad Location: revival_videos");
    EXPECT_EQ(analytics.events.back().parameters.at("Outcome"), "null;No cached ad");
    Frames(2);
    // One network caches one slot at a time: the others wait for it.
    ASSERT_EQ(Provider("net")->requests.size(), 1u);
    EXPECT_EQ(Provider("net")->requests[0].slot, P1());
}

TEST_F(AdControllerTest, TheShowPointerGoesRoundTheCachedSlots) {
    Make();
    CacheAll();
    ASSERT_TRUE(controller->Show(AdLocations::REVIVAL_VIDEOS()));
    EXPECT_EQ(Provider("net")->shows.back().slot, P1());
    Provider("net")->EndShow(true);
    ASSERT_TRUE(controller->Show(AdLocations::REVIVAL_VIDEOS()));
    EXPECT_EQ(Provider("net")->shows.back().slot, P2());
    // Two video slots: the pointer went from 0 to 1 and is back at 0.
    EXPECT_EQ(controller->cacheList(AdType::Video).slotToShowNext(), 0);
}

// The pointer starts at pool 1, which holds nothing, and the search goes on to pool 2 instead of
// giving up.
TEST_F(AdControllerTest, OnlyTheSecondSlotCachedIsShownAndThePointerStays) {
    Make();
    Provider("net")->Load("net@pool2_videos");
    ASSERT_TRUE(controller->Show(AdLocations::REVIVAL_VIDEOS()));
    EXPECT_EQ(Provider("net")->shows.back().slot, P2());
    EXPECT_EQ(controller->cacheList(AdType::Video).slotToShowNext(), 0);
}

TEST_F(AdControllerTest, TheInfoNamesEachSlotsProviderAndWhetherItHoldsAnAd) {
    // An empty waterfall has no current provider; the info prints "none" for it and the slot
    // counts as uncached.
    settings->waterfalls["home_interstitials_list"] = {};
    Make();
    Provider("net")->Load("net@pool2_videos");
    EXPECT_EQ(controller->GetInfo(), "Loc: pool1_videos Provider:net\n"
                                     "Cache status: False\n"
                                     "Loc: pool2_videos Provider:net\n"
                                     "Cache status: True\n"
                                     "Loc: home_interstitials Provider:none\n"
                                     "Cache status: False\n");
    controller->GetPriorityList("pool1_videos_list")->ChangeToNextProvider();
    // The first 30 characters are the first line without its line break.
    EXPECT_EQ(controller->GetInfo().substr(0, 30), "Loc: pool1_videos Provider:alt");
}

// One failure is enough to pass the waterfall on to alt, and the slot is then requested from alt
// without another call to Cache.
TEST_F(AdControllerTest, AFailureAtToleranceOneMovesTheWaterfallAndRecachesOnce) {
    Make();
    controller->Cache(controller->GetAdCacheSlotFromID("home_interstitials"));
    Frames(2);
    Provider("net")->Finish(false);
    EXPECT_EQ(controller->GetCurrentProviderTierForCacheSlot(Home()), "alt");
    Frames(2);
    ASSERT_EQ(Provider("alt")->requests.size(), 1u);
    EXPECT_EQ(Provider("alt")->requests[0].slot, Home());
}

// When the last entry fails the list returns to its start, but the new request is left out.
// Otherwise networks that all fail would be asked round and round without end.
TEST_F(AdControllerTest, TheLastProviderWrapsWithoutARecache) {
    Make();
    controller->Cache(controller->GetAdCacheSlotFromID("home_interstitials"));
    Frames(2);
    Provider("net")->Finish(false);
    Frames(2);
    Provider("alt")->Finish(false);
    Frames(2);
    EXPECT_EQ(controller->GetCurrentProviderTierForCacheSlot(Home()), "net");
    EXPECT_TRUE(controller->HasPriorityListWrapped("home_interstitials"));
    EXPECT_EQ(events.lines.back(), "wrapped home_interstitials_list");
    EXPECT_TRUE(Provider("net")->requests.empty());
}

TEST_F(AdControllerTest, AFailureOfAProviderThatIsNotCurrentIsNotCounted) {
    Make();
    // Raised by hand for alt while net is current. Counting it would push the waterfall off a
    // provider that has not failed.
    Tessal::Common::Ads::AbstractAdProvider::eventInvoker().FailedToCacheAd(AdType::Interstitial, "alt", "alt", Home());
    EXPECT_EQ(controller->GetCurrentProviderTierForCacheSlot(Home()), "net");
    Frames(2);
    EXPECT_TRUE(Provider("alt")->requests.empty());
}

TEST_F(AdControllerTest, WithRecachingOffAFailureMovesTheWaterfallOnly) {
    Make();
    controller->allowReCacheOnFail = false;
    controller->Cache(controller->GetAdCacheSlotFromID("home_interstitials"));
    Frames(2);
    Provider("net")->Finish(false);
    Frames(2);
    EXPECT_EQ(controller->GetCurrentProviderTierForCacheSlot(Home()), "alt");
    EXPECT_TRUE(Provider("alt")->requests.empty());
}

// A single video reaches both limits of 1 at once, and only the longer one is announced.
TEST_F(AdControllerTest, AVideoReachingTheDailyLimitAnnouncesOnlyTheDay) {
    settings->limits[{AdType::Video, ImpressionLimitType::Day}] = 1;
    settings->limits[{AdType::Video, ImpressionLimitType::Hour}] = 1;
    Make();
    CacheAll();
    ASSERT_TRUE(controller->Show(AdLocations::REVIVAL_VIDEOS()));
    EXPECT_EQ(events.lines.back(), "daily video 1");
    EXPECT_EQ(std::count(events.lines.begin(), events.lines.end(), "hourly video 1"), 0);
    // Pool 2 still holds an ad, so it is the limit that makes the location count as uncached.
    EXPECT_FALSE(controller->IsCached(AdLocations::REVIVAL_VIDEOS()));
}

TEST_F(AdControllerTest, OnlyTheTwoAdTypesHaveImpressionLimits) {
    // Even a settings answer of 0 for another type is no limit of it.
    for (AdType type : {AdType::Video, AdType::Interstitial, static_cast<AdType>(2)}) {
        settings->limits[{type, ImpressionLimitType::Hour}] = 0;
        settings->limits[{type, ImpressionLimitType::Day}] = 0;
    }
    Make();
    struct Case {
        AdType type;
        bool reached;
    };
    // The third value is no named ad type; the settings give it limits of 0 as well, yet it must
    // never count as limited. Any is reached as soon as one of the two limits is.
    const Case cases[] = {{AdType::Video, true}, {AdType::Interstitial, true}, {static_cast<AdType>(2), false}};
    for (const Case& c : cases) {
        for (ImpressionLimitType kind :
             {ImpressionLimitType::Any, ImpressionLimitType::Day, ImpressionLimitType::Hour}) {
            EXPECT_EQ(controller->IsImpressionLimitReached(c.type, kind), c.reached)
                << static_cast<int>(c.type) << " " << static_cast<int>(kind);
        }
    }
}

TEST_F(AdControllerTest, TheExpiryCheckRecachesOneSlotPerTypeARound) {
    // Gives the interstitials a network of their own. On net they would have to wait behind the
    // video request, and the round could not be seen to serve both types.
    settings->waterfalls["home_interstitials_list"] = {Entry("alt", 1)};
    Make();
    // 9 s of game time, one short of the first round.
    Frames(9 * 60);
    EXPECT_TRUE(Provider("net")->requests.empty());
    // 10 s of game time: the first round finds both types uncached.
    Frames(2 * 60);
    // Both video slots are empty, but a round asks for only one of them, the first.
    ASSERT_EQ(Provider("net")->requests.size(), 1u);
    EXPECT_EQ(Provider("net")->requests[0].slot, P1());
    ASSERT_EQ(Provider("alt")->requests.size(), 1u);
    EXPECT_EQ(Provider("alt")->requests[0].slot, Home());
}

TEST_F(AdControllerTest, AShowStopsTheExpiryCheckAndADismissalRestartsIt) {
    Make();
    CacheAll();
    // Confirms that the check was running, so that finding it stopped below is the work of the
    // show.
    ASSERT_TRUE(controller->isExpiryCheckRunning());
    ASSERT_TRUE(controller->Show(AdLocations::REVIVAL_VIDEOS()));
    EXPECT_FALSE(controller->isExpiryCheckRunning());
    Provider("net")->EndShow(true);
    EXPECT_TRUE(controller->isExpiryCheckRunning());
}

} // namespace
