/*
 * Drives the Android purchase provider against a scripted store behind the native bridge and
 * checks what it tells its manager. Calls go out through the provider and are recorded by the
 * script; answers come back as text messages, are handled on the next engine frame and end up as
 * lines in the recording manager. A consumable is marked in the saved preferences from its finish
 * until the store reports it consumed. Launch restarts everything around that saved data, to show
 * what a restart remembers.
 */
#include "store/providers/AndroidPurchaseProvider.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/loop/Debug.h"
#include "engine/loop/Engine.h"
#include "engine/native/NativeBridge.h"
#include "engine/resources/PlayerPrefs.h"
#include "store/StoreTestSupport.h"
#include "store/native/SimulatedStoreNatives.h"
#include "support/EngineTest.h"
#include "support/FileTestSupport.h"

namespace {

using engine::NativeBridge;
using engine::PlayerPrefs;
using InAppPurchase::PurchaseProof;
using InAppPurchase::Internal::AndroidPurchaseProvider;
using InAppPurchase::Simulated::StoreScript;
using Strings = std::vector<std::string>;

// The provider is given a pointer to the manager, which is declared after it and so destroyed
// first; TearDown therefore drops the provider by hand before the members go.
class AndroidPurchaseProviderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PlayerPrefs::SetStorageFolder(data.path().string());
        Launch();
    }
    void TearDown() override {
        provider.reset();
        NativeBridge::ResetForTests();
        PlayerPrefs::SetStorageFolder({});
        EngineTest::TearDown();
    }
    // A fresh process over the same data folder: engine, native side and provider anew.
    void Launch() {
        provider.reset();
        engine::Engine::Shutdown();
        NativeBridge::ResetForTests();
        // Reading the preferences again means that a mark is there after a launch because it was
        // saved, not because it was still in memory.
        PlayerPrefs::Reload();
        // A new script starts with no recorded calls and default behaviour, so call counts in a
        // test are per launch and a flag such as consumeAnswers has to be set again.
        script = std::make_shared<StoreScript>();
        // The store's class must be registered before Init; with none, Init reports a failed
        // start.
        InAppPurchase::Simulated::RegisterAndroidStore(script);
        provider = std::make_unique<AndroidPurchaseProvider>();
        provider->Init(&manager);
        // The start's own answer arrives in this frame and is thrown away, so tests begin with an
        // empty record.
        Frame();
        manager.Take();
    }
    Strings Deliver(const char* message, const std::string& text) {
        NativeBridge::SendMessage(AndroidPurchaseProvider::CALLBACK_OBJECT, message, text);
        Frame();
        return manager.Take();
    }

    bool LoggedLine(const std::string& line) {
        for (const engine::LogEntry& entry : log->Entries())
            if (entry.type == engine::LogType::Error && entry.message == line) return true;
        return false;
    }

    TempFolder data;
    std::shared_ptr<StoreScript> script;
    std::unique_ptr<AndroidPurchaseProvider> provider;
    RecordingInAppManager manager;
    engine::ScopedLogCapture log;
};

