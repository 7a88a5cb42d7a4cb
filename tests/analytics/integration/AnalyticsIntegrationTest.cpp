/*
 * Drives the analytics integration through its launch, focus, settings and quit paths on a
 * simulated device, then checks which events it posts and what it saves. A subscription turns each
 * posted event into a flat record, so tests compare plain names and numbers. A test first writes
 * the cached online settings and the saved player state, then launches; after that it moves a fake
 * tick count, raises game signals or swaps the settings file. Settings, saves and device overrides
 * are shared by the whole process, so the fixture puts them in place before a test and takes them
 * back afterwards.
 */
#include "analytics/integration/AnalyticsIntegration.h"

#include "analytics/integration/AggregatedData.h"
#include "engine/loop/Debug.h"
#include "engine/native/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "game/run/Game.h"
#include "platform/PlatformFixture.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"
#include "startup/config/ABTestManager.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/services/AnalyticsSave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"
#include "support/OnlineSettingsCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace VARNOK::Components::Analytics;
using namespace VARNOK::Components::Analytics::Integration;
using Settings = std::vector<std::pair<std::string, std::string>>;
using Simulated = Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated;

// A flat copy taken while the event is being posted, since the handler gets only a reference. The
// figures start at -1 and the device id empty, so a record of another event type can't pass for a
// session start that reports zero.
struct Posted {
    std::string name;
    int32_t session = 0;
    int32_t eventNumber = 0;
    std::string time;
    int32_t sessionDelta = 0;
    int64_t highScore = -1; // a session start's figures
    int64_t coins = -1;
    int64_t keys = -1;
    std::optional<std::string> deviceId; // of the account and device events
};

