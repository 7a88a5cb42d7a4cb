/*
 * Runs the ad network providers against their wrappers' static events and a simulated native side.
 * A shared fixture builds a fresh provider for a table row, brings it to a prepared state, raises
 * wrapper events by hand and compares the lines its listener heard and, where asked, the logged
 * errors. Wrappers, provider registry and native bridge are process-wide, so they are reset
 * between rows. The rows ask which waiting request an event settles, what an unknown id does and
 * whether a reward is paid. Separate tests cover the capability table, starts and failed starts,
 * and which ads count as held.
 */
#include "ads/networks/SimulatedNetworkNatives.h"
#include "ads/networks/adcolony/AdColony.h"
#include "ads/networks/chartboost/Chartboost.h"
#include "ads/networks/facebook/FacebookNativeAds.h"
#include "ads/networks/inmobi/Inmobi.h"
#include "ads/networks/mobvista/MobVista.h"
#include "ads/networks/supersonic/Supersonic.h"
#include "ads/networks/tapjoy/TapJoy.h"
#include "ads/providers/AdBridgeTestSupport.h"
#include "ads/providers/AdColonyAdProvider.h"
#include "ads/providers/ChartboostAdProvider.h"
#include "ads/providers/FacebookAdProvider.h"
#include "ads/providers/InMobiAdProvider.h"
#include "ads/providers/MobVistaAdProvider.h"
#include "ads/providers/SupersonicAdProvider.h"
#include "ads/providers/TapJoyAdProvider.h"
#include "engine/native/SystemInfo.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace bridgetest;
using Tessal::Common::Ads::AbstractAdProvider;
using Tessal::Monetization::AdColonyAdProvider;
using Tessal::Monetization::ChartboostAdProvider;
using Tessal::Monetization::InMobiAdProvider;
using Tessal::Monetization::TapJoyAdProvider;
using Tessal::Monetization::AdColonyPlugin::AdColony;
using Tessal::Monetization::ChartboostPlugin::Chartboost;
using Tessal::Monetization::FacebookAds::FacebookAdProvider;
using Tessal::Monetization::FacebookAds::FacebookNativeAds;
using Tessal::Monetization::InmobiPlugin::Inmobi;
using Tessal::Monetization::MobVista::MobVista;
using Tessal::Monetization::MobVista::MobVistaAdProvider;
using Tessal::Monetization::SupersonicPlugin::Supersonic;
using Tessal::Monetization::TapjoyPlugin::TapJoy;
using Load = Simulated::AdBridgeScript::Load;
using Show = Simulated::AdBridgeScript::Show;

// The trailing parts default to empty, so a test names only what its network needs and passes {}
// to skip one in between: Configuration("app", {}, "signature") leaves the key empty.
AdProviderConfiguration Configuration(std::string appID, std::string key = {}, std::string signature = {},
                                      std::vector<std::string> zones = {}) {
    AdProviderConfiguration configuration;
    configuration.appID = std::move(appID);
    configuration.appSDKKey = std::move(key);
    configuration.appSignature = std::move(signature);
    configuration.zoneIDs = std::move(zones);
    return configuration;
}

AdDeviceFacts Editor() {
    AdDeviceFacts facts;
    facts.platform = engine::RuntimePlatform::OSXEditor;
    return facts;
}

