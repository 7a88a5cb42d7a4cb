#include "analytics/publisher/PublisherTracker.h"
#include "analytics/publisher/PublisherManager.h"
#include "analytics/publisher/RunTracker.h"

#include "analytics/facade/Flurry.h"
#include "backend/services/EventRemoteLogger.h"
#include "game/hooks/ReviveEvents.h"
#include "game/hooks/VideoAdEvents.h"
#include "game/powerups/Hoverboard.h"
#include "game/run/Game.h"
#include "platform/CultureInfo.h"
#include "platform/PlatformFixture.h"
#include "progression/ScoreMultiplierInfo.h"
#include "progression/stats/GameStats.h"
#include "startup/config/ABTestManager.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/files/FileUtil.h"
#include "storage/json/tree/JsonDict.h"
#include "storage/json/tree/JsonList.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/AnalyticsSave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"
#include "store/purchase/InAppManager.h"
#include "support/CommaLocale.h"
#include "support/OnlineSettingsCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tessal::Analytics::EventType;
using Tessal::Analytics::Manager;
using Tessal::Analytics::RunTracker;
using Tessal::Analytics::Tracker;
using PublisherEvent = Tessal::Analytics::Event;
using Tessal::Common::Backend::EventRemoteLogger;
using VARNOK::Components::Json::JsonDict;
using VARNOK::Components::Json::JsonDictPtr;
using VARNOK::Orvane::Game;
using Settings = std::vector<std::pair<std::string, std::string>>;

// What the outside analytics service hears.
class RecordingFlurry final : public IFlurry {
public:
    void LogEvent(std::string_view name, const OrderedMap<std::string, std::string>& parameters) override {
        // The name arrives as a view, so it is copied into a string: the tests read it long after
        // the call has returned.
        events.emplace_back(std::string(name), parameters);
    }
    // In order of arrival, so back() is the latest event.
    std::vector<std::pair<std::string, OrderedMap<std::string, std::string>>> events;
};

// Gives each test a fresh analytics state with a known install date and user id, and helpers to
// set the remote settings and read back what was logged.
class PublisherTrackerTest : public PlatformTest {
protected:
    // The base goes first because the logger's folder is placed under its userData. The file
    // secret set here has to be the one Online writes with, or the settings cache could not be
    // read back.
    void SetUp() override {
        PlatformTest::SetUp();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        BuildConfiguration config;
        config.settingsFileSecret = settingscache::kFileSecret;
        config.allowedHosts = {"logs.example.com"};
        config.publisherLogUrl = "https://logs.example.com/";
        BuildConfiguration::Replace(config);
        Manager::ResetForTests();
        RunTracker::ResetForTests();
        EventRemoteLogger& logger = EventRemoteLogger::instance();
        logger.SetDataFolderForTests((userData.path() / "event_logs").string());
        UserSave::SetFirstInstallDate(DateTime(2026, 3, 1, DateTimeKind::Utc));
        VarnokAnalyticsSave::SetVarnokAnalyticsUserId("5f0c3a52-9d1e-4c5b-8b0e-3c2f1a7d9e61");
        Flurry::Install(&flurry);
    }
    // Flurry is detached first, since it was installed by address and the recorder dies with the
    // fixture. The base is torn down last, after the logger has been pointed away from the folder
    // under userData.
    void TearDown() override {
        Flurry::Remove(&flurry);
        EventRemoteLogger& logger = EventRemoteLogger::instance();
        // The three flags are lowered before the calls below, so the session check and the pause
        // run with sampling, saving and sending all off.
        logger.isPartOfSample = false;
        logger.allowSaving = false;
        logger.allowSending = false;
        logger.CheckSessionRemoval();
        logger.SendOnPause(false, 0, 0);
        logger.SetDataFolderForTests(std::nullopt);
        Manager::ResetForTests();
        RunTracker::ResetForTests();
        Info::OnlineSettings::ResetForTests();
        BuildConfiguration::Restore();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(false);
        PlatformTest::TearDown();
    }
    // Replaces the remote settings for the test. Settings already loaded are dropped before the
    // new cache file is written, so the next reader takes its values from the file. Code that has
    // already acted on the old values needs a Manager call afterwards, such as UpdateSettings.
    void Online(const Settings& entries) {
        Info::OnlineSettings::ResetForTests();
        settingscache::Write(Info::OnlineSettings::GetSaveDataPath(), entries, settingscache::kFileSecret);
    }
    // Every event the remote log holds: the saved sessions, oldest first, then the open one.
    std::vector<std::pair<std::string, JsonDictPtr>> Logged() {
        // Saved sessions are written off the frame: read the folder once they are there.
        EventRemoteLogger::instance().WaitForWrites();
        std::vector<std::pair<std::string, JsonDictPtr>> logged;
        std::vector<std::string> files;
        // Has to match the folder SetUp gave the logger.
        const auto folder = userData.path() / "event_logs";
        // The folder may not exist while no session has been saved, and iterating over a missing
        // directory would throw.
        if (std::filesystem::exists(folder))
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                files.push_back(entry.path());
        // Directory iteration has no defined order. The promise of oldest first therefore rests on
        // the session files' names sorting by age.
        std::sort(files.begin(), files.end());
        for (const std::string& file : files) {
            const std::vector<uint8_t> bytes = Tessal::Common::Utility::FileUtil::Load(file);
            const JsonDictPtr session = JsonDict::Deserialize(std::string(bytes.begin(), bytes.end()));
            // A file that does not parse as a dictionary is passed over, so its events are simply
            // absent from the result.
            if (!session) continue;
            for (const auto& item : *session->GetList("Events"))
                if (auto event = item.AsDict())
                    logged.emplace_back(event->GetString("Name").value_or(""), event->GetDict("Stats"));
        }
        // The open session is taken from memory and appended after the files, which keeps the
        // whole list in logging order.
        if (const auto& session = EventRemoteLogger::instance().session())
            for (const auto& event : session->Events)
                logged.emplace_back(event.Name, event.Stats);
        return logged;
    }
    // Keeps order and repeats, so a comparison with a list also catches an event logged twice or
    // too early.
    std::vector<std::string> LoggedNames() {
        std::vector<std::string> names;
        for (const auto& [name, stats] : Logged())
            names.push_back(name);
        return names;
    }

