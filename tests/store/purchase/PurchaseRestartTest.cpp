// A purchase the game saved but never finished at the store: the store keeps it
// open in the data folder and reports it again at the next start, which closes it
// without paying again.
#include "progression/CollectionFixture.h"

#include <boost/describe/enum_to_string.hpp>
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/loop/Engine.h"
#include "engine/native/NativeBridge.h"
#include "engine/resources/DeviceFlush.h"
#include "engine/resources/PlayerPrefs.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/collection/CharacterManager.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/files/SaveWriter.h"
#include "store/native/SimulatedStoreNatives.h"
#include "store/providers/AndroidPurchaseProvider.h"
#include "store/providers/InAppPurchaseProvider.h"
#include "store/purchase/InAppManager.h"
#include "store/purchase/PurchaseVerifier.h"
#include "store/records/InAppData.h"
#include "support/FileTestSupport.h"

namespace {

namespace fs = std::filesystem;
using InAppPurchase::PurchaseResult;
using InAppPurchase::Simulated::StoreScript;

class PurchaseRestartTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        InAppData::ResetForTests();
        Launch();
    }
    void TearDown() override {
        InApp::InAppManager::ResetForTests();
        InAppPurchase::InAppPurchaseProvider::ResetForTests();
        InAppPurchase::PurchaseVerifier::ResetForTests();
        engine::NativeBridge::ResetForTests();
        InAppData::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        CollectionTest::TearDown();
    }
    // A fresh start of the game over the same data folder: the save read from disk,
    // the store's native side, its provider and the purchase flow anew.
    void Launch() {
        InApp::InAppManager::ResetForTests();
        InAppPurchase::InAppPurchaseProvider::ResetForTests();
        engine::NativeBridge::ResetForTests();
        SaveManager::ResetForTests();
        SaveManager::Init();
        script = std::make_shared<StoreScript>();
        script->openTransactionsFile = (data.path() / "SimulatedStore" / "open-transactions").string();
        if (signingKey) script->signingKey = signingKey; // the store keeps its key
        InAppPurchase::Simulated::RegisterAndroidStore(script);
        InAppPurchase::PurchaseVerifier::TrustKey(script->PublicKey());
        signingKey = script->signingKey;
        InAppPurchase::InAppPurchaseProvider::UseProviderForTests(
            std::make_unique<InAppPurchase::Internal::AndroidPurchaseProvider>());
        InApp::InAppManager::Init();
        Frames(3);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine::Engine::Step(clock, 1.0 / 60.0);
    }
    // The frame after the save writer is done, where a purchase whose payout (or
    // history) is on disk is closed at the store.
    void Settle() {
        SaveManager::WaitForWrites();
        Frames(1);
    }

    void Buy(std::string_view productId) {
        InApp::InAppManager::instance()->StartPurchase(std::string(productId));
        Frames(2);
        Settle();
    }
    fs::path Ledger() const { return data.path() / "SimulatedStore"; }
    // The order the game closed last at the store.
    std::string LastClosedOrder() const {
        const std::vector<StoreScript::Call> closes = script->CallsOf("finishPurchase");
        return closes.empty() ? std::string() : closes.back().args.at(1);
    }

    TempFolder data;
    std::shared_ptr<StoreScript> script;
    std::shared_ptr<void> signingKey;
};