// The table is not just a set of minimum versions; it has gaps. MobVista's video is refused at API
// 21 but taken at 17 and 26, and Supersonic's interstitial is refused at API 26 while its video is
// taken there. Turning such a rule into a plain "at least" would break these rows.
TEST(NetworkProviders, CapabilityTables) {
    struct Case {
        const char* name;
        AdDeviceFacts device;
        // video, interstitial for each: chartboost, tapjoy, adcolony, supersonic; inmobi serves both or neither
        bool chV, chI, ta, ad, suV, suI, in;
        // Rows are filled by position, so the last two values are MobVista's video and
        // interstitial. A field inserted further up shifts every value after it.
        bool moV, moI;
    };
    const std::vector<Case> cases = {
        {"Android API 28", Android(28), true, true, true, true, true, true, true, true, false},
        {"Android API 21", Android(21), true, true, true, true, true, true, true, false, false},
        {"Android API 15", Android(15), true, true, true, false, false, false, true, true, false},
        {"Android API 16", Android(16), true, true, true, false, false, false, true, true, false},
        {"Android API 17", Android(17), true, true, true, false, true, true, true, true, false},
        {"Android API 26", Android(26), true, true, true, true, true, false, true, true, false},
        {"Kindle API 21", Android(21, true), false, true, false, true, false, false, false, false, false},
        {"Kindle API 22", Android(22, true), false, true, false, true, false, false, false, false, false},
        {"iOS 7.1.2", IPhone("7.1.2"), false, false, true, false, false, false, true, true, true},
        {"iOS 8", IPhone("8.0"), true, true, true, false, true, true, true, true, true},
        {"iOS 10", IPhone("10.3"), true, true, true, true, true, true, true, true, true},
        {"an editor", Editor(), true, true, false, true, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Supports rules read the device through this replaceable source. The lambda keeps its
        // own copy, so it does not depend on the life of the case.
        AdDeviceFacts::UseForTests([device = c.device] { return device; });
        const AdProviderConfiguration chartboost = Configuration("app", {}, "signature");
        EXPECT_EQ(ChartboostAdProvider::Supports(AdType::Video, chartboost), c.chV);
        EXPECT_EQ(ChartboostAdProvider::Supports(AdType::Interstitial, chartboost), c.chI);
        EXPECT_EQ(TapJoyAdProvider::Supports(AdType::Video, Configuration("app", "key")), c.ta);
        // TapJoy and AdColony are refused for interstitials on each device of the table, so they
        // have one column and a fixed expectation.
        EXPECT_FALSE(TapJoyAdProvider::Supports(AdType::Interstitial, Configuration("app", "key")));
        EXPECT_EQ(AdColonyAdProvider::Supports(AdType::Video, Configuration("app", {}, {}, {"zone"})), c.ad);
        EXPECT_FALSE(AdColonyAdProvider::Supports(AdType::Interstitial, Configuration("app", {}, {}, {"zone"})));
        EXPECT_EQ(SupersonicAdProvider::Supports(AdType::Video, Configuration("app")), c.suV);
        EXPECT_EQ(SupersonicAdProvider::Supports(AdType::Interstitial, Configuration("app")), c.suI);
        EXPECT_EQ(InMobiAdProvider::Supports(AdType::Video, Configuration("account")), c.in);
        EXPECT_EQ(InMobiAdProvider::Supports(AdType::Interstitial, Configuration("account")), c.in);
        EXPECT_EQ(MobVistaAdProvider::Supports(AdType::Video, Configuration("app", "key")), c.moV);
        EXPECT_EQ(MobVistaAdProvider::Supports(AdType::Interstitial, Configuration("app", "key")), c.moI);
        // Facebook's rule is worked out here instead of in a column: an Android device that is no
        // Kindle, or otherwise iOS from 9 on, so 8.0 gives false and 10.3 gives true. The
        // comparison below takes the editor out. The configuration passed is empty, because this
        // network is supported without any value.
        const bool facebook = c.device.isAndroid() ? !c.device.kindle : c.device.IosMajorVersionAtLeast(9);
        EXPECT_EQ(FacebookAdProvider::Supports(AdType::Video, {}),
                  facebook && c.device.platform != engine::RuntimePlatform::OSXEditor);
    }
    // Each configuration value the network needs is needed.
    AdDeviceFacts::UseForTests([] { return Android(28); });
    // Android 28 supports each of these with a complete configuration, as the first table row
    // shows, so a refusal here comes from the missing value.
    EXPECT_FALSE(ChartboostAdProvider::Supports(AdType::Interstitial, Configuration("app")));
    EXPECT_FALSE(ChartboostAdProvider::Supports(AdType::Interstitial, Configuration("", {}, "signature")));
    EXPECT_FALSE(TapJoyAdProvider::Supports(AdType::Video, Configuration("app")));
    EXPECT_FALSE(AdColonyAdProvider::Supports(AdType::Video, Configuration("app")));
    // A zone list that holds nothing but an empty id counts as no zone.
    EXPECT_FALSE(AdColonyAdProvider::Supports(AdType::Video, Configuration("app", {}, {}, {""})));
    EXPECT_FALSE(AdColonyAdProvider::Supports(AdType::Video, Configuration("", {}, {}, {"zone"})));
    EXPECT_FALSE(SupersonicAdProvider::Supports(AdType::Video, Configuration("")));
    EXPECT_FALSE(InMobiAdProvider::Supports(AdType::Video, Configuration("")));
    EXPECT_FALSE(MobVistaAdProvider::Supports(AdType::Video, Configuration("app")));
    // A plain TEST has no fixture to tidy up after it, so the device source is handed back here;
    // otherwise later tests could still see API 28.
    AdDeviceFacts::UseForTests({});
}

// One provider over its wrapper and the simulated native side, which answers
// nothing on its own: the rows raise the wrapper's events themselves.
template <class P>
class NetworkProviderTest : public BridgeTest {
protected:
    // The keys are the provider ids, and the AdColony zones match the cache ids that Id() builds.
    // Facebook has no entry, in line with the capability table, where an empty configuration is
    // enough for it.
    void SetUp() override {
        BridgeTest::SetUp();
        ResetWrappers();
        settings->configurations["chartboost"] = Configuration("cb-app", {}, "cb-signature");
        settings->configurations["tapjoy"] = Configuration("tj-app", "tj-key");
        settings->configurations["adcolony"] = Configuration("ac-app", {}, {}, {"adcolony_p1", "adcolony_p2"});
        settings->configurations["supersonic"] = Configuration("ss-app");
        settings->configurations["inmobi"] = Configuration("im-account");
        settings->configurations["mobvista"] = Configuration("mv-app", "mv-key");
    }
    // The wrappers' state is static and outlives the test object. It is reset while the base
    // fixture still stands, in the reverse order of SetUp.
    void TearDown() override {
        ResetWrappers();
        BridgeTest::TearDown();
    }
    // Resets the wrappers of all networks in this file, not just the one behind P, so a network
    // added here needs its line too.
    static void ResetWrappers() {
        Chartboost::ResetForTests();
        TapJoy::ResetForTests();
        AdColony::ResetForTests();
        Supersonic::ResetForTests();
        Inmobi::ResetForTests();
        MobVista::ResetForTests();
        FacebookNativeAds::ResetForTests();
    }
    // A fresh provider, started, with nothing waiting and nothing heard.
    void Fresh() {
        // The order matters. The listener goes first, and Start puts it back; then provider,
        // wrappers and native side are cleared, and only after that are the native classes
        // registered and the provider started. RegisterAll hands out new scripts, so a row has to
        // reach them through the scripts member when it runs, not through a pointer taken earlier.
        AbstractAdProvider::RemoveEventListener(&heard);
        AbstractAdProvider::ResetForTests();
        ResetWrappers();
        engine::NativeBridge::ResetForTests();
        scripts = Simulated::RegisterAll();
        // With these answers off, the simulated network cannot settle a request before the row
        // raises its own event.
        for (auto* script : {&scripts.chartboost, &scripts.tapjoy, &scripts.adcolony, &scripts.supersonic,
                             &scripts.inmobi, &scripts.mobvista}) {
            (*script)->load = Load::Never;
            (*script)->show = Show::Never;
        }
        provider = Start<P>(P::ID);
        ASSERT_NE(provider, nullptr);
        Frames(3); // Supersonic waits a frame for the advertising identifier first
        ASSERT_TRUE(provider->isInitialized());
        // The tier is the third field of a heard line, so "t1", "t2" and "ti" tell which slot's
        // tier the provider attached. Two spaces in that place mean an empty tier, as in the lines
        // for requests that fail because of an unknown id.
        provider->SetCurrentTier(AdCacheSlots::POOL1_VIDEOS(), "t1");
        provider->SetCurrentTier(AdCacheSlots::POOL2_VIDEOS(), "t2");
        provider->SetCurrentTier(AdCacheSlots::POOL1_INTERSTITIALS(), "ti");
        heard.lines.clear();
    }
    // Builds the ids that the rows spell out in full: "chartboost" and "_p1" give "chartboost_p1".
    // An event only counts as known to the provider if both agree.
    std::string Id(const char* suffix) const { return std::string(P::ID) + suffix; }
    void CacheVideo1() { provider->CacheAd(AdType::Video, AdCacheSlots::POOL1_VIDEOS(), Id("_p1")); }
    // May follow CacheVideo1 only once the first request has been answered or timed out, since an
    // active request keeps the provider busy.
    void CacheVideo2() { provider->CacheAd(AdType::Video, AdCacheSlots::POOL2_VIDEOS(), Id("_p2")); }
    void CacheInterstitial() {
        provider->CacheAd(AdType::Interstitial, AdCacheSlots::POOL1_INTERSTITIALS(), Id("_home"));
    }
    // Frees the provider for the next request; the waiting entry stays.
    void TimeOut(AdType type, const AdCacheSlotInfo* slot) { provider->TimeoutCaching(type, slot); }
    // Returns whether the provider accepted the show. The network has to hold the ad, so callers
    // first put it into the script's loaded set.
    bool ShowVideo1() {
        return provider->ShowAd(AdType::Video, AdCacheSlots::POOL1_VIDEOS(), AdLocations::REVIVAL_VIDEOS(), Id("_p1"));
    }
    // Needs no CacheInterstitial before it: several rows only mark the ad as loaded on the native
    // side and then show it.
    bool ShowInterstitial() {
        return provider->ShowAd(AdType::Interstitial, AdCacheSlots::POOL1_INTERSTITIALS(),
                                AdLocations::HOME_INTERSTITIALS(), Id("_home"));
    }

    // One scenario on a fresh provider: what prepare raises is discarded, what event raises is
    // judged. In the errors column {{}} is a list that is present but empty and demands that no
    // error is logged, while leaving the column out skips the check.
    struct Row {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> event;
        std::vector<std::string> heard;
        // The error lines the event writes, the ad system's frame number left out;
        // unchecked when absent.
        std::optional<std::vector<std::string>> errors{};
    };
    void Check(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            Fresh();
            if (row.prepare) row.prepare();
            // Drops what the preparation raised, such as the "cached" line of an ad that is about
            // to be shown. The log capture starts after it for the same reason, so errors from the
            // preparation do not count.
            heard.lines.clear();
            engine::ScopedLogCapture log;
            row.event();
            EXPECT_EQ(heard.lines, row.heard);
            if (row.errors) {
                EXPECT_EQ(Errors(*log), *row.errors);
            }
        }
    }
    // The error lines without the ad system's frame number ("[AdSystem] [42] " reads
    // "[AdSystem] ").
    static std::vector<std::string> Errors(const engine::CaptureLogOutput& log) {
        // Traced on "[AdSystem] [42] text": the prefix has 12 characters, end moves from 12 to 14,
        // "] " is found there and the first 16 characters are replaced, which gives "[AdSystem]
        // text". In "[AdSystem] [InMobi] text" end stays at 12 and the line is kept, so a module
        // tag is not taken for a frame number.
        static constexpr std::string_view kPrefix = "[AdSystem] [";
        std::vector<std::string> errors;
        for (const engine::LogEntry& entry : log.Entries()) {
            if (entry.type != engine::LogType::Error) continue;
            std::string line = entry.message;
            if (line.starts_with(kPrefix)) {
                size_t end = kPrefix.size();
                // std::isdigit is undefined for negative values, which a plain char may hold,
                // hence the cast.
                while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])))
                    ++end;
                if (end > kPrefix.size() && line.compare(end, 2, "] ") == 0) line.replace(0, end + 2, "[AdSystem] ");
            }
            errors.push_back(std::move(line));
        }
        return errors;
    }

    // Not owned by the fixture. Fresh replaces it together with the registry's providers, so a
    // copy taken before Fresh must not be used after it.
    P* provider = nullptr;
};

