/*
 * Tests the running summary that AggregatedDataTracking keeps of a player's sessions, days,
 * received currency and purchases. The tracker listens to balance changes, purchases and popups
 * and writes its totals to the save as text, which the tests read back through Stored(). Ticks and
 * date come from sources the tests control, so timeouts and new days need no waiting. The summary
 * ends when the player joins the analytics sample: it is posted as events, cleared from the save
 * and no longer written.
 */
#include "analytics/integration/AggregatedDataTracking.h"

#include "analytics/integration/AnalyticsIntegration.h"
#include "engine/loop/Debug.h"
#include "engine/native/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "platform/PlatformFixture.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/services/AnalyticsSave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"
#include "storage/serialization/InvariantText.h"
#include "store/purchase/InAppManager.h"
#include "store/purchase/PurchaseHandler.h"
#include "support/OnlineSettingsCache.h"
#include "ui/framework/controller/UIScreenController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace VARNOK::Components::Analytics;
using namespace VARNOK::Components::Analytics::Integration;

// Several tests call TearDown() and SetUp() themselves to get a second fresh start within one
// test. Both must therefore stay repeatable on the same fixture object, whose ticks member keeps
// its value across such a restart.
class AggregatedDataTrackingTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        AnalyticsManager::ResetClockForTests();
        // The source captures the fixture, so TearDown has to reset it before the fixture goes
        // away.
        engine::SystemInfo::SetTickCountSource([this] { return ticks; });
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        Info::OnlineSettings::ResetForTests();
        BuildConfiguration::Restore();
        engine::SystemInfo::ResetForTests();
        AnalyticsManager::ResetClockForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(false);
        PlatformTest::TearDown();
    }
    // hadUser says whether the player already had progress: true gives a partial summary, false a
    // full one. The timeout of 1800 is in seconds, whereas the ticks that the tests advance are
    // milliseconds.
    AggregatedDataTracking& Start(bool hadUser) {
        AggregatedDataTracking* tracker = AggregatedDataTracking::Instance();
        tracker->Initialize(hadUser, 1800);
        return *tracker;
    }
    static AggregatedDataContainer Stored() {
        return AggregatedDataContainer::Deserialize(VarnokAnalyticsSave::varnokAggregatedDataString());
    }
    // Raises the completion event directly, so a purchase is counted without touching any balance.
    static void Bought(const std::string& itemTitleId) {
        PurchaseHandler::VarnokInGameCurrencyPurchaseEventArgs args;
        args.ItemTitleId = itemTitleId;
        PurchaseHandler::Instance().OnIngameCurrencyPurchaseCompleted.Invoke(PurchaseHandler::Instance(), args);
    }

    uint32_t ticks = 3'600'000;
};

TEST_F(AggregatedDataTrackingTest, ANewPlayerStartsCompleteAndOneWithProgressPartial) {
    Start(false);
    AggregatedDataContainer stored = Stored();
    EXPECT_EQ(stored.Completeness(), DataCompleteness::Full);
    // A full summary starts from the 5 keys a new player has. One that starts late cannot know
    // what was received before and begins at 0.
    EXPECT_EQ(stored.KeysReceived, 5);
    EXPECT_EQ(stored.SessionCount, 1);
    EXPECT_EQ(stored.UniqueDaysPlayed, 1);
    TearDown();
    SetUp();
    Start(true);
    stored = Stored();
    EXPECT_EQ(stored.Completeness(), DataCompleteness::Partial);
    EXPECT_EQ(stored.KeysReceived, 0);
}