TEST_F(PurchaseRestartTest, APurchaseKilledBetweenSaveAndFinishIsClosedAtTheNextStartUnpaid) {
    ASSERT_TRUE(InApp::InAppManager::isInitialized());
    InventorySave::SetCoins(0);
    script->finishIsLost = true;
    InApp::InAppManager::instance()->StartPurchase(std::string(InAppData::IN_APP_TIER1));
    Frames(2);
    EXPECT_EQ(InventorySave::coins(), 7500);
    EXPECT_EQ(script->openTransactions.size(), 1u) << "the finish never reached the store";
    SaveManager::WaitForWrites();

    Launch();
    Settle();
    EXPECT_EQ(InventorySave::coins(), 7500) << "paid once, read back from the save";
    EXPECT_EQ(script->CallsOf("finishPurchase").size(), 1u) << "closed at this start";
    EXPECT_TRUE(script->openTransactions.empty());
    EXPECT_EQ(UserSave::inAppConsumablePurchaseCount(), 1);

    Launch();
    Settle();
    EXPECT_TRUE(script->CallsOf("finishPurchase").empty()) << "nothing left open";
    EXPECT_EQ(InventorySave::coins(), 7500);
}

TEST_F(PurchaseRestartTest, APurchaseKilledBeforeItsSaveIsPaidAtTheNextStart) {
    InventorySave::SetCoins(0);
    SaveManager::Save();
    SaveManager::WaitForWrites();
    // The store took the money; the game died before it heard of it.
    script->openTransactions.push_back(std::string(InAppData::IN_APP_TIER2) + ";GPA.7;;token-7");
    script->SaveOpenTransactions();
    Launch();
    EXPECT_EQ(InventorySave::coins(), 45000);
    Settle();
    EXPECT_EQ(script->CallsOf("finishPurchase").size(), 1u);
    EXPECT_TRUE(script->openTransactions.empty());
    SaveManager::WaitForWrites();
    Launch();
    EXPECT_EQ(InventorySave::coins(), 45000) << "the payout read back from the save, not paid again";
}

// A platform store never gives two purchases one order id: the same pack bought
// again at each of three starts is paid each time, and each closed at once.
TEST_F(PurchaseRestartTest, APurchaseAtEachStartIsPaidEachTime) {
    InventorySave::SetCoins(0);
    for (int32_t start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(InApp::InAppManager::isInitialized());
        InApp::InAppManager::instance()->StartPurchase(std::string(InAppData::IN_APP_TIER1));
        Frames(2);
        EXPECT_EQ(InventorySave::coins(), 7500 * start);
        SaveManager::WaitForWrites();
        Frames(1); // closed in the frame that finds the payout on disk
        EXPECT_TRUE(script->openTransactions.empty());
        EXPECT_EQ(UserSave::inAppConsumablePurchaseCount(), start);
        SaveManager::WaitForWrites();
        Launch();
    }
}

// While the payout's save waits for the writer thread, the purchase stays open at the
// store, frame after frame; the frame after the write it is closed, and the save on
// disk holds the payout.
TEST_F(PurchaseRestartTest, APurchaseIsClosedAtTheStoreOnlyOnceItsPayoutIsOnDisk) {
    ASSERT_TRUE(InApp::InAppManager::isInitialized());
    InventorySave::SetCoins(0);
    SaveManager::Save();
    SaveManager::WaitForWrites();
    std::mutex mutex;
    std::condition_variable changed;
    bool release = false;
    const int blocker = 0;
    // The writer thread is busy with another job: the payout's save waits behind it.
    SaveWriter::Instance().Submit(&blocker, [&] {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return release; });
    });
    InApp::InAppManager::instance()->StartPurchase(std::string(InAppData::IN_APP_TIER1));
    Frames(5);
    EXPECT_EQ(InventorySave::coins(), 7500) << "paid in memory";
    EXPECT_TRUE(script->CallsOf("finishPurchase").empty()) << "not closed before the payout is written";
    EXPECT_EQ(script->openTransactions.size(), 1u);
    {
        std::lock_guard lock(mutex);
        release = true;
        changed.notify_all();
    }
    SaveManager::WaitForWrites();
    Frames(1);
    EXPECT_EQ(script->CallsOf("finishPurchase").size(), 1u);
    EXPECT_TRUE(script->openTransactions.empty());
    Launch();
    EXPECT_EQ(InventorySave::coins(), 7500) << "the payout read back from the save";
}