using ChartboostProvider = NetworkProviderTest<ChartboostAdProvider>;
using TapJoyProvider = NetworkProviderTest<TapJoyAdProvider>;
using AdColonyProvider = NetworkProviderTest<AdColonyAdProvider>;
using SupersonicProvider = NetworkProviderTest<SupersonicAdProvider>;
using InMobiProvider = NetworkProviderTest<InMobiAdProvider>;
using MobVistaProvider = NetworkProviderTest<MobVistaAdProvider>;
using FacebookProvider = NetworkProviderTest<FacebookAdProvider>;
// Neither plug-in loads interstitials: the show is asked of the provider directly.
class ShowingMobVista : public MobVistaAdProvider {
public:
    using MobVistaAdProvider::ShowInterstitial;
};
using MobVistaInterstitials = NetworkProviderTest<ShowingMobVista>;

// Chartboost has separate events for videos and interstitials, so the ad type is known even when
// the id is not. That is why an unknown id can fail the waiting requests of one type and spare the
// other.
TEST_F(ChartboostProvider, WrapperEvents) {
    // Sets two records before the show: the event tells the provider that the ad has loaded, and
    // the script's loaded set makes the native side hold it, under a key made of ad type and id.
    const auto loadedVideo = [this] {
        CacheVideo1();
        Chartboost::onCacheRewardedVideo.Invoke("chartboost_p1");
        scripts.chartboost->loaded.insert("RewardedVideo:chartboost_p1");
        ASSERT_TRUE(ShowVideo1());
    };
    Check({
        {"a known interstitial loads",
         [this] { CacheInterstitial(); },
         [] { Chartboost::onCacheInterstitial.Invoke("chartboost_home"); },
         {"cached chartboost ti home_interstitials"}},
        {"a known video fails",
         [this] { CacheVideo1(); },
         [] { Chartboost::onFailToLoadRewardedVideo.Invoke("chartboost_p1"); },
         {"cache failed chartboost t1 pool1_videos"}},
        {"an unknown id loads",
         [this] { CacheVideo1(); },
         [] { Chartboost::onCacheRewardedVideo.Invoke("other"); },
         {},
         {{"[AdSystem] Received cached success for cacheID not in dictionary: other"}}},
        {"an unknown id fails: the type's requests fail, the other type's wait",
         [this] {
             // The video is timed out so that the interstitial can be requested; both entries are
             // then waiting when the event comes.
             CacheVideo1();
             TimeOut(AdType::Video, AdCacheSlots::POOL1_VIDEOS());
             CacheInterstitial();
         },
         [] {
             // This failure matches no entry, so the waiting video is failed, with an empty tier.
             // The interstitial is answered afterwards to prove that its entry survived.
             Chartboost::onFailToLoadRewardedVideo.Invoke("other");
             Chartboost::onCacheInterstitial.Invoke("chartboost_home");
         },
         {"cache failed chartboost  pool1_videos", "cached chartboost ti home_interstitials"},
         {{"[AdSystem] Received cache failed for cacheID not in dictionary: other"}}},
        {"a completed video pays before its dismissal",
         loadedVideo,
         [] {
             // "finished" has to come before "dismissed", so that a listener which settles the
             // show at its dismissal already knows of the reward.
             Chartboost::onDisplayRewardedVideo.Invoke("chartboost_p1");
             Chartboost::onClickRewardedVideo.Invoke("chartboost_p1");
             Chartboost::onCompleteRewardedVideo.Invoke("chartboost_p1");
             Chartboost::onDismissRewardedVideo.Invoke("chartboost_p1");
         },
         {"showed chartboost t1 pool1_videos revival_videos", "clicked chartboost t1 pool1_videos revival_videos",
          "finished chartboost t1 pool1_videos revival_videos", "dismissed chartboost t1 pool1_videos revival_videos"}},
        {"a completion before the display does not pay",
         loadedVideo,
         [] {
             // A completion counts only after the display. Here it comes first, so the show ends
             // with its dismissal and without "finished".
             Chartboost::onCompleteRewardedVideo.Invoke("chartboost_p1");
             Chartboost::onDisplayRewardedVideo.Invoke("chartboost_p1");
             Chartboost::onDismissRewardedVideo.Invoke("chartboost_p1");
         },
         {"showed chartboost t1 pool1_videos revival_videos", "dismissed chartboost t1 pool1_videos revival_videos"}},
        {"an interstitial's show",
         [this] {
             scripts.chartboost->loaded.insert("Interstitial:chartboost_home");
             ASSERT_TRUE(ShowInterstitial());
         },
         [] {
             Chartboost::onDisplayInterstitial.Invoke("chartboost_home");
             Chartboost::onClickInterstitial.Invoke("chartboost_home");
             Chartboost::onDismissInterstitial.Invoke("chartboost_home");
         },
         {"showed chartboost ti home_interstitials home_interstitials",
          "clicked chartboost ti home_interstitials home_interstitials",
          "dismissed chartboost ti home_interstitials home_interstitials"}},
    });
}

