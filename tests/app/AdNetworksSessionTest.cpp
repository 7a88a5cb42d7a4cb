// A session of the built headless game whose remote settings name Vungle first and
// AdMob second in the video waterfalls: the revive offer's video is cached and
// played through the simulated Vungle bridge, and the report lists the native
// calls the game made, in the order the bridge convention fixes.
#include "ReportSchema.h"
#include "RunnerProcess.h"
#include "engine/resources/Json.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "support/FileTestSupport.h"
#include "support/HttpTestServer.h"
#include "support/OnlineSettingsCache.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kVungle = "com.tessal.vungleplugin.VungleAdBridgeReceiver.";
constexpr const char* kAdMob = "com.tessal.admob.AdMobAdBridgeReceiver.";

class AdNetworksSession : public ::testing::Test {
protected:
    void SetUp() override {
        m_data = (m_folder / "data").string();
        std::filesystem::create_directories(m_data);
        std::filesystem::permissions(m_data, std::filesystem::perms::owner_all);
        settingscache::Write(m_data + "/" + Info::OnlineSettings::CACHE_FILE_NAME, Settings(),
                             BuildConfiguration::Get().settingsFileSecret);
        std::ofstream(m_folder / "networks") << Networks();
    }
    virtual std::vector<std::pair<std::string, std::string>> Settings() const {
        return {{"ad_location_revival_videos_enabled", "true"},
                {"vungle_video_cache_ids", "vungle_default:vu_pool1;vu_pool2"},
                {"admob_video_cache_ids", "admob_default:am_pool1;am_pool2"},
                {"pool1_videos_list", "vungle_default:1_100,admob_default:2_100"},
                {"pool2_videos_list", "vungle_default:1_100,admob_default:2_100"},
                {"admob_interstitial_cache_ids", "admob_default:am_home"},
                {"home_interstitials_list", "admob_default:1_100"}};
    }
    virtual std::string Networks() const { return "android.VungleAppId=0123456789abcdef01234567;\n"; }

    std::optional<engine::JsonValue> Play(std::vector<std::string> extra) const {
        const std::string reportFile = (m_folder / "report.json").string();
        std::vector<std::string> args = {"--quiet", "--data",  m_data, "--runs",   "2",       "--seed",
                                         "3",       "--skill", "1",    "--report", reportFile};
        args.insert(args.end(), extra.begin(), extra.end());
        const pid_t pid = runnertest::SpawnRunner(args, m_folder / "runner.out");
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ADD_FAILURE() << runnertest::ReadText(m_folder / "runner.out");
            return std::nullopt;
        }
        engine::JsonError error;
        std::optional<engine::JsonValue> report = engine::Json::Parse(runnertest::ReadReport(reportFile), &error);
        EXPECT_TRUE(report) << error.ToString();
        return report;
    }

    static std::vector<std::string> Texts(const engine::JsonValue& report, const char* list) {
        std::vector<std::string> texts;
        for (const engine::JsonValue& text : *report.Find("session")->Find(list)->GetArray())
            texts.push_back(*text.GetString());
        return texts;
    }
    static std::vector<std::string> Calls(const engine::JsonValue& report) { return Texts(report, "adNativeCalls"); }
    // Whether a video revived one of the session's runs.
    static bool RevivedByVideo(const engine::JsonValue& report) {
        for (const engine::JsonValue& run : *report.Find("runs")->GetArray())
            if (run.Find("revivedByVideo")->GetBool().value_or(false)) return true;
        return false;
    }

    const TempFolder m_temp{"runner-ads"};
    const std::filesystem::path m_folder = m_temp.path();
    std::string m_data;
};

size_t IndexOf(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<size_t>(std::find(calls.begin(), calls.end(), call) - calls.begin());
}