TEST_F(AggregatedDataTrackingTest, OnlyBalanceIncreasesCountAsReceived) {
    InventorySave::SetKeys(10);
    InventorySave::SetCoins(100);
    Start(true);
    // Going from 10 down to 4 adds nothing, then 4 to 9 adds 5 and 9 to 11 adds 2, which makes 7
    // keys. Coins drop from 100 to 40 and rise to 90, which adds 50. Each step is compared with
    // the balance just before it, not with the starting balance.
    InventorySave::SetKeys(4);
    InventorySave::SetKeys(9);
    InventorySave::SetKeys(11);
    InventorySave::SetCoins(40);
    InventorySave::SetCoins(90);
    EXPECT_EQ(Stored().KeysReceived, 7);
    EXPECT_EQ(Stored().CoinsReceived, 50);
}

TEST_F(AggregatedDataTrackingTest, ShopPurchasesAreCountedPerItemInFirstPurchaseOrder) {
    Start(true);
    // The tests that raise purchases or popups raise OnAwake first, after the tracker has started.
    // The balance test above does without it.
    UIScreenController::OnAwake.Invoke();
    Bought("fillersupermysterybox");
    Bought("fillercharactertokens");
    Bought("fillersupermysterybox");
    const AggregatedDataContainer stored = Stored();
    ASSERT_EQ(stored.UnsampledPurchases().size(), 2u);
    EXPECT_EQ(stored.UnsampledPurchases()[0].ItemTitleId, "fillersupermysterybox");
    EXPECT_EQ(stored.UnsampledPurchases()[0].Count, 2);
    EXPECT_EQ(stored.UnsampledPurchases()[1].ItemTitleId, "fillercharactertokens");
    EXPECT_EQ(stored.UnsampledPurchases()[1].Count, 1);
}

TEST_F(AggregatedDataTrackingTest, SessionsCountReturnsAfterTheTimeOutAndAnUnreadableSummaryStartsAgain) {
    AggregatedDataTracking& tracker = Start(true);
    tracker.OnApplicationFocus(false);
    // Exactly 1800 seconds away still continues the session; the second absence is one millisecond
    // longer and opens a new one.
    ticks += 1'800'000;
    tracker.OnApplicationFocus(true);
    EXPECT_EQ(Stored().SessionCount, 1);
    tracker.OnApplicationFocus(false);
    ticks += 1'800'001;
    tracker.OnApplicationFocus(true);
    EXPECT_EQ(Stored().SessionCount, 2);
    TearDown();
    SetUp();

    VarnokAnalyticsSave::SetVarnokAggregatedDataString("not base64 !");
    engine::ScopedLogCapture log;
    // Started as a new player, yet the result is partial with 0 keys instead of full with 5: once
    // a stored summary cannot be read, its history is lost and the new one must not claim to be
    // complete.
    Start(false);
    EXPECT_EQ(Stored().Completeness(), DataCompleteness::Partial);
    EXPECT_EQ(Stored().KeysReceived, 0);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "The aggregated data could not be read"));
}

TEST_F(AggregatedDataTrackingTest, AStoppedOrDestroyedTrackerHearsNothingMore) {
    AggregatedDataTracking& tracker = Start(true);
    UIScreenController::OnAwake.Invoke();
    tracker.StopAggregatedDataTracking();
    // Stopping empties the stored text at once. The changes that follow, made before the next
    // frame, would write it again if a handler still did its work.
    EXPECT_EQ(VarnokAnalyticsSave::varnokAggregatedDataString(), "");
    InventorySave::SetKeys(InventorySave::keys() + 3);
    InventorySave::SetCoins(InventorySave::coins() + 3);
    Bought("fillersupermysterybox");
    UIScreenController::OnPopupShown.Invoke("NotEnoughCurrencyPopup");
    EXPECT_EQ(VarnokAnalyticsSave::varnokAggregatedDataString(), "") << "a summary nobody reads is not written again";
    Frame();
    // The tracker's object is gone now; its handlers must be too.
    InventorySave::SetKeys(InventorySave::keys() + 3);
    EXPECT_EQ(VarnokAnalyticsSave::varnokAggregatedDataString(), "");
}

