/*
 * Plays ads through the static AdSystemManager with a scripted network called net and checks what
 * reaches the game: payouts, events, sound, orientation, saved values and the testers' operations.
 * The fixture hands over its settings first, and each test then makes the manager itself, mostly
 * with Create, which also loads the ads. Watch starts a show, and EndShow on the test provider
 * finishes it or closes it early. Reports sent straight through eventInvoker stand for late or
 * foreign ones that must not pay. The manager is static state, so it is reset after each test.
 */
#include "ads/setup/AdSystemManager.h"
#include "ads/setup/DebugAdProvider.h"

#include "ads/core/AdRuntimeTestSupport.h"
#include "ads/setup/AdLocations.h"
#include "ads/setup/AdSettingsProvider.h"
#include "ads/setup/AdSystemSlots.h"
#include "engine/loop/Debug.h"
#include "game/hooks/VideoAdEvents.h"
#include "startup/config/AgeRestriction.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/Settings.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/AdsSave.h"
#include "support/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace {

const AdCacheSlotInfo* P1() {
    return AdCacheSlots::POOL1_VIDEOS();
}

// The manager is not made in SetUp, so a test can still change settings, saved values or globals
// that count at the start, or check how calls answer without a manager.
class AdSystemManagerTest : public AdRuntimeTest {
protected:
    void SetUp() override {
        AdRuntimeTest::SetUp();
        Network("net");
        // Each waterfall has a single entry, so one answer from net settles the whole waterfall: a
        // success fills the slot and a failure reaches the list's end.
        settings->waterfalls["pool1_videos_list"] = {Entry("net", 1)};
        settings->waterfalls["pool2_videos_list"] = {Entry("net", 1)};
        settings->waterfalls["home_interstitials_list"] = {Entry("net", 1)};
        // Has to come before the manager is made, which is why it stands in SetUp. Tests that
        // change the settings later do so through the same shared object.
        AdSystemManager::UseSettingsForTests(settings);
        // Both options start on, or a test could not tell sound that was silenced and restored
        // from sound that was off all along.
        Info::Settings::SetOptionSfx(true);
        Info::Settings::SetOptionMusic(true);
        // Each event adds a word to one shared list, so a test can compare the order of different
        // events and not just how often each came.
        connections.push_back(VideoAdEvents::onWillShowVideo.Subscribe([this] { videoEvents.push_back("will"); }));
        connections.push_back(
            VideoAdEvents::onFinishedWatchingVideo.Subscribe([this] { videoEvents.push_back("finished"); }));
        connections.push_back(
            VideoAdEvents::onFailedToShowVideo.Subscribe([this] { videoEvents.push_back("failed"); }));
        connections.push_back(
            VideoAdEvents::onDismissedVideo.Subscribe([this] { videoEvents.push_back("dismissed"); }));
    }
    // Goes backwards through the set-up: the listeners first, since they write to this fixture,
    // then the manager, and the base fixture with its providers and settings last.
    void TearDown() override {
        connections.clear();
        AdSystemManager::ResetForTests();
        engine::Screen::ResetForTests();
        AdRuntimeTest::TearDown();
    }
    // The manager made and its first pass answered.
    void Create() {
        // Answers net's load requests with success until the slots are filled. Requests come up as
        // frames pass, and an answer may lead to another one, hence several rounds of two frames.
        // The inner loop ends because Finish takes the answered request off the list. Only net is
        // answered, so another network that a test adds stays uncached until the test loads it.
        AdSystemManager::CreateAdSystemManager();
        for (int round = 0; round < 4; ++round) {
            Frames(2);
            while (!Provider("net")->requests.empty())
                Provider("net")->Finish(true);
        }
        Frames(2);
    }
    void Watch(const AdLocationInfo* location) {
        AdSystemManager::Show(location, [this] { ++paid; });
    }

    // A count and not a flag, so a video that paid twice shows up as 2.
    int paid = 0;
    std::vector<std::string> videoEvents;
    std::vector<Connection> connections;
};

// Create is deliberately absent: the static calls have to answer without an instance. Show drops
// the payout it is given and does not run it.
TEST_F(AdSystemManagerTest, BeforeItExistsEveryQueryGivesItsFallback) {
    EXPECT_FALSE(AdSystemManager::IsCached(AdLocations::REVIVAL_VIDEOS()));
    EXPECT_EQ(AdSystemManager::GetImpressionLimit(AdType::Video, ImpressionLimitType::Day), -1);
    EXPECT_EQ(AdSystemManager::GetAdCacheSlotInfoFromID("pool1_videos"), AdCacheSlots::UNDETERMINED_SLOT());
    Watch(AdLocations::REVIVAL_VIDEOS());
    EXPECT_EQ(paid, 0);
}