TEST_F(AdNetworksSession, TheReviveVideoIsCachedAndPlayedThroughTheVungleBridge) {
    const std::optional<engine::JsonValue> report =
        Play({"--revive-video", "--ad-networks", (m_folder / "networks").string()});
    ASSERT_TRUE(report);
    EXPECT_TRUE(RevivedByVideo(*report));

    const std::vector<std::string> calls = Calls(*report);
    // The start: logging off, where to answer, then the app id and the consent flag
    // (the id itself stays out of the report).
    const size_t logs = IndexOf(calls, std::string(kVungle) + "disableDebugLogs()");
    const size_t receiver =
        IndexOf(calls, std::string(kVungle) + "setEngineCallbackReceiverName(VungleAndroidReceiver)");
    const size_t start = IndexOf(calls, std::string(kVungle) + "initialize(_, _)");
    ASSERT_LT(start, calls.size()) << ::testing::PrintToString(calls);
    EXPECT_LT(logs, receiver);
    EXPECT_LT(receiver, start);
    // Both pools cache at Vungle, and one of them plays.
    const size_t load = IndexOf(calls, std::string(kVungle) + "redirectAndLogLoadVideoAdCall(vu_pool1)");
    EXPECT_LT(start, load);
    EXPECT_LT(IndexOf(calls, std::string(kVungle) + "redirectAndLogLoadVideoAdCall(vu_pool2)"), calls.size());
    const size_t shown = std::min(IndexOf(calls, std::string(kVungle) + "redirectAndLogShowVideoAdCall(vu_pool1)"),
                                  IndexOf(calls, std::string(kVungle) + "redirectAndLogShowVideoAdCall(vu_pool2)"));
    EXPECT_LT(load, shown);
    EXPECT_LT(shown, calls.size()) << ::testing::PrintToString(calls);
    // AdMob serves the interstitials and is second for videos: never asked for one.
    EXPECT_LT(IndexOf(calls, std::string(kAdMob) + "initialize(_, _, _)"), calls.size());
    EXPECT_LT(IndexOf(calls, std::string(kAdMob) + "redirectAndLogLoadInterstitialCall(am_home)"), calls.size());
    EXPECT_EQ(IndexOf(calls, std::string(kAdMob) + "redirectAndLogLoadVideoAdCall(am_pool1)"), calls.size());
}

TEST_F(AdNetworksSession, WithoutTheNetworksIdsVungleStaysSilentAndAdMobServes) {
    const std::optional<engine::JsonValue> report = Play({"--revive-video"});
    ASSERT_TRUE(report);
    const std::vector<std::string> calls = Calls(*report);
    for (const std::string& call : calls)
        EXPECT_NE(call.rfind(kVungle, 0), 0u) << call;
    EXPECT_LT(IndexOf(calls, std::string(kAdMob) + "redirectAndLogLoadVideoAdCall(am_pool1)"), calls.size())
        << ::testing::PrintToString(calls);
}

// A fresh player's session offline logs the missing cache ids when the consent starts
// the ad system; with the settings cache holding them, every slot's waterfall is built
// from them and no slot is left without its first provider.
TEST_F(AdNetworksSession, CachedCacheIdsGiveEverySlotItsWaterfallWhenTheConsentStartsTheAds) {
    const pid_t pid = runnertest::SpawnRunner(
        {"--quiet", "--data", m_data, "--runs", "1", "--seed", "3", "--ad-networks", (m_folder / "networks").string()},
        m_folder / "runner.out", m_folder / "runner.err");
    ASSERT_EQ(runnertest::ExitStatus(pid), 0) << runnertest::ReadText(m_folder / "runner.err");
    const std::string errors = runnertest::ReadText(m_folder / "runner.err");
    EXPECT_EQ(errors.find("[AdSystem]"), std::string::npos) << errors;
}

// AdColony first and the Supersonic mediation second in the video waterfalls,
// AdColony's simulated SDK filling nothing: the revive video comes from Supersonic.
class AdMediationSession : public AdNetworksSession {
protected:
    std::vector<std::pair<std::string, std::string>> Settings() const override {
        return {{"ad_location_revival_videos_enabled", "true"},
                {"adcolony_video_cache_ids", "adcolony_default:ac_pool1;ac_pool2"},
                {"supersonic_video_cache_ids", "supersonic_default:DefaultRewardedVideo;DefaultRewardedVideo"},
                {"pool1_videos_list", "adcolony_default:1_100,supersonic_default:2_100"},
                {"pool2_videos_list", "adcolony_default:1_100,supersonic_default:2_100"}};
    }
    std::string Networks() const override {
        return "android.AdColonyAppId=app0123456789abcdef01;android.SupersonicAppId=1a2b3c4d;\n";
    }
};

constexpr const char* kAdColony = "com.tessal.engineplugin.adcolony.AdColonyBridgeAndroid.";
constexpr const char* kSupersonic = "com.tessal.engineplugin.supersonic.SupersonicBridgeAndroid.";

