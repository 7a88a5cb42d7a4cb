/*
 * Checks the facade between the game and a platform's store: it holds requests back until the
 * store has started, passes them on, and relays the store's answers to the manager. A scripted
 * provider takes the store's place, writes requests as lines and keeps the receiver it got in
 * Init. Tests play the store by calling that receiver, then compare two logs: requests for what
 * reached the store, manager.Take() for what reached the game. The facade is a single shared
 * instance, so the fixture installs it anew for each test and resets it afterwards.
 */
#include "store/providers/InAppPurchaseProvider.h"

#include <gtest/gtest.h>

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "store/StoreTestSupport.h"
#include "store/providers/AndroidPurchaseProvider.h"
#include "store/providers/IOSPurchaseProvider.h"
#include "support/EngineTest.h"

namespace {

using namespace InAppPurchase;
using Internal::InternalPurchaseResult;
using Internal::PurchaseResultExtension;

// A provider that writes each request as a line; init is answered by the test.
class ScriptedProvider : public Internal::IPurchaseProvider {
public:
    // Points to the fixture's list, which must outlive the provider. The test can thus read the
    // requests without going through the facade, and two providers can write to one list.
    std::vector<std::string>* requests;
    // Null until Init; calling it plays the store's answers, so a test must have run Init on the
    // facade first.
    IInAppManager* receiver = nullptr;
    bool canPurchase = true;
    bool startAnswer = true;

    explicit ScriptedProvider(std::vector<std::string>* log) : requests(log) {}
    // Only stores the receiver. The facade therefore stays in its initialising state until the
    // test calls InitFinishedCallback, which lets a test look at that state.
    void Init(IInAppManager* inAppManager) override {
        receiver = inAppManager;
        requests->push_back("init");
    }
    bool CanMakePurchases() override { return canPurchase; }
    void RequestProductInfo(const std::vector<std::string>& ids) override {
        std::string line = "products";
        for (const std::string& id : ids)
            line += " " + id;
        requests->push_back(line);
    }
    bool StartPurchase(const std::string& id, const std::optional<std::string>& cookie) override {
        // Writes out whether a cookie was given, so that a missing one and an empty one give
        // different lines.
        requests->push_back("purchase " + id + (cookie ? " cookie " + *cookie : " no cookie"));
        return startAnswer;
    }
    void FinishPurchase(const std::string& id, const std::string& tx, const std::string& token) override {
        requests->push_back("finish " + id + " " + tx + " " + token);
    }
    bool RestoreNonConsumablePurchases(const std::vector<std::string>& ids) override {
        requests->push_back("restore " + std::to_string(ids.size()));
        return true;
    }
};

class InAppPurchaseProviderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto owned = std::make_unique<ScriptedProvider>(&requests);
        // The raw pointer is taken before the move hands ownership to the facade. It is valid only
        // as long as that provider is installed.
        provider = owned.get();
        facade = &InAppPurchaseProvider::UseProviderForTests(std::move(owned));
    }
    void TearDown() override {
        // Drops the facade and its provider while requests and manager, to which they point, still
        // exist.
        InAppPurchaseProvider::ResetForTests();
        EngineTest::TearDown();
    }
    // Goes through the whole start: Init hands over the receiver, and the second call answers as
    // the store would.
    void InitWith(bool success) {
        facade->Init(&manager);
        provider->receiver->InitFinishedCallback(success);
    }

    std::vector<std::string> requests;
    ScriptedProvider* provider = nullptr;
    InAppPurchaseProvider* facade = nullptr;
    RecordingInAppManager manager;
};

// Runs the same calls twice, before Init and while the store is starting. Both times the three
// calls that return a result say false. In the second round the manager is known, so purchases and
// restores are also reported Failed, with the cookie kept for "y". Product requests and finishes
// leave no trace in either round.
TEST_F(InAppPurchaseProviderTest, BeforeTheStoreStartedPurchasesAndRestoresFailAtOnceAndTheRestIsDropped) {
    for (bool initialising : {false, true}) {
        if (initialising) facade->Init(&manager);
        EXPECT_FALSE(facade->CanMakePurchases());
        EXPECT_FALSE(facade->StartPurchase("x"));
        EXPECT_FALSE(facade->StartPurchase("y", std::string("c")));
        EXPECT_FALSE(facade->RestoreNonConsumablePurchases({"a"}));
        facade->RequestProductInfo({"a"});
        facade->FinishPurchase("x", "t", "p");
        if (initialising)
            EXPECT_EQ(manager.Take(),
                      (std::vector<std::string>{"purchase x||||Failed", "purchase y|||c|Failed", "restore Failed"}));
        else
            EXPECT_TRUE(manager.Take().empty()); // nobody to answer before Init
    }
    // The only line is the start itself: none of the calls was kept back to be sent once the store
    // is ready.
    EXPECT_EQ(requests, std::vector<std::string>{"init"});
    EXPECT_EQ(facade->initializationState(), IAPPluginInitializationState::Initializing);
}