class AdSystemManagerAgeGateTest : public AdSystemManagerTest {
protected:
    // Runs even when an ASSERT ends the test early, so the German locale and the unanswered age
    // gate do not stay behind.
    void TearDown() override {
        devicetest::UseSimulatedLocale("en-US");
        Info::AgeRestriction::ResetForTests();
        AdSystemManagerTest::TearDown();
    }
};

TEST_F(AdSystemManagerAgeGateTest, MadeBeforeTheAgeGateIsAnsweredItSaysWhereFromAndStartsAnyway) {
    devicetest::UseSimulatedLocale("de-DE");
    // Month 0 and year 0 stand for a birthday not yet entered. The gate is reset after the locale
    // and the saved values are in place, and the ASSERT below makes sure it really is waiting,
    // since otherwise no error would be due.
    UserSave::SetAgeRestrictionInputMonth(0);
    UserSave::SetAgeRestrictionInputYear(0);
    AdsSave::SetBehavioralAdsAllowed(false);
    Info::AgeRestriction::ResetForTests();
    ASSERT_TRUE(Info::AgeRestriction::waitForAgeRestriction());
    const std::string said = "AdSystemManager initialized before AgeRestriction has been setup!\n";
    {
        // The capture has to exist before the manager is made, because the error is logged during
        // that call.
        engine::ScopedLogCapture log;
        AdSystemManager::CreateAdSystemManager();
        const std::vector<engine::LogEntry> entries = log->Entries();
        auto found = std::find_if(entries.begin(), entries.end(), [&](const engine::LogEntry& e) {
            return e.type == engine::LogType::Error && e.message.find(said) != std::string::npos;
        });
        ASSERT_NE(found, entries.end());
        // Cuts the message right after the expected sentence and its line break. The stack differs
        // between builds, so the check only asks for something other than spaces and line breaks.
        const std::string after = found->message.substr(found->message.find(said) + said.size());
        EXPECT_NE(after.find_first_not_of("\n "), std::string::npos) << "the caller's stack follows the line break";
    }
    EXPECT_TRUE(AdSystemManager::isInitialized());
}

// The manager is told directly of a finished video while no show has been started, so there is no
// payout to give.
TEST_F(AdSystemManagerTest, AFinishedVideoWithoutAPayoutIsAGameErrorAndPaysNothing) {
    Create();
    engine::ScopedLogCapture log;
    AdSystemManager::instance()->FinishedWatchingVideo("net", "net", P1(), AdLocations::REVIVAL_VIDEOS());
    const std::vector<engine::LogEntry> entries = log->Entries();
    // The text is compared as a whole and not searched for: a prefix in front of it, like the one
    // the ad system's lines carry, would make the check fail.
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const engine::LogEntry& e) {
        return e.type == engine::LogType::Error && e.message == "Tried to GiveReward but _videoReward is null!";
    })) << "the game's own log line, not the ad system's";
    EXPECT_EQ(paid, 0);
}

TEST_F(AdSystemManagerTest, AWatchedVideoSilencesTheGamePaysOnceAndRestoresTheSound) {
    Create();
    ASSERT_TRUE(AdSystemManager::IsCached(AdLocations::REVIVAL_VIDEOS()));
    // No frame passes before the checks below, so the location, the silenced sound and the saved
    // slot must all be in place by the time Show returns.
    Watch(AdLocations::REVIVAL_VIDEOS());
    EXPECT_EQ(AdSystemManager::GetIdOfAdlocationBeingShown(), "revival_videos");
    EXPECT_FALSE(Info::Settings::optionSfx());
    EXPECT_FALSE(Info::Settings::optionMusic());
    EXPECT_EQ(AdsSave::lastShowedCacheSlots()[AdType::Video], "pool1_videos");
    // True plays the video to its end: it is reported as finished, which pays, and then as
    // dismissed. The payout is used up by this, so the same report sent again further down finds
    // nothing to pay.
    Provider("net")->EndShow(true);
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(Info::Settings::optionSfx());
    EXPECT_TRUE(Info::Settings::optionMusic());
    EXPECT_EQ(AdSystemManager::GetIdOfAdlocationBeingShown(), "");
    EXPECT_EQ(videoEvents, (std::vector<std::string>{"will", "finished", "dismissed"}));
    // A late second report of the same video pays nothing more.
    Tessal::Common::Ads::AbstractAdProvider::eventInvoker().FinishedWatchingVideo("net", "net", P1(),
                                                                                  AdLocations::REVIVAL_VIDEOS());
    EXPECT_EQ(paid, 1);
}