class AnalyticsIntegrationTest : public PlatformTest {
protected:
    // Everything the launch depends on goes in before a test creates the integration. The
    // subscription is made this early too, so that the events posted during the launch itself are
    // recorded.
    void SetUp() override {
        PlatformTest::SetUp();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        BuildConfiguration config;
        // Online() writes the settings cache with this same secret, so the configuration and the
        // file have to agree on it.
        config.settingsFileSecret = settingscache::kFileSecret;
        BuildConfiguration::Replace(config);
        AnalyticsManager::ResetClockForTests();
        // The lambda reads the member at each call, so a test moves the uptime on by adding to
        // ticks. It holds a pointer to this fixture, which is why TearDown resets the source
        // before the fixture goes away.
        engine::SystemInfo::SetTickCountSource([this] { return ticks; });
        posted = AnalyticsIntegration::OnEventPosted.Subscribe([this](const IOrvaneBaseEvent& event) {
            Posted p;
            // The reference form of dynamic_cast throws std::bad_cast on an event that is no
            // AnalyticsEvent. The pointer casts further down give null instead and leave the
            // defaults of the record in place.
            p.name = std::string(dynamic_cast<const AnalyticsEvent&>(event).EventName());
            p.session = event.SessionId();
            p.eventNumber = event.SessionEventId();
            // An event without a time is recorded with an empty text.
            p.time = dynamic_cast<const AnalyticsEvent&>(event).EventTime().value_or("");
            if (const auto* session = dynamic_cast<const BaseSessionEvent*>(&event))
                p.sessionDelta = session->SessionDelta();
            if (const auto* start = dynamic_cast<const OrvaneSessionStartedEvent*>(&event)) {
                p.highScore = start->HighScore;
                p.coins = start->CoinBalance;
                p.keys = start->KeyBalance;
            }
            if (const auto* account = dynamic_cast<const OrvaneAccountCreatedEvent*>(&event))
                p.deviceId = account->DeviceID();
            if (const auto* device = dynamic_cast<const Integration::DeviceInfoEvent*>(&event))
                p.deviceId = device->DeviceID;
            events.push_back(p);
        });
    }
    // The engine goes down first, while the settings, configuration and device overrides it ran on
    // are still in place. The sampling test also calls this by hand between its cases, so it has
    // to leave a state from which SetUp can run again.
    void TearDown() override {
        engine::Engine::Shutdown();
        posted.Disconnect();
        Info::OnlineSettings::ResetForTests();
        BuildConfiguration::Restore();
        engine::SystemInfo::ResetForTests();
        AnalyticsManager::ResetClockForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(false);
        // Takes back a version set by a test, so that the next one starts from the simulated
        // default.
        Simulated::SetBundleVersion(std::nullopt);
        PlatformTest::TearDown();
    }
    // Drops the settings already held in memory and replaces the cache file behind them. Called in
    // the middle of a test it stands for a new download, which a running integration is told of
    // through SimulateOnlineSettingsDownload().
    void Online(const Settings& entries) {
        Info::OnlineSettings::ResetForTests();
        settingscache::Write(Info::OnlineSettings::GetSaveDataPath(), entries, settingscache::kFileSecret);
    }
    // Analytics on, sampling a tenth of the players.
    void SampledSettings(const std::string& threshold = "0.1") {
        Online({{"varnok_analytics_enabled", "true"}, {"varnok_analytics_sampling_threshold", threshold}});
    }
    // A stored user id makes the launch treat the player as known, so no account_created is
    // expected. The saved session is 4, so the next launch runs session 5. With the previous
    // version left at the simulated bundle's, no client_updated is expected either. Call it before
    // Launch().
    void ExistingUser(SampleState state, const std::string& previousVersion = Simulated::kBundleVersion) {
        VarnokAnalyticsSave::SetVarnokAnalyticsUserId("5f0c3a52-9d1e-4c5b-8b0e-3c2f1a7d9e61");
        VarnokAnalyticsSave::SetVarnokAnalyticsSampleState(state);
        VarnokAnalyticsSave::SetVarnokAnalyticsCurrentSession(4);
        VarnokAnalyticsSave::SetVarnokAnalyticsPreviousClientVersion(previousVersion);
    }
    // Creating the integration doesn't start it: the start happens in the frame that follows, and
    // the launch events are posted there. After an engine shutdown a second call launches again on
    // the same save.
    AnalyticsIntegration& Launch() {
        AnalyticsIntegration* integration = AnalyticsIntegration::Instance();
        EXPECT_NE(integration, nullptr);
        Frame();
        return *integration;
    }
    // Keeps the posting order, so comparing the result checks the order of the events as well as
    // their names.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Posted& p : events)
            names.push_back(p.name);
        return names;
    }
    // The device's uptime moves on by `ms` while the app is away.
    void Away(AnalyticsIntegration& integration, uint32_t ms) {
        integration.OnApplicationFocus(false);
        // Read after focus is lost and before the ticks move, so this is the time that a backdated
        // leave has to carry.
        focusLostAt = AnalyticsEvent::GetTimeText(AnalyticsEvent::GetEventTime());
        ticks += ms;
        // Cleared between the loss and the return, so what a test then sees was posted by the
        // return, the leave event included.
        events.clear();
        integration.OnApplicationFocus(true);
    }

    // Milliseconds of uptime, starting at one hour.
    uint32_t ticks = 3'600'000;
    std::vector<Posted> events;
    // Event time of the last loss of focus made through Away(); empty until then.
    std::string focusLostAt;
    Connection posted;
};

// A row of the sampling table: the player's key and saved state against the online threshold and
// switch, then the state and activity expected after a launch. The two states differ only in the
// rows where the key brings the player in.
struct SampleCase {
    const char* name;
    float key;
    // Kept as text because the settings cache takes its values as strings.
    const char* threshold;
    SampleState before;
    bool enabled;
    SampleState after;
    bool active;
};

