/*
 * Checks how the iOS and Kindle stores turn text messages from native code into answers for the
 * manager, and the manager's requests into native calls. A test registers a simulated store that
 * records its calls in a StoreScript, makes the provider and binds the manager with Init. Messages
 * then go through NativeBridge to the provider's callback object, and after one frame the outcome
 * is read with Take(). The bridge is static state, so the fixture resets it before and after each
 * test.
 */
#include "store/providers/IOSPurchaseProvider.h"
#include "store/providers/KindlePurchaseProvider.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/loop/Debug.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/GameObject.h"
#include "store/StoreTestSupport.h"
#include "store/native/SimulatedStoreNatives.h"
#include "support/EngineTest.h"

namespace {

using engine::NativeBridge;
using InAppPurchase::Internal::IOSPurchaseProvider;
using InAppPurchase::Internal::KindlePurchaseProvider;
using InAppPurchase::Simulated::StoreScript;
using Strings = std::vector<std::string>;

// Holds both providers, but a test makes just the one it needs; the other pointer stays null.
class NativeStoreTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Clears natives that an earlier test registered. The test without the iOS code depends on
        // this, as it needs a bridge that knows no store.
        NativeBridge::ResetForTests();
    }
    void TearDown() override {
        // The provider goes first, while the manager is still there. The manager is declared after
        // ios, so without this reset it would be destroyed before the provider that reports to it.
        ios.reset();
        // A test may have destroyed the host already, as the last one does, so only a living host
        // is destroyed here.
        if (engine::GameObject* host = kindleHost.get(); engine::IsAlive(host)) engine::DestroyImmediate(host);
        NativeBridge::ResetForTests();
        EngineTest::TearDown();
    }
    // Sends one native message, runs the frame in which the provider may answer, and returns all
    // lines recorded since the last Take(). Lines left over from an earlier step would show up
    // here, so tests empty the manager first.
    Strings Deliver(const char* object, const char* message, const std::string& text) {
        NativeBridge::SendMessage(object, message, text);
        Frame();
        return manager.Take();
    }
    // Compares the whole message, so text before or after the line makes it a miss.
    bool LoggedLine(const std::string& line) {
        for (const engine::LogEntry& entry : log->Entries())
            if (entry.type == engine::LogType::Error && entry.message == line) return true;
        return false;
    }

    // Shared with the simulated store: the test reads the recorded calls, and can change the
    // store's behaviour after registering it.
    std::shared_ptr<StoreScript> script = std::make_shared<StoreScript>();
    std::unique_ptr<IOSPurchaseProvider> ios;
    // The Kindle store is a behaviour: it lives on a scene object of its own.
    engine::Ref<engine::GameObject> kindleHost;
    // Not owned: the component belongs to kindleHost and is gone once that object is destroyed.
    KindlePurchaseProvider* kindle = nullptr;
    void MakeKindle() {
        kindleHost = engine::GameObject::Create("KindleStore");
        kindle = kindleHost->AddComponent<KindlePurchaseProvider>();
    }
    RecordingInAppManager manager;
    engine::ScopedLogCapture log;
};

