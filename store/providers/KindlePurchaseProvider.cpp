/*
 * Translates between the receiver interface and a native object that answers in text messages.
 * Requests go out through CallBridge, and their outcomes arrive later at handlers that Init binds
 * to the listener object. Purchase, restore and refund messages share OnPurchaseEnded, which
 * splits the text and picks the answer function. Init must run before any request, as it creates
 * both the native object and the handlers.
 */
#include "store/providers/KindlePurchaseProvider.h"

#include "foundation/logging/SDebug.h"

namespace InAppPurchase::Internal {

using engine::NativeBridge;
using Messages = NativeStoreMessages;

namespace {

// A purchase end carries the product id and then the transaction id; any other count is treated as
// malformed.
constexpr size_t kPurchaseFields = 2;
using Handler = NativeCallbackListener::Handler;

} // namespace

KindlePurchaseProvider::~KindlePurchaseProvider() {
    // The handlers hold a plain pointer to this provider, so they are cleared before it goes; a
    // message arriving later would otherwise call into a destroyed object. The listener is unset
    // if Init never ran.
    if (_listener) _listener->ClearHandlers();
}

void KindlePurchaseProvider::LogError(const std::string& message) {
    SDebug::LogError("[KindlePurchaseProvider] " + message);
}

// Only CanMakePurchases reads the result. The other callers drop it, so a call that yields no
// value does not change what they return.
std::optional<engine::NativeValue> KindlePurchaseProvider::CallBridge(const char* method,
                                                                      const engine::NativeArgs& args) {
    return Messages::Call(_iabInstance, method, args, &LogError);
}

void KindlePurchaseProvider::Init(IInAppManager* inAppManager) {
    // Replaced on each Init, while the handlers below are bound once. The restore and purchase-end
    // handlers read _answers when a message arrives, so they follow the newest receiver.
    _answers = InAppManagerDelegates::For(inAppManager);

    if (!_listener) {
        _listener = NativeCallbackListener::CreateOn<KindlePurchaseProviderCallbackListener>(CALLBACK_OBJECT);
        KindlePurchaseProviderCallbackListener& l = *_listener;
        l.HandleProductRequests(MSG_PRODUCT_REQUEST_SUCCESSFUL, MSG_PRODUCT_REQUEST_FAILED, _answers.productRequest,
                                "KindlePurchaseProvider", &LogError);
        // A restore ends with one of three messages, each its own result.
        for (const auto& [messageName, result] :
             {std::pair{MSG_RESTORE_FINISHED, RestoreFinishedResult::Completed},
              std::pair{MSG_RESTORE_FAILED, RestoreFinishedResult::Failed},
              std::pair{MSG_RESTORE_NOTHING, RestoreFinishedResult::NothingToRestore}})
            l.SetHandler(messageName, Handler([this, result = result](const std::string&) {
                             if (_answers.restoreFinished) _answers.restoreFinished(result);
                         }));
        // The message name alone fixes the result; the text only supplies the ids.
        l.HandlePurchaseEnds(this, &KindlePurchaseProvider::OnPurchaseEnded,
                             {{MSG_RESTORED, InternalPurchaseResult::Restored},
                              {MSG_PURCHASED, InternalPurchaseResult::Completed},
                              {MSG_PURCHASE_INVALID_ID, InternalPurchaseResult::ItemUnavailable},
                              // The Kindle store reports a buyer's cancel as a failure: both end as a cancel.
                              {MSG_PURCHASE_FAILED, InternalPurchaseResult::Canceled},
                              {MSG_REFUNDED, InternalPurchaseResult::Refunded}});
    }

    // An object already created is kept, and after a failed creation the next Init tries again.
    if (!_iabInstance) {
        try {
            _iabInstance = NativeBridge::NewObject(BRIDGE_CLASS);
            NativeBridge::SetField(_iabInstance, "debugLogsEnabled", false);
        } catch (const engine::NativeBridgeException& e) {
            LogError(e.what());
        }
    }
    // Answers from inside Init, also after a logged bridge error, so the receiver must be ready
    // before it calls Init. It is called without a check and must not be null.
    inAppManager->InitFinishedCallback(true);
}

bool KindlePurchaseProvider::CanMakePurchases() {
    return Messages::IsTrue(CallBridge("isIabPossible", {}));
}

void KindlePurchaseProvider::RequestProductInfo(const std::vector<std::string>& productIds) {
    CallBridge("QueryProductData", {Messages::JoinIds(productIds)});
}

bool KindlePurchaseProvider::StartPurchase(const std::string& productId, const std::optional<std::string>&) {
    CallBridge("InitiatePurchase", {productId});
    return true;
}

// Only the transaction id reaches the native side, so it must be the one that came with the
// purchase answer.
void KindlePurchaseProvider::FinishPurchase(const std::string&, const std::string& transactionId, const std::string&) {
    CallBridge("NotifyPurchaseFulfillment", {transactionId, true});
}

// The id list is not passed on and so does not narrow what is restored.
bool KindlePurchaseProvider::RestoreNonConsumablePurchases(const std::vector<std::string>&) {
    CallBridge("InitiateRestore", {});
    return true;
}

void KindlePurchaseProvider::OnPurchaseEnded(const std::string& message, InternalPurchaseResult result) {
    const std::vector<std::string> fields = Messages::Split(message);
    if (fields.size() != kPurchaseFields) {
        LogError("KindlePurchaseProvider ERROR: Malformed message from native code: " + message);
        // A malformed purchase message still ends the purchase, as Failed, so the flow is not left
        // waiting: three fields under MSG_PURCHASED give Failed with the first field as product id
        // and no transaction id. Restores and refunds are only logged, since they do not end a
        // purchase request.
        if (result != InternalPurchaseResult::Restored && result != InternalPurchaseResult::Refunded &&
            _answers.purchase)
            _answers.purchase(fields[0], "", "", "", PurchaseResult::Failed);
        return;
    }
    switch (result) {
    case InternalPurchaseResult::Refunded:
        if (_answers.itemRefunded) _answers.itemRefunded(fields[0], fields[1], "");
        return;
    case InternalPurchaseResult::Restored:
        if (_answers.itemRestored) _answers.itemRestored(fields[0], fields[1], "");
        return;
    // Completed, ItemUnavailable and Canceled end here and are converted to the public result
    // type; receipt and cookie stay empty.
    default:
        if (_answers.purchase)
            _answers.purchase(fields[0], fields[1], "", "", PurchaseResultExtension::ToPurchaseResult(result));
    }
}

} // namespace InAppPurchase::Internal