TEST_F(AggregatedDataTrackingTest, JoiningTheSamplePostsTheSummaryOnceAndStopsTheTracker) {
    BuildConfiguration config;
    config.settingsFileSecret = settingscache::kFileSecret;
    BuildConfiguration::Replace(config);
    // Caches settings with the given threshold and resets OnlineSettings first, so that values
    // from an earlier call do not linger.
    const auto online = [](const char* threshold) {
        Info::OnlineSettings::ResetForTests();
        settingscache::Write(Info::OnlineSettings::GetSaveDataPath(),
                             {{"varnok_analytics_enabled", "true"}, {"varnok_analytics_sampling_threshold", threshold}},
                             settingscache::kFileSecret);
    };
    online("0.01");
    // The player's key of 0.05 lies between the two thresholds: it is outside the sample at 0.01
    // and inside at 0.1, so raising the threshold is what makes the player join.
    AnalyticsSave::SetAnalyticsSamplingKey(0.05f);
    VarnokAnalyticsSave::SetVarnokAnalyticsUserId("5f0c3a52-9d1e-4c5b-8b0e-3c2f1a7d9e61");
    VarnokAnalyticsSave::SetVarnokAnalyticsPreviousClientVersion(
        Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated::kBundleVersion);
    AnalyticsIntegration* integration = AnalyticsIntegration::Instance();
    Frame();
    ASSERT_TRUE(AggregatedDataTracking::Instance()->IsTracking());
    UIScreenController::OnAwake.Invoke();
    Bought("fillersupermysterybox");
    InventorySave::SetKeys(InventorySave::keys() + 4);

    std::vector<std::string> names;
    // The names are collected in the order of posting, and the summary's fields are checked as its
    // event passes. The 4 keys are the increase made above, and the summary is partial.
    Connection posted = AnalyticsIntegration::OnEventPosted.Subscribe([&](const IOrvaneBaseEvent& event) {
        names.emplace_back(dynamic_cast<const AnalyticsEvent&>(event).EventName());
        if (const auto* joined = dynamic_cast<const JoinedSampleEvent*>(&event)) {
            EXPECT_EQ(joined->KeysReceived, 4);
            EXPECT_EQ(joined->AggregatedDataCompleteness, "partial");
            EXPECT_EQ(joined->SessionCount, 1);
        }
    });
    online("0.1");
    // The new threshold takes effect here, after the cache has been rewritten. The session events
    // come first, then the summary, then the purchases that were counted outside the sample.
    integration->SimulateOnlineSettingsDownload();
    EXPECT_EQ(names, (std::vector<std::string>{"session_started", "device_info", "app_enters_foreground",
                                               "joined_sample", "unsampled_ingame_currency_purchases"}));
    EXPECT_EQ(VarnokAnalyticsSave::varnokAggregatedDataString(), "");
    InventorySave::SetKeys(InventorySave::keys() + 4);
    EXPECT_EQ(VarnokAnalyticsSave::varnokAggregatedDataString(), "");
}