TEST_F(AndroidPurchaseProviderTest, TheBridgeIsMadeQuietAndCalledWithItsTexts) {
    EXPECT_FALSE(script->debugLogsEnabled);
    EXPECT_FALSE(script->shouldAutorestoreOnProductRequest);
    EXPECT_EQ(script->CallsOf("init").size(), 1u);

    manager.consumables = {"a"};
    provider->RequestProductInfo({"a", "Bc"});
    // Ids are joined with semicolons, and a second text has one flag per id in the same order,
    // each closed by a semicolon: a is consumable and gives True, Bc is not and gives False.
    EXPECT_EQ(script->CallsOf("requestProductInfo").at(0).args, (Strings{"a;Bc", "True;False;"}));
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "[AndroidPurchaseProvider] The product id: Bc contains uppercase letters. This is an "
                              "error, as it will not be accepted by Google Play!"));
    EXPECT_FALSE(log->Contains("The product id: a "));
    Frame();
    // The upper-case id is reported as an error but still requested, so both products come back.
    EXPECT_EQ(manager.Take(), Strings{"products true 2"});
    EXPECT_EQ(manager.lastProducts.at(1).productId, "Bc");

    EXPECT_TRUE(provider->StartPurchase("a"));
    EXPECT_TRUE(provider->StartPurchase("a", std::string("ck")));
    EXPECT_EQ(script->CallsOf("startPurchase").at(0).args, Strings{"a"});
    EXPECT_EQ(script->CallsOf("startPurchase").at(1).args, (Strings{"a", "ck"}));
    EXPECT_TRUE(provider->RestoreNonConsumablePurchases({"a"}));
    EXPECT_EQ(script->CallsOf("restoreNonConsumablePurchases").at(0).args, (Strings{"a", "True;"}));
    script->canPurchase = false;
    EXPECT_FALSE(provider->CanMakePurchases());
    EXPECT_FALSE(provider->StartPurchase("a"));
}

TEST_F(AndroidPurchaseProviderTest, AStartAgainRebindsTheAnswersAndStartsTheSameBridgeAgain) {
    script->initSucceeds = false;
    script->debugLogsEnabled = true; // a new bridge would be made quiet again
    RecordingInAppManager second;
    provider->Init(&second);
    Frame();
    EXPECT_EQ(second.Take(), Strings{"init false"});
    EXPECT_TRUE(manager.Take().empty());
    // The store is asked to start a second time, and the flag set above has not been cleared, so
    // the bridge is the old one. The failed start went to the new manager alone.
    EXPECT_EQ(script->CallsOf("init").size(), 2u);
    EXPECT_TRUE(script->debugLogsEnabled);
}