    RecordingFlurry flurry;
};

// One row of inputs to the sampling rule and the answer expected from it.
struct SampleCase {
    const char* name;
    const char* enabled;
    // Text, as the settings file carries it, on a scale of 0 to 100, while the key below runs on a
    // scale of 0 to 1.
    const char* percentage;
    float key;
    bool purchased;
    bool installKnown;
    bool sampled;
};

// The key is compared with a hundredth of the percentage, and equality counts as sampled: 5 gives
// 0.05 and takes a key of 0.05, 4.9 gives 0.049 and does not. Being a buyer overrides the
// percentage but not the enabled switch, as the "off" row has a buyer with key 0 at 100 percent
// and still expects false.
TEST_F(PublisherTrackerTest, APercentageOfSamplingKeysAndEveryBuyerAreSampled) {
    const SampleCase cases[] = {
        {"5 takes a key of 0.05", "true", "5", 0.05f, false, true, true},
        {"4.9 does not", "true", "4.9", 0.05f, false, true, false},
        {"0 takes only a key of exactly 0", "true", "0", 0.0f, false, true, true},
        {"0 leaves a key of 0.01", "true", "0", 0.01f, false, true, false},
        {"100 takes everyone", "true", "100", 0.999f, false, true, true},
        {"off samples nobody", "false", "100", 0.0f, true, true, false},
        {"a buyer is sampled", "true", "0", 0.9f, true, true, true},
        {"an unknown install date is not", "true", "100", 0.01f, false, false, false},
    };
    // Each pass sets all the inputs again, because the saved values outlive the pass and would
    // otherwise leak into the next row.
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Online({{"tessal_analytics_enabled", c.enabled}, {"tessal_analytics_sample", c.percentage}});
        AnalyticsSave::SetAnalyticsSamplingKey(c.key);
        UserSave::SetHasMadeOneValidPurchase(c.purchased);
        // DateTime::MinValue() is how an unknown install date is expressed.
        UserSave::SetFirstInstallDate(c.installKnown ? DateTime(2026, 3, 1, DateTimeKind::Utc) : DateTime::MinValue());
        EXPECT_EQ(Manager::Sample(), c.sampled);
    }
}