// Repeated ids are dropped and the first appearance sets the order: a, b, a, c, b becomes a b c.
// The cookie and the finish's values reach the store unchanged.
TEST_F(InAppPurchaseProviderTest, OnceStartedRequestsPassWithIdsOnceEach) {
    InitWith(true);
    EXPECT_EQ(manager.Take(), std::vector<std::string>{"init true"});
    facade->RequestProductInfo({"a", "b", "a", "c", "b"});
    EXPECT_TRUE(facade->StartPurchase("a"));
    // The store's refusal comes back as the return value only. The last Take() holds no line for
    // "b", whereas a purchase stopped by the facade's own check is also reported to the manager as
    // Failed.
    provider->startAnswer = false;
    EXPECT_FALSE(facade->StartPurchase("b", std::string("k")));
    facade->FinishPurchase("a", "t1", "p1");
    EXPECT_TRUE(facade->RestoreNonConsumablePurchases({"a", "b"}));
    EXPECT_EQ(requests, (std::vector<std::string>{"init", "products a b c", "purchase a no cookie",
                                                  "purchase b cookie k", "finish a t1 p1", "restore 2"}));
    // The gate asks the store each time.
    provider->canPurchase = false;
    EXPECT_FALSE(facade->StartPurchase("a"));
    EXPECT_EQ(manager.Take(), std::vector<std::string>{"purchase a||||Failed"});
}

// Calls Init three times: first, while starting, and after the answer. The second is ignored in
// both rows. After success the third is ignored too, leaving one "init"; after a failure it
// reaches the store, making two, and the state is Initializing again.
TEST_F(InAppPurchaseProviderTest, TheStoreIsStartedAgainOnlyAfterAFailure) {
    struct Case {
        bool firstAnswer;
        bool startsAgain;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        // Both rows write to the same list, so it is emptied before a new provider is installed.
        requests.clear();
        auto owned = std::make_unique<ScriptedProvider>(&requests);
        provider = owned.get();
        facade = &InAppPurchaseProvider::UseProviderForTests(std::move(owned));
        facade->Init(&manager);
        facade->Init(&manager); // while initialising
        provider->receiver->InitFinishedCallback(c.firstAnswer);
        facade->Init(&manager);
        EXPECT_EQ(requests.size(), c.startsAgain ? 2u : 1u) << c.firstAnswer;
        EXPECT_EQ(facade->initializationState(), c.startsAgain ? IAPPluginInitializationState::Initializing
                                                               : IAPPluginInitializationState::InitializedSuccessfully);
    }
}

