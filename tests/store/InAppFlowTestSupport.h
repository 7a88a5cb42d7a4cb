/*
 * Sets up the purchase flow with the store, the screens and the analytics replaced by recorders
 * that append to one shared log. A test starts a purchase, plays the store's answer with Complete
 * or Answer, and then compares the lines from Take, which show the order of events across all
 * sides. Settle adds what happens once the save is on disk, and HeldSaveWriter delays that moment.
 * The recorders only point to the log, so it has to outlive them.
 */
#pragma once
#include <boost/describe/enum_to_string.hpp>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/CollectionFixture.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/files/SaveWriter.h"
#include "store/native/SimulatedStoreNatives.h"
#include "store/providers/InAppPurchaseProvider.h"
#include "store/purchase/InAppManager.h"
#include "store/purchase/PurchaseVerifier.h"
#include "store/purchase/StoreScreens.h"
#include "store/records/InAppData.h"

namespace storeflow {

// One line per thing that happened, from every side the purchase flow touches.
using Log = std::vector<std::string>;

// A store that writes each request down and hands out the proofs the test signed.
class ScriptedStore : public InAppPurchase::Internal::IPurchaseProvider {
public:
    explicit ScriptedStore(Log* log) : log(log) {}
    Log* log;
    // Null until Init has run; the fixture sends the store's answers through it.
    InAppPurchase::IInAppManager* receiver = nullptr;
    bool signs = true;
    bool restoreAnswer = true;
    std::map<std::string, InAppPurchase::PurchaseProof> proofs;