// The purchase signal has to be heard even though Initialize left the manager uninitialised. The
// first purchase opens the log for itself and the introductory events, and the later one adds
// nothing, so the count stays at four.
TEST_F(PublisherTrackerTest, TheFirstVerifiedPurchaseIsSentOnADeviceTheRuleDoesNotSample) {
    Online({{"tessal_analytics_enabled", "false"}});
    VarnokAnalyticsSave::SetVarnokAnalyticsUserId("5f0c3a52-9d1e-4c5b-8b0e-3c2f1a7d9e61");
    Manager::Initialize(false);
    EXPECT_FALSE(Manager::isInitialized());

    InApp::InAppManager::onPublisherEvent.Invoke(InApp::InAppManager::PublisherEvent::SingleValidPurchase, true, "");
    // The order matters: the static, daily and id events come before the purchase that caused them
    // to be sent.
    EXPECT_EQ(LoggedNames(), (std::vector<std::string>{"static", "daily", "varnok_id", "one_iap"}));
    EXPECT_FALSE(Manager::isPartOfSample()) << "sampling is worked out again after the event";
    InApp::InAppManager::onPublisherEvent.Invoke(InApp::InAppManager::PublisherEvent::MadeValidPurchase, false,
                                                 "com.tessal.orvanes.keystier1");
    EXPECT_EQ(LoggedNames().size(), 4u) << "later purchases follow the normal rule";
}

// The day is judged by the UTC date, not by 24 hours passing. From 23:00 on 10 June, 50 minutes
// lead to 23:50 and no new daily event; 20 more lead to 00:10 on 11 June and a second one, only 70
// minutes after the first.
TEST_F(PublisherTrackerTest, DailyDataGoesOncePerUtcDayAndStaticDataOncePerSave) {
    Online({{"tessal_analytics_enabled", "true"}, {"tessal_analytics_sample", "100"}});
    clock.SetUtcTicks(DateTime(2026, 6, 10, 23, 0, 0, DateTimeKind::Utc).Ticks());
    Manager::Initialize(false);
    ASSERT_TRUE(Manager::isPartOfSample());
    EventRemoteLogger::instance().onResume.Invoke();
    clock.Advance(50 * 60); // 23:50, the same day
    EventRemoteLogger::instance().onResume.Invoke();
    EXPECT_EQ(LoggedNames(), (std::vector<std::string>{"static", "daily", "varnok_id"}));
    clock.Advance(20 * 60); // 00:10 the next day
    EventRemoteLogger::instance().onResume.Invoke();
    // Asks for the static data directly, to show that the once-per-save rule also holds outside
    // the resume path.
    Manager::LogEvent(EventType::StaticData, false, {});
    EXPECT_EQ(LoggedNames(), (std::vector<std::string>{"static", "daily", "varnok_id", "daily"}));
}

TEST_F(PublisherTrackerTest, ProductIdsLoseTheStorePackagePrefixes) {
    // The shortest prefix, "com.tessal.orvane", also begins the two longer ones, so the longer
    // ones must win. Stripping the short one from the first id would leave "s.keystier1". An id
    // without a prefix comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"com.tessal.orvanes.keystier1", "keystier1"},
        {"com.tessal.orvaneskarrows.coinstier2specialdiscount", "coinstier2specialdiscount"},
        {"com.tessal.orvanedoublecoins", "doublecoins"},
        {"keystier3", "keystier3"},
    };
    for (const auto& [productId, pid] : cases)
        EXPECT_EQ(Tracker::StripProductId(productId), pid) << productId;

    // Built directly, without logging. A missing price is reported as the text "NULL" rather than
    // left out, and the install date is the one SetUp saved.
    const std::optional<PublisherEvent> event = Tracker::GetValidInAppPurchase("com.tessal.orvanes.keystier1");
    ASSERT_TRUE(event);
    EXPECT_EQ(event->name(), "iap_val");
    EXPECT_EQ(event->parameters()->GetString("pid"), "keystier1");
    EXPECT_EQ(event->parameters()->GetString("loc_price"), "NULL") << "the store gave no price";
    EXPECT_EQ(event->parameters()->GetString("inst_date"), "2026-03-01");
    // An empty product id yields no event at all.
    EXPECT_FALSE(Tracker::GetValidInAppPurchase(""));
}