// The native side is registered before the provider is made and initialised, so that FN_INIT and
// FN_ENABLE_DEBUG_LOGS reach the script. Purchase answers have an empty cookie field, since the
// iOS messages carry none.
TEST_F(NativeStoreTest, TheIOSStoreReadsItsMessagesWithoutCookies) {
    InAppPurchase::Simulated::RegisterIOSStore(script);
    ios = std::make_unique<IOSPurchaseProvider>();
    ios->Init(&manager);
    EXPECT_EQ(manager.Take(), Strings{"init true"});
    EXPECT_EQ(script->CallsOf(IOSPurchaseProvider::FN_INIT).size(), 1u);
    // Quiet, as the other stores are made.
    EXPECT_EQ(script->CallsOf(IOSPurchaseProvider::FN_ENABLE_DEBUG_LOGS).at(0).args, Strings{"false"});
    EXPECT_FALSE(script->debugLogsEnabled);

    using P = IOSPurchaseProvider;
    struct Case {
        const char* message;
        std::string text;
        Strings answers;
    };
    // A product message is a count followed by four fields per product, so one product needs 1 + 4
    // = 5 fields; "1;a;$1;A" has four and the whole request fails. A failed purchase may end in a
    // code: 0 Completed, 1 Failed, 2 Canceled, 3 AlreadyOwned, 4 ItemUnavailable. An unknown,
    // unreadable or absent code counts as Failed. With five fields only the product id is kept in
    // the answer.
    const Case cases[] = {
        {P::MSG_PRODUCT_REQUEST_SUCCESSFUL, "1;a;$1;A;d", {"products true 1"}},
        {P::MSG_PRODUCT_REQUEST_SUCCESSFUL, "1;a;$1;A", {"products false 0"}},
        {P::MSG_PRODUCT_REQUEST_FAILED, "", {"products false 0"}},
        {P::MSG_PURCHASE_PURCHASED, "p;t;rcpt", {"purchase p|t|rcpt||Completed"}},
        {P::MSG_PURCHASE_FAILED, "p;t;rcpt;2", {"purchase p|t|rcpt||Canceled"}},
        {P::MSG_PURCHASE_FAILED, "p;t;rcpt;0", {"purchase p|t|rcpt||Completed"}},
        {P::MSG_PURCHASE_FAILED, "p;t;rcpt;1", {"purchase p|t|rcpt||Failed"}},
        {P::MSG_PURCHASE_FAILED, "p;t;rcpt;3", {"purchase p|t|rcpt||AlreadyOwned"}},
        {P::MSG_PURCHASE_FAILED, "p;t;rcpt;4", {"purchase p|t|rcpt||ItemUnavailable"}},
        {P::MSG_PURCHASE_FAILED, "p;t;rcpt;9", {"purchase p|t|rcpt||Failed"}},
        {P::MSG_PURCHASE_FAILED, "p;t;rcpt;x", {"purchase p|t|rcpt||Failed"}},
        {P::MSG_PURCHASE_FAILED, "p;t;rcpt", {"purchase p|t|rcpt||Failed"}},
        {P::MSG_PURCHASE_FAILED, "p;t;rcpt;2;x", {"purchase p||||Failed"}}, // five fields: malformed
        {P::MSG_PURCHASE_RESTORED, "p;t;rcpt", {"restored p|t|"}},
        {P::MSG_RESTORE_FINISHED, "1", {"restore NothingToRestore"}},
        {P::MSG_RESTORE_FINISHED, "2", {"restore Completed"}},
        {P::MSG_RESTORE_FINISHED, "3", {"restore Canceled"}},
        {P::MSG_RESTORE_FINISHED, "4", {"restore Failed"}},
        {P::MSG_RESTORE_FINISHED, "no", {"restore Failed"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Deliver(P::CALLBACK_OBJECT, c.message, c.text), c.answers) << c.message << " " << c.text;
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[IOSPurchaseProvider] IOSPurchaseProvider ERROR: Malformed "
                                                      "message from native code: p;t;rcpt;2;x"));
    EXPECT_TRUE(LoggedLine("[IOSPurchaseProvider] IOSPurchaseProvider ERROR: Malformed message from native code: "
                           "1;a;$1;A"));

    EXPECT_TRUE(ios->CanMakePurchases());
    ios->RequestProductInfo({"a", "b"});
    // The cookie stops here: the native call below gets the product id alone, and the answer comes
    // back with an empty cookie.
    EXPECT_TRUE(ios->StartPurchase("a", std::string("cookie")));
    ios->FinishPurchase("a", "ios-1", "token");
    EXPECT_TRUE(ios->RestoreNonConsumablePurchases({"a", "b"}));
    EXPECT_EQ(script->CallsOf(P::FN_RUN_PRODUCTS_REQUEST).at(0).args, Strings{"a;b"});
    EXPECT_EQ(script->CallsOf(P::FN_START_PURCHASE).at(0).args, Strings{"a"});
    // Finishing passes the product id and the transaction id; the token is not sent to the native
    // side.
    EXPECT_EQ(script->CallsOf(P::FN_FINISH_TRANSACTION).at(0).args, (Strings{"a", "ios-1"}));
    // The restore takes no ids: the native code is asked for everything, although the caller named
    // two products.
    EXPECT_EQ(script->CallsOf(P::FN_RESTORE).at(0).args, Strings{});
    Frame();
    // The simulated store's answers are delivered in the order of the requests once the frame
    // runs. FinishPurchase has no answer, so three lines come from four calls.
    EXPECT_EQ(manager.Take(),
              (Strings{"products true 2", "purchase a|ios-1|cmVjZWlwdC01||Completed", "restore NothingToRestore"}));
}