TEST_F(AdMediationSession, TheReviveVideoComesFromSupersonicAfterAdColonyFillsNothing) {
    const std::optional<engine::JsonValue> report =
        Play({"--revive-video", "--ad-networks", (m_folder / "networks").string(), "--ad-no-fill", "adcolony",
              "--android-api", "28"});
    ASSERT_TRUE(report);
    EXPECT_TRUE(RevivedByVideo(*report));

    const std::vector<std::string> calls = Calls(*report);
    SCOPED_TRACE(::testing::PrintToString(calls));
    // Each network starts once; AdColony is asked first and fills nothing.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string(kAdColony) + "configure(_, _, _)"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string(kSupersonic) + "init(_, _)"), 1);
    const size_t load = IndexOf(calls, std::string(kAdColony) + "LoadAd(ac_pool1)");
    ASSERT_LT(load, calls.size());
    EXPECT_EQ(IndexOf(calls, std::string(kAdColony) + "PlayAd(ac_pool1)"), calls.size());
    const size_t shown = IndexOf(calls, std::string(kSupersonic) + "showRewardedVideo(DefaultRewardedVideo)");
    ASSERT_LT(shown, calls.size());
    EXPECT_LT(load, shown);

    // The analytics service hears of the failed cache, the offered and tapped button and the whole show,
    // each under the tier that served it.
    const std::vector<std::string> events = Texts(*report, "adAnalyticsEvents");
    SCOPED_TRACE(::testing::PrintToString(events));
    const auto sent = [&](const std::string& event) { return IndexOf(events, event); };
    const size_t failed = sent("AdSystem2.0_VideoAds Cache Request Ended|pool1_videos_adcolony_default Result|Failed");
    const size_t button = sent("vid_revival_videos;Attempt to show button|Outcome|supersonic_default;Fill");
    const size_t click = sent("revival_videos_generic|supersonic_default|Click");
    const size_t starts =
        sent("AdSystem2.0_VideoAds Providers Show|revival_videos_supersonic_default Result|Video starts");
    const size_t completes =
        sent("AdSystem2.0_VideoAds Providers Show|revival_videos_supersonic_default Result|Video completes");
    const size_t result =
        sent("vid_revival_videos;Result of ad shown|Outcome|supersonic_default;VideoFinishedNoClickInfo");
    EXPECT_LT(failed, button);
    EXPECT_LT(button, click);
    EXPECT_LT(click, starts);
    EXPECT_LT(starts, completes);
    EXPECT_LT(completes, result);
    EXPECT_LT(result, events.size());
}

// An Android phone whose video waterfalls name every network, each with its ids, and
// every network but the last fills nothing: the ad system starts each one through the
// Android bridge its facade makes, in the waterfall's order, hears each network's
// answer through that bridge's receiver, and the last one serves the revive video.
class EveryNetworkOnAndroidSession : public AdNetworksSession {
protected:
    struct Network {
        const char* id;
        const char* prefix; // of its cache ids
        const char* made;   // the Java side's first sight of the bridge
    };
    static constexpr Network kNetworks[] = {
        {"supersonic", "su", "com.tessal.engineplugin.supersonic.SupersonicBridgeAndroid.<new>()"},
        {"adcolony", "ac", "com.tessal.engineplugin.adcolony.AdColonyBridgeAndroid.<new>()"},
        {"tapjoy", "tj", "com.tapjoy.TapjoyBridge.TapjoyBridge.Initialize(_, _)"},
        {"inmobi", "im", "com.tessal.inmobi.InmobiBridgeAndroid.<new>()"},
        {"vungle", "vu",
         "com.tessal.vungleplugin.VungleAdBridgeReceiver.setEngineCallbackReceiverName(VungleAndroidReceiver)"},
        {"chartboost", "cb", "com.tessal.engineplugin.chartboost.ChartboostBridgeAndroid.<new>()"},
        {"mobvista", "mv", "com.mobvista.MobVistaBridge.MobVistaVideoAdsBridge.<new>()"},
        {"superawesome", "sa",
         "com.tessal.superawesome.SuperAwesomeAdBridgeReceiver.setEngineCallbackReceiverName("
         "SuperAwesomeAdBridgeAndroidReceiver)"},
        {"admob", "am",
         "com.tessal.admob.AdMobAdBridgeReceiver.setEngineCallbackReceiverName(AdMobAdBridgeAndroidReceiver)"},
        {"facebook", "fb", "com.tessal.facebookadsbridge.FacebookAdsNativeBridge.<new>()"},
    };