// A remote address counts only if its host is allowed and its scheme is https; otherwise
// publisherLogUrl is used, and with that empty too, sending is switched off. The first step keeps
// sending on because the built-in address is still set.
TEST_F(PublisherTrackerTest, AnAddressOutsideTheAllowedHostsKeepsTheBuiltInService) {
    Online({{"tessal_analytics_enabled", "true"},
            {"tessal_analytics_sample", "100"},
            {"tessal_analytics_url", "https://collector.elsewhere.org/"}});
    Manager::Initialize(false);
    EXPECT_TRUE(EventRemoteLogger::instance().allowSending);
    // Works on a copy and replaces the whole configuration; TearDown's Restore brings the old one
    // back.
    BuildConfiguration config = BuildConfiguration::Get();
    config.publisherLogUrl.clear();
    BuildConfiguration::Replace(config);
    Manager::UpdateSettings(false);
    EXPECT_FALSE(EventRemoteLogger::instance().allowSending) << "no allowed service: the events stay on the device";
    // This host is on the allowed list, so the scheme is the sole ground for refusal. The built-in
    // address is still empty, so nothing can hide the refusal by stepping in.
    Online({{"tessal_analytics_enabled", "true"},
            {"tessal_analytics_sample", "100"},
            {"tessal_analytics_url", "http://logs.example.com/"}});
    Manager::UpdateSettings(false);
    EXPECT_FALSE(EventRemoteLogger::instance().allowSending) << "plain http is refused";
}

// What CreateEvent hands over: the event's name and its parameters as text, or "<none>".
struct BuiltCase {
    EventType type;
    // Passed to CreateEvent as its last argument. Its meaning depends on the type: the test's id
    // for the A/B report, the result for a withdrawn consent.
    const char* extra;
    std::string expected;
};

// Flattens an event to "name key=value key=value", for example "bday year=2008 month=7", in the
// order the parameters are iterated. A value that is neither a string nor a 32-bit integer shows
// as a key with nothing after the equals sign.
std::string Describe(const std::optional<PublisherEvent>& event) {
    if (!event) return "<none>";
    std::string text = event->name();
    // Events may carry no parameters, and then the name stands alone, as in "one_iap".
    if (event->parameters())
        for (const auto& [key, value] : *event->parameters()) {
            text += " " + key + "=";
            if (const std::string* s = value.AsString()) text += *s;
            if (const int32_t* i = value.AsInt32()) text += std::to_string(*i);
        }
    return text;
}

TEST_F(PublisherTrackerTest, EachTypeBuildsItsEventOrNoneWhenItHasNothingToReport) {
    const BuiltCase before[] = {
        {EventType::PlayerBirthdayEntered, "", "<none>"}, // no birthday entered
        {EventType::SingleValidPurchase, "", "one_iap"},
        {EventType::ABTestDailyReport, "banner_test",
         "abtest_day id=banner_test pl=" + ABTest::ABTestManager::GetPayloadString("banner_test")},
        {EventType::ConsentGiven, "", "cons_give"},
        {EventType::ConsentWithdrawn, "Withdrawn", "cons_with res=Withdrawn"},
        {EventType::ConsentPrivacyPolicyOpened, "", "cons_privacy"},
    };
    const auto build = [](const BuiltCase& c) {
        std::vector<std::string> handed;
        Tracker::CreateEvent(
            c.type, [&](const std::optional<PublisherEvent>& event) { handed.push_back(Describe(event)); }, c.extra);
        return handed;
    };
    for (const BuiltCase& c : before)
        EXPECT_EQ(build(c), std::vector<std::string>{c.expected}) << c.expected;

    // Registered only after the table has run, since its first row relies on there being no
    // birthday yet.
    Info::AgeRestriction::RegisterUserBirthday(DateTime(2008, 7, 14));
    EXPECT_EQ(build({EventType::PlayerBirthdayEntered, "", ""}), std::vector<std::string>{"bday year=2008 month=7"});
    EXPECT_TRUE(build({static_cast<EventType>(11), "", ""}).empty()) << "a type past the last builds nothing";
}

// A run of the run tracker, with the menu shown once at start-up before it.
class RunTrackerTest : public PublisherTrackerTest {
protected:
    // The base resets the tracker, so Initialize must follow it. The start-up menu is shown here
    // so that a test's own Menu() call is the one that follows its run.
    void SetUp() override {
        PublisherTrackerTest::SetUp();
        RunTracker::Initialize();
        Game::OnMenuScreenShown.Invoke();
    }
    // The game runs for `frames` frames of a quarter second.
    void Run(int frames) { Frames(frames, 0.25); }
    void Menu() { Game::OnMenuScreenShown.Invoke(); }
    // The fallback of -99 marks a missing key; -1 would not do, because the event itself uses -1
    // for "no box in this run".
    static double Number(const PublisherEvent& event, const char* key) {
        return event.parameters()->GetDouble(key, -99);
    }
};