TEST_F(AndroidPurchaseProviderTest, MessagesAreReadAndEveryPurchaseIsAnswered) {
    using P = AndroidPurchaseProvider;
    struct Case {
        const char* message;
        std::string text;
        Strings answers;
    };
    // A product list is a count and four fields per product: "1;a;$1;A;d" has 1 + 4 fields, while
    // a count of 2 would need nine. A purchase is product, transaction, signature, text and token;
    // the answer puts the token before the text and leaves out the signature. A failure may add a
    // code as sixth field, and an unknown, unreadable or absent code counts as Failed. A purchase
    // or failure record of the wrong length is still answered, with the product id alone, so the
    // buyer is not left waiting; a short restored one gets no answer.
    const Case cases[] = {
        {P::MSG_INIT_FAILED, "", {"init false"}},
        {P::MSG_INIT_SUCCESSFUL, "", {"init true"}},
        {P::MSG_PRODUCT_REQUEST_SUCCESSFUL, "0", {"products true 0"}},
        {P::MSG_PRODUCT_REQUEST_SUCCESSFUL, "1;a;$1;A;d", {"products true 1"}},
        {P::MSG_PRODUCT_REQUEST_SUCCESSFUL, "2;a;$1;A;d", {"products false 0"}},      // short list
        {P::MSG_PRODUCT_REQUEST_SUCCESSFUL, "1;a;$1;Ti;tle;d", {"products false 0"}}, // ";" in a title
        {P::MSG_PRODUCT_REQUEST_SUCCESSFUL, "x;a;$1;A;d", {"products false 0"}},
        {P::MSG_PRODUCT_REQUEST_FAILED, "", {"products false 0"}},
        {P::MSG_PURCHASE_PURCHASED, "p;t;sig;c;k", {"purchase p|t|k|c|Completed"}},
        {P::MSG_PURCHASE_PURCHASED, "p;t;sig;c", {"purchase p||||Failed"}}, // four fields
        {P::MSG_PURCHASE_FAILED, "p;t;sig;c;k;2", {"purchase p|t|k|c|Canceled"}},
        {P::MSG_PURCHASE_FAILED, "p;t;sig;c;k;0", {"purchase p|t|k|c|Completed"}}, // code 0: it went through
        {P::MSG_PURCHASE_FAILED, "p;t;sig;c;k;1", {"purchase p|t|k|c|Failed"}},
        {P::MSG_PURCHASE_FAILED, "p;t;sig;c;k;3", {"purchase p|t|k|c|AlreadyOwned"}},
        {P::MSG_PURCHASE_FAILED, "p;t;sig;c;k;4", {"purchase p|t|k|c|ItemUnavailable"}},
        {P::MSG_PURCHASE_FAILED, "p;t;sig;c;k;9", {"purchase p|t|k|c|Failed"}},
        {P::MSG_PURCHASE_FAILED, "p;t;sig;c;k;x", {"purchase p|t|k|c|Failed"}},
        {P::MSG_PURCHASE_FAILED, "p;t;sig;c;k", {"purchase p|t|k|c|Failed"}},  // no code
        {P::MSG_PURCHASE_FAILED, "p;t;sig;c;k;2;z", {"purchase p||||Failed"}}, // seven fields
        {P::MSG_PURCHASE_RESTORED, "p;t;sig;c;k", {"restored p|t|c"}},
        {P::MSG_PURCHASE_RESTORED, "p;t", {}},
        {P::MSG_PURCHASE_REFUNDED, "p;t;sig;c;k", {"refunded p|t|c"}},
        {P::MSG_RESTORE_FINISHED, "0", {"restore Failed"}},
        {P::MSG_RESTORE_FINISHED, "1", {"restore NothingToRestore"}},
        {P::MSG_RESTORE_FINISHED, "2", {"restore Completed"}},
        {P::MSG_RESTORE_FINISHED, "3", {"restore Failed"}},
        {P::MSG_RESTORE_FINISHED, "", {"restore Failed"}},
    };
    // All rows go through one provider, so a malformed message must not spoil the reading of the
    // next.
    for (const Case& c : cases)
        EXPECT_EQ(Deliver(c.message, c.text), c.answers) << c.message << " " << c.text;
    // The line is the provider's own, with nothing added after the message.
    EXPECT_TRUE(LoggedLine("[AndroidPurchaseProvider] AndroidPurchaseProvider ERROR: Malformed message from native "
                           "code: 2;a;$1;A;d"));
    EXPECT_TRUE(LoggedLine("[AndroidPurchaseProvider] AndroidPurchaseProvider ERROR: Malformed message from native "
                           "code: 1;a;$1;Ti;tle;d"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Malformed message from native code: p;t;sig;c"));
}

TEST_F(AndroidPurchaseProviderTest, ADeliveredConsumableReportedAgainAfterARestartIsFinishedNotAnswered) {
    manager.consumables = {"coins"};
    script->consumeAnswers = false; // the process ends before the store consumes it
    provider->RequestProductInfo({"coins"});
    ASSERT_TRUE(provider->StartPurchase("coins"));
    Frame();
    EXPECT_EQ(manager.Take(), (Strings{"products true 1", "purchase coins|GPA.1|token-1||Completed"}));
    provider->FinishPurchase("coins", "GPA.1", "token-1");
    // The mark is written by the finish itself, before the store has answered, as the process may
    // end in between.
    EXPECT_EQ(PlayerPrefs::GetString("SHOULD_CONSUME_GPA.1"), "coins");

    Launch();
    EXPECT_EQ(PlayerPrefs::GetString("SHOULD_CONSUME_GPA.1"), "coins");
    // The purchase is marked twice, by transaction id and by token, and both marks are there after
    // the restart.
    EXPECT_EQ(PlayerPrefs::GetString("SHOULD_CONSUME_TOKEN_token-1"), "coins");
    const std::string record = "coins;GPA.1;signature-1;;token-1";
    // The mark shows that the coins were already paid out. The report is therefore not answered,
    // which could pay them twice, and the finish is sent to the store again.
    EXPECT_EQ(Deliver(AndroidPurchaseProvider::MSG_PURCHASE_PURCHASED, record), Strings{});
    EXPECT_EQ(script->CallsOf("finishPurchase").at(0).args, (Strings{"coins", "GPA.1", "token-1"}));
    // A failure for it still ends the buyer's wait.
    EXPECT_EQ(Deliver(AndroidPurchaseProvider::MSG_PURCHASE_FAILED, record + ";1"),
              Strings{"purchase coins|GPA.1|token-1||Failed"});

    EXPECT_EQ(Deliver(AndroidPurchaseProvider::MSG_CONSUME_FINISHED, "GPA.1;token-1"), Strings{});
    EXPECT_FALSE(PlayerPrefs::HasKey("SHOULD_CONSUME_GPA.1"));
    EXPECT_FALSE(PlayerPrefs::HasKey("SHOULD_CONSUME_TOKEN_token-1"));
    Launch();
    EXPECT_FALSE(PlayerPrefs::HasKey("SHOULD_CONSUME_GPA.1"));
    // Consumed: reported again, it is a new delivery.
    EXPECT_EQ(Deliver(AndroidPurchaseProvider::MSG_PURCHASE_PURCHASED, record),
              Strings{"purchase coins|GPA.1|token-1||Completed"});
}

TEST_F(AndroidPurchaseProviderTest, TheStoresConsumptionClearsTheMarksOfAFinishedConsumable) {
    manager.consumables = {"coins"};
    provider->RequestProductInfo({"coins"});
    provider->StartPurchase("coins");
    Frame();
    EXPECT_EQ(manager.Take(), (Strings{"products true 1", "purchase coins|GPA.1|token-1||Completed"}));
    provider->FinishPurchase("coins", "GPA.1", "token-1");
    EXPECT_TRUE(PlayerPrefs::HasKey("SHOULD_CONSUME_GPA.1"));
    Frame(); // the consumption message
    EXPECT_FALSE(PlayerPrefs::HasKey("SHOULD_CONSUME_GPA.1"));
    EXPECT_FALSE(PlayerPrefs::HasKey("SHOULD_CONSUME_TOKEN_token-1"));

    // A record of another length touches no real mark.
    PlayerPrefs::SetString("SHOULD_CONSUME_GPA.7", "coins");
    // The mark was set by hand so that there is something to lose: the message has three fields
    // where two are expected and must be refused as a whole.
    EXPECT_EQ(Deliver(AndroidPurchaseProvider::MSG_CONSUME_FINISHED, "GPA.7;token-7;x"), Strings{});
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "Unexpected length of message in ConsumeFinished, expected 2, received 3"));
    EXPECT_TRUE(PlayerPrefs::HasKey("SHOULD_CONSUME_GPA.7"));
}