    std::vector<std::pair<std::string, std::string>> Settings() const override {
        std::vector<std::pair<std::string, std::string>> settings = {{"ad_location_revival_videos_enabled", "true"}};
        std::string waterfall;
        for (size_t i = 0; i < std::size(kNetworks); ++i) {
            const std::string id = kNetworks[i].id, prefix = kNetworks[i].prefix;
            settings.emplace_back(id + "_video_cache_ids", id + "_default:" + prefix + "_pool1;" + prefix + "_pool2");
            waterfall += (i ? "," : "") + id + "_default:" + std::to_string(i + 1) + "_100";
        }
        settings.emplace_back("pool1_videos_list", waterfall);
        settings.emplace_back("pool2_videos_list", waterfall);
        return settings;
    }
    std::string Networks() const override {
        return "android.AdColonyAppId=app0123456789abcdef01;android.TapJoyAppId=01234567-89ab-cdef-0123-456789abcdef;"
               "android.TapJoyAppKey=" +
               std::string(60, 'k') +
               ";android.ChartboostAppId=0123456789abcdef01234567;"
               "android.ChartboostAppSignature=0123456789abcdef0123456789abcdef01234567;"
               "android.InmobiAccountId=0123456789abcdef0123456789abcdef;android.VungleAppId=0123456789abcdef01234567;"
               "android.SupersonicAppId=1a2b3c4d;android.MobVistaAppId=123456;"
               "android.MobVistaAppSdkKey=0123456789abcdef0123456789abcdef;\n";
    }
};

TEST_F(EveryNetworkOnAndroidSession, EachNetworkStartsThroughItsAndroidBridgeInTheWaterfallsOrder) {
    std::vector<std::string> args = {"--revive-video", "--ad-networks", (m_folder / "networks").string(),
                                     "--android-api", "28"};
    for (size_t i = 0; i + 1 < std::size(kNetworks); ++i)
        args.insert(args.end(), {"--ad-no-fill", kNetworks[i].id});
    const std::optional<engine::JsonValue> report = Play(args);
    ASSERT_TRUE(report);
    EXPECT_TRUE(RevivedByVideo(*report));

    const std::vector<std::string> calls = Calls(*report);
    const std::vector<std::string> events = Texts(*report, "adAnalyticsEvents");
    SCOPED_TRACE(::testing::PrintToString(calls));
    SCOPED_TRACE(::testing::PrintToString(events));
    const std::string ended = "AdSystem2.0_VideoAds Cache Request Ended|pool1_videos_";
    size_t madeBefore = 0, answeredBefore = 0;
    for (const Network& network : kNetworks) {
        SCOPED_TRACE(network.id);
        // Its bridge once, after the one before it in the waterfall.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string(network.made)), 1);
        const size_t made = IndexOf(calls, network.made);
        EXPECT_LE(madeBefore, made);
        madeBefore = made;
        // Its load's answer came back through the bridge's receiver: unfilled for all but the last.
        const bool last = &network == &kNetworks[std::size(kNetworks) - 1];
        const std::string tier = ended + network.id + "_default Result|";
        const size_t answered =
            std::min(IndexOf(events, tier + "Success"),
                     std::min(IndexOf(events, tier + "Failed"), IndexOf(events, tier + "Timedout")));
        ASSERT_LT(answered, events.size());
        EXPECT_EQ(events[answered] == tier + "Success", last);
        EXPECT_LE(answeredBefore, answered);
        answeredBefore = answered;
    }
    const size_t shown =
        std::min(IndexOf(calls, "com.tessal.facebookadsbridge.FacebookAdsNativeBridge.ShowVideoAd(fb_pool1)"),
                 IndexOf(calls, "com.tessal.facebookadsbridge.FacebookAdsNativeBridge.ShowVideoAd(fb_pool2)"));
    EXPECT_LT(shown, calls.size());
}

// The settings come from a loopback HTTPS settings service at start-up. The cache
// the session starts with names AdMob first for videos, the served document Vungle:
// which bridge plays the revive video tells which settings the ad system read.
class AdSettingsServiceSession : public AdNetworksSession {
protected:
    static constexpr const char* kSalt = "loopback-settings-salt";