TEST_F(ChartboostProvider, StartsOnceWithItsIdsAndAFailedStartAddsNoSecondListeners) {
    Fresh();
    const auto starts = scripts.chartboost->CallsOf("startSession");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].args,
              (std::vector<std::string>{"cb-app", "cb-signature", engine::SystemInfo::engineVersion(), "true"}));
    // The network reports its start again, failed, and the provider starts anew:
    // each later event is still handled once.
    Chartboost::onInitFinished.Invoke(false);
    // A failure reported after a successful start takes the provider back to not started, and the
    // fetch on the next line therefore starts it again.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"init failed chartboost"}));
    ASSERT_NE(AbstractAdProvider::GetAdProvider("chartboost"), nullptr);
    Chartboost::onInitFinished.Invoke(true);
    CacheInterstitial();
    heard.lines.clear();
    // A second listener on the static event would make this line appear twice. The tier "ti" set
    // in Fresh has survived the restart.
    Chartboost::onCacheInterstitial.Invoke("chartboost_home");
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"cached chartboost ti home_interstitials"}));
}

// A Java side that fails the start is a failed start, reported at once.
TEST_F(TapJoyProvider, AJavaSideThatCannotStartIsAFailedStart) {
    // Fresh is not used, because it asserts a successful start. The class has to be gone before
    // Start, where the provider first reaches for it.
    engine::NativeBridge::UnregisterClass(Tessal::Monetization::TapjoyPlugin::Internal::TapjoyAndroid::JAVA_CLASS);
    TapJoyAdProvider* started = Start<TapJoyAdProvider>(TapJoyAdProvider::ID);
    ASSERT_NE(started, nullptr);
    Frames(3);
    EXPECT_FALSE(started->isInitialized());
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"init failed tapjoy"}));
}

// The offer wall reports through the same events as the provider's placements, so it has to be
// told apart by name. Its load is dropped without an error line, its failure fails the waiting
// videos, and its views leave a running show alone.
TEST_F(TapJoyProvider, WrapperEvents) {
    const auto loaded = [this] {
        CacheVideo1();
        TapJoy::onFullScreenAdSuccess.Invoke("tapjoy_p1");
        scripts.tapjoy->loaded.insert("tapjoy_p1");
        ASSERT_TRUE(ShowVideo1());
    };
    Check({
        {"a known placement loads",
         [this] { CacheVideo1(); },
         [] { TapJoy::onFullScreenAdSuccess.Invoke("tapjoy_p1"); },
         {"cached tapjoy t1 pool1_videos"}},
        {"the offer wall loads: nothing at all",
         [this] { CacheVideo1(); },
         [] { TapJoy::onFullScreenAdSuccess.Invoke("Offerwall"); },
         {},
         {{}}},
        {"the offer wall fails: every waiting video fails",
         [this] {
             // Leaves both pools waiting, the first timed out and the second active, to show that
             // the failure reaches more than the active request.
             CacheVideo1();
             TimeOut(AdType::Video, AdCacheSlots::POOL1_VIDEOS());
             CacheVideo2();
         },
         [] { TapJoy::onFullScreenAdFail.Invoke("Offerwall"); },
         {"cache failed tapjoy  pool1_videos", "cache failed tapjoy  pool2_videos"}},
        {"an unknown placement loads",
         [this] { CacheVideo1(); },
         [] { TapJoy::onFullScreenAdSuccess.Invoke("x"); },
         {},
         {{"[TapJoy] Received cache success for cacheId not in dictionary: x"}}},
        {"a shown video that completed",
         loaded,
         [] {
             TapJoy::onViewDidAppear.Invoke("tapjoy_p1");
             // This event carries no placement, so the completion is credited to the video on
             // view. It is raised between appearing and disappearing, and the payment is heard
             // between those two lines.
             TapJoy::onVideoComplete.Invoke();
             TapJoy::onViewDidDisappear.Invoke("tapjoy_p1");
         },
         {"showed tapjoy t1 pool1_videos revival_videos", "finished tapjoy t1 pool1_videos revival_videos",
          "dismissed tapjoy t1 pool1_videos revival_videos"}},
        {"views of other placements are not the provider's",
         loaded,
         [] {
             TapJoy::onViewDidAppear.Invoke("Offerwall");
             TapJoy::onViewDidDisappear.Invoke("Offerwall");
         },
         {}},
        {"a video error fails the show", loaded, [] { TapJoy::onVideoError.Invoke("broken"); }, {"show failed tapjoy"}},
    });
}

// The provider counts loads per placement: two reports make two, the show uses one, and the
// failure takes the other. The test does not touch the native loaded set after filling it, so the
// final false comes from the provider's own count.
TEST_F(TapJoyProvider, APlacementReportedTwiceIsHeldTwice) {
    Fresh();
    CacheVideo1();
    TapJoy::onFullScreenAdSuccess.Invoke("tapjoy_p1");
    TapJoy::onFullScreenAdSuccess.Invoke("tapjoy_p1");
    scripts.tapjoy->loaded.insert("tapjoy_p1");
    EXPECT_TRUE(ShowVideo1());
    EXPECT_TRUE(provider->HasCachedAd(AdType::Video, "tapjoy_p1"));
    // A failure takes one occurrence.
    TapJoy::onFullScreenAdFail.Invoke("tapjoy_p1");
    EXPECT_FALSE(provider->HasCachedAd(AdType::Video, "tapjoy_p1"));
}

// The close names no zone, and no opening event is raised in these rows: the provider raises
// "showed" when it asks for the show and ties the later reward and close to that show. An unknown
// zone logs no error, whether it loads or fails.
TEST_F(AdColonyProvider, WrapperEvents) {
    const auto loaded = [this] {
        CacheVideo1();
        AdColony::onCachingSuccess.Invoke("adcolony_p1");
        scripts.adcolony->loaded.insert("adcolony_p1");
    };
    Check({
        {"a known zone loads",
         [this] { CacheVideo1(); },
         [] { AdColony::onCachingSuccess.Invoke("adcolony_p1"); },
         {"cached adcolony t1 pool1_videos"}},
        {"an unknown zone loads: ignored",
         [this] { CacheVideo1(); },
         [] { AdColony::onCachingSuccess.Invoke("other"); },
         {},
         {{}}},
        {"an unknown zone fails: every waiting request fails",
         [this] {
             CacheVideo1();
             TimeOut(AdType::Video, AdCacheSlots::POOL1_VIDEOS());
             CacheVideo2();
         },
         [] { AdColony::onCachingFailed.Invoke("other"); },
         {"cache failed adcolony  pool1_videos", "cache failed adcolony  pool2_videos"},
         {{}}},
        {"the show counts as shown when asked for",
         loaded,
         [this] { ASSERT_TRUE(ShowVideo1()); },
         {"showed adcolony t1 pool1_videos revival_videos"}},
        {"a rewarded close pays first",
         [this, loaded] {
             // The "showed" line falls into the preparation and is cleared by Check, so the
             // expected list begins with the payment.
             loaded();
             ASSERT_TRUE(ShowVideo1());
         },
         [] {
             AdColony::onAdReward.Invoke(true);
             AdColony::onAdClosed.Invoke();
         },
         {"finished adcolony t1 pool1_videos revival_videos", "dismissed adcolony t1 pool1_videos revival_videos"}},
        {"a reward taken back does not pay",
         [this, loaded] {
             loaded();
             ASSERT_TRUE(ShowVideo1());
         },
         [] {
             // The last value before the close decides: true followed by false ends unpaid. The
             // payment therefore has to wait for the close and cannot be made when the reward is
             // reported.
             AdColony::onAdReward.Invoke(true);
             AdColony::onAdReward.Invoke(false);
             AdColony::onAdClosed.Invoke();
         },
         {"dismissed adcolony t1 pool1_videos revival_videos"}},
    });
}