// No store is registered, so the provider finds no native functions. It still reports a successful
// start, then refuses purchases and restores through its return values and logs no error.
TEST_F(NativeStoreTest, WithoutTheIOSCodeNothingCanBeBoughtButTheStartStillSucceeds) {
    ios = std::make_unique<IOSPurchaseProvider>();
    ios->Init(&manager);
    EXPECT_EQ(manager.Take(), Strings{"init true"});
    EXPECT_FALSE(ios->CanMakePurchases());
    EXPECT_FALSE(ios->StartPurchase("a"));
    EXPECT_FALSE(ios->RestoreNonConsumablePurchases({}));
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

TEST_F(NativeStoreTest, TheKindleStoreGivesEachMessageItsResult) {
    InAppPurchase::Simulated::RegisterKindleStore(script);
    MakeKindle();
    kindle->Init(&manager);
    EXPECT_EQ(manager.Take(), Strings{"init true"});
    EXPECT_FALSE(script->debugLogsEnabled);

    using P = KindlePurchaseProvider;
    struct Case {
        const char* message;
        std::string text;
        Strings answers;
    };
    // The count decides how many fields are needed: 2 products take 1 + 2 * 4 = 9, so "2;a;$1;A;d"
    // with its five fails the request. Purchase messages have exactly two fields. The outcome
    // comes from the message name, not from a code as on iOS. A malformed purchase is still
    // answered as Failed so that the buyer is not left waiting, while a malformed restored item
    // gives no line at all and shows only in the error log.
    const Case cases[] = {
        {P::MSG_PRODUCT_REQUEST_SUCCESSFUL, "2;a;$1;A;d;b;$2;B;e", {"products true 2"}},
        {P::MSG_PRODUCT_REQUEST_SUCCESSFUL, "2;a;$1;A;d", {"products false 0"}},
        {P::MSG_PRODUCT_REQUEST_FAILED, "", {"products false 0"}},
        {P::MSG_PURCHASED, "p;t", {"purchase p|t|||Completed"}},
        {P::MSG_PURCHASE_INVALID_ID, "p;t", {"purchase p|t|||ItemUnavailable"}},
        {P::MSG_PURCHASE_FAILED, "p;t", {"purchase p|t|||Canceled"}}, // the store tells no cancel from a failure
        {P::MSG_PURCHASED, "p;t;x", {"purchase p||||Failed"}},
        {P::MSG_REFUNDED, "p;t", {"refunded p|t|"}},
        {P::MSG_RESTORED, "p;t", {"restored p|t|"}},
        {P::MSG_RESTORED, "p;t;x", {}},
        {P::MSG_RESTORE_FINISHED, "", {"restore Completed"}},
        {P::MSG_RESTORE_NOTHING, "", {"restore NothingToRestore"}},
        {P::MSG_RESTORE_FAILED, "", {"restore Failed"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Deliver(P::CALLBACK_OBJECT, c.message, c.text), c.answers) << c.message << " " << c.text;
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[KindlePurchaseProvider] KindlePurchaseProvider ERROR: "
                                                      "Malformed message from native code: p;t;x"));
    EXPECT_TRUE(LoggedLine("[KindlePurchaseProvider] KindlePurchaseProvider ERROR: Malformed message from native "
                           "code: 2;a;$1;A;d"));

    kindle->RequestProductInfo({"a", "b"});
    EXPECT_TRUE(kindle->StartPurchase("a", std::string("cookie")));
    kindle->FinishPurchase("a", "amzn-2", "token");
    EXPECT_EQ(script->CallsOf("QueryProductData").at(0).args, Strings{"a;b"});
    EXPECT_EQ(script->CallsOf("InitiatePurchase").at(0).args, Strings{"a"});
    // Kindle closes a purchase by its transaction id and a flag; neither the product id nor the
    // token is passed on.
    EXPECT_EQ(script->CallsOf("NotifyPurchaseFulfillment").at(0).args, (Strings{"amzn-2", "true"}));
    EXPECT_TRUE(kindle->RestoreNonConsumablePurchases({"a"}));
    EXPECT_EQ(script->CallsOf("InitiateRestore").at(0).args, Strings{});
    // The request ids the bridge answers are not read: the outcome comes as a message.
    script->canPurchase = false;
    EXPECT_TRUE(kindle->StartPurchase("a"));
    EXPECT_TRUE(kindle->RestoreNonConsumablePurchases({"a"}));
    // Of the three calls made with canPurchase off, this is the one whose answer follows it.
    EXPECT_FALSE(kindle->CanMakePurchases());
}

// The provider is found through the interface as a component of its object, so its lifetime is
// that of the object. The first message proves that the route works; otherwise the silence after
// the destruction would prove nothing.
TEST_F(NativeStoreTest, TheKindleStoreLivesOnItsSceneObjectAndHearsNothingOnceItIsGone) {
    InAppPurchase::Simulated::RegisterKindleStore(script);
    MakeKindle();
    EXPECT_EQ(kindleHost->GetComponent<InAppPurchase::Internal::IPurchaseProvider>(), kindle);
    kindle->Init(&manager);
    manager.Take();
    using P = KindlePurchaseProvider;
    EXPECT_EQ(Deliver(P::CALLBACK_OBJECT, P::MSG_PURCHASED, "p;t"), Strings{"purchase p|t|||Completed"});
    engine::Destroy(kindleHost.get());
    // Runs the frame after Destroy before sending anything, so the messages below are sent once
    // the object is gone.
    Frame();
    // The callback object outlives it; its messages reach no destroyed provider.
    EXPECT_EQ(Deliver(P::CALLBACK_OBJECT, P::MSG_PURCHASED, "p;t"), Strings{});
    EXPECT_EQ(Deliver(P::CALLBACK_OBJECT, P::MSG_RESTORE_FINISHED, ""), Strings{});
}

} // namespace