// The second request comes in the same frame and reaches no provider. Once the show has ended and
// a frame has passed, the next one goes through. The list of shows keeps the ended ones, so the
// count goes from 1 to 2.
TEST_F(AdSystemManagerTest, OneShowIsAcceptedPerFrame) {
    Create();
    Watch(AdLocations::REVIVAL_VIDEOS());
    Watch(AdLocations::REVIVAL_VIDEOS());
    EXPECT_EQ(Provider("net")->shows.size(), 1u);
    Provider("net")->EndShow(true);
    Frames(1);
    Watch(AdLocations::REVIVAL_VIDEOS());
    EXPECT_EQ(Provider("net")->shows.size(), 2u);
}

// Dismissal throws the pending payout away, so a finished report that arrives afterwards has
// nothing to pay. The game's finished event is still raised, after the dismissed one, so that
// event alone does not mean a payout was made.
TEST_F(AdSystemManagerTest, AVideoClosedEarlyPaysNothingNotEvenOnALateFinishedEvent) {
    Create();
    Watch(AdLocations::REVIVAL_VIDEOS());
    Provider("net")->EndShow(false);
    EXPECT_EQ(paid, 0);
    Tessal::Common::Ads::AbstractAdProvider::eventInvoker().FinishedWatchingVideo("net", "net", P1(),
                                                                                  AdLocations::REVIVAL_VIDEOS());
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(videoEvents, (std::vector<std::string>{"will", "dismissed", "finished"}));
}

// A payout is tied to the location it was asked for. The foreign report neither pays it nor uses
// it up: paid stays 0, and the show's own ending then brings it to 1.
TEST_F(AdSystemManagerTest, AFinishedVideoOfAnotherLocationDoesNotPayThisShow) {
    Create();
    Watch(AdLocations::REVIVAL_VIDEOS());
    Tessal::Common::Ads::AbstractAdProvider::eventInvoker().FinishedWatchingVideo("net", "net", P1(),
                                                                                  AdLocations::DOUBLE_UP_VIDEOS());
    EXPECT_EQ(paid, 0);
    Provider("net")->EndShow(true);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdSystemManagerTest, ASkippedVideoPaysAtOnceAndReportsTheUndeterminedSlotAndLocation) {
    Create();
    // Needed just for the first Watch, which pays and reports before it returns. It is turned off
    // right after that, so that the second Watch starts a real show.
    Globals::DEBUG_SKIP_VIDEO_ADS = true;
    using Report = std::pair<const AdCacheSlotInfo*, const AdLocationInfo*>;
    std::vector<Report> finished;
    std::vector<Report> dismissed;
    connections.push_back(AdSystemManager::onFinishedWatchingVideo.Subscribe(
        [&](const AdCacheSlotInfo* slot, const AdLocationInfo* location) { finished.emplace_back(slot, location); }));
    connections.push_back(AdSystemManager::onDismissedVideo.Subscribe(
        [&](const AdCacheSlotInfo* slot, const AdLocationInfo* location) { dismissed.emplace_back(slot, location); }));
    // Slot and location are both the undetermined ones although the show was asked for
    // revival_videos, so listeners cannot tell from the report which button was used.
    const Report undetermined{AdCacheSlots::UNDETERMINED_SLOT(), AdLocations::UNDETERMINED_LOCATION()};
    Watch(AdLocations::REVIVAL_VIDEOS());
    Globals::DEBUG_SKIP_VIDEO_ADS = false;
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(Provider("net")->shows.empty()) << "no provider is asked";
    EXPECT_EQ(finished, std::vector<Report>{undetermined});
    EXPECT_EQ(dismissed, std::vector<Report>{undetermined});
    EXPECT_EQ(AdSystemManager::GetIdOfAdlocationBeingShown(), "");
    // The gate is open again in the same frame, and the skip's payout is gone.
    Watch(AdLocations::REVIVAL_VIDEOS());
    EXPECT_EQ(Provider("net")->shows.size(), 1u);
    // Matches the pair the skip reported but not the location of the show now running. It would
    // pay only if the skip's payout were still held, and that one was already paid, so the count
    // stays at 1.
    Tessal::Common::Ads::AbstractAdProvider::eventInvoker().FinishedWatchingVideo(
        "", "", AdCacheSlots::UNDETERMINED_SLOT(), AdLocations::UNDETERMINED_LOCATION());
    EXPECT_EQ(paid, 1);
}