TEST_F(AdColonyProvider, AnExpiredZoneIsForgotten) {
    Fresh();
    CacheVideo1();
    AdColony::onCachingSuccess.Invoke("adcolony_p1");
    scripts.adcolony->loaded.insert("adcolony_p1");
    EXPECT_TRUE(provider->HasCachedAd(AdType::Video, "adcolony_p1"));
    scripts.adcolony->loaded.erase("adcolony_p1"); // the network now calls it expired
    // Asking changes the provider: it finds that the network no longer holds the zone and drops
    // it. That is why the last check is still false although the network holds the zone again, and
    // why a new load report is needed.
    EXPECT_FALSE(provider->HasCachedAd(AdType::Video, "adcolony_p1"));
    scripts.adcolony->loaded.insert("adcolony_p1");
    EXPECT_FALSE(provider->HasCachedAd(AdType::Video, "adcolony_p1"));
}

// An availability report names no placement. It speaks for videos as a whole, so one report
// settles all waiting video slots, while interstitials have their own events. A report of no video
// raises failures only while a video request is active; entries that have merely timed out are
// dropped in silence.
TEST_F(SupersonicProvider, AvailabilityReports) {
    // Leaves two video requests: pool1 timed out but still waiting, pool2 active. No interstitial
    // is requested.
    const auto videoAndInterstitial = [this] {
        CacheVideo1();
        TimeOut(AdType::Video, AdCacheSlots::POOL1_VIDEOS());
        CacheVideo2(); // waiting again for the network
    };
    Check({
        {"an available video answers only the video requests",
         [this] {
             CacheVideo1();
             TimeOut(AdType::Video, AdCacheSlots::POOL1_VIDEOS());
             CacheInterstitial();
         },
         [] {
             // Neither event carries an id, so each has to settle only its own type, even though
             // the video has timed out and the interstitial is the active request.
             Supersonic::onRewardedVideoAvailabilityChanged.Invoke(true);
             Supersonic::onInterstitialAdReady.Invoke();
         },
         {"cached supersonic t1 pool1_videos", "cached supersonic ti home_interstitials"}},
        {"two waiting video slots are answered at once",
         videoAndInterstitial,
         [] { Supersonic::onRewardedVideoAvailabilityChanged.Invoke(true); },
         {"cached supersonic t1 pool1_videos", "cached supersonic t2 pool2_videos"}},
        {"no video while one is awaited fails the waiting slots",
         videoAndInterstitial,
         [] { Supersonic::onRewardedVideoAvailabilityChanged.Invoke(false); },
         {"cache failed supersonic t1 pool1_videos", "cache failed supersonic t2 pool2_videos"}},
        {"a late report of no video drops the entries silently",
         [this] {
             CacheVideo1();
             TimeOut(AdType::Video, AdCacheSlots::POOL1_VIDEOS());
         },
         [] {
             // The first report finds only a timed-out video and removes it without a line. The
             // second proves that the entry is gone: if it were still waiting, "cached" would be
             // heard.
             Supersonic::onRewardedVideoAvailabilityChanged.Invoke(false);
             Supersonic::onRewardedVideoAvailabilityChanged.Invoke(true);
         },
         {}},
        {"a report while only interstitials wait changes nothing",
         [this] { CacheInterstitial(); },
         [] {
             // While an interstitial is the active request, a report about videos must not be
             // taken for its answer. Only the interstitial's own failure, raised next, ends it.
             Supersonic::onRewardedVideoAvailabilityChanged.Invoke(false);
             Supersonic::onInterstitialAdLoadFailed.Invoke("no fill");
         },
         {"cache failed supersonic ti home_interstitials"}},
        {"a rewarded video pays before its close",
         [this] {
             // The network holds a video and reports it available; nothing waits for it.
             scripts.supersonic->loaded.insert("video");
             // Sent as a native message through the receiver instead of raised as an event, so the
             // wrapper handles the report as well. It is queued and arrives with the Deliver
             // below.
             Send(Tessal::Monetization::SupersonicPlugin::Internal::SupersonicAndroid::CALLBACK_RECEIVER_NAME,
                  "callback_onRewardedVideoAvailabilityChanged", "true");
             Deliver();
             // No request waits for a video, so its availability alone must raise nothing.
             ASSERT_TRUE(heard.lines.empty());
             ASSERT_TRUE(ShowVideo1());
         },
         [] {
             Supersonic::onRewardedVideoAdOpened.Invoke();
             Supersonic::onRewardedVideoAdRewarded.Invoke("{}");
             Supersonic::onRewardedVideoAdClosed.Invoke();
         },
         {"showed supersonic t1 pool1_videos revival_videos", "finished supersonic t1 pool1_videos revival_videos",
          "dismissed supersonic t1 pool1_videos revival_videos"}},
    });
}

// The network's show reports name no placement: each is tied to the slot and location
// of the show the provider asked for last, of its own type.
TEST_F(SupersonicProvider, ShowReports) {
    // Makes a video available on both levels: the native side holds it, and the report travels
    // through the receiver to the wrapper and the provider.
    const auto available = [this] {
        scripts.supersonic->loaded.insert("video");
        Send(Tessal::Monetization::SupersonicPlugin::Internal::SupersonicAndroid::CALLBACK_RECEIVER_NAME,
             "callback_onRewardedVideoAvailabilityChanged", "true");
        Deliver();
    };
    const auto shownVideo = [this, available] {
        available();
        ASSERT_TRUE(ShowVideo1());
    };
    const auto shownInterstitial = [this] {
        scripts.supersonic->loaded.insert("interstitial");
        ASSERT_TRUE(ShowInterstitial());
    };
    Check({
        {"a video closed without its reward is only dismissed",
         shownVideo,
         [] {
             Supersonic::onRewardedVideoAdOpened.Invoke();
             Supersonic::onRewardedVideoAdClosed.Invoke();
         },
         {"showed supersonic t1 pool1_videos revival_videos", "dismissed supersonic t1 pool1_videos revival_videos"}},
        {"a reward reported before the show does not pay it",
         [this, available] {
             available();
             // No show has been asked for yet, so this reward belongs to none. The request below
             // starts without it, and the close then brings a dismissal and no "finished".
             Supersonic::onRewardedVideoAdRewarded.Invoke("{}");
             ASSERT_TRUE(ShowVideo1());
         },
         [] { Supersonic::onRewardedVideoAdClosed.Invoke(); },
         {"dismissed supersonic t1 pool1_videos revival_videos"}},
        {"a video that fails to show",
         shownVideo,
         [] { Supersonic::onRewardedVideoAdShowFailed.Invoke("error"); },
         {"show failed supersonic"}},
        {"an interstitial's show",
         shownInterstitial,
         [] {
             Supersonic::onInterstitialAdOpened.Invoke();
             Supersonic::onInterstitialAdClicked.Invoke();
             Supersonic::onInterstitialAdClosed.Invoke();
         },
         {"showed supersonic ti home_interstitials home_interstitials",
          "clicked supersonic ti home_interstitials home_interstitials",
          "dismissed supersonic ti home_interstitials home_interstitials"}},
        {"an interstitial that fails to show",
         shownInterstitial,
         [] { Supersonic::onInterstitialAdShowFailed.Invoke("error"); },
         {"show failed supersonic"}},
        {"the network's other reports are not the provider's",
         shownInterstitial,
         [] {
             // These come alongside the reports that the provider does use. If it reacted to them
             // as well, a second "showed" or an early "finished" would be heard.
             Supersonic::onInterstitialAdShowSucceeded.Invoke();
             Supersonic::onRewardedVideoAdStarted.Invoke();
             Supersonic::onRewardedVideoAdEnded.Invoke();
         },
         {}},
    });
}