// The store's ledger of open purchases is flushed to the device before the store
// answers (the flushes of the platform, which stands for another process), and a
// store started anew reads it back.
TEST_F(PurchaseRestartTest, TheStoresLedgerIsFlushedBeforeItAnswersAndReadBack) {
    engine::MarkFrameThread();
    script->openTransactions = {std::string(InAppData::IN_APP_TIER2) + ";GPA.7;;token-7"};
    script->nextOrder = 9;
    const engine::DeviceFlushCount before = engine::DeviceFlushesSoFar();
    script->SaveOpenTransactions();
    const engine::DeviceFlushCount after = engine::DeviceFlushesSoFar();
    EXPECT_GE(after.simulatedPlatform - before.simulatedPlatform, 2u) << "both files, as the platform's";
    EXPECT_EQ(after.onFrameThread, before.onFrameThread) << "none of them the game's";
    StoreScript reread;
    reread.openTransactionsFile = script->openTransactionsFile;
    reread.LoadOpenTransactions();
    EXPECT_EQ(reread.openTransactions, script->openTransactions);
    EXPECT_EQ(reread.nextOrder, 9);
    for (const char* side : {"open-transactions.new", "next-order.new"})
        EXPECT_FALSE(std::filesystem::exists(data.path() / "SimulatedStore" / side)) << side;
}

// Killed between the two writes of the store's ledger, the store on the disk is as the
// kill left it; the game's save goes on to hold the payout and the history of that order,
// which a reused order id would meet. The next start's purchase gets an id of its own
// and is paid.
TEST_F(PurchaseRestartTest, AStoreKilledBetweenItsLedgersWritesNeverHandsOutAnOrderIdTwice) {
    InventorySave::SetCoins(0);
    const fs::path killed = data.path() / "killed";
    Connection halfWritten = StoreScript::ledgerHalfWritten.Subscribe([&] {
        if (!fs::exists(killed)) fs::copy(Ledger(), killed, fs::copy_options::recursive);
    });
    Buy(InAppData::IN_APP_TIER1);
    halfWritten = Connection();
    ASSERT_TRUE(fs::exists(killed));
    EXPECT_EQ(InventorySave::coins(), 7500);
    const std::string paid = LastClosedOrder();
    fs::remove_all(Ledger());
    fs::rename(killed, Ledger());

    Launch();
    Settle();
    Buy(InAppData::IN_APP_TIER1);
    EXPECT_NE(LastClosedOrder(), paid);
    EXPECT_EQ(InventorySave::coins(), 15000) << "the purchase after the kill was paid";
    EXPECT_EQ(UserSave::inAppConsumablePurchaseCount(), 2);
    EXPECT_TRUE(script->openTransactions.empty());
}