    void SetUp() override {
        AdNetworksSession::SetUp();
        std::ofstream(m_folder / "roots.pem") << m_authority.RootPem();
        m_server.server().Get("/newonlinesettings.php", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(m_shared);
            ++m_requests;
            res.set_content(m_reply, "text/plain");
        });
        m_server.Start();
        ::setenv("RUNNER_SETTINGS_CHECK_SALT", kSalt, 1);
    }
    void TearDown() override {
        ::unsetenv("RUNNER_SETTINGS_CHECK_SALT");
        m_server.Stop();
        AdNetworksSession::TearDown();
    }
    // The cache: the same networks, AdMob first.
    std::vector<std::pair<std::string, std::string>> Settings() const override {
        std::vector<std::pair<std::string, std::string>> cached = AdNetworksSession::Settings();
        for (auto& [key, value] : cached)
            if (key == "pool1_videos_list" || key == "pool2_videos_list")
                value = "admob_default:1_100,vungle_default:2_100";
        return cached;
    }
    // The served document: Vungle first, as the base session's cache has it.
    std::string Document() const {
        std::string body;
        for (const auto& [key, value] : AdNetworksSession::Settings())
            body += "[" + key + "] " + value + "\n";
        return body;
    }
    static std::string CheckLine(const std::string& body, const std::string& salt) {
        BuildConfiguration values = BuildConfiguration::Get();
        values.settingsCheckSalt = salt;
        BuildConfiguration::Replace(values);
        std::string line = Info::OnlineSettings::ComputeChecksum(body);
        BuildConfiguration::Restore();
        return line;
    }
    void Serve(const std::string& reply) {
        std::lock_guard lock(m_shared);
        m_reply = reply;
    }
    int Requests() {
        std::lock_guard lock(m_shared);
        return m_requests;
    }
    std::optional<engine::JsonValue> PlayWithService() const {
        return Play({"--revive-video", "--ad-networks", (m_folder / "networks").string(), "--settings-service",
                     m_server.Url("", "localhost"), "--settings-roots", (m_folder / "roots.pem").string()});
    }
    static bool Shown(const std::vector<std::string>& calls, const char* bridge, const char* prefix) {
        for (const char* pool : {"1", "2"})
            if (IndexOf(calls, std::string(bridge) + "redirectAndLogShowVideoAdCall(" + prefix + "_pool" + pool + ")") <
                calls.size())
                return true;
        return false;
    }

    testcerts::Authority m_authority;
    HttpTestServer m_server{m_authority};
    std::mutex m_shared; // what the server's thread shares with the test
    std::string m_reply;
    int m_requests = 0;
};

TEST_F(AdSettingsServiceSession, TheServedSettingsOrderTheNetworksOfTheReviveVideo) {
    const std::string body = Document();
    Serve(CheckLine(body, kSalt) + "\r\n" + body);
    const std::optional<engine::JsonValue> report = PlayWithService();
    ASSERT_TRUE(report);
    EXPECT_GE(Requests(), 1);
    const std::vector<std::string> calls = Calls(*report);
    SCOPED_TRACE(::testing::PrintToString(calls));
    EXPECT_TRUE(Shown(calls, kVungle, "vu"));
    EXPECT_FALSE(Shown(calls, kAdMob, "am"));
}

TEST_F(AdSettingsServiceSession, ARefusedDocumentLeavesTheCachedSettings) {
    struct Case {
        const char* name;
        std::string checkSalt;
    };
    const Case cases[] = {{"another salt's check line", "not-the-service-salt"}, {"no check line", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string body = Document();
        Serve(c.checkSalt.empty() ? body : CheckLine(body, c.checkSalt) + "\r\n" + body);
        const int before = Requests();
        const std::optional<engine::JsonValue> report = PlayWithService();
        ASSERT_TRUE(report);
        EXPECT_GT(Requests(), before);
        const std::vector<std::string> calls = Calls(*report);
        SCOPED_TRACE(::testing::PrintToString(calls));
        EXPECT_TRUE(Shown(calls, kAdMob, "am"));
        EXPECT_FALSE(Shown(calls, kVungle, "vu"));
    }
}

TEST_F(AdSettingsServiceSession, WithoutASaltInTheEnvironmentEveryDocumentIsRefused) {
    ::unsetenv("RUNNER_SETTINGS_CHECK_SALT");
    const std::string body = Document();
    Serve(CheckLine(body, kSalt) + "\r\n" + body);
    const std::optional<engine::JsonValue> report = PlayWithService();
    ASSERT_TRUE(report);
    const std::vector<std::string> calls = Calls(*report);
    SCOPED_TRACE(::testing::PrintToString(calls));
    EXPECT_TRUE(Shown(calls, kAdMob, "am"));
    EXPECT_FALSE(Shown(calls, kVungle, "vu"));
}

TEST_F(AdSettingsServiceSession, TheSaltIsNeverPrinted) {
    const std::string body = Document();
    Serve(CheckLine(body, kSalt) + "\r\n" + body);
    ASSERT_TRUE(PlayWithService());
    const std::string printed =
        runnertest::ReadText(m_folder / "runner.out") + runnertest::ReadText(m_folder / "report.json");
    EXPECT_EQ(printed.find(kSalt), std::string::npos);
}

} // namespace