// The network holds one video and one interstitial for every placement.
TEST_F(SupersonicProvider, WhatIsHeldDoesNotDependOnTheCacheId) {
    Fresh();
    scripts.supersonic->loaded.insert("video");
    scripts.supersonic->loaded.insert("interstitial");
    Send(Tessal::Monetization::SupersonicPlugin::Internal::SupersonicAndroid::CALLBACK_RECEIVER_NAME,
         "callback_onRewardedVideoAvailabilityChanged", "true");
    Deliver();
    // An id that is neither cached nor configured is asked about as well, since the id plays no
    // part in the answer.
    for (const char* cacheID : {"supersonic_p1", "supersonic_p2", "another placement"}) {
        SCOPED_TRACE(cacheID);
        EXPECT_TRUE(provider->HasCachedAd(AdType::Video, cacheID));
        EXPECT_TRUE(provider->HasCachedAd(AdType::Interstitial, cacheID));
    }
    // Both ads are taken away, yet only the video gets a message. The interstitial's answer
    // changes with the loaded set alone, in both halves of this test.
    scripts.supersonic->loaded.clear();
    Send(Tessal::Monetization::SupersonicPlugin::Internal::SupersonicAndroid::CALLBACK_RECEIVER_NAME,
         "callback_onRewardedVideoAvailabilityChanged", "false");
    Deliver();
    for (const char* cacheID : {"supersonic_p1", "another placement"}) {
        SCOPED_TRACE(cacheID);
        EXPECT_FALSE(provider->HasCachedAd(AdType::Video, cacheID));
        EXPECT_FALSE(provider->HasCachedAd(AdType::Interstitial, cacheID));
    }
}

TEST_F(SupersonicProvider, OnAndroidTheAdvertisingIdentifierIsTheUserWhenTrackingAllowsIt) {
    using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
    using Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated;
    struct Case {
        const char* name;
        // Filled by position: kind, identifier, tracking, error. Empty braces for the kind select
        // the enumerator with value zero, which the first two cases use for a delivered
        // identifier.
        DeviceUtilitySimulated::AdvertisingIdAnswer answer;
        bool advertisingId;
    };
    const std::vector<Case> cases = {
        {"tracking allowed", {{}, "ad-id-1", true, {}}, true},
        {"tracking off", {{}, "ad-id-1", false, {}}, false},
        {"no identifier", {DeviceUtilitySimulated::AdvertisingIdAnswer::Kind::Failure, {}, false, "none"}, false},
        {"no request possible", {DeviceUtilitySimulated::AdvertisingIdAnswer::Kind::NotSupported, {}, true, {}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceUtilitySimulated::SetAdvertisingIdAnswer(c.answer);
        // The answer has to be set before this call, because the provider asks for the identifier
        // during its start.
        Fresh();
        const auto starts = scripts.supersonic->CallsOf("init");
        ASSERT_EQ(starts.size(), 1u);
        // Only an identifier that came with tracking allowed becomes the user. Tracking off, a
        // failure and an impossible request all fall back to the device identifier, so the network
        // is started in each case.
        EXPECT_EQ(starts[0].args, (std::vector<std::string>{
                                      "ss-app", c.advertisingId ? "ad-id-1" : DeviceUtility::GetDeviceIdentifier()}));
    }
    // The answer is static state of the simulated device; without this the last case would govern
    // the starts of later tests.
    DeviceUtilitySimulated::ResetAdvertisingIdAnswer();
}

// The offer wall starts the network on its own, and the network answers a start once:
// a provider started after it takes that answer, whether it came before or comes after.
TEST_F(SupersonicProvider, AProviderStartedAfterTheOfferWallsStartTakesItsAnswer) {
    struct Case {
        const char* name;
        bool answeredFirst; // the network answered the offer wall before the provider started
        Simulated::AdBridgeScript::Start start;
        AbstractAdProvider::InitState state;
    };
    const Case cases[] = {
        {"answered before", true, Simulated::AdBridgeScript::Start::Succeed,
         AbstractAdProvider::InitState::Initialized},
        {"answered after", false, Simulated::AdBridgeScript::Start::Succeed,
         AbstractAdProvider::InitState::Initialized},
        {"a failed start", true, Simulated::AdBridgeScript::Start::Fail, AbstractAdProvider::InitState::Uninitialized},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh cannot be used here: it starts the provider itself and asserts success, while this
        // test has to start the wrapper before the provider exists and has a case that ends
        // uninitialized.
        AbstractAdProvider::ResetForTests();
        ResetWrappers();
        engine::NativeBridge::ResetForTests();
        scripts = Simulated::RegisterAll();
        scripts.supersonic->start = c.start;
        // The start made on behalf of the offer wall, with an app id that is not the provider's.
        // It must remain the only init the native side sees.
        Supersonic::Init("offerwall-app", "user");
        // Delivered here, the answer arrives before a provider listens, so it has to be remembered
        // for the one started later. Otherwise it is still queued and arrives during the frames
        // below.
        if (c.answeredFirst) Deliver();
        SupersonicAdProvider* started = Start<SupersonicAdProvider>(SupersonicAdProvider::ID);
        ASSERT_NE(started, nullptr);
        Frames(3); // the advertising identifier, then the network's answer
        EXPECT_EQ(started->initState(), c.state);
        EXPECT_EQ(scripts.supersonic->CallsOf("init").size(), 1u) << "started once";
    }
}

TEST_F(SupersonicProvider, AStartThatThrowsAfterTheIdentifierArrivedEndsInAFailedStart) {
    // The start is taken in single steps so that the native classes can be removed after the
    // provider is mapped and before the first fetch starts it.
    settings->GiveCacheIds("supersonic", AdType::Video);
    AbstractAdProvider::RegisterProviderClass([] { return std::make_unique<SupersonicAdProvider>(); });
    AbstractAdProvider::MapAdProviders(settings);
    AbstractAdProvider::AddEventListener(&heard);
    // No native class to start on: the wrapper's start throws.
    engine::NativeBridge::ResetForTests();
    AbstractAdProvider* started = AbstractAdProvider::GetAdProvider("supersonic");
    ASSERT_NE(started, nullptr);
    EXPECT_TRUE(started->isInitializing()); // waiting for the identifier
    // The wrapper's start runs only now, when the identifier arrives, long after GetAdProvider has
    // returned. The exception has to be caught at that point and turned into a failed start, or
    // the provider would stay initializing.
    Deliver();
    EXPECT_EQ(started->initState(), AbstractAdProvider::InitState::Uninitialized);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"init failed supersonic"}));
}

