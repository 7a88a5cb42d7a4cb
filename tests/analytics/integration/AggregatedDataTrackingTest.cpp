#include "analytics/integration/AggregatedDataTracking.h"

#include "analytics/integration/AnalyticsIntegration.h"
#include "engine/loop/Debug.h"
#include "engine/native/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "platform/PlatformFixture.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/save/AnalyticsSave.h"
#include "storage/save/InventorySave.h"
#include "storage/save/VarnokAnalyticsSave.h"
#include "store/PurchaseHandler.h"
#include "support/OnlineSettingsCache.h"
#include "ui/framework/controller/UIScreenController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace VARNOK::Components::Analytics;
using namespace VARNOK::Components::Analytics::Integration;

class AggregatedDataTrackingTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        AnalyticsManager::ResetClockForTests();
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
    AggregatedDataTracking& Start(bool hadUser) {
        AggregatedDataTracking* tracker = AggregatedDataTracking::Instance();
        tracker->Initialize(hadUser, 1800);
        return *tracker;
    }
    static AggregatedDataContainer Stored() {
        return AggregatedDataContainer::Deserialize(VarnokAnalyticsSave::varnokAggregatedDataString());
    }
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
    Start(false);
    EXPECT_EQ(Stored().Completeness(), DataCompleteness::Partial);
    EXPECT_EQ(Stored().KeysReceived, 0);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "The aggregated data could not be read"));
}

TEST_F(AggregatedDataTrackingTest, AStoppedOrDestroyedTrackerHearsNothingMore) {
    AggregatedDataTracking& tracker = Start(true);
    UIScreenController::OnAwake.Invoke();
    tracker.StopAggregatedDataTracking();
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
    const auto online = [](const char* threshold) {
        Info::OnlineSettings::ResetForTests();
        settingscache::Write(Info::OnlineSettings::GetSaveDataPath(),
                             {{"varnok_analytics_enabled", "true"}, {"varnok_analytics_sampling_threshold", threshold}},
                             settingscache::kFileSecret);
    };
    online("0.01");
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
    Connection posted = AnalyticsIntegration::OnEventPosted.Subscribe([&](const IOrvaneBaseEvent& event) {
        names.emplace_back(dynamic_cast<const AnalyticsEvent&>(event).EventName());
        if (const auto* joined = dynamic_cast<const JoinedSampleEvent*>(&event)) {
            EXPECT_EQ(joined->KeysReceived, 4);
            EXPECT_EQ(joined->AggregatedDataCompleteness, "partial");
            EXPECT_EQ(joined->SessionCount, 1);
        }
    });
    online("0.1");
    integration->SimulateOnlineSettingsDownload();
    EXPECT_EQ(names, (std::vector<std::string>{"session_started", "device_info", "app_enters_foreground",
                                               "joined_sample", "unsampled_ingame_currency_purchases"}));
    EXPECT_EQ(VarnokAnalyticsSave::varnokAggregatedDataString(), "");
    InventorySave::SetKeys(InventorySave::keys() + 4);
    EXPECT_EQ(VarnokAnalyticsSave::varnokAggregatedDataString(), "");
}

} // namespace