// Joining needs the switch on, a threshold above 0 and a key no greater than the threshold once
// that is capped at 0.1. Key 0.2 with threshold 0.5 is therefore compared with 0.1 and stays out.
// Key 0.0 with threshold 0 would pass a plain "not greater" check, so that row pins down that 0
// means nobody. A player already in keeps that state whatever the key, and the switch decides only
// whether the player is active.
TEST_F(AnalyticsIntegrationTest, SamplingByKeyJoinsAtTheCappedThresholdAndNobodyLeaves) {
    const SampleCase cases[] = {
        {"under the threshold", 0.05f, "0.1", SampleState::Unsampled, true, SampleState::SampleKeyIncluded, true},
        {"equal to the threshold", 0.1f, "0.1", SampleState::Unsampled, true, SampleState::SampleKeyIncluded, true},
        {"over the threshold", 0.11f, "0.1", SampleState::Unsampled, true, SampleState::Unsampled, false},
        {"a threshold of one half is a tenth", 0.2f, "0.5", SampleState::Unsampled, true, SampleState::Unsampled,
         false},
        {"a threshold of 0 samples nobody", 0.0f, "0", SampleState::Unsampled, true, SampleState::Unsampled, false},
        {"a lowered threshold keeps the sampled", 0.09f, "0.01", SampleState::SampleKeyIncluded, true,
         SampleState::SampleKeyIncluded, true},
        {"a buyer stays in", 0.9f, "0", SampleState::ExplicitIncluded, true, SampleState::ExplicitIncluded, true},
        {"off: inactive, the state kept", 0.01f, "0.1", SampleState::SampleKeyIncluded, false,
         SampleState::SampleKeyIncluded, false},
        {"off: nobody joins", 0.01f, "0.1", SampleState::Unsampled, false, SampleState::Unsampled, false},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Online({{"varnok_analytics_enabled", c.enabled ? "true" : "false"},
                {"varnok_analytics_sampling_threshold", c.threshold}});
        AnalyticsSave::SetAnalyticsSamplingKey(c.key);
        ExistingUser(c.before);
        AnalyticsIntegration& integration = Launch();
        EXPECT_EQ(integration.GetSampleState(), c.after);
        // The save is checked beside the live value, since the next launch starts from the save.
        EXPECT_EQ(VarnokAnalyticsSave::varnokAnalyticsSampleState(), c.after);
        EXPECT_EQ(integration.IsActive(), c.active);
        // Sampling happens at the launch, so each case needs a fresh engine and save. The pair
        // runs after the last case too, which leaves a set-up fixture for the TearDown that gtest
        // calls itself.
        TearDown();
        SetUp();
    }
}

// With no saved user id the launch creates the account. Key 0.03 is under the threshold of 0.1, so
// the player also joins, and joined_sample comes after the start events.
TEST_F(AnalyticsIntegrationTest, ANewSampledUserStartsWithItsAccountDeviceForegroundAndJoinedEventsInOrder) {
    SampledSettings();
    AnalyticsSave::SetAnalyticsSamplingKey(0.03f);
    // Owned before the first launch; the summary below has to count these five as received.
    InventorySave::SetKeys(5);
    AnalyticsIntegration& integration = Launch();

    const std::vector<std::string> expected = {"session_started", "account_created", "device_info",
                                               "app_enters_foreground", "joined_sample"};
    EXPECT_EQ(Names(), expected);
    ASSERT_NE(integration.Manager(), nullptr);
    const std::string userId = VarnokAnalyticsSave::varnokAnalyticsUserId();
    // The length of a UUID in text form, 32 digits and 4 hyphens, like the id that ExistingUser()
    // stores.
    EXPECT_EQ(userId.size(), 36u);
    EXPECT_EQ(VarnokAnalyticsSave::localVarnokAnalyticsUserId(), userId);
    EXPECT_EQ(integration.Manager()->GetUserID(), userId);
    // The launch saves the running version, so a later launch on the same one has no update to
    // report.
    EXPECT_EQ(VarnokAnalyticsSave::varnokAnalyticsPreviousClientVersion(), Simulated::kBundleVersion);
    // The first session is 0 and its first event number 0.
    ASSERT_EQ(events.size(), expected.size());
    EXPECT_EQ(events[0].session, 0);
    // Numbering is checked from the event after the session start: account_created at i = 1 has
    // number 0, and joined_sample at i = 4 has number 3.
    for (size_t i = 1; i < events.size(); ++i) {
        EXPECT_EQ(events[i].session, 0) << events[i].name;
        EXPECT_EQ(events[i].eventNumber, static_cast<int32_t>(i - 1)) << events[i].name;
    }
    const AggregatedDataContainer summary =
        AggregatedDataContainer::Deserialize(VarnokAnalyticsSave::varnokAggregatedDataString());
    EXPECT_EQ(summary.Completeness(), DataCompleteness::Full);
    EXPECT_EQ(summary.KeysReceived, 5);
    EXPECT_EQ(summary.SessionCount, 1);
    EXPECT_TRUE(integration.IsReadyToPostGameEvents());
}