TEST_F(AdSystemManagerTest, ASlotsWaterfallIsACopyReadThroughTheManager) {
    Network("alt");
    // Priority 2 is listed before priority 1 on purpose, to tell the settings' order from the
    // sorted one.
    settings->waterfalls["pool1_videos_list"] = {Entry("alt", 2), Entry("net", 1)};
    Create();
    const Tessal::Common::Ads::AdCacheSlot& slot =
        *AdSystemManager::instance()->controller().GetAdCacheSlotFromID("pool1_videos");
    auto copy = AdSystemManager::GetProvidersForCacheSlot(slot);
    ASSERT_TRUE(copy.has_value());
    ASSERT_EQ(copy->size(), 2u);
    EXPECT_EQ((*copy)[0]->providerTier, "alt") << "in the waterfall's order";
    // Emptying the returned list must not touch the manager's own, which still has both entries
    // when asked again.
    copy->clear();
    EXPECT_EQ(AdSystemManager::GetProvidersForCacheSlot(slot)->size(), 2u);
    // The slot sorts what the manager hands it: the best cached entry first.
    Provider("alt")->Load("alt@pool1_videos");
    // Create cached net and the line above caches alt, so both are ready. The lower number ranks
    // first: net with priority 1 beats alt with 2, although alt stands first in the list.
    EXPECT_EQ(slot.GetHighestPriorityCachedProviderTier(), "net");
    // A waterfall the manager does not know gives no value, which callers can tell apart from a
    // list that is known but empty.
    const Tessal::Common::Ads::AdCacheSlot unknown(P1(), "no_such_list");
    EXPECT_FALSE(AdSystemManager::GetProvidersForCacheSlot(unknown).has_value());
}

// The flow logger hears a failure before the controller moves the waterfall on.
TEST_F(AdSystemManagerTest, AFailureThatRunsTheWaterfallOutTellsTheNextButtonOfItsEnd) {
    // Create would answer with success, so the manager is made by hand here and each request is
    // failed below.
    AdSystemManager::CreateAdSystemManager();
    Frames(2);
    ASSERT_FALSE(Provider("net")->requests.empty());
    // Each waterfall has the one entry: its failure wraps it.
    while (!Provider("net")->requests.empty())
        Provider("net")->Finish(false);
    ASSERT_TRUE(AdSystemManager::HasPriorityListWrapped("pool1_videos"));
    // Drops what the loading itself logged, so the comparison holds only the button's event.
    analytics.events.clear();
    Tessal::Common::JsonUtil::AdTrackingSystemLogger::LogAttemptToShowButtonFlow(AdLocations::REVIVAL_VIDEOS(), false);
    std::vector<std::string> sent;
    for (const RecordingAnalytics::Logged& logged : analytics.events)
        for (const auto& [key, value] : logged.parameters)
            sent.push_back(logged.name + "|" + key + "|" + value);
    EXPECT_EQ(sent,
              std::vector<std::string>{"vid_revival_videos;Attempt to show button|Outcome|none;NoFillEndOfWaterfall"});
}

// A tester's switch puts a stand-in without a network in place of every network.
TEST_F(AdSystemManagerTest, WithTheDebugProviderSwitchEveryNetworkHasItsStandIn) {
    using Tessal::Common::Ads::AbstractAdProvider;
    using Tessal::Common::Ads::DebugAdProvider;
    // Drops the fixture's test networks, so the housekeeping's start is what provides the networks
    // from here on.
    AbstractAdProvider::ResetForTests();
    // Turns the switch off when the test is left by any way, such as one of the ASSERTs in the
    // loop, which return at once and would skip the assignment further down.
    struct SwitchOff {
        ~SwitchOff() { Globals::DEBUG_USE_DEBUG_AD_PROVIDER = false; }
    } switchOff;
    Globals::DEBUG_USE_DEBUG_AD_PROVIDER = true;
    AdSystemHousekeeping housekeeping;
    housekeeping.CreateAdSystemManager();
    // Each interstitial network is a video network as well, so those ids are checked twice. The
    // map below keeps one answer per id and is not affected.
    std::vector<std::string> ids = AdSettingsProvider::videoProviderIDs();
    for (const std::string& id : AdSettingsProvider::interstitialProviderIDs())
        ids.push_back(id);
    std::map<std::string, bool> multicaching;
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        AbstractAdProvider* provider = AbstractAdProvider::GetAdProvider(id);
        ASSERT_NE(dynamic_cast<DebugAdProvider*>(provider), nullptr);
        EXPECT_EQ(provider->id(), id);
        multicaching[id] = provider->supportsMulticaching();
    }
    Globals::DEBUG_USE_DEBUG_AD_PROVIDER = false;
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        AbstractAdProvider* real = AbstractAdProvider::GetAdProvider(id);
        ASSERT_NE(real, nullptr);
        EXPECT_EQ(dynamic_cast<DebugAdProvider*>(real), nullptr);
        EXPECT_EQ(multicaching[id], real->supportsMulticaching()) << "the stand-in answers as its network";
    }
}