// One set of events serves both ad types, and an event carries only an id or a text. The type is
// taken from the slot of the waiting request, so a failure that matches no request hits the
// waiting ones of both types.
TEST_F(InMobiProvider, WrapperEvents) {
    // Takes the request step as a callable so that one helper serves videos and interstitials:
    // make the request, report its load, then mark the id as held by the network.
    const auto cached = [this](const char* id, auto cache) {
        cache();
        Inmobi::onCacheAd.Invoke(id);
        scripts.inmobi->loaded.insert(id);
    };
    Check({
        {"a known placement loads, typed by its slot",
         [this] { CacheInterstitial(); },
         [] { Inmobi::onCacheAd.Invoke("inmobi_home"); },
         {"cached inmobi ti home_interstitials"}},
        {"a known placement's failure keeps it waiting",
         [this] { CacheVideo1(); },
         [] {
             // A failure under its own id does not remove the request, so a late load still
             // succeeds and both lines are heard.
             Inmobi::onFailToLoadAd.Invoke("inmobi_p1");
             Inmobi::onCacheAd.Invoke("inmobi_p1");
         },
         {"cache failed inmobi t1 pool1_videos", "cached inmobi t1 pool1_videos"}},
        {"an unknown placement loads",
         [this] { CacheVideo1(); },
         [] { Inmobi::onCacheAd.Invoke("other"); },
         {},
         {{"[AdSystem] [InMobi] Received Cached Ad callback for unrecognised cache ID: other"}}},
        {"an unknown placement fails: every waiting request of both types fails",
         [this] {
             CacheVideo1();
             TimeOut(AdType::Video, AdCacheSlots::POOL1_VIDEOS());
             CacheInterstitial();
         },
         [] {
             Inmobi::onFailToLoadAd.Invoke("other");
             // The unmatched failure has removed the waiting entries, unlike a failure under a
             // known id. This id is therefore no longer recognised, which gives the second error
             // line.
             Inmobi::onCacheAd.Invoke("inmobi_p1");
         },
         {"cache failed inmobi  pool1_videos", "cache failed inmobi  home_interstitials"},
         {{"[AdSystem] [InMobi] Received Fail To Load Ad callback for unrecognised cache ID: other",
           "[AdSystem] [InMobi] Received Cached Ad callback for unrecognised cache ID: inmobi_p1"}}},
        {"a rewarded video pays before its dismissal",
         [this, cached] {
             cached("inmobi_p1", [this] { CacheVideo1(); });
             ASSERT_TRUE(ShowVideo1());
         },
         [] {
             Inmobi::onCompleteIncentive.Invoke("{}"); // before the show: cleared by it
             Inmobi::willShowAd.Invoke("inmobi_p1");
             Inmobi::onCompleteIncentive.Invoke("{}");
             Inmobi::onDismissAd.Invoke("inmobi_p1");
         },
         {"showed inmobi t1 pool1_videos revival_videos", "finished inmobi t1 pool1_videos revival_videos",
          "dismissed inmobi t1 pool1_videos revival_videos"}},
        {"an interstitial's show uses the one show slot",
         [this, cached] {
             cached("inmobi_home", [this] { CacheInterstitial(); });
             ASSERT_TRUE(ShowInterstitial());
         },
         [] {
             Inmobi::willShowAd.Invoke("inmobi_home");
             // The failed display is reported but does not clear the show slot, so the dismissal
             // after it can still name slot and location.
             Inmobi::onFailToDisplayAd.Invoke("broken");
             Inmobi::onDismissAd.Invoke("inmobi_home");
         },
         {"showed inmobi ti home_interstitials home_interstitials", "show failed inmobi",
          "dismissed inmobi ti home_interstitials home_interstitials"}},
    });
}

TEST_F(InMobiProvider, AStartThatThrowsEndsInAFailedStartAndARetryStarts) {
    Fresh();
    // The working start comes first and fixes the order in which the native side is called:
    // construction, the log switch, then init.
    EXPECT_EQ(scripts.inmobi->MethodNames(), (std::vector<std::string>{"<new>", "setDebugLogsEnabled", "init"}));
    AbstractAdProvider::RemoveEventListener(&heard);
    // Provider and wrapper are discarded before the class is removed, so that the next start has
    // to look for the class again.
    AbstractAdProvider::ResetForTests();
    Inmobi::ResetForTests();
    engine::NativeBridge::UnregisterClass(Tessal::Monetization::InmobiPlugin::Internal::InmobiAndroid::JAVA_CLASS);
    provider = Start<InMobiAdProvider>(InMobiAdProvider::ID);
    ASSERT_NE(provider, nullptr);
    // No frame has passed since Start: the exception became a failed start within the call, unlike
    // Supersonic's, which waits for the identifier.
    EXPECT_EQ(provider->initState(), AbstractAdProvider::InitState::Uninitialized);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"init failed inmobi"}));
    // Registering the class again, with the same script, is all the retry needs. The fetch below
    // returns the same provider object and starts it anew.
    Tessal::Monetization::Simulated::RegisterInmobi(scripts.inmobi);
    ASSERT_EQ(AbstractAdProvider::GetAdProvider(InMobiAdProvider::ID), provider);
    Deliver();
    EXPECT_TRUE(provider->isInitialized());
}

TEST_F(MobVistaProvider, WrapperEvents) {
    // The video is requested, reported as loaded, marked as held by the native side and then
    // shown. The lines raised on the way are cleared by Check.
    const auto shownVideo = [this] {
        CacheVideo1();
        MobVista::onVideoLoaded.Invoke("mobvista_p1");
        scripts.mobvista->loaded.insert("mobvista_p1");
        ASSERT_TRUE(ShowVideo1());
    };
    Check({
        {"a known unit loads",
         [this] { CacheVideo1(); },
         [] { MobVista::onVideoLoaded.Invoke("mobvista_p1"); },
         {"cached mobvista t1 pool1_videos"}},
        {"a known unit fails",
         [this] { CacheVideo1(); },
         [] { MobVista::onVideoLoadFailed.Invoke("mobvista_p1"); },
         {"cache failed mobvista t1 pool1_videos"}},
        {"unknown units are ignored",
         [this] { CacheVideo1(); },
         [] {
             // None of these logs an error or fails the request that waits, whereas an unknown
             // failure at Chartboost, AdColony or InMobi fails the waiting requests.
             MobVista::onVideoLoaded.Invoke("other");
             MobVista::onVideoLoadFailed.Invoke("other");
             MobVista::onInterstitialLoadFailed.Invoke("other");
         },
         {},
         {{}}},
        {"a watched video pays at once",
         shownVideo,
         [] {
             MobVista::onVideoShow.Invoke("mobvista_p1");
             MobVista::onVideoAdClicked.Invoke("mobvista_p1");
             // The reward is heard here, ahead of the close, so "finished" stands between the
             // click and the dismissal.
             MobVista::onVideoAdWatched.Invoke("mobvista_p1");
             MobVista::onVideoAdClose.Invoke("mobvista_p1");
         },
         {"showed mobvista t1 pool1_videos revival_videos", "clicked mobvista t1 pool1_videos revival_videos",
          "finished mobvista t1 pool1_videos revival_videos", "dismissed mobvista t1 pool1_videos revival_videos"}},
        {"a failed show", shownVideo, [] { MobVista::onVideoAdShowFailed.Invoke("error"); }, {"show failed mobvista"}},
    });
}