// The saved version 0.9 differs from the running 2.3, which puts client_updated where a new user
// has account_created. The player was sampled before this launch, so no joined_sample follows.
TEST_F(AnalyticsIntegrationTest, AnExistingUserAfterAClientUpdateReportsTheUpdateNotAnAccount) {
    SampledSettings();
    ExistingUser(SampleState::SampleKeyIncluded, "0.9");
    // Has to be set before the launch, which compares it with the saved version.
    Simulated::SetBundleVersion("2.3");
    AnalyticsIntegration& integration = Launch();

    EXPECT_EQ(Names(),
              (std::vector<std::string>{"session_started", "client_updated", "device_info", "app_enters_foreground"}));
    EXPECT_EQ(integration.Manager()->GetUserID(), VarnokAnalyticsSave::varnokAnalyticsUserId());
    EXPECT_EQ(VarnokAnalyticsSave::varnokAnalyticsPreviousClientVersion(), "2.3");
    EXPECT_EQ(events[0].session, 5) << "the session after the saved one";
    // Each part takes two digits and a missing third part becomes 00, so 2.3 is written 02.03.00.
    EXPECT_EQ(integration.Settings().UserAgentString, "orvaneskar/02.03.00") << "a two-part version is padded";
}

// The first launch finds no saved device values, so it posts device_info and saves them. The
// second finds the same values and leaves the event out.
TEST_F(AnalyticsIntegrationTest, TheDeviceInfoGoesOnlyWhenItChanged) {
    SampledSettings();
    ExistingUser(SampleState::SampleKeyIncluded);
    Launch();
    EXPECT_EQ(Names(), (std::vector<std::string>{"session_started", "device_info", "app_enters_foreground"}))
        << "a fresh save holds no device values";
    // The next launch on the same device and save.
    engine::Engine::Shutdown();
    // The subscription outlives the engine shutdown, so the records of the first launch have to be
    // cleared by hand.
    events.clear();
    Launch();
    EXPECT_EQ(Names(), (std::vector<std::string>{"session_started", "app_enters_foreground"}));
    // ExistingUser() saved session 4, the first launch was 5 and this one is 6.
    EXPECT_EQ(events[0].session, 6);
}

// The engine gets an identifier of its own, so the test can tell which of the two sources was
// hashed.
TEST_F(AnalyticsIntegrationTest, TheDeviceIdIsTheHashOfThePlatformsIdentifierNotTheEngines) {
    engine::SystemInfo::SetDeviceUniqueIdentifier("engine-unique-identifier");
    const std::optional<std::string> platformId = BaseSessionEvent::HashDeviceIdentifier(
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetDeviceIdentifier());
    // Guards the test itself: if both identifiers gave the same hash, the comparisons below would
    // prove nothing.
    ASSERT_NE(platformId, BaseSessionEvent::HashDeviceIdentifier("engine-unique-identifier"));
    SampledSettings();
    AnalyticsSave::SetAnalyticsSamplingKey(0.03f);
    Launch();
    // Counts the events compared, so the loop can't pass by finding none.
    int32_t carried = 0;
    for (const Posted& p : events) {
        if (p.name != "account_created" && p.name != "device_info") continue;
        EXPECT_EQ(p.deviceId, platformId) << p.name;
        ++carried;
    }
    EXPECT_EQ(carried, 2);
    // The hash is optional, and a missing one is compared as an empty text because the save holds
    // a plain string.
    EXPECT_EQ(VarnokAnalyticsSave::varnokAnalyticsDeviceID(), platformId.value_or(""));
}

