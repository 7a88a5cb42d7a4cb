/*
 * Turns store requests into calls on the native billing object, and the text messages that come
 * back into calls of the manager's delegates. Init has to come first: it takes the delegates,
 * creates the bridge object and wires the listener. Requests leave through CallBridge; purchases,
 * restores, refunds and failures all meet in OnPurchaseEnded. That method shares the consumption
 * markers in PlayerPrefs with FinishPurchase and OnConsumeFinished, and leaves the proof of a
 * completed purchase in _proofs for TakePurchaseProof.
 */
#include "store/providers/AndroidPurchaseProvider.h"

#include <algorithm>
#include <cctype>

#include "engine/resources/PlayerPrefs.h"
#include "foundation/logging/SDebug.h"

namespace InAppPurchase::Internal {

using engine::NativeBridge;
using engine::PlayerPrefs;
using Messages = NativeStoreMessages;

namespace {

// A purchase record holds, in order, product id, transaction id, signature, cookie and purchase
// token. A record with another count is treated as malformed.
constexpr size_t kPurchaseFields = 5;
using Handler = NativeCallbackListener::Handler;

} // namespace

AndroidPurchaseProvider::~AndroidPurchaseProvider() {
    // The handlers capture a bare this, so they must be gone before the provider is; a late native
    // message would otherwise call into a destroyed object.
    if (_listener) _listener->ClearHandlers();
}

void AndroidPurchaseProvider::LogError(const std::string& message) {
    SDebug::LogError("[AndroidPurchaseProvider] " + message);
}

std::optional<engine::NativeValue> AndroidPurchaseProvider::CallBridge(const char* method,
                                                                       const engine::NativeArgs& args) {
    return Messages::Call(_iabInstance, method, args, &LogError);
}

void AndroidPurchaseProvider::Init(IInAppManager* inAppManager) {
    _inAppManager = inAppManager;
    // Taken before the listener is wired, because HandleProductRequests is handed
    // _answers.productRequest at that moment.
    _answers = InAppManagerDelegates::For(inAppManager);

    // A repeated Init keeps the object it has. If NewObject threw, the member is still null and
    // the next Init tries again.
    if (!_iabInstance) {
        try {
            _iabInstance = NativeBridge::NewObject(BRIDGE_CLASS);
            NativeBridge::SetField(_iabInstance, "debugLogsEnabled", false);
            NativeBridge::SetField(_iabInstance, "shouldAutorestoreOnProductRequest", false);
        } catch (const engine::NativeBridgeException& e) {
            LogError(e.what());
        }
    }

    if (!_listener) {
        _listener = NativeCallbackListener::CreateOn<AndroidPurchaseProviderCallbackListener>(CALLBACK_OBJECT);
        AndroidPurchaseProviderCallbackListener& l = *_listener;
        l.SetHandler(MSG_INIT_SUCCESSFUL, Handler([this](const std::string&) {
                         if (_answers.init) _answers.init(true);
                     }));
        l.SetHandler(MSG_INIT_FAILED, Handler([this](const std::string&) {
                         if (_answers.init) _answers.init(false);
                     }));
        l.HandleProductRequests(MSG_PRODUCT_REQUEST_SUCCESSFUL, MSG_PRODUCT_REQUEST_FAILED, _answers.productRequest,
                                "AndroidPurchaseProvider", &LogError);
        l.HandlePurchaseEnds(this, &AndroidPurchaseProvider::OnPurchaseEnded,
                             {{MSG_PURCHASE_PURCHASED, InternalPurchaseResult::Completed},
                              {MSG_PURCHASE_RESTORED, InternalPurchaseResult::Restored},
                              {MSG_PURCHASE_REFUNDED, InternalPurchaseResult::Refunded}});
        // A failure message carries its own result, so it is taken apart first and only then joins
        // the other endings.
        l.SetHandler(MSG_PURCHASE_FAILED, Handler([this](const std::string& message) { OnPurchaseFailed(message); }));
        l.SetHandler(MSG_RESTORE_FINISHED, Handler([this](const std::string& message) {
                         if (_answers.restoreFinished) _answers.restoreFinished(RestoreCode(message));
                     }));
        l.SetHandler(MSG_CONSUME_FINISHED, Handler([this](const std::string& message) { OnConsumeFinished(message); }));
    }

    // Without the billing code nothing would ever answer: the store did not start.
    if (!CallBridge("init", {}) && _answers.init) _answers.init(false);
}

bool AndroidPurchaseProvider::CanMakePurchases() {
    return Messages::IsTrue(CallBridge("isIabPossible", {}));
}

// Strict test: without a manager, or with an answer other than Consumable, the product counts as
// not consumable and FinishPurchase writes no marker for it.
bool AndroidPurchaseProvider::IsConsumable(const std::string& productId) const {
    return _inAppManager && _inAppManager->IsProductConsumable(productId) == IsIAPConsumableValue::Consumable;
}

std::pair<std::string, std::string>
AndroidPurchaseProvider::IdsAndFlags(const std::vector<std::string>& productIds) const {
    std::string flags;
    // Flags match the ids by position, and each ends with a semicolon, the last one too: a
    // consumable, a non-consumable and a consumable give "True;False;True;".
    for (const std::string& id : productIds)
        flags += IsConsumable(id) ? "True;" : "False;";
    return {Messages::JoinIds(productIds), flags};
}

void AndroidPurchaseProvider::RequestProductInfo(const std::vector<std::string>& productIds) {
    // An uppercase id is only logged and still goes out with the rest. The lambda takes unsigned
    // char because std::isupper is undefined for negative char values.
    for (const std::string& id : productIds)
        if (std::any_of(id.begin(), id.end(), [](unsigned char c) { return std::isupper(c); }))
            LogError("The product id: " + id +
                     " contains uppercase letters. This is an error, as it will not be accepted by Google Play!");
    auto [ids, flags] = IdsAndFlags(productIds);
    CallBridge("requestProductInfo", {ids, flags});
}

// A missing cookie selects the one-argument call, while a cookie that is present but empty is
// still passed as a second argument.
bool AndroidPurchaseProvider::StartPurchase(const std::string& productId, const std::optional<std::string>& cookie) {
    return Messages::IsTrue(cookie ? CallBridge("startPurchase", {productId, *cookie})
                                   : CallBridge("startPurchase", {productId}));
}

void AndroidPurchaseProvider::FinishPurchase(const std::string& productId, const std::string& transactionId,
                                             const std::string& purchaseToken) {
    // The markers are set before the bridge is called, because the consume answer deletes them; a
    // marker written after that answer would stay behind. Transaction "T1" gives the key
    // "SHOULD_CONSUME_T1". The product id is stored as the value, but the readers here only test
    // that it is not empty.
    if (IsConsumable(productId)) {
        // An empty id gets no marker: its key would be the bare prefix, shared by all purchases
        // without an id, and each of them would then look delivered.
        if (!transactionId.empty()) PlayerPrefs::SetString(FINISHED_TRANSACTION_ID_PREFIX + transactionId, productId);
        if (!purchaseToken.empty()) PlayerPrefs::SetString(FINISHED_PURCHASE_TOKEN_PREFIX + purchaseToken, productId);
        PlayerPrefs::SaveInBackground(); // a failed write is logged by the store, and retried by the next save
    }
    CallBridge("finishPurchase", {productId, transactionId, purchaseToken});
}

bool AndroidPurchaseProvider::RestoreNonConsumablePurchases(const std::vector<std::string>& productIds) {
    auto [ids, flags] = IdsAndFlags(productIds);
    return Messages::IsTrue(CallBridge("restoreNonConsumablePurchases", {ids, flags}));
}

RestoreFinishedResult AndroidPurchaseProvider::RestoreCode(std::string_view text) {
    return Messages::RestoreCode(text, false);
}

void AndroidPurchaseProvider::OnPurchaseFailed(const std::string& message) {
    const Messages::Failure failure = Messages::ReadFailure(message, kPurchaseFields);
    OnPurchaseEnded(failure.purchase, failure.result);
}

// Cancellations, refunds and restored non-consumables are answered inside the switch and return.
// Completed and failed purchases go on to the check for an earlier delivery, then to the purchase
// delegate.
void AndroidPurchaseProvider::OnPurchaseEnded(const std::string& message, InternalPurchaseResult result) {
    const std::vector<std::string> fields = Messages::Split(message);
    if (fields.size() != kPurchaseFields) {
        LogError("AndroidPurchaseProvider ERROR: Malformed message from native code: " + message);
        // A buyer waits for the end of a purchase; restores and refunds end by their own messages.
        if (result != InternalPurchaseResult::Restored && result != InternalPurchaseResult::Refunded &&
            _answers.purchase)
            _answers.purchase(fields[0], "", "", "", PurchaseResult::Failed);
        return;
    }
    const std::string& productId = fields[0];
    const std::string& transactionId = fields[1];
    const std::string& cookie = fields[3];
    const std::string& purchaseToken = fields[4];

    switch (result) {
    case InternalPurchaseResult::Canceled:
        if (_answers.purchase)
            _answers.purchase(productId, transactionId, purchaseToken, cookie, PurchaseResult::Canceled);
        return;
    case InternalPurchaseResult::Restored:
        // Changing the result sends a restored consumable down the path of a fresh purchase: with
        // a marker it is finished again, without one it gets a proof and reaches the purchase
        // delegate.
        if (IsConsumable(productId)) {
            result = InternalPurchaseResult::Completed;
            break;
        }
        if (_answers.itemRestored) _answers.itemRestored(productId, transactionId, cookie);
        return;
    case InternalPurchaseResult::Refunded:
        if (_answers.itemRefunded) _answers.itemRefunded(productId, transactionId, cookie);
        return;
    default:
        break;
    }

    // Looser than IsConsumable: a product counts here unless it is known to be NotConsumable, so a
    // marker still prevents a second payout when the kind is undetermined. Only the transaction id
    // marker is consulted, not the token's.
    const bool alreadyDelivered =
        _inAppManager && _inAppManager->IsProductConsumable(productId) != IsIAPConsumableValue::NotConsumable &&
        !PlayerPrefs::GetString(FINISHED_TRANSACTION_ID_PREFIX + transactionId).empty();
    if (alreadyDelivered) {
        FinishPurchase(productId, transactionId, purchaseToken);
        // A delivered purchase reported again is closed quietly; a failure still
        // ends the buyer's wait.
        if (result == InternalPurchaseResult::Completed) return;
    }
    // Stored before the delegate runs, so that the delegate can already take it. For product
    // "coins", transaction "T1" and token "K" the signed text is "coins;T1;K". Other results leave
    // no proof, and a repeated transaction id replaces the earlier entry.
    if (result == InternalPurchaseResult::Completed)
        _proofs[transactionId] = PurchaseProof{productId + ";" + transactionId + ";" + purchaseToken, fields[2]};
    if (_answers.purchase)
        _answers.purchase(productId, transactionId, purchaseToken, cookie,
                          PurchaseResultExtension::ToPurchaseResult(result));
}

// Hands a proof out once: the entry is moved out and erased, so a second call with the same id
// gets nullopt.
std::optional<PurchaseProof> AndroidPurchaseProvider::TakePurchaseProof(const std::string& transactionId) {
    auto found = _proofs.find(transactionId);
    if (found == _proofs.end()) return std::nullopt;
    PurchaseProof proof = std::move(found->second);
    _proofs.erase(found);
    return proof;
}

// Ends the life of the markers FinishPurchase wrote. The message holds the transaction id and the
// purchase token, and either marker may be absent.
void AndroidPurchaseProvider::OnConsumeFinished(const std::string& message) {
    std::vector<std::string> fields = Messages::Split(message);
    if (fields.size() != 2) {
        LogError("Unexpected length of message in ConsumeFinished, expected 2, received " +
                 std::to_string(fields.size()));
        // Two empty fields keep the indexing below in range and lead to the bare prefixes, keys
        // FinishPurchase never writes, so a malformed message deletes no purchase's marker.
        fields = {"", ""};
    }
    bool deleted = false;
    for (const std::string& key :
         {FINISHED_TRANSACTION_ID_PREFIX + fields[0], FINISHED_PURCHASE_TOKEN_PREFIX + fields[1]}) {
        if (PlayerPrefs::GetString(key).empty()) continue;
        PlayerPrefs::DeleteKey(key);
        deleted = true;
    }
    // Saved only if a key was really removed; a repeated consume message causes no write.
    if (deleted) PlayerPrefs::SaveInBackground();
}

} // namespace InAppPurchase::Internal
