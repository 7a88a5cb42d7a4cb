#pragma once
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/Event.h"

// The native side of the three platform stores, simulated for the headless game and
// the tests: the Android class "com.tessal.androidiablibrary.IABBridge", the Kindle
// class "com.tessal.kindleinapppurchase.KindleManager" and the seven iOS
// "IOSPurchaseBridge_" functions. Each records its calls and answers with the
// messages the real code sends, queued for the next frame's delivery, as the
// script says. Main thread only.
namespace InAppPurchase::Simulated {

struct StoreScript {
    enum class Answer {
        Complete,    // bought
        Cancel,      // the player cancelled
        Fail,        // failed with errorCode (Kindle: a failure message)
        Unavailable, // the product is unknown to the store
        Restore,     // reported as restored
        Refund,      // reported as refunded (iOS has no such message: nothing comes)
        Malformed,   // a purchase message with too few fields
        Silent,      // no answer at all
    };
    struct Step {
        Answer answer = Answer::Complete;
        std::string errorCode = "1";
    };
    struct Call {
        std::string method;
        std::vector<std::string> args; // booleans as "true" / "false"
        friend bool operator==(const Call&, const Call&) = default;
    };

    bool initSucceeds = true;
    bool canPurchase = true; // false also refuses purchases and restores
    bool productRequestSucceeds = true;
    // Finishing never reaches the store, as when the game is killed just before.
    bool finishIsLost = false;
    // Android: finishing a consumable is followed by its consumption message.
    bool consumeAnswers = true;
    // Each purchase takes the next step; Complete once none is left.
    std::deque<Step> purchases;
    // The non-consumables the buyer owns: as scripted, and those the store sold (Android,
    // once the game closed the order). A restore reports them, in order; buying one again
    // is refused as already owned.
    std::vector<std::string> owned;
    std::string price = "$0.99";

    // Written by the simulated side.
    std::vector<Call> calls;
    std::set<std::string> consumables;    // the Android product request's "True" flags
    std::set<std::string> nonConsumables; // and its "False" ones
    int32_t nextOrder = 1;
    bool debugLogsEnabled = true;
    bool shouldAutorestoreOnProductRequest = true;

    // Android purchases the game has not finished yet, as "productId;orderId;cookie;token".
    // They outlive the process when openTransactionsFile names a file: every start of
    // the store reports them again, as the platform store does; the order numbers go on
    // from the last process's (a "next-order" file beside it, and past every listed
    // order), and what it sold as owned stays owned (an "owned" file, one id a line;
    // none in a folder from before it: nothing owned but the open orders).
    std::vector<std::string> openTransactions;
    std::string openTransactionsFile;
    void LoadOpenTransactions();
    // Durably, before the store answers: a platform store's ledger survives a power
    // cut, so an order it closed is never reported again, and an order number it
    // listed is never handed out again.
    void SaveOpenTransactions();
    // Android: a non-consumable the buyer owns, or has bought and the game not yet closed.
    bool Owns(const std::string& productId) const;
    // Android: the game asked the store to close an order, (productId, orderId); raised
    // before the store records it.
    static inline engine::Event<const std::string&, const std::string&> finishAsked;
    // Raised between the ledger's two writes (the order number written, the list of open
    // orders not yet), where a kill test stops the process.
    static inline engine::Event<> ledgerHalfWritten;
    // The store's test signing key, made on first use: purchases and restores on
    // Android carry a signature over "productId;orderId;purchaseToken" with it.
    std::shared_ptr<void> signingKey;
    // Base64 of the DER public key that checks those signatures.
    std::string PublicKey();
    std::string Sign(const std::string& signedData);
    Step NextPurchase();
    std::vector<Call> CallsOf(const std::string& method) const;

private:
    // What the order-number and owned files hold: each is written only when it changes.
    int32_t m_nextOrderOnDisk = 0;
    std::vector<std::string> m_ownedOnDisk;
};

// Registers the simulated native side; each replaces an earlier one.
void RegisterAndroidStore(std::shared_ptr<StoreScript> script);
void RegisterKindleStore(std::shared_ptr<StoreScript> script);
void RegisterIOSStore(std::shared_ptr<StoreScript> script);

} // namespace InAppPurchase::Simulated