// The endpoint is compared by address while the base stays the same, since an equal URL alone
// wouldn't show that the object was left in place.
TEST_F(AnalyticsIntegrationTest, AnOnlineBaseChangeGivesTheManagerANewEndpointAtThatBase) {
    BuildConfiguration config;
    config.settingsFileSecret = settingscache::kFileSecret;
    // The host of the base URLs used below; the configuration that lists it goes in before the
    // settings that name it.
    config.allowedHosts = {"analytics.example.com"};
    BuildConfiguration::Replace(config);
    const auto base = [](const char* path) { return std::string("https://analytics.example.com") + path; };
    Online({{"varnok_analytics_enabled", "true"},
            {"varnok_analytics_sampling_threshold", "0.1"},
            {"varnok_analytics_endpoint_baseurl", base("/first")}});
    ExistingUser(SampleState::SampleKeyIncluded);
    AnalyticsIntegration& integration = Launch();
    ASSERT_NE(integration.Manager(), nullptr);
    IPostAnalytics* first = integration.Manager()->Endpoint();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->BaseURL(), base("/first"));

    // The same base again changes nothing.
    Online({{"varnok_analytics_enabled", "true"},
            {"varnok_analytics_sampling_threshold", "0.1"},
            {"varnok_analytics_endpoint_baseurl", base("/first")}});
    integration.SimulateOnlineSettingsDownload();
    EXPECT_EQ(integration.Manager()->Endpoint(), first);

    Online({{"varnok_analytics_enabled", "true"},
            {"varnok_analytics_sampling_threshold", "0.1"},
            {"varnok_analytics_endpoint_baseurl", base("/second")}});
    integration.SimulateOnlineSettingsDownload();
    // After a change the URL is compared and not the address, as a new object may be given the
    // memory of a freed one. The pointer kept in first isn't used from here on.
    ASSERT_NE(integration.Manager()->Endpoint(), nullptr);
    EXPECT_EQ(integration.Manager()->Endpoint()->BaseURL(), base("/second"));
}

// The figures are saved after the launch, so the events can match them only if each fake start
// reads the saves when it is made.
TEST_F(AnalyticsIntegrationTest, FakeSessionStartsCarryTheFiguresOfTheirMoment) {
    SampledSettings();
    ExistingUser(SampleState::SampleKeyIncluded);
    AnalyticsIntegration& integration = Launch();
    PlayerSave::SetHighScore(4200);
    InventorySave::SetCoins(310);
    InventorySave::SetKeys(7);
    events.clear();
    integration.GenerateFakeSessionEvents(3);
    ASSERT_EQ(Names(), (std::vector<std::string>{"session_started", "session_started", "session_started"}));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].highScore, 4200);
        EXPECT_EQ(events[i].coins, 310);
        EXPECT_EQ(events[i].keys, 7);
        // The saved session is 4 and the launch takes 5, so the three fake starts are sessions 6,
        // 7 and 8.
        EXPECT_EQ(events[i].session, 6 + static_cast<int32_t>(i)) << "each one a new session";
    }
    events.clear();
    // Zero is a valid count and posts nothing.
    integration.GenerateFakeSessionEvents(0);
    EXPECT_TRUE(events.empty());
}

// Key 0.7 is over the threshold, yet a new user still gets a manager and an id. Compared with a
// sampled new user the list stops after device_info: neither app_enters_foreground nor
// joined_sample follows.
TEST_F(AnalyticsIntegrationTest, ANewUserOutsideTheSampleGetsAnIdButOnlyItsStartEventsAreLogged) {
    SampledSettings();
    AnalyticsSave::SetAnalyticsSamplingKey(0.7f);
    AnalyticsIntegration& integration = Launch();
    ASSERT_NE(integration.Manager(), nullptr);
    EXPECT_FALSE(integration.IsPartOfSample());
    EXPECT_FALSE(VarnokAnalyticsSave::varnokAnalyticsUserId().empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"session_started", "account_created", "device_info"}));
}

