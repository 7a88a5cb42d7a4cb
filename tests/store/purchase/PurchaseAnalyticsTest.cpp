// The analytics of a completed real-money purchase, bought through the simulated
// Android store: the completion event, then the pack's own event with the mission
// set (and what the player was short of when a suggestion led to the purchase).
#include "progression/CollectionFixture.h"

#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/native/NativeBridge.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "store/native/SimulatedStoreNatives.h"
#include "store/providers/AndroidPurchaseProvider.h"
#include "store/providers/InAppPurchaseProvider.h"
#include "store/purchase/InAppManager.h"
#include "store/purchase/PurchaseVerifier.h"
#include "store/records/InAppData.h"

namespace {

using InAppPurchase::Simulated::StoreScript;
using Lines = std::vector<std::string>;

// Flattens each event to one string, name first and then each parameter as " {key=value}" in the
// map's own order. A whole purchase can then be compared as a list of strings, where a missing,
// extra or reordered event fails the test.
class EventLines : public IFlurry {
public:
    Lines lines;
    void LogEvent(std::string_view name, const OrderedMap<std::string, std::string>& parameters) override {
        // The purchase's own events; the payout (a character unlocked, say) logs its own.
        if (!name.starts_with("InApp ") && !name.starts_with("Double Coin") && !name.starts_with("First Validated"))
            return;
        std::string line(name);
        for (const auto& [key, value] : parameters)
            line += " {" + key + "=" + value + "}";
        lines.push_back(line);
    }
};

class PurchaseAnalyticsTest : public CollectionTest {
protected:
    // The script, the verifier's key and the provider are all in place before the manager's Init,
    // which then gets three frames to settle. The recorder is installed last, so whatever start-up
    // logs never reaches the expected lines.
    void SetUp() override {
        CollectionTest::SetUp();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        InAppData::ResetForTests();
        SaveManager::ResetForTests();
        SaveManager::Init();
        script = std::make_shared<StoreScript>();
        InAppPurchase::Simulated::RegisterAndroidStore(script);
        InAppPurchase::PurchaseVerifier::TrustKey(script->PublicKey());
        InAppPurchase::InAppPurchaseProvider::UseProviderForTests(
            std::make_unique<InAppPurchase::Internal::AndroidPurchaseProvider>());
        InApp::InAppManager::Init();
        Frames(3);
        Flurry::Install(&events);
    }
    // The recorder goes first: Flurry holds a bare pointer to a member of this fixture, which must
    // not be used once the fixture is destroyed. Pending save writes are then waited for before
    // the state behind them is reset.
    void TearDown() override {
        Flurry::Install(nullptr);
        SaveManager::WaitForWrites();
        InApp::InAppManager::ResetForTests();
        InAppPurchase::InAppPurchaseProvider::ResetForTests();
        InAppPurchase::PurchaseVerifier::ResetForTests();
        engine::NativeBridge::ResetForTests();
        InAppData::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        CollectionTest::TearDown();
    }
    // Steps the engine by a fixed 1/60 second a time, so the result doesn't depend on the speed of
    // the machine.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine::Engine::Step(clock, 1.0 / 60.0);
    }

    std::shared_ptr<StoreScript> script;
    EventLines events;
};

TEST_F(PurchaseAnalyticsTest, ACompletedPurchaseLogsItsPackWithTheMissionSet) {
    struct Case {
        std::string productId;
        std::string itemRequested; // what a suggestion was opened for, or nothing
        // Saved in inverted form before the purchase: true clears the "has made one valid
        // purchase" flag, and the case then expects a third event.
        bool firstPurchase;
        Lines sent;
    };
    // Left without its closing brace; each case appends its product id and "}".
    const std::string done = "InApp purchase completed VALIDATED {Id=";
    const Case cases[] = {
        {"com.tessal.orvanes.coinstier1",
         "",
         false,
         {done + "com.tessal.orvanes.coinstier1}", "InApp Coin Pack 1 purchased VALIDATED {Mission Set=7}"}},
        {"com.tessal.orvanes.coinstier2_discount",
         "",
         false,
         {done + "com.tessal.orvanes.coinstier2_discount}", "InApp Coin Pack 2 purchased VALIDATED {Mission Set=7}"}},
        {"com.tessal.orvaneskarrows.keystier1.5specialdiscount",
         "",
         false,
         {done + "com.tessal.orvaneskarrows.keystier1.5specialdiscount}",
          "InApp Key Pack 1.5 purchased VALIDATED {Mission Set=7}"}},
        {"com.tessal.orvanes.keystier1",
         "reviveWithKeys",
         false,
         {done + "com.tessal.orvanes.keystier1}",
          "InApp Key Pack 1 purchased VALIDATED {Mission Set=7} {Item tiggered iap=reviveWithKeys}"}},
        {std::string(InAppData::IN_APP_DOUBLE_COINS),
         "",
         false,
         {done + std::string(InAppData::IN_APP_DOUBLE_COINS) + "}", "Double Coin purchased VALIDATED {Mission Set=7}"}},
        {"com.tessal.orvanes.bundletier2",
         "",
         false,
         {done + "com.tessal.orvanes.bundletier2}", "InApp Bundle 2 purchased VALIDATED {Mission Set=7}"}},
        // No pack of its own: the completion alone.
        {"com.tessal.orvanecharacter.zombieslick", "", false, {done + "com.tessal.orvanecharacter.zombieslick}"}},
        {"com.tessal.orvanes.coinstier3",
         "",
         true,
         {done + "com.tessal.orvanes.coinstier3}", "InApp Coin Pack 3 purchased VALIDATED {Mission Set=7}",
          "First Validated Purchase {Product ID=com.tessal.orvanes.coinstier3}"}},
    };
    // Must match the {Mission Set=7} written into the pack lines above.
    PlayerSave::SetCurrentMissionSet(7);
    ASSERT_TRUE(InApp::InAppManager::isInitialized());
    InApp::InAppManager* manager = InApp::InAppManager::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.productId);
        // Written on every round, so no case depends on what the purchase before it left in the
        // save.
        UserSave::SetHasMadeOneValidPurchase(!c.firstPurchase);
        if (!c.itemRequested.empty()) manager->SuggestInAppPopup(1000, c.itemRequested, InAppItemModel::ItemType::Keys);
        // Cleared after the suggestion, so only events logged from StartPurchase onwards are
        // compared.
        events.lines.clear();
        manager->StartPurchase(c.productId);
        // StartPurchase only begins the purchase; the events are read after two engine frames have
        // carried it through.
        Frames(2);
        EXPECT_EQ(events.lines, c.sent);
        // A request that stayed behind would leak into the next case: the double coins bought
        // right after "reviveWithKeys" expect the mission set alone.
        EXPECT_TRUE(manager->itemRequested().empty()) << "forgotten once bought";
    }
}

} // namespace