TEST_F(MobVistaInterstitials, OneInterstitialShowIsReportedShownTwice) {
    // In the capability table MobVista serves interstitials only in the iOS rows. The device has
    // to be chosen before Fresh, which starts the provider on it.
    UseDevice(IPhone());
    Fresh();
    CacheInterstitial();
    heard.lines.clear();
    MobVista::onInterstitialLoaded.Invoke("mobvista_home");
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"cached mobvista ti home_interstitials"}));
    heard.lines.clear();
    // heard is not cleared after this call, so the list below covers the whole show: "showed"
    // twice for a single ad. A listener that counts shows would count this one twice. "finished"
    // is raised too, which the other networks' interstitial rows do not have.
    provider->ShowInterstitial(AdCacheSlots::POOL1_INTERSTITIALS(), AdLocations::HOME_INTERSTITIALS(), "mobvista_home");
    MobVista::onInterstitialShow.Invoke("mobvista_home");
    MobVista::onInterstitialAdWatched.Invoke("mobvista_home");
    MobVista::onInterstitialAdClose.Invoke("mobvista_home");
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"showed mobvista ti home_interstitials home_interstitials",
                                                     "showed mobvista ti home_interstitials home_interstitials",
                                                     "finished mobvista ti home_interstitials home_interstitials",
                                                     "dismissed mobvista ti home_interstitials home_interstitials"}));
}

TEST_F(MobVistaProvider, StartsOnceAtOnceWithItsIds) {
    Fresh();
    EXPECT_EQ(scripts.mobvista->CallsOf("initialize").size(), 2u); // the SDK's and the video ads'
    // The first of the two calls takes app id and key from the configuration set in SetUp.
    EXPECT_EQ(scripts.mobvista->CallsOf("initialize")[0].args, (std::vector<std::string>{"mv-app", "mv-key", "true"}));
}

// Native ads fill the interstitial slots here, so native events pair with interstitials and video
// events with videos. A video error is sorted in a fixed order: a waiting id comes first, then the
// running show, and only then are the waiting videos failed.
TEST_F(FacebookProvider, WrapperEvents) {
    const auto showing = [this] {
        CacheVideo1();
        FacebookNativeAds::onVideoDidLoad.Invoke("facebook_p1");
        // The key carries the kind of ad: "video:" here and "native:" for what is shown as an
        // interstitial.
        scripts.facebook->loaded.insert("video:facebook_p1");
        ASSERT_TRUE(ShowVideo1());
    };
    Check({
        {"a known native ad loads",
         [this] { CacheInterstitial(); },
         [] { FacebookNativeAds::onNativeDidLoad.Invoke("facebook_home"); },
         {"cached facebook ti home_interstitials"}},
        {"an unknown native ad loads",
         [this] { CacheInterstitial(); },
         [] { FacebookNativeAds::onNativeDidLoad.Invoke("other"); },
         {},
         {{"[FacebookAdProvider] Received cache success for cacheId not in dictionary: other"}}},
        {"a native error that names no waiting id fails the waiting interstitials only",
         [this] {
             CacheVideo1();
             TimeOut(AdType::Video, AdCacheSlots::POOL1_VIDEOS());
             CacheInterstitial();
         },
         [] {
             // The event's text is tried as a cache id. "no fill" matches none, so the waiting
             // interstitial is failed with an empty tier. The video's load afterwards shows that
             // its entry was left alone.
             FacebookNativeAds::onNativeAdError.Invoke("no fill");
             FacebookNativeAds::onVideoDidLoad.Invoke("facebook_p1");
         },
         {"cache failed facebook  home_interstitials", "cached facebook t1 pool1_videos"},
         {{"[FacebookAdProvider] Received cache failed for cacheId not in dictionary: no fill"}}},
        {"a video error for a waiting id is a cache failure, even during a show",
         [this, showing] {
             // One video is on show while another waits. The error names the waiting one, so it is
             // a cache failure with its tier "t2" and the show is not reported as failed.
             showing();
             CacheVideo2();
         },
         [] { FacebookNativeAds::onVideoError.Invoke("facebook_p2"); },
         {"cache failed facebook t2 pool2_videos"}},
        {"a video error during a show fails the show, paying a watched video first",
         showing,
         [] {
             // facebook_p1 left the waiting entries when it loaded, so the error falls to the
             // running show. The video has been watched to its end by then, and the payment must
             // be heard before the failure ends the show.
             FacebookNativeAds::onVideoViewStarted.Invoke("facebook_p1");
             FacebookNativeAds::onVideoViewFinished.Invoke("facebook_p1");
             FacebookNativeAds::onVideoError.Invoke("facebook_p1");
         },
         {"showed facebook t1 pool1_videos revival_videos", "finished facebook t1 pool1_videos revival_videos",
          "show failed facebook"}},
        {"after a close a video error fails the waiting videos",
         [this, showing] {
             showing();
             CacheVideo2();
             TimeOut(AdType::Video, AdCacheSlots::POOL2_VIDEOS());
         },
         [] {
             FacebookNativeAds::onVideoViewStarted.Invoke("facebook_p1");
             // The close clears the show slot. Without that, the error after it would count as a
             // failed show and the request in pool2 would go on waiting.
             FacebookNativeAds::onVideoViewClosed.Invoke("facebook_p1");
             FacebookNativeAds::onVideoError.Invoke("");
         },
         {"showed facebook t1 pool1_videos revival_videos", "dismissed facebook t1 pool1_videos revival_videos",
          "cache failed facebook  pool2_videos"},
         {{"[FacebookAdProvider] Received video error but no show slot set and cache ID not found as waiting. "
           "CacheID: "}}},
        {"a native ad's show",
         [this] {
             // Marking the ad as held is enough for the show; no cache request comes before it,
             // and the lines still carry the slot's tier "ti".
             scripts.facebook->loaded.insert("native:facebook_home");
             ASSERT_TRUE(ShowInterstitial());
         },
         [] {
             FacebookNativeAds::onNativeAdShown.Invoke("facebook_home");
             FacebookNativeAds::onNativeAdClicked.Invoke("facebook_home");
             FacebookNativeAds::onNativeAdClosed.Invoke("facebook_home");
         },
         {"showed facebook ti home_interstitials home_interstitials",
          "clicked facebook ti home_interstitials home_interstitials",
          "dismissed facebook ti home_interstitials home_interstitials"}},
    });
}

} // namespace