// 99 and 70 frames count and the 40 under the video do not: 169 * 0.25 = 42.25 seconds, where the
// ad would have added 10. In tenths that is 422.5, a tie that goes to the even 422, giving 42.2.
TEST_F(RunTrackerTest, TheRunLengthLeavesVideoAdsOutAndRoundsHalvesToEven) {
    Game::OnGameStarted.Invoke();
    Run(99);
    VideoAdEvents::onWillShowVideo.Invoke();
    Run(40);
    VideoAdEvents::onFinishedWatchingVideo.Invoke();
    Run(70);
    Game::OnRunEnded.Invoke(false);
    Game::OnGameEnded.Invoke();
    Menu();
    const PublisherEvent event = RunTracker::GetRunEndedData();
    EXPECT_EQ(event.name(), "run_ended");
    EXPECT_DOUBLE_EQ(Number(event, "len_sec"), 42.2) << "169 quarter seconds of running: 42.25";
    EXPECT_EQ(event.parameters()->GetInt("save_count", -1), 0);
    // The key must be present and hold null, which a getter with a fallback could not tell from a
    // missing key. Flurry takes text only, so there the null becomes an empty string.
    const auto* lenSave = event.parameters()->Find("len_save");
    ASSERT_NE(lenSave, nullptr);
    EXPECT_TRUE(lenSave->IsNull()) << "no revive";
    ASSERT_FALSE(flurry.events.empty());
    EXPECT_EQ(flurry.events.back().first, "run_ended");
    EXPECT_EQ(flurry.events.back().second.at("len_save"), "");

    // Quarters are exact in binary, so these are true ties: 427.5 tenths go up to 428, as 422.5 go
    // down to 422. The -1 marker passes through unchanged.
    const std::pair<double, double> rounding[] = {{42.25, 42.2}, {42.75, 42.8}, {-1, -1}, {0, 0}, {7.5, 7.5}};
    for (const auto& [value, rounded] : rounding)
        EXPECT_DOUBLE_EQ(RunTracker::RoundToTenths(value), rounded) << value;
}

// Switches both the C locale and the current culture to a decimal comma, so a number formatted
// through either would show as "9,8". The box falls at 29 frames, 7.25 seconds, rounded to 7.2;
// the run ends at 39 frames, 9.75 seconds, rounded to 9.8.
TEST_F(RunTrackerTest, RunValuesReachTheOutsideServiceAsInvariantTextWhateverTheLocale) {
    const CommaLocale comma = CommaDecimalLocale();
    // Without a comma locale on the machine the test fails here instead of passing without having
    // tested anything.
    ASSERT_FALSE(comma.name.empty()) << comma.problem;
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the text behind the returned
    // pointer.
    const std::string saved = previous ? previous : "C";
    ASSERT_TRUE(std::setlocale(LC_ALL, comma.name.c_str()));
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("de"));
    Game::OnGameStarted.Invoke();
    Run(29);
    GameStats::Instance().OnMysteryBoxPickup.Invoke();
    Run(10);
    Game::OnRunEnded.Invoke(false);
    Menu();
    RunTracker::GetRunEndedData();
    // Restored before the next ASSERT, which returns from the test on failure and would leave the
    // comma locale to the tests after it.
    std::setlocale(LC_ALL, saved.c_str());
    CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture());
    ASSERT_FALSE(flurry.events.empty());
    const auto& texts = flurry.events.back().second;
    EXPECT_EQ(texts.at("len_sec"), "9.8");
    EXPECT_EQ(texts.at("MB1_sec"), "7.2");
    EXPECT_EQ(texts.at("MB_cnt"), "1");
    EXPECT_EQ(texts.at("aborted"), "0");
}

// The steps build on each other: a revival needs a death before it, and a second death needs the
// revival.
struct AbortCase {
    const char* name;
    bool died;
    bool revived;
    bool diedAgain;
    int aborted;
    int saves;
};

// What counts is whether the run stood ended by a death when it was left. A death gives 0, a
// revive after it turns that back to 1, and a further death gives 0 again. Both revived rows
// expect one save, so each start must also clear the previous run's count.
TEST_F(RunTrackerTest, ARunLeftWithoutDyingIsAborted) {
    const AbortCase cases[] = {
        {"quit from pause", false, false, false, 1, 0},
        {"died", true, false, false, 0, 0},
        {"died, revived and quit", true, true, false, 1, 1},
        {"died, revived and died", true, true, true, 0, 1},
    };
    for (const AbortCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game::OnGameStarted.Invoke();
        Run(8);
        if (c.died) Game::OnRunEnded.Invoke(false);
        if (c.revived) {
            ReviveEvents::OnRevive.Invoke();
            Run(8);
        }
        if (c.diedAgain) Game::OnRunEnded.Invoke(true);
        Game::OnGameEnded.Invoke();
        Menu();
        const PublisherEvent event = RunTracker::GetRunEndedData();
        EXPECT_EQ(event.parameters()->GetInt("aborted", -1), c.aborted);
        EXPECT_EQ(event.parameters()->GetInt("save_count", -1), c.saves);
    }
}