TEST_F(AdSystemManagerTest, ARefusedShowKeepsNeitherItsLocationNorItsPayout) {
    Create();
    // The location is closed only after the ads are loaded, so the refusal comes from the settings
    // and not from a missing ad.
    settings->locationsOff["revival_videos"] = true;
    Watch(AdLocations::REVIVAL_VIDEOS());
    EXPECT_EQ(AdSystemManager::GetIdOfAdlocationBeingShown(), "");
    // Names the very location that was refused, so it would pay if the manager had kept the
    // payout.
    Tessal::Common::Ads::AbstractAdProvider::eventInvoker().FinishedWatchingVideo("net", "net", P1(),
                                                                                  AdLocations::REVIVAL_VIDEOS());
    EXPECT_EQ(paid, 0);
}

TEST_F(AdSystemManagerTest, ADismissedVideoInLandscapeTurnsBackAndRestoresAutorotationASecondLater) {
    Create();
    // Wider than high, which makes this a landscape screen. The orientation set next is the one
    // the dismissal has to bring back, and upside down was picked because it differs from plain
    // portrait.
    engine::Screen::SetResolution(1920, 1080);
    engine::Screen::SetOrientation(engine::ScreenOrientation::PortraitUpsideDown);
    Watch(AdLocations::REVIVAL_VIDEOS());
    engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    Provider("net")->EndShow(true);
    // The turn back happens at once, while autorotation is still as the ad left it. Landscape is
    // shut off only in the delayed second step.
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::PortraitUpsideDown);
    EXPECT_TRUE(engine::Screen::autorotateToLandscapeLeft());
    // Enough frames to get past the one-second delay. After that the screen may rotate again, but
    // among the portrait directions only.
    Frames(70);
    EXPECT_FALSE(engine::Screen::autorotateToLandscapeLeft());
    EXPECT_FALSE(engine::Screen::autorotateToLandscapeRight());
    EXPECT_TRUE(engine::Screen::autorotateToPortrait());
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::AutoRotation);
}

// Waits as long as the landscape test does, so a delayed step would have shown by now. Landscape
// autorotation still being allowed proves that there was none.
TEST_F(AdSystemManagerTest, InPortraitADismissalLeavesTheOrientationAlone) {
    Create();
    Watch(AdLocations::REVIVAL_VIDEOS());
    Provider("net")->EndShow(false);
    Frames(70);
    EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_TRUE(engine::Screen::autorotateToLandscapeLeft());
}

TEST_F(AdSystemManagerTest, LoadedLastShowedValuesAreMarkedOnceAndStoredWithoutTheMark) {
    OrderedMap<std::string, std::string> stored;
    // One value with two marks and one with none, to show that loading brings both to exactly one:
    // "alt_(saved)_(saved)" becomes "alt_(saved)" and "net" becomes "net_(saved)". They are saved
    // before Create because the manager loads them as it starts.
    stored["pool2_videos"] = "alt_(saved)_(saved)";
    stored["home_interstitials"] = "net";
    AdsSave::SetLastShowedProviders(stored);
    Create();
    EXPECT_EQ(AdSystemManager::GetLastShowedProviderTierForCacheSlot(AdCacheSlots::POOL2_VIDEOS()), "alt_(saved)");
    EXPECT_EQ(AdSystemManager::GetLastShowedProviderTierForCacheSlot(AdCacheSlots::POOL1_INTERSTITIALS()),
              "net_(saved)");
    // Starting a show writes all the last-showed values, not only that of the slot used. The mark
    // is taken off on the way out, or each save and load would add another.
    Watch(AdLocations::REVIVAL_VIDEOS());
    EXPECT_EQ(AdsSave::lastShowedProviders().at("pool2_videos"), "alt");
    EXPECT_EQ(AdsSave::lastShowedProviders().at("home_interstitials"), "net");
    EXPECT_EQ(AdsSave::lastShowedProviders().at("pool1_videos"), "net");
}