// A data folder played before the store reserved its order numbers: the ledger lists an
// order that its next-order file does not reach (or has no such file). The listed order
// is paid once, and the next purchase is numbered past it and paid.
TEST_F(PurchaseRestartTest, AnOlderLedgerIsReadAndItsNextOrderIsPastEveryListedOrder) {
    struct Case {
        const char* name;
        std::optional<std::string> nextOrder; // the file's text; none: no such file
    };
    const Case cases[] = {
        {"no next-order file", std::nullopt}, {"next-order at the listed order", "7\n"}, {"next-order below it", "3\n"},
        {"next-order past it", "12\n"},       {"next-order unreadable", "x\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own: no history, no consumption marks of the case before.
        engine::PlayerPrefs::DeleteAll();
        InventorySave::SetCoins(0);
        UserSave::inAppPurchaseHistory().clear();
        SaveManager::Save();
        SaveManager::WaitForWrites();
        fs::remove_all(Ledger());
        fs::create_directories(Ledger());
        std::ofstream(Ledger() / "open-transactions") << InAppData::IN_APP_TIER2 << ";GPA.7;;token-7\n";
        if (c.nextOrder) std::ofstream(Ledger() / "next-order") << *c.nextOrder;

        Launch();
        Settle();
        EXPECT_EQ(InventorySave::coins(), 45000) << "the listed order paid";
        EXPECT_EQ(LastClosedOrder(), "GPA.7");
        Buy(InAppData::IN_APP_TIER1);
        EXPECT_EQ(InventorySave::coins(), 52500) << "the next purchase paid";
        const std::string order = LastClosedOrder();
        ASSERT_TRUE(order.starts_with("GPA.")) << order;
        EXPECT_GT(std::stoi(order.substr(4)), 7) << order;
        if (c.nextOrder == "12\n") {
            EXPECT_EQ(order, "GPA.12");
        }
        EXPECT_TRUE(script->openTransactions.empty());
    }
}

// A limited character is bought once: the store refuses it as already owned while it
// holds the purchase open and once it is closed, in that process and after a restart,
// and charges nothing for the refusal; the purchase flow reports it as a failed
// purchase that the store answered AlreadyOwned.
TEST_F(PurchaseRestartTest, ANonConsumableTheStoreHoldsIsRefusedAsAlreadyOwned) {
    const std::string character = InAppData::ConvertCharacterTypeToDynamicPurchaseId(Characters::CharacterId::tony);
    struct Case {
        const char* name;
        bool finishIsLost; // the game never closed the first purchase
        bool restart;      // the second purchase comes after a restart
    };
    const Case cases[] = {
        {"closed, the same process", false, false},
        {"closed, after a restart", false, true},
        {"held open, the same process", true, false},
        {"held open, after a restart", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Ledger());
        UserSave::inAppPurchaseHistory().clear();
        UserSave::SetInAppNonConsumablePurchaseCount(0);
        CharacterManager::LockCharacter(Characters::CharacterId::tony);
        SaveManager::Save();
        SaveManager::WaitForWrites();
        Launch();
        ASSERT_FALSE(CharacterManager::IsCharacterOwned(Characters::CharacterId::tony));
        script->finishIsLost = c.finishIsLost;
        Buy(character);
        EXPECT_TRUE(CharacterManager::IsCharacterOwned(Characters::CharacterId::tony));
        EXPECT_EQ(UserSave::inAppNonConsumablePurchaseCount(), 1);
        if (c.restart) {
            Launch();
            Settle();
        }
        std::vector<std::string> answers;
        Connection success = InApp::InAppManager::instance()->onPurchaseSuccess.Subscribe(
            [&](const std::string& id, bool) { answers.push_back("success " + id); });
        Connection failure = InApp::InAppManager::instance()->onPurchaseFailure.Subscribe(
            [&](const std::string& id, PurchaseResult result) {
                answers.push_back("failure " + id + " " + std::string(boost::describe::enum_to_string(result, "?")));
            });
        const int32_t nextOrder = script->nextOrder;
        const size_t open = script->openTransactions.size();
        Buy(character);
        EXPECT_EQ(answers, std::vector<std::string>{"failure " + character + " AlreadyOwned"});
        EXPECT_EQ(script->nextOrder, nextOrder) << "no order made";
        EXPECT_EQ(script->openTransactions.size(), open) << "nothing charged";
        EXPECT_EQ(UserSave::inAppNonConsumablePurchaseCount(), 1);
        EXPECT_TRUE(CharacterManager::IsCharacterOwned(Characters::CharacterId::tony));
    }
}

// Only what the store sold as not consumable is refused: a coin pack is sold again and again.
TEST_F(PurchaseRestartTest, ACoinPackIsSoldAgainInTheSameProcess) {
    InventorySave::SetCoins(0);
    for (int32_t bought = 1; bought <= 3; ++bought) {
        Buy(InAppData::IN_APP_TIER1);
        EXPECT_EQ(InventorySave::coins(), 7500 * bought);
    }
    EXPECT_TRUE(script->openTransactions.empty());
}

} // namespace