// The saved user id makes the difference from the test above: a known player outside the sample
// gets no manager at all.
TEST_F(AnalyticsIntegrationTest, AnExistingUserOutsideTheSampleGetsNoPipeline) {
    SampledSettings();
    AnalyticsSave::SetAnalyticsSamplingKey(0.7f);
    ExistingUser(SampleState::Unsampled);
    AnalyticsIntegration& integration = Launch();
    EXPECT_EQ(integration.Manager(), nullptr);
    EXPECT_FALSE(integration.IsActive());
    // These calls are made while the manager is null and have to return without posting.
    integration.Flush();
    integration.OnApplicationFocus(false);
    integration.OnApplicationQuit();
    EXPECT_TRUE(events.empty());
}

// The length of an absence and what the return has to post; an empty list means that the absence
// goes unreported.
struct AwayCase {
    uint32_t ms;
    std::vector<std::string> events;
};

// Both limits are exclusive: 2000 ms is ignored and 2001 ms reported, while 1,800,000 ms keeps the
// session and one more millisecond starts another. The new session comes after the leave and
// before the enter. One integration serves all rows, so each absence has to be measured from its
// own loss of focus and must not add up.
TEST_F(AnalyticsIntegrationTest, AnAbsenceOverTwoSecondsIsReportedAndOverHalfAnHourStartsASession) {
    const AwayCase cases[] = {
        {1000, {}},
        {2000, {}},
        {2001, {"app_leaves_foreground", "app_enters_foreground"}},
        {1'800'000, {"app_leaves_foreground", "app_enters_foreground"}},
        {1'800'001, {"app_leaves_foreground", "session_started", "app_enters_foreground"}},
    };
    SampledSettings();
    ExistingUser(SampleState::SampleKeyIncluded);
    AnalyticsIntegration& integration = Launch();
    for (const AwayCase& c : cases) {
        Away(integration, c.ms);
        EXPECT_EQ(Names(), c.events) << c.ms << " ms away";
    }
}