// The settings are left without permission to retry, so the in-game screen turns re-caching off
// and the game over screen turns it on again.
TEST_F(AdSystemManagerTest, DuringARunFailedCachesWaitUnlessTheSettingsAllowRetrying) {
    Create();
    AdSystemManager::instance()->HandleOnWillShowScreen("IngameUI");
    EXPECT_FALSE(AdSystemManager::instance()->controller().allowReCacheOnFail);
    AdSystemManager::instance()->HandleOnWillShowScreen("GameOverScreen");
    EXPECT_TRUE(AdSystemManager::instance()->controller().allowReCacheOnFail);
}

TEST_F(AdSystemManagerTest, TheMissionSkipSeesTheVideoOfItsLocation) {
    // Made before the manager and used on both sides of Create, so it has to look the manager up
    // at each call. Without one it answers false.
    AdSystemSkipVideoAds skip;
    EXPECT_FALSE(skip.IsCached(SkipVideoAds::SKIP_MISSION_PAUSE_VIDEOS));
    EXPECT_FALSE(skip.GetAvailabilityForLocation(SkipVideoAds::SKIP_MISSION_PAUSE_VIDEOS));
    Create();
    EXPECT_TRUE(skip.IsCached(SkipVideoAds::SKIP_MISSION_PAUSE_VIDEOS));
    EXPECT_TRUE(skip.GetAvailabilityForLocation(SkipVideoAds::SKIP_MISSION_TOUR_VIDEOS));
    EXPECT_FALSE(skip.IsCached("no_such_location"));
    // Takes effect on the next query without a new frame or load: the video is still cached, but a
    // closed location counts as having none.
    settings->locationsOff["skip_mission_pause_videos"] = true;
    EXPECT_FALSE(skip.IsCached(SkipVideoAds::SKIP_MISSION_PAUSE_VIDEOS));
    EXPECT_FALSE(skip.GetAvailabilityForLocation(SkipVideoAds::SKIP_MISSION_PAUSE_VIDEOS));
}

TEST_F(AdSystemManagerTest, TheDailyVideoLimitReadsTheDayCounter) {
    AdSystemDailyVideoLimit limit;
    // Set before Create, with a limit of one video a day so that a single show reaches it.
    settings->limits[{AdType::Video, ImpressionLimitType::Day}] = 1;
    Create();
    EXPECT_FALSE(limit.IsDailyVideoLimitReached());
    Watch(AdLocations::REVIVAL_VIDEOS());
    // The show has not ended yet, so a video counts towards the day when it starts and not when it
    // is finished.
    EXPECT_TRUE(limit.IsDailyVideoLimitReached());
}

TEST_F(AdSystemManagerTest, TheHousekeepingsStartServesEverySettingsProviderByItsOwnNetwork) {
    // Removes the fixture's test networks; left registered, they could hide a network that the
    // housekeeping's start fails to provide.
    Tessal::Common::Ads::AbstractAdProvider::ResetForTests();
    AdSystemHousekeeping housekeeping;
    housekeeping.CreateAdSystemManager();
    ASSERT_TRUE(AdSystemManager::isInitialized());
    std::vector<std::string> ids = AdSettingsProvider::videoProviderIDs();
    for (const std::string& id : AdSettingsProvider::interstitialProviderIDs())
        ids.push_back(id);
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        Tessal::Common::Ads::AbstractAdProvider* provider = Tessal::Common::Ads::AbstractAdProvider::GetAdProvider(id);
        ASSERT_NE(provider, nullptr);
        EXPECT_EQ(provider->id(), id);
        EXPECT_EQ(dynamic_cast<Tessal::Common::Ads::DebugAdProvider*>(provider), nullptr);
    }
    housekeeping.CreateAdSystemManager(); // a second start keeps the manager
    EXPECT_TRUE(AdSystemManager::isInitialized());
}

// The tester operations that cache, show or list, with the error each logs when refused.
struct RefusedDebugOperation {
    // Part of the logged text, which need not carry the name of the method called:
    // GetDebugProviderListState logs "GetCacheIdDefinitionsForDebug called".
    const char* refusal;
    std::function<void()> call;
};