// The number is year * 366 + day of the year, so it rises from one date to any later one. It is
// for comparing, not for measuring distance: 2025-12-31 gives 741515 and 2026-01-01 gives 741517,
// a gap of 2 because 2025 has just 365 days.
TEST(AggregatedDataDays, ADayNumberGrowsAcrossTheYearsEnd) {
    struct Case {
        DateTime date;
        int32_t day;
    };
    const Case cases[] = {
        {DateTime(2025, 1, 1, 12, 0, 0), 2025 * 366 + 1},
        {DateTime(2025, 12, 31, 12, 0, 0), 2025 * 366 + 365},
        {DateTime(2024, 12, 31, 12, 0, 0), 2024 * 366 + 366}, // a leap year
        {DateTime(2026, 1, 1, 0, 0, 0), 2026 * 366 + 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AggregatedDataTracking::ConvertDateTimeToDay(c.date), c.day) << c.date.Year();
    EXPECT_LT(AggregatedDataTracking::ConvertDateTimeToDay(cases[1].date),
              AggregatedDataTracking::ConvertDateTimeToDay(cases[3].date));
}

TEST_F(AggregatedDataTrackingTest, EachStartIsASessionAndOnlyANewLocalDayADay) {
    struct Step {
        const char* name;
        DateTime utc;
        int32_t days;
        int32_t sessions;
    };
    const Step steps[] = {
        {"a first start", DateTime(2025, 12, 31, 10, 0, 0, DateTimeKind::Utc), 1, 1},
        {"again that day", DateTime(2025, 12, 31, 11, 0, 0, DateTimeKind::Utc), 1, 2},
        {"the new year's day", DateTime(2026, 1, 1, 11, 0, 0, DateTimeKind::Utc), 2, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        clock.SetUtcTicks(step.utc.Ticks());
        if (AggregatedDataTracking::IsInstantiated()) {
            // The tracker is destroyed, and a frame is run to complete that, so Start() gets a new
            // one as after a relaunch. The summary in the save survives, which is why sessions
            // count 1, 2, 3 while days count 1, 1, 2.
            engine::Destroy(AggregatedDataTracking::Instance()->gameObject());
            Frame();
        }
        Start(true);
        EXPECT_EQ(Stored().UniqueDaysPlayed, step.days);
        EXPECT_EQ(Stored().SessionCount, step.sessions);
    }
}

TEST_F(AggregatedDataTrackingTest, TheMissingCurrencyPopupCountsForTheCurrencyItOffers) {
    InApp::InAppManager* inApp = InApp::InAppManager::instance();
    ASSERT_NE(inApp, nullptr);
    Start(true);
    UIScreenController::OnAwake.Invoke();
    struct Case {
        const char* popup;
        bool coins;
        int32_t missingCoins;
        int32_t missingKeys;
    };
    // The expected counts run on from row to row. The second row adds a key shortage and leaves
    // the coins at 1, the error popup changes neither, and the last row brings the coins to 2.
    const Case cases[] = {
        {"NotEnoughCurrencyPopup", true, 1, 0},
        {"NotEnoughCurrencyPopup", false, 1, 1},
        {"PurchaseErrorPopup", true, 1, 1},
        {"NotEnoughCurrencyPopup", true, 2, 1},
    };
    for (const Case& c : cases) {
        InApp::InAppManagerPopupData data;
        data.isCoinsPack = c.coins;
        // Set before the popup is announced, because the popup's name does not tell the currency;
        // the manager's data does.
        inApp->SetPopupData(data);
        UIScreenController::OnPopupShown.Invoke(c.popup);
        EXPECT_EQ(Stored().MissingCoinsCount, c.missingCoins) << c.popup;
        EXPECT_EQ(Stored().MissingKeysCount, c.missingKeys) << c.popup;
    }
}

TEST_F(AggregatedDataTrackingTest, TheSummaryIsStoredAsBase64OfItsJsonByFieldName) {
    Start(false);
    UIScreenController::OnAwake.Invoke();
    Bought("fillersupermysterybox");
    const auto bytes =
        Tessal::Common::Serialization::InvariantText::FromBase64(VarnokAnalyticsSave::varnokAggregatedDataString());
    ASSERT_TRUE(bytes);
    const std::string json(bytes->begin(), bytes->end());
    // The stored text uses the field names, leading underscores included, so renaming a field
    // changes the saved format. Completeness is written as a number, here 1 for a full summary.
    // The parts are searched one by one, which leaves the order of the fields open.
    for (const char* part : {"\"KeysReceived\":5", "\"CoinsReceived\":0", "\"UniqueDaysPlayed\":1",
                             "\"SessionCount\":1", "\"MissingKeysCount\":0", "\"MissingCoinsCount\":0",
                             "\"_unsampledPurchases\":[{\"ItemTitleId\":\"fillersupermysterybox\",\"Count\":1}]",
                             "\"_dataCompleteness\":1"})
        EXPECT_NE(json.find(part), std::string::npos) << part << " in " << json;
}

} // namespace
