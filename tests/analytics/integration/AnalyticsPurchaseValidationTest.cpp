// Real-money purchases reach the maker's analytics only as the store validated them:
// where the store signs purchases, a success without a checked signature posts
// nothing and brings nobody into the sample.
#include "analytics/integration/AnalyticsIntegration.h"

#include "engine/loop/Engine.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/save/services/AnalyticsSave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"
#include "store/InAppFlowTestSupport.h"
#include "support/OnlineSettingsCache.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace VARNOK::Components::Analytics;
using namespace VARNOK::Components::Analytics::Integration;

// Used for both the completed purchase and the bare success signal, so the rows don't differ in
// the product.
constexpr const char* kCoins = "com.tessal.orvanes.coinstier1";

// A store flow whose signatures verify, and analytics on for a player outside the sample.
class AnalyticsPurchaseValidationTest : public storeflow::InAppFlowTest {
protected:
    // Key 0.5 against a threshold of 0 can't bring the player in, so a later change to
    // ExplicitIncluded has to come from the purchase. Settings and user state are written before
    // the integration is created.
    void StartAnalytics(bool onlyValidated) {
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        // Starts from the configuration already in force and changes one field, so the values that
        // the store flow relies on are kept.
        BuildConfiguration config = BuildConfiguration::Get();
        config.settingsFileSecret = settingscache::kFileSecret;
        BuildConfiguration::Replace(config);
        AnalyticsManager::ResetClockForTests();
        settingscache::Write(Info::OnlineSettings::GetSaveDataPath(),
                             {{"varnok_analytics_enabled", "true"},
                              {"varnok_analytics_sampling_threshold", "0"},
                              {"varnok_analytics_only_validated_purchases", onlyValidated ? "true" : "false"}},
                             settingscache::kFileSecret);
        Info::OnlineSettings::ResetForTests();
        AnalyticsSave::SetAnalyticsSamplingKey(0.5f);
        VarnokAnalyticsSave::SetVarnokAnalyticsUserId("5f0c3a52-9d1e-4c5b-8b0e-3c2f1a7d9e61");
        VarnokAnalyticsSave::SetVarnokAnalyticsPreviousClientVersion(
            Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated::kBundleVersion);
        names.clear();
        integration = AnalyticsIntegration::Instance();
        engine::Engine::Step(clock, 1.0 / 60.0);
        // Subscribed after the launch frame, so the list holds only what is posted from here on.
        posted = AnalyticsIntegration::OnEventPosted.Subscribe([this](const IOrvaneBaseEvent& event) {
            names.push_back(std::string(dynamic_cast<const AnalyticsEvent&>(event).EventName()));
        });
    }
    // Undoes the analytics part first and leaves the store flow's own tear-down for last, the
    // reverse of the order in which they were set up.
    void TearDown() override {
        posted.Disconnect();
        engine::Engine::Shutdown();
        Info::OnlineSettings::ResetForTests();
        BuildConfiguration::Restore();
        AnalyticsManager::ResetClockForTests();
        storeflow::InAppFlowTest::TearDown();
    }
    // Searches the whole list, so the result doesn't depend on what else a purchase sets off.
    bool PurchasePosted() const {
        for (const std::string& name : names)
            if (name == "real_currency_purchase") return true;
        return false;
    }

    AnalyticsIntegration* integration = nullptr;
    std::vector<std::string> names;
    Connection posted;
};

// A purchase is held back only when the store signs, the filter is on and no verdict came, as in
// the second row. Each other row lacks one of these conditions and is posted.
TEST_F(AnalyticsPurchaseValidationTest, OnlyPurchasesTheStoreValidatedArePostedWhereItValidates) {
    struct Case {
        const char* name;
        bool storeSigns;
        bool onlyValidated;
        bool throughTheStore; // else a success announced with no verdict
        bool posted;
    };
    const Case cases[] = {
        {"a signed purchase checked by the store", true, true, true, true},
        {"a success without a verdict where the store signs", true, true, false, false},
        {"a store that signs nothing validates nothing", false, true, true, true},
        {"the filter switched off online", true, false, false, true},
    };
    int transaction = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The address singles out the first row, for which gtest has already run SetUp.
        if (&c != cases) {
            TearDown();
            SetUp();
        }
        StartAnalytics(c.onlyValidated);
        ASSERT_EQ(integration->GetSampleState(), SampleState::Unsampled);
        store->signs = c.storeSigns;
        if (c.throughTheStore) {
            // Each completed purchase gets its own id, GPA.71 and then GPA.72, so the second isn't
            // a repeat of the first.
            const std::string tx = "GPA.7" + std::to_string(++transaction);
            Complete(kCoins, tx, "token-" + tx);
        } else {
            // Raises the success signal directly, past the store's check, so no verdict exists for
            // it.
            manager->onPurchaseSuccess.Invoke(kCoins, false);
        }
        EXPECT_EQ(PurchasePosted(), c.posted) << ::testing::PrintToString(names);
        // Posting and joining have to go together: a purchase held back leaves the sampling state
        // alone as well.
        EXPECT_EQ(integration->GetSampleState(), c.posted ? SampleState::ExplicitIncluded : SampleState::Unsampled)
            << "a purchase that is not logged brings nobody into the sample";
    }
}

} // namespace