// Both box kinds share one count: pickups at 2.5, 3.5 and 4.5 seconds make 3, with MB1_sec fixed
// at the first. Boards make 2, as the rewarded one and the head start do not count. The two
// revives make save_count 2, while len_save keeps the 3.5 seconds of the first.
TEST_F(RunTrackerTest, BoxesBoardsAndTheFirstReviveAreCountedWithTheRunLengthOfTheFirst) {
    auto* board = engine::GameObject::Create("Hoverboard")->AddComponent<Hoverboard>();
    // The reward flag is set through this pointer, so it has to be the same board that Instance()
    // returns.
    ASSERT_EQ(Hoverboard::Instance(), board);
    GameStats& stats = GameStats::Instance();
    Game::OnGameStarted.Invoke();
    Run(10); // 2.5 s
    stats.OnSuperMysteryBoxPickup.Invoke();
    stats.PowerupTriggered.Invoke(UpgradeType::hoverboard);
    board->SetIsARewardFromMysteryPowerup(true);
    stats.PowerupTriggered.Invoke(UpgradeType::hoverboard); // the mystery power-up's, not the player's
    board->SetIsARewardFromMysteryPowerup(false);
    stats.PowerupTriggered.Invoke(UpgradeType::headstart2000);
    Run(4); // 3.5 s
    stats.OnMysteryBoxPickup.Invoke();
    Game::OnRunEnded.Invoke(false);
    ReviveEvents::OnRevive.Invoke();
    Run(4); // 4.5 s
    ReviveEvents::OnRevive.Invoke();
    stats.OnSuperMysteryBoxPickup.Invoke();
    stats.PowerupTriggered.Invoke(UpgradeType::hoverboard);
    Game::OnRunEnded.Invoke(false);
    Game::OnGameEnded.Invoke();
    stats.OnMysteryBoxPickup.Invoke(); // after the run: heard by nobody
    Menu();
    const PublisherEvent event = RunTracker::GetRunEndedData();
    EXPECT_EQ(event.parameters()->GetInt("MB_cnt", -1), 3);
    EXPECT_DOUBLE_EQ(Number(event, "MB1_sec"), 2.5);
    EXPECT_EQ(event.parameters()->GetInt("hovb_count", -1), 2);
    EXPECT_EQ(event.parameters()->GetInt("save_count", -1), 2);
    EXPECT_DOUBLE_EQ(Number(event, "len_save"), 3.5) << "the first revive's";
    EXPECT_EQ(event.parameters()->GetInt("multiply", -1), ScoreMultiplierInfo::rawMultiplier());
    EXPECT_EQ(event.parameters()->GetInt("aborted", -1), 0);

    // A second run without pickups shows that counts and first times are cleared between runs, and
    // that a missing first box is reported as -1.
    Game::OnGameStarted.Invoke();
    Run(4);
    Menu();
    const PublisherEvent next = RunTracker::GetRunEndedData();
    EXPECT_EQ(next.parameters()->GetInt("MB_cnt", -1), 0);
    EXPECT_DOUBLE_EQ(Number(next, "MB1_sec"), -1) << "no box in this run";
    EXPECT_EQ(next.parameters()->GetInt("hovb_count", -1), 0);
}

// The callback runs on a later frame, so the count is still 0 right after the requests. The
// weights tell the outcomes apart: 1 means the first request alone was answered, 10 the second
// alone, 11 both.
TEST_F(RunTrackerTest, TheRunEndedEventGoesAFrameLaterAndOnlyOnceWhileWaiting) {
    Game::OnGameStarted.Invoke();
    Run(4);
    Game::OnRunEnded.Invoke(false);
    Menu();
    int calls = 0;
    RunTracker::LogRunEndedData([&](const std::optional<PublisherEvent>& event) { calls += event ? 1 : 0; });
    RunTracker::LogRunEndedData([&](const std::optional<PublisherEvent>&) { calls += 10; });
    EXPECT_EQ(calls, 0);
    // The callbacks hold calls by reference, so the frame that runs them has to pass while the
    // test body is still active.
    Frame();
    EXPECT_EQ(calls, 1);
}

} // namespace