// Revive videos on, but no network named: the offer's video button leads to the video
// popup, which waits for a video that never comes. The player closes it and the
// session plays every run it was asked for.
class NoVideoSession : public AdNetworksSession {
protected:
    std::vector<std::pair<std::string, std::string>> Settings() const override {
        return {{"ad_location_revival_videos_enabled", "true"}};
    }
};

TEST_F(NoVideoSession, APlayerWaitingInVainForTheReviveVideoClosesItsPopupAndPlaysOn) {
    const std::optional<engine::JsonValue> report = Play({"--revive-video", "--frames", "30000"});
    ASSERT_TRUE(report);
    const auto& runs = *report->Find("runs")->GetArray();
    ASSERT_EQ(runs.size(), 2u);
    int32_t offers = 0;
    for (const engine::JsonValue& run : runs) {
        EXPECT_FALSE(run.Find("revivedByVideo")->GetBool().value_or(true));
        offers += static_cast<int32_t>(run.Find("saveMeOffersShown")->GetInt64().value_or(0));
    }
    EXPECT_GT(offers, 0);
}

// The double-coins and home video locations on as well: before the first run the
// player watches the front screen's quick video, and after each run taps the game
// over's double-up banner; the videos play through the simulated Vungle bridge. A
// second launch over the same folder finds the coins and the video prize position
// where the first left them.
class SessionWithDoubleCoinsVideos : public AdNetworksSession {
protected:
    std::vector<std::pair<std::string, std::string>> Settings() const override {
        std::vector<std::pair<std::string, std::string>> settings = AdNetworksSession::Settings();
        settings.emplace_back("ad_location_double_coins_videos_enabled", "true");
        settings.emplace_back("ad_location_home_videos_enabled", "true");
        return settings;
    }
};

TEST_F(SessionWithDoubleCoinsVideos, EachRunsCoinsAreDoubledByTheVideoAndCarriedToTheNextLaunch) {
    const std::vector<std::string> networks = {"--quick-video", "--ad-networks", (m_folder / "networks").string()};
    const auto doubledEachRun = [](const engine::JsonValue& report) {
        const auto& runs = *report.Find("runs")->GetArray();
        ASSERT_EQ(runs.size(), 2u);
        for (const engine::JsonValue& run : runs) {
            const int64_t coins = run.Find("coins")->GetInt64().value_or(-1);
            const int64_t doubled = run.Find("doubleUpCoins")->GetInt64().value_or(-1);
            SCOPED_TRACE(engine::Json::Write(run));
            // The offer pays the run's coins, at least 500 and at most the cap of 3000.
            EXPECT_EQ(doubled, std::clamp<int64_t>(coins, 500, 3000));
        }
    };
    const std::optional<engine::JsonValue> first = Play(networks);
    ASSERT_TRUE(first);
    doubledEachRun(*first);
    const engine::JsonValue& left = *first->Find("session");
    const std::optional<engine::JsonValue> second = Play(networks);
    ASSERT_TRUE(second);
    doubledEachRun(*second);
    const engine::JsonValue& found = *second->Find("session");
    EXPECT_GE(found.Find("coinBalanceAtStart")->GetInt64().value_or(-1),
              left.Find("coinBalance")->GetInt64().value_or(0));
    // A new player's front screen has no quick video until the tutorial is done; from
    // the second launch on the player watches one, from where the last launch left off.
    EXPECT_EQ(left.Find("quickVideosWatched")->GetInt64(), 0);
    EXPECT_EQ(*left.Find("videoPrize")->GetString(), "0/0");
    EXPECT_EQ(found.Find("quickVideosWatched")->GetInt64(), 1);
    EXPECT_EQ(*found.Find("videoPrizeAtStart")->GetString(), "0/0");
    EXPECT_EQ(*found.Find("videoPrize")->GetString(), "1/0");
    const std::optional<engine::JsonValue> third = Play(networks);
    ASSERT_TRUE(third);
    EXPECT_EQ(*third->Find("session")->Find("videoPrizeAtStart")->GetString(), "1/0");
    EXPECT_EQ(*third->Find("session")->Find("videoPrize")->GetString(), "2/0");
}