TEST_F(AndroidPurchaseProviderTest, NonConsumablesAreNeverMarkedAndAnsweredEachTime) {
    manager.notConsumables = {"board"};
    provider->FinishPurchase("board", "GPA.5", "token-5");
    EXPECT_FALSE(PlayerPrefs::HasKey("SHOULD_CONSUME_GPA.5"));
    EXPECT_FALSE(PlayerPrefs::HasKey("SHOULD_CONSUME_TOKEN_token-5"));
    // The finish still reaches the store; it is the marking alone that is left out.
    EXPECT_EQ(script->CallsOf("finishPurchase").size(), 1u);
    // Even a leftover mark does not hold back a non-consumable.
    PlayerPrefs::SetString("SHOULD_CONSUME_GPA.5", "board");
    // Two equal reports give two answers, since holding back repeats is for consumables alone.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Deliver(AndroidPurchaseProvider::MSG_PURCHASE_PURCHASED, "board;GPA.5;s;;token-5"),
                  Strings{"purchase board|GPA.5|token-5||Completed"});
}

TEST_F(AndroidPurchaseProviderTest, ARestoredConsumableIsAnsweredAsAPurchaseAndConsumedOnlyWhenFinished) {
    manager.consumables = {"coins"};
    script->consumeAnswers = false;
    // Paid for but perhaps never delivered: it goes to the payout, still open.
    EXPECT_EQ(Deliver(AndroidPurchaseProvider::MSG_PURCHASE_RESTORED, "coins;GPA.3;s;c;token-3"),
              Strings{"purchase coins|GPA.3|token-3|c|Completed"});
    // For a consumable the restore message becomes a purchase answer, and nothing is finished yet:
    // consuming it before the payout could lose what was paid for.
    EXPECT_TRUE(script->CallsOf("finishPurchase").empty());
    EXPECT_EQ(provider->TakePurchaseProof("GPA.3"), (PurchaseProof{"coins;GPA.3;token-3", "s"}));
    EXPECT_EQ(provider->TakePurchaseProof("GPA.3"), std::nullopt) << "handed out once";
    provider->FinishPurchase("coins", "GPA.3", "token-3");
    EXPECT_EQ(script->CallsOf("finishPurchase").at(0).args, (Strings{"coins", "GPA.3", "token-3"}));
    EXPECT_EQ(PlayerPrefs::GetString("SHOULD_CONSUME_GPA.3"), "coins");
    Launch();
    EXPECT_EQ(PlayerPrefs::GetString("SHOULD_CONSUME_TOKEN_token-3"), "coins");
    // Reported again once finished: closed again, quietly.
    EXPECT_EQ(Deliver(AndroidPurchaseProvider::MSG_PURCHASE_RESTORED, "coins;GPA.3;s;c;token-3"), Strings{});
    EXPECT_EQ(script->CallsOf("finishPurchase").size(), 1u) << "the new launch's store closes it";
}

