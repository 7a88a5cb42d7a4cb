/*
 * Drives one purchase through InAppManager and reports each stage on stdout. Begin stores the
 * request, listens for finished saves and creates a behaviour whose Update polls until startup and
 * the store are ready, then notes the balance, subscribes to the four outcomes and starts the
 * purchase. Save and outcome callbacks share one State, and Stop reports a purchase left
 * unanswered before clearing it. Two separate hooks on the simulated store halt the process with
 * SIGSTOP at chosen moments.
 */
#include "app/modes/HeadlessPurchase.h"

#include "engine/scene/GameObject.h"
#include "startup/LoadLevelCtrl.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "store/native/SimulatedStoreNatives.h"
#include "store/purchase/InAppManager.h"
#include "store/records/InAppData.h"

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {

using InApp::InAppManager;

// An empty productId means no purchase was asked for. The coins and keys are the balance just
// before the purchase, which OnSaved compares against.
struct State {
    std::string productId;
    bool stopAfterSave = false;
    bool started = false;
    bool answered = false;
    int32_t coins = 0;
    int32_t keys = 0;
    Connection saved;
    Connection success;
    Connection failure;
    Connection canceled;
    Connection unavailable;
};

// Kept out of State because Begin and Stop replace State whole; this subscription must not depend
// on whether it is made before or after Begin.
Connection& StoreClosed() {
    static Connection closed;
    return closed;
}

Connection& LedgerHalfWritten() {
    static Connection halfWritten;
    return halfWritten;
}

State& S() {
    static State state;
    return state;
}

void Outcome(const std::string& productId, const char* outcome) {
    // The first outcome for the requested product wins; later ones, and those of other products,
    // print nothing.
    if (productId != S().productId || S().answered) return;
    S().answered = true;
    std::printf("runner: purchase %s %s, coins %d, keys %d\n", productId.c_str(), outcome,
                static_cast<int>(InventorySave::coins()), static_cast<int>(InventorySave::keys()));
}

// The payout's save is the first one after the purchase started that changed the balance.
void OnSaved() {
    State& s = S();
    if (!s.started || s.answered) return;
    // With 500 coins and 3 keys at the start, a save at 500 and 3 is passed over as unrelated,
    // while one at 500 and 8 counts as the payout.
    if (InventorySave::coins() == s.coins && InventorySave::keys() == s.keys) return;
    // The line below promises a save on disk, so pending writes must finish before it is printed.
    SaveManager::WaitForWrites();
    std::printf("runner: purchase %s saved\n", s.productId.c_str());
    // A piped stdout is buffered, and a process killed while stopped would lose the line without
    // this flush.
    std::fflush(stdout);
    if (s.stopAfterSave) std::raise(SIGSTOP);
}

// Starts the purchase once the store has its product information, as the store
// screen's buy button would.
class PurchaseStarter : public engine::Behaviour {
public:
    void Update() override {
        State& s = S();
        // Runs every frame, so started keeps the purchase from being made twice.
        if (s.started || !LoadLevel::LoadLevelCtrl::startupFinished() || !InAppManager::isInitialized()) return;
        InAppManager* manager = InAppManager::instance();
        if (!manager || !manager->ProductRequestSucceeded()) return;
        s.started = true;
        // The balance and the subscriptions must be in place before StartPurchase, which may lead
        // to a save or an answer before it returns.
        s.coins = InventorySave::coins();
        s.keys = InventorySave::keys();
        s.success = manager->onPurchaseSuccess.Subscribe([](const std::string& id, bool) { Outcome(id, "completed"); });
        s.failure = manager->onPurchaseFailure.Subscribe([](const std::string& id, InAppPurchase::PurchaseResult r) {
            Outcome(id, r == InAppPurchase::PurchaseResult::AlreadyOwned ? "refused, already owned" : "failed");
        });
        s.canceled = manager->onPurchaseCanceled.Subscribe(
            [](const std::string& id, InAppPurchase::PurchaseResult) { Outcome(id, "canceled"); });
        s.unavailable = manager->onPurchaseItemNotAvailable.Subscribe(
            [](const std::string& id, InAppPurchase::PurchaseResult) { Outcome(id, "unavailable"); });
        std::printf("runner: buying %s, coins %d, keys %d\n", s.productId.c_str(), static_cast<int>(s.coins),
                    static_cast<int>(s.keys));
        manager->StartPurchase(s.productId);
    }
};

} // namespace

bool HeadlessPurchase::KnownProduct(const std::string& productId) {
    const std::vector<std::string> ids = InAppData::GetAllProductIds();
    return std::find(ids.begin(), ids.end(), productId) != ids.end();
}

void HeadlessPurchase::Begin(const std::string& productId, bool stopAfterSave) {
    // Cleared even for an empty id, so nothing of an earlier request remains.
    S() = State{};
    if (productId.empty()) return;
    S().productId = productId;
    S().stopAfterSave = stopAfterSave;
    S().saved = SaveManager::saveComplete.Subscribe(OnSaved);
    engine::GameObject* starter = engine::GameObject::Create("PurchaseStarter");
    starter->AddComponent<PurchaseStarter>();
    // The starter has to outlive scene changes, since it may wait through the whole startup.
    engine::DontDestroyOnLoad(starter);
}

void HeadlessPurchase::StopWhenTheStoreClosesAnOrder() {
    StoreClosed() = InAppPurchase::Simulated::StoreScript::finishAsked.Subscribe(
        [](const std::string& productId, const std::string& orderId) {
            std::printf("runner: store closed order %s for %s, coins %d, keys %d\n", orderId.c_str(), productId.c_str(),
                        static_cast<int>(InventorySave::coins()), static_cast<int>(InventorySave::keys()));
            std::fflush(stdout);
            std::raise(SIGSTOP);
        });
}

void HeadlessPurchase::StopBetweenTheStoresLedgerWrites() {
    LedgerHalfWritten() = InAppPurchase::Simulated::StoreScript::ledgerHalfWritten.Subscribe([] {
        // Given up before the halt, so that a process continued afterwards does not stop at the
        // next ledger write.
        LedgerHalfWritten() = Connection();
        std::printf("runner: store between its ledger's writes, coins %d, keys %d\n",
                    static_cast<int>(InventorySave::coins()), static_cast<int>(InventorySave::keys()));
        std::fflush(stdout);
        std::raise(SIGSTOP);
    });
}

void HeadlessPurchase::Stop() {
    const State& s = S();
    // Must read the state before the reset below, as s refers to the same object.
    if (!s.productId.empty() && !s.answered)
        std::printf("runner: purchase %s %s before the session ended\n", s.productId.c_str(),
                    s.started ? "not answered" : "not started (the store was not ready)");
    S() = State{};
}