    void Init(InAppPurchase::IInAppManager* manager) override { receiver = manager; }
    bool CanMakePurchases() override { return true; }
    void RequestProductInfo(const std::vector<std::string>& ids) override {
        log->push_back("products " + std::to_string(ids.size()));
    }
    // Only notes the request and accepts it. No answer follows by itself: the test gives it later,
    // at the moment it chooses.
    bool StartPurchase(const std::string& id, const std::optional<std::string>&) override {
        log->push_back("buy " + id);
        return true;
    }
    void FinishPurchase(const std::string& id, const std::string& tx, const std::string& token) override {
        log->push_back("finish " + id + "|" + tx + "|" + token);
    }
    bool RestoreNonConsumablePurchases(const std::vector<std::string>& ids) override {
        log->push_back("restore " + std::to_string(ids.size()));
        return restoreAnswer;
    }
    bool SignsPurchases() const override { return signs; }
    // Hands out each proof once. A second request for the same transaction finds nothing, like one
    // that was never signed.
    std::optional<InAppPurchase::PurchaseProof> TakePurchaseProof(const std::string& tx) override {
        auto found = proofs.find(tx);
        if (found == proofs.end()) return std::nullopt;
        // Copied before the erase, which destroys the stored entry.
        InAppPurchase::PurchaseProof proof = found->second;
        proofs.erase(found);
        return proof;
    }
};

// Shows nothing and writes down each request instead, with its text or name so that a test can
// tell them apart. The exists flag is the test's to set.
class RecordingScreens : public StoreScreens {
public:
    explicit RecordingScreens(Log* log) : log(log) {}
    Log* log;
    bool exists = false;
    bool Exists() const override { return exists; }
    void ShowInAppPurchaseOverlay(std::string text) override { log->push_back("overlay show " + text); }
    void HideInAppPurchaseOverlay() override { log->push_back("overlay hide"); }
    void DelayedHideInAppPurchaseOverlay() override { log->push_back("overlay delayed hide"); }
    void PushPopup(std::string_view name) override { log->push_back("popup " + std::string(name)); }
    void QueueSlideIn(SlideIn slideIn) override {
        // A type without a described name appears as "?". The string value is added only when
        // there is one, so the line has no trailing blank.
        log->push_back("slide-in " + std::string(boost::describe::enum_to_string(slideIn.type, "?")) +
                       (slideIn.stringValue.empty() ? "" : " " + slideIn.stringValue));
    }
    void QueueErrorMessageSlidein(std::string_view message) override {
        log->push_back("error slide-in " + std::string(message));
    }
};

class LoggingFlurry : public IFlurry {
public:
    explicit LoggingFlurry(Log* log) : log(log) {}
    Log* log;
    void LogEvent(std::string_view name, const OrderedMap<std::string, std::string>& parameters) override {
        std::string line = "flurry " + std::string(name);
        // Parameters follow in the order in which the map yields them, so a change in that order
        // changes the line.
        for (const auto& [key, value] : parameters)
            line += " " + key + "=" + value;
        log->push_back(line);
    }
};

// Records what the flow reports back to whoever waits for a purchase. The fixture does not create
// one; a test that needs it passes in its own log pointer.
class PendingHandler : public InApp::IPendingInAppPurchase {
public:
    explicit PendingHandler(Log* log) : log(log) {}
    Log* log;
    void OnPurchaseCharacterWithInappSucceded(Characters::CharacterId id, const std::string& itemId) override {
        log->push_back("handler character " + std::string(boost::describe::enum_to_string(id, "?")) + " " + itemId);
    }
    void OnPurchaseBoardWithInappSucceded(const std::string& itemId, Info::Boards::BoardId id) override {
        log->push_back("handler board " + itemId + " " + std::string(boost::describe::enum_to_string(id, "?")));
    }
    void ResetOnFailedToPurchaseEventItemWithInapp() override { log->push_back("handler reset"); }
    void TriggerOnFailedToPurchaseEventItemWithInapp() override { log->push_back("handler failed"); }
};

// Keeps the save writer thread busy until released: a save asked meanwhile is not
// on disk, so a purchase it pays stays open at the store.
class HeldSaveWriter {
public:
    HeldSaveWriter() {
        // This object is the key of the job, so the destructor can wait for exactly this one.
        SaveWriter::Instance().Submit(this, [this] {
            std::unique_lock lock(m_mutex);
            // The condition is tested before sleeping and after each wake-up, so a release that
            // comes before the job starts is not lost.
            m_changed.wait(lock, [this] { return m_released; });
        });
    }
    ~HeldSaveWriter() {
        // Has to come before the wait, or the job would never return and the wait would not end.
        Release();
        SaveWriter::Instance().Wait(this); // the job uses this object until it returns
    }
    // The job holds a pointer to this object, so a copy would have no job of its own to release.
    HeldSaveWriter(const HeldSaveWriter&) = delete;
    HeldSaveWriter& operator=(const HeldSaveWriter&) = delete;
    void Release() {
        // Setting the flag under the lock keeps the change from falling between the job's test and
        // its sleep. Calling this more than once does no harm.
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_released = false;
};

// A started purchase flow over a scripted store whose signatures the verifier
// trusts, with the screens and the analytics recorded into one log.
class InAppFlowTest : public CollectionTest {
protected:
    // The order matters: the screens, the trusted key and the scripted store are in place before
    // the manager starts, and the player is reset before the log is connected to the events.
    void SetUp() override {
        CollectionTest::SetUp();
        InAppData::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        Flurry::Install(&flurryLog);
        StoreScreens::UseForTests(&screens);
        // Makes proofs signed by this fixture's signer acceptable to the verifier; Complete
        // depends on it.
        InAppPurchase::PurchaseVerifier::TrustKey(signer.PublicKey());
        auto owned = std::make_unique<ScriptedStore>(&log);
        // Kept before ownership moves to the provider, so that the test can still script the
        // store.
        store = owned.get();
        InAppPurchase::InAppPurchaseProvider::UseProviderForTests(std::move(owned));
        InApp::InAppManager::Init();
        manager = InApp::InAppManager::instance();
        manager->purchaseSuccessSound = std::make_shared<engine::AudioClip>("purchase", 44100);
        sound = manager->gameObject()->GetComponent<engine::AudioSource>();
        // Plays the store's part in reporting that it is ready. The receiver must have been set by
        // now, which happens in the store's Init.
        store->receiver->InitFinishedCallback(true);
        FreshPlayer();
        // A save with 50 coins, 2 keys and one consumable purchase reads "save coins 50 keys 2
        // counted 1/0". The ending " sound" shows that the success sound was already playing when
        // the save completed.
        connections.push_back(SaveManager::saveComplete.Subscribe([this] {
            log.push_back("save coins " + std::to_string(InventorySave::coins()) + " keys " +
                          std::to_string(InventorySave::keys()) + " counted " +
                          std::to_string(UserSave::inAppConsumablePurchaseCount()) + "/" +
                          std::to_string(UserSave::inAppNonConsumablePurchaseCount()) +
                          (sound && sound->isPlaying() ? " sound" : ""));
        }));
        connections.push_back(manager->onPurchaseSuccess.Subscribe([this](const std::string& id, bool restored) {
            log.push_back("success " + id + (restored ? " restored" : ""));
        }));
        connections.push_back(
            manager->onPurchaseFailure.Subscribe([this](const std::string& id, InApp::InAppManager::PurchaseResult r) {
                log.push_back("failure " + id + " " + std::string(boost::describe::enum_to_string(r, "?")));
            }));
        connections.push_back(manager->onPurchaseCanceled.Subscribe(
            [this](const std::string& id, InApp::InAppManager::PurchaseResult) { log.push_back("canceled " + id); }));
        connections.push_back(manager->onPurchaseItemNotAvailable.Subscribe(
            [this](const std::string& id, InApp::InAppManager::PurchaseResult) {
                log.push_back("unavailable " + id);
            }));
        connections.push_back(InApp::InAppManager::onRevivePurchaseFinished.Subscribe(
            [this](bool paid) { log.push_back(paid ? "revive send" : "revive skip"); }));
        connections.push_back(InApp::InAppManager::onPublisherEvent.Subscribe(
            [this](InApp::InAppManager::PublisherEvent e, bool, const std::string& extra) {
                // The event is logged as its number, followed by the extra text if there is one.
                log.push_back("publisher " + std::to_string(static_cast<int>(e)) + (extra.empty() ? "" : " " + extra));
            }));
    }
    void TearDown() override {
        // First of all, while the manager still exists: the handlers use this fixture, and some
        // are connected to static events that outlive it.
        connections.clear();
        InApp::InAppManager::ResetForTests();
        // The provider owns the scripted store, so the store pointer is not to be used after this.
        InAppPurchase::InAppPurchaseProvider::ResetForTests();
        InAppPurchase::PurchaseVerifier::ResetForTests();
        // The recorder is a member of the fixture and must not stay installed when the fixture is
        // gone.
        StoreScreens::UseForTests(nullptr);
        InAppData::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        CollectionTest::TearDown();
    }