TEST_F(AnalyticsIntegrationTest, TheLeaveIsBackdatedToWhenFocusWent) {
    SampledSettings();
    ExistingUser(SampleState::SampleKeyIncluded);
    AnalyticsIntegration& integration = Launch();
    // Seven seconds in the foreground before the loss of focus. A delta taken at the return would
    // include the 60 seconds away as well, so the 7 expected below shows when it was read.
    ticks += 7000;
    Away(integration, 60'000);
    ASSERT_EQ(Names(), (std::vector<std::string>{"app_leaves_foreground", "app_enters_foreground"}));
    EXPECT_EQ(events[0].time, focusLostAt);
    EXPECT_EQ(events[0].sessionDelta, 7) << "the delta when focus went";
    EXPECT_NE(events[1].time, focusLostAt);
    // The return uses up the stored leave time; an empty text means that no leave is waiting.
    EXPECT_EQ(engine::PlayerPrefs::GetString(AnalyticsIntegrationConstants::PrefsKeyLeavesForegroundTime), "");
}

// An hour is twice the limit, yet during a run the return posts only the leave and the enter. Once
// the run is over, the same integration starts a session at one millisecond past the limit.
TEST_F(AnalyticsIntegrationTest, AReturnDuringARunNeverStartsASession) {
    SampledSettings();
    ExistingUser(SampleState::SampleKeyIncluded);
    AnalyticsIntegration& integration = Launch();
    // The integration takes the run state from the Game component, so the test creates one and
    // switches its flag.
    auto* game = engine::GameObject::Create("Game")->AddComponent<VARNOK::Orvane::Game>();
    game->IsInGame.SetValue(true);
    Away(integration, 3'600'000);
    EXPECT_EQ(Names(), (std::vector<std::string>{"app_leaves_foreground", "app_enters_foreground"}));
    game->IsInGame.SetValue(false);
    Away(integration, 1'800'001);
    EXPECT_EQ(Names(), (std::vector<std::string>{"app_leaves_foreground", "session_started", "app_enters_foreground"}));
}

TEST_F(AnalyticsIntegrationTest, ALeaveStoredByTheLastProcessIsClearedAtAColdStartAndAQuitPostsAtOnce) {
    SampledSettings();
    ExistingUser(SampleState::SampleKeyIncluded);
    // Stands for a leave that an earlier process stored and never reported. The cold start has to
    // drop it, so no app_leaves_foreground appears in the launch's list.
    engine::PlayerPrefs::SetString(AnalyticsIntegrationConstants::PrefsKeyLeavesForegroundTime, "4611686018427387904");
    AnalyticsIntegration& integration = Launch();
    EXPECT_EQ(Names(), (std::vector<std::string>{"session_started", "device_info", "app_enters_foreground"}));
    EXPECT_EQ(engine::PlayerPrefs::GetString(AnalyticsIntegrationConstants::PrefsKeyLeavesForegroundTime), "");
    events.clear();
    // After a quit there is no return on which to post the leave, so it goes out at once, unlike
    // the leave of a lost focus.
    integration.OnApplicationQuit();
    EXPECT_EQ(Names(), (std::vector<std::string>{"app_leaves_foreground"}));
}

// This player is new, so a manager exists, unlike for a known player outside the sample. Being
// inactive has to be enough to keep the callbacks quiet.
TEST_F(AnalyticsIntegrationTest, QuittingWhileInactivePostsNothing) {
    SampledSettings();
    AnalyticsSave::SetAnalyticsSamplingKey(0.7f);
    AnalyticsIntegration& integration = Launch();
    events.clear();
    integration.OnApplicationQuit();
    integration.OnApplicationFocus(false);
    // Past the two-second limit, so an active integration would report this absence.
    ticks += 5000;
    integration.OnApplicationFocus(true);
    EXPECT_TRUE(events.empty());
}

// A download during a run is held back until the menu is shown, so neither the settings nor the
// sampling state change in the middle of a run.
TEST_F(AnalyticsIntegrationTest, SettingsDownloadedDuringARunWaitForTheMenu) {
    // With no entries analytics is off, so key 0.02 doesn't bring the player in yet.
    Online({});
    AnalyticsSave::SetAnalyticsSamplingKey(0.02f);
    ExistingUser(SampleState::Unsampled);
    AnalyticsIntegration& integration = Launch();
    EXPECT_FALSE(integration.Settings().Enabled);
    auto* game = engine::GameObject::Create("Game")->AddComponent<VARNOK::Orvane::Game>();
    game->IsInGame.SetValue(true);
    SampledSettings();
    integration.SimulateOnlineSettingsDownload();
    EXPECT_FALSE(integration.Settings().Enabled);
    EXPECT_EQ(integration.GetSampleState(), SampleState::Unsampled);

    // With the run over, the menu signal lets the waiting settings in. The player is sampled then
    // and the pipeline starts late, which is why the whole launch sequence is expected, with
    // joined_sample at its end.
    game->IsInGame.SetValue(false);
    VARNOK::Orvane::Game::OnMenuScreenShown.Invoke();
    EXPECT_TRUE(integration.Settings().Enabled);
    EXPECT_EQ(integration.GetSampleState(), SampleState::SampleKeyIncluded);
    EXPECT_TRUE(integration.IsActive());
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"session_started", "device_info", "app_enters_foreground", "joined_sample"}));
}