TEST_F(AndroidPurchaseProviderTest, ScriptedPurchasesEndAsTheStoreSaid) {
    manager.notConsumables = {"p"};
    using A = StoreScript::Answer;
    // Six answers are scripted for seven purchases. The sixth stays silent, so GPA.6 does not
    // appear among the answers, and the seventh, past the end of the list, goes through as
    // Completed.
    script->purchases = {{A::Cancel}, {A::Fail, "1"}, {A::Unavailable}, {A::Refund}, {A::Malformed}, {A::Silent}};
    for (int i = 0; i < 7; ++i)
        provider->StartPurchase("p", std::string("c"));
    Frame();
    EXPECT_EQ(manager.Take(), (Strings{"purchase p|GPA.1|token-1|c|Canceled", "purchase p|GPA.2|token-2|c|Failed",
                                       "purchase p|GPA.3|token-3|c|ItemUnavailable", "refunded p|GPA.4|c",
                                       "purchase p||||Failed", "purchase p|GPA.7|token-7|c|Completed"}));
    // Restores go on with the same numbering, so the two boards get GPA.8 and GPA.9, and the
    // closing result comes after them.
    script->owned = {"board1", "board2"};
    provider->RestoreNonConsumablePurchases({"board1", "board2"});
    Frame();
    EXPECT_EQ(manager.Take(), (Strings{"restored board1|GPA.8|", "restored board2|GPA.9|", "restore Completed"}));
}

TEST_F(AndroidPurchaseProviderTest, WithoutTheBillingCodeTheStoreReportsItDidNotStart) {
    provider.reset();
    // This takes away the store class that Launch registered, so the new provider finds nothing to
    // call.
    NativeBridge::ResetForTests();
    engine::Engine::Shutdown();
    AndroidPurchaseProvider bare;
    bare.Init(&manager);
    // No frame is run before this check: the failure is reported from within Init, not by a
    // message.
    EXPECT_EQ(manager.Take(), Strings{"init false"});
    EXPECT_FALSE(bare.CanMakePurchases());
    EXPECT_FALSE(bare.StartPurchase("p"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "unknown native class"));
}

} // namespace