// The returned calls hold references to entry and paid, so both must live as long as the list.
// Operations that return something also check the refused answer: a null pointer, no value or an
// empty text.
std::vector<RefusedDebugOperation> RefusableDebugOperations(const AdProviderInfo& entry, int& paid) {
    return {
        {"DebugCacheAdOnSlot called", [] { AdSystemManager::DebugCacheAdOnSlot(P1()); }},
        {"DebugShowAdOnSlot called", [&paid] { AdSystemManager::DebugShowAdOnSlot(P1(), [&paid] { ++paid; }); }},
        {"DebugCacheAdForProvider called", [&entry] { AdSystemManager::DebugCacheAdForProvider(entry, P1()); }},
        {"DebugShowAdOnProvider called",
         [&entry, &paid] { AdSystemManager::DebugShowAdForProvider(entry, P1(), [&paid] { ++paid; }); }},
        {"GetCacheIdDefinitionsForDebug called",
         [] { EXPECT_EQ(AdSystemManager::GetDebugProviderListState(AdType::Video), nullptr); }},
        {"DebugGetProviderListForSlot called",
         [] { EXPECT_FALSE(AdSystemManager::DebugGetProviderListForSlot(P1()).has_value()); }},
        {"DebugGetCacheIdForProvider called",
         [&entry] { EXPECT_EQ(AdSystemManager::DebugGetCacheIdForProvider(entry, P1()), ""); }},
    };
}

class AdSystemManagerDebugTest : public AdSystemManagerTest {
protected:
    void SetUp() override {
        AdSystemManagerTest::SetUp();
        // Remembered and put back in TearDown, so tests that turn DEBUG off half-way do not have
        // to restore it themselves.
        wasDebug = Globals::DEBUG;
        Globals::DEBUG = true;
    }
    void TearDown() override {
        Globals::DEBUG = wasDebug;
        AdSystemManagerTest::TearDown();
    }
    bool wasDebug = false;
};

TEST_F(AdSystemManagerDebugTest, OutsideDebugOrBeforeTheManagerTheTesterRequestsDoNothingAndSayWhy) {
    std::shared_ptr<AdProviderInfo> entry = Entry("net", 1);
    // The first round has debug on but no manager, the second a manager but debug off, so each
    // condition is shown to be enough for a refusal on its own. Create runs before DEBUG goes off
    // and answers all of net's requests, so an empty request list afterwards means that the
    // operation asked for nothing.
    for (bool created : {false, true}) {
        if (created) {
            Create();
            Globals::DEBUG = false;
        }
        for (const RefusedDebugOperation& op : RefusableDebugOperations(*entry, paid)) {
            SCOPED_TRACE(std::string(op.refusal) + (created ? " (debug off)" : " (no manager)"));
            // A new capture for each operation, so the error found belongs to this call and not to
            // an earlier one.
            engine::ScopedLogCapture log;
            op.call();
            EXPECT_TRUE(log->Contains(engine::LogType::Error, op.refusal));
            EXPECT_TRUE(log->Contains(engine::LogType::Error, "has not been initialized or debug is off"));
            if (created) {
                EXPECT_TRUE(Provider("net")->requests.empty());
                EXPECT_TRUE(Provider("net")->shows.empty());
            }
        }
    }
    EXPECT_EQ(paid, 0);
}

TEST_F(AdSystemManagerDebugTest, TheSlotsWaterfallAndCacheIdsAreListedInPriorityOrder) {
    Network("alt");
    settings->waterfalls["pool1_videos_list"] = {Entry("alt", 2), Entry("net", 1)};
    Create();
    // Sorted by priority, unlike GetProvidersForCacheSlot, which keeps the settings' order: alt is
    // listed first there, but net with priority 1 leads here.
    auto list = AdSystemManager::DebugGetProviderListForSlot(P1());
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0]->providerTier, "net");
    EXPECT_EQ((*list)[1]->providerTier, "alt");
    EXPECT_EQ(AdSystemManager::DebugGetCacheIdForProvider(*(*list)[1], P1()), "alt@pool1_videos");
    EXPECT_TRUE(AdSystemManager::IsProviderCachedDebug(*(*list)[0], P1()));
    EXPECT_FALSE(AdSystemManager::IsProviderCachedDebug(*(*list)[1], P1()));
    EXPECT_FALSE(AdSystemManager::IsProviderCachingDebug(*(*list)[1], P1()));
    // Loads one chosen entry even though the slot already has net's ad. The request is left
    // unanswered, so alt counts as caching and not yet as cached.
    AdSystemManager::DebugCacheAdForProvider(*(*list)[1], P1());
    EXPECT_TRUE(AdSystemManager::IsProviderCachingDebug(*(*list)[1], P1()));
    ASSERT_EQ(Provider("alt")->requests.size(), 1u);
    EXPECT_EQ(Provider("alt")->requests[0].cacheID, "alt@pool1_videos");
    EXPECT_NE(AdSystemManager::GetDebugProviderListState(AdType::Video), nullptr);
}