    // Signs the purchase as the store would and delivers its answer.
    void Complete(const std::string& productId, const std::string& tx, const std::string& token = "",
                  bool sign = true) {
        // Without a signature no proof is stored, so the store has none to give for the
        // transaction unless the test added it.
        if (sign) {
            // Complete("p", "t1", "k") signs "p;t1;k".
            const std::string data = productId + ";" + tx + ";" + token;
            // Stored before the callback, since the proof may be asked for while the callback is
            // still running.
            store->proofs[tx] = {data, signer.Sign(data)};
        }
        store->receiver->PurchaseRequestCallback(productId, tx, token, "",
                                                 InApp::InAppManager::PurchaseResult::Completed);
    }
    // The frame after the save writer is done: a purchase whose payout is now on
    // disk is closed at the store there, as in the game.
    void Settle() {
        // The wait comes before the frame, so that the frame already finds the writes finished.
        SaveManager::WaitForWrites();
        engine::Engine::Step(clock, 1.0 / 60.0);
    }
    void Answer(const std::string& productId, InApp::InAppManager::PurchaseResult result) {
        // Uses a fixed transaction and token and stores no proof, which suits answers such as a
        // failure or a cancel.
        store->receiver->PurchaseRequestCallback(productId, "tx", "token", "", result);
    }
    // A player with no coins, keys, purchases or upgrades bought, the store's
    // proofs forgotten; the log cleared. Hoverboards are read against hoverboards0.
    void FreshPlayer() {
        InventorySave::SetCoins(0);
        InventorySave::SetKeys(0);
        // Hoverboards are not set to zero; the current amount is noted instead, and a test checks
        // the difference from it.
        hoverboards0 = InventorySave::GetAmount(UpgradeType::hoverboard);
        UserSave::inAppPurchaseHistory().clear();
        UserSave::SetInAppConsumablePurchaseCount(0);
        UserSave::SetInAppNonConsumablePurchaseCount(0);
        UserSave::SetInAppRestoredPurchaseCount(0);
        UserSave::SetHasMadeOneValidPurchase(false);
        UserSave::SetHasDoubleCoinsUpgrade(false);
        UserSave::SetHasAdRemovalUpgrade(false);
        // Clears the values kept by the settings object of the base fixture.
        settings.values.clear();
        store->proofs.clear();
        store->signs = true;
        // A sound left playing would add " sound" to the next save line.
        if (sound) sound->Stop();
        // Trusted again, so a test that changed the verifier's keys can start over from here.
        InAppPurchase::PurchaseVerifier::TrustKey(signer.PublicKey());
        // Last, so that lines caused by the changes above do not show up in the test.
        log.clear();
    }
    Log Take() {
        Log taken;
        // Swapping empties the log, so each call returns only what happened since the previous
        // one.
        taken.swap(log);
        return taken;
    }

    // Declared ahead of the recorders that point to it, so it is destroyed after them.
    Log log;
    LoggingFlurry flurryLog{&log};
    RecordingScreens screens{&log};
    InAppPurchase::Simulated::StoreScript signer;
    ScriptedStore* store = nullptr;
    InApp::InAppManager* manager = nullptr;
    engine::AudioSource* sound = nullptr;
    int32_t hoverboards0 = 0;
    // Declared last and so destroyed first, before the members the handlers use.
    std::vector<Connection> connections;
};

} // namespace storeflow