// A later answer replaces the entry with the same id: "a" first costs $1, then $3, while "b" from
// the first answer stays. The failed answer with an empty list removes nothing, so two entries
// remain.
TEST_F(InAppPurchaseProviderTest, ProductAnswersAreKeptPerIdAndEveryAnswerIsRelayed) {
    InitWith(true);
    manager.Take();
    ProductRequestResultInfo a1, b, a2;
    a1.Init("a", "$1", "A", "first");
    b.Init("b", "$2", "B", "");
    a2.Init("a", "$3", "A", "second");
    provider->receiver->ProductInfoRequestCallback(true, {a1, b});
    provider->receiver->ProductInfoRequestCallback(true, {a2});
    provider->receiver->ProductInfoRequestCallback(false, {});
    ProductRequestResultInfo found;
    EXPECT_TRUE(facade->TryGetLatestRequestedProductInfoForProductId("a", found));
    EXPECT_EQ(found, a2);
    // Ids are compared with their case. A miss also overwrites found with an empty record, so the
    // caller does not keep the product from the lookup before.
    EXPECT_FALSE(facade->TryGetLatestRequestedProductInfoForProductId("A", found));
    EXPECT_EQ(found, ProductRequestResultInfo{});
    EXPECT_EQ(facade->GetLatestRequestedProductInfo().size(), 2u);

    provider->receiver->PurchaseRequestCallback("a", "t", "b64", "c", PurchaseResult::Canceled);
    provider->receiver->ItemRestoredCallback("a", "t", "c");
    provider->receiver->ItemRefundedCallback("a", "t", "c");
    provider->receiver->RestoreRequestFinishedCallback(RestoreFinishedResult::NothingToRestore);
    // This question runs the other way: the store asks, the facade passes it to the manager and
    // returns the manager's answer. It leaves no line in the log.
    manager.consumables = {"a"};
    EXPECT_EQ(provider->receiver->IsProductConsumable("a"), IsIAPConsumableValue::Consumable);
    EXPECT_EQ(manager.Take(), (std::vector<std::string>{"products true 2", "products true 1", "products false 0",
                                                        "purchase a|t|b64|c|Canceled", "restored a|t|c",
                                                        "refunded a|t|c", "restore NothingToRestore"}));
}

// The five outcomes that both enums share keep their meaning. Restored and Refunded are not
// results of a purchase and become Failed, as does the value 40, which stands for an outcome the
// mapping does not know.
TEST_F(InAppPurchaseProviderTest, ProviderOutcomesMapToPurchaseResults) {
    struct Case {
        InternalPurchaseResult internal;
        PurchaseResult result;
    };
    const Case cases[] = {
        {InternalPurchaseResult::Completed, PurchaseResult::Completed},
        {InternalPurchaseResult::Failed, PurchaseResult::Failed},
        {InternalPurchaseResult::Canceled, PurchaseResult::Canceled},
        {InternalPurchaseResult::AlreadyOwned, PurchaseResult::AlreadyOwned},
        {InternalPurchaseResult::ItemUnavailable, PurchaseResult::ItemUnavailable},
        {InternalPurchaseResult::Restored, PurchaseResult::Failed},
        {InternalPurchaseResult::Refunded, PurchaseResult::Failed},
        {static_cast<InternalPurchaseResult>(40), PurchaseResult::Failed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PurchaseResultExtension::ToPurchaseResult(c.internal), c.result);
}

// Kindle gets the Android provider as well, so the table has two flavours for one class. Each
// provider is tested with both casts, which shows that it is the expected class and not the other.
TEST_F(InAppPurchaseProviderTest, ThePlatformChoosesTheProvider) {
    struct Case {
        engine::DeviceFlavour flavour;
        bool android;
    };
    for (const Case c : {Case{engine::DeviceFlavour::Android, true}, Case{engine::DeviceFlavour::Kindle, true},
                         Case{engine::DeviceFlavour::IOS, false}}) {
        // The provider is chosen when instance() first makes the facade. The old one must be gone
        // and the flavour set before that call, or the row would see the earlier choice.
        InAppPurchaseProvider::ResetForTests();
        engine::Application::SetFlavour(c.flavour);
        EXPECT_FALSE(InAppPurchaseProvider::isInstanced());
        Internal::IPurchaseProvider* chosen = InAppPurchaseProvider::instance().provider();
        EXPECT_TRUE(InAppPurchaseProvider::isInstanced());
        EXPECT_EQ(dynamic_cast<Internal::AndroidPurchaseProvider*>(chosen) != nullptr, c.android);
        EXPECT_EQ(dynamic_cast<Internal::IOSPurchaseProvider*>(chosen) != nullptr, !c.android);
    }
}

// With no provider, Init leaves the state at NotInitialized. A purchase is then refused by its
// return value alone, without the Failed line that the manager gets while a store is starting.
TEST_F(InAppPurchaseProviderTest, WithoutAProviderNothingStarts) {
    engine::ScopedLogCapture log;
    facade = &InAppPurchaseProvider::UseProviderForTests(nullptr);
    facade->Init(&manager);
    EXPECT_EQ(facade->initializationState(), IAPPluginInitializationState::NotInitialized);
    EXPECT_FALSE(facade->StartPurchase("x"));
    EXPECT_EQ(manager.Take(), std::vector<std::string>{});
}

} // namespace