TEST_F(AdSystemManagerDebugTest, ATestersVideoPaysItsOwnRewardOnlyWhenWatched) {
    struct Case {
        const char* name;
        bool watched;
        int paid;
    };
    for (const Case& c : {Case{"watched", true, 1}, Case{"closed early", false, 0}}) {
        SCOPED_TRACE(c.name);
        Create();
        paid = 0;
        // The tester's call names a slot and no location, so the late report below uses the
        // undetermined location.
        AdSystemManager::DebugShowAdOnSlot(P1(), [this] { ++paid; });
        ASSERT_EQ(Provider("net")->shows.size(), 1u);
        Provider("net")->EndShow(c.watched);
        EXPECT_EQ(paid, c.paid);
        // A late report of the same video pays nothing more.
        Tessal::Common::Ads::AbstractAdProvider::eventInvoker().FinishedWatchingVideo(
            "net", "net", P1(), AdLocations::UNDETERMINED_LOCATION());
        EXPECT_EQ(paid, c.paid);
        // Both cases run in one test body, without SetUp between them. The manager and networks
        // are therefore dropped and set up again by hand, with the settings handed over before the
        // next Create.
        AdSystemManager::ResetForTests();
        AdSystemManager::UseSettingsForTests(settings);
        Tessal::Common::Ads::AbstractAdProvider::ResetForTests();
        Network("net");
    }
}

TEST_F(AdSystemManagerDebugTest, AnInterstitialShownByATesterKeepsNoPayoutForALaterVideo) {
    Create();
    std::shared_ptr<AdProviderInfo> entry = Entry("net", 1);
    // A payout is passed along although an interstitial pays nothing. It must be dropped and not
    // kept, or the finished video reported below would collect it.
    AdSystemManager::DebugShowAdForProvider(*entry, AdCacheSlots::POOL1_INTERSTITIALS(), [this] { ++paid; });
    ASSERT_EQ(Provider("net")->shows.size(), 1u);
    EXPECT_EQ(Provider("net")->shows[0].type, AdType::Interstitial);
    Provider("net")->EndShow(false);
    Tessal::Common::Ads::AbstractAdProvider::eventInvoker().FinishedWatchingVideo("net", "net", P1(),
                                                                                  AdLocations::UNDETERMINED_LOCATION());
    EXPECT_EQ(paid, 0);
}

TEST_F(AdSystemManagerDebugTest, ANewDebugWaterfallVersionIsAFreshIdentifierEachTime) {
    // Without a manager the call does nothing, so no version reaches the settings.
    AdSystemManager::UpdateDebugPriorityListVersion(AdType::Video);
    EXPECT_TRUE(settings->debugVersions.empty()) << "no manager yet";
    Create();
    AdSystemManager::UpdateDebugPriorityListVersion(AdType::Video);
    AdSystemManager::UpdateDebugPriorityListVersion(AdType::Interstitial);
    ASSERT_EQ(settings->debugVersions.size(), 2u);
    EXPECT_EQ(settings->debugVersions[0].first, AdType::Video);
    EXPECT_EQ(settings->debugVersions[1].first, AdType::Interstitial);
    // Two calls never share a version, so a changed debug waterfall cannot be taken for the one
    // before it.
    EXPECT_NE(settings->debugVersions[0].second, settings->debugVersions[1].second);
    for (const auto& [type, version] : settings->debugVersions) {
        SCOPED_TRACE(version);
        // The usual text form of a UUID: groups of 8, 4, 4, 4 and 12 characters with four dashes
        // make 36, and the dashes fall at 8, 13, 18 and 23 counted from 0.
        ASSERT_EQ(version.size(), 36u);
        for (size_t dash : {8u, 13u, 18u, 23u})
            EXPECT_EQ(version[dash], '-');
    }
}

} // namespace