TEST_F(AnalyticsIntegrationTest, ABTestTagsBeforeThePipelineAreSavedAndPostedOnceSampled) {
    Online({});
    AnalyticsSave::SetAnalyticsSamplingKey(0.02f);
    ExistingUser(SampleState::Unsampled);
    AnalyticsIntegration& integration = Launch();
    ABTest::ABTestManager::onTagAdded.Invoke("boards", 2);
    // A tag with the value -1 is not kept, so "boards" is the one entry waiting in the save.
    ABTest::ABTestManager::onTagAdded.Invoke("skipped", -1);
    EXPECT_EQ(VarnokAnalyticsSave::varnokAnalyticsUnhandledAbTestData().size(), 1u);

    SampledSettings();
    // No run is in progress, so the new settings apply at once. The player joins, the waiting tag
    // is posted after the start events, and its entry leaves the save.
    integration.SimulateOnlineSettingsDownload();
    EXPECT_EQ(Names().back(), "ab_test_segment_joined");
    EXPECT_TRUE(VarnokAnalyticsSave::varnokAnalyticsUnhandledAbTestData().empty());
    events.clear();
    // With the pipeline up, a tag is posted directly and doesn't wait.
    ABTest::ABTestManager::onTagAdded.Invoke("music", 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"ab_test_segment_joined"}));
}

TEST_F(AnalyticsIntegrationTest, ABTestTagsAreHeardFromTheIntegrationsCreationOn) {
    SampledSettings();
    ExistingUser(SampleState::SampleKeyIncluded);
    // The result isn't needed: creating the integration is what makes it listen for tags.
    AnalyticsIntegration::Instance();
    // Before its first frame: it has not started yet.
    ABTest::ABTestManager::onTagAdded.Invoke("boards", 2);
    const VarnokAnalyticsSave::TextMap saved = VarnokAnalyticsSave::varnokAnalyticsUnhandledAbTestData();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.begin()->first, "boards");
    Frame();
    VARNOK::Orvane::Game::OnMenuScreenShown.Invoke();
    EXPECT_EQ(Names().back(), "ab_test_segment_joined") << "posted at the menu";
    EXPECT_TRUE(VarnokAnalyticsSave::varnokAnalyticsUnhandledAbTestData().empty());
}

// A row of the flush rules. The limits are text as the online settings hold them, and -1 turns a
// rule off.
struct FlushCase {
    const char* name;
    const char* firstFlushAfter;
    const char* maxGames;
    const char* flushEnabled;
    int32_t gamesSinceFlush;
    bool flushes;
};

// A flush is seen through the saved counter, which it sets to 0. The session's count stays at 1 in
// all rows, so a first-flush limit of 1 is met and one of 3 is not. The other rule compares the
// saved counter with its limit of 10: 10 flushes, 9 doesn't.
TEST_F(AnalyticsIntegrationTest, TheFlushRulesCountGamesInTheSessionAndSinceTheLastFlush) {
    // No run has ended yet: the session's game count is 1.
    const FlushCase cases[] = {
        {"after the session's first game", "1", "10", "true", 5, true},
        {"not before the session's third game", "3", "10", "true", 5, false},
        {"after ten unflushed games", "-1", "10", "true", 10, true},
        {"not after nine", "-1", "10", "true", 9, false},
        {"both rules off", "-1", "-1", "true", 100, false},
        {"flushing off", "1", "10", "false", 10, false},
    };
    SampledSettings();
    ExistingUser(SampleState::SampleKeyIncluded);
    AnalyticsIntegration& integration = Launch();
    for (const FlushCase& c : cases) {
        SCOPED_TRACE(c.name);
        Online({{"varnok_analytics_enabled", "true"},
                {"varnok_analytics_sampling_threshold", "0.1"},
                {"varnok_analytics_games_in_session_before_first_flush", c.firstFlushAfter},
                {"varnok_analytics_max_games_without_flush", c.maxGames},
                {"varnok_analytics_flush_enabled", c.flushEnabled}});
        integration.SimulateOnlineSettingsDownload();
        // Set anew for each row, since a flush in the row before leaves the counter at 0.
        VarnokAnalyticsSave::SetVarnokAnalyticsGamesSinceFlush(c.gamesSinceFlush);
        integration.FlushIfNeeded();
        EXPECT_EQ(VarnokAnalyticsSave::varnokAnalyticsGamesSinceFlush(), c.flushes ? 0 : c.gamesSinceFlush);
    }
}

} // namespace
