/*
 * Calls the native store functions by name and turns the messages they send back into calls of the
 * manager's delegates. Init wires the listener before it starts the native side, and has to run
 * before other requests so that their answers find a delegate. Purchases, restores and failures
 * meet in OnPurchaseEnded. Unlike the Android provider it keeps no markers of finished purchases,
 * and the cookie in its answers is empty.
 */
#include "store/providers/IOSPurchaseProvider.h"

#include "foundation/logging/SDebug.h"

namespace InAppPurchase::Internal {

using engine::NativeBridge;
using Messages = NativeStoreMessages;

namespace {

// Product id, transaction id and a third text, which is passed on where the Android provider
// passes its purchase token.
constexpr size_t kPurchaseFields = 3;
using Handler = NativeCallbackListener::Handler;

} // namespace

IOSPurchaseProvider::~IOSPurchaseProvider() {
    // The handlers capture a bare this and must not be called once the provider is gone.
    if (_listener) _listener->ClearHandlers();
}

void IOSPurchaseProvider::LogError(const std::string& message) {
    SDebug::LogError("[IOSPurchaseProvider] " + message);
}

// True only if the function exists, did not throw and answered the boolean true. False therefore
// does not prove that nothing ran: a function with no boolean answer gives false as well, and
// callers that only want its effect ignore the result.
bool IOSPurchaseProvider::CallNative(const char* function, const engine::NativeArgs& args) {
    if (!NativeBridge::HasFunction(function)) return false;
    try {
        engine::NativeValue answer = NativeBridge::CallFunction(function, args);
        // The kind is tested first, so AsBool is only asked of a value that holds a boolean.
        return answer.kind() == engine::NativeValue::Kind::Bool && answer.AsBool();
    } catch (const engine::NativeBridgeException& e) {
        LogError(e.what());
        return false;
    }
}

void IOSPurchaseProvider::Init(IInAppManager* inAppManager) {
    _inAppManager = inAppManager;
    _answers = InAppManagerDelegates::For(inAppManager);

    // A repeated Init keeps the listener; the purchase and restore handlers look into _answers
    // when a message arrives, so they use the delegates taken last.
    if (!_listener) {
        _listener = NativeCallbackListener::CreateOn<IOSPurchaseProviderCallbackListener>(CALLBACK_OBJECT);
        IOSPurchaseProviderCallbackListener& l = *_listener;
        l.HandleProductRequests(MSG_PRODUCT_REQUEST_SUCCESSFUL, MSG_PRODUCT_REQUEST_FAILED, _answers.productRequest,
                                "IOSPurchaseProvider", &LogError);
        l.HandlePurchaseEnds(this, &IOSPurchaseProvider::OnPurchaseEnded,
                             {{MSG_PURCHASE_PURCHASED, InternalPurchaseResult::Completed},
                              {MSG_PURCHASE_RESTORED, InternalPurchaseResult::Restored}});
        l.SetHandler(MSG_PURCHASE_FAILED, Handler([this](const std::string& message) { OnPurchaseFailed(message); }));
        l.SetHandler(MSG_RESTORE_FINISHED, Handler([this](const std::string& message) {
                         if (_answers.restoreFinished) _answers.restoreFinished(RestoreCode(message));
                     }));
    }

    // The native side starts its transaction observer, quiet as the other stores;
    // neither answer is needed.
    CallNative(FN_INIT);
    EnableDebugLogs("false");
    // Success is reported at once, without waiting for a native message. It comes last because the
    // callback may start requests, and the listener has to be ready for their answers.
    inAppManager->InitFinishedCallback(true);
}

bool IOSPurchaseProvider::CanMakePurchases() {
    return CallNative(FN_CAN_MAKE_PAYMENTS);
}

void IOSPurchaseProvider::RequestProductInfo(const std::vector<std::string>& productIds) {
    CallNative(FN_RUN_PRODUCTS_REQUEST, {Messages::JoinIds(productIds)});
}

// The cookie is not sent to the native side, so the answer cannot return it.
bool IOSPurchaseProvider::StartPurchase(const std::string& productId, const std::optional<std::string>&) {
    return CallNative(FN_START_PURCHASE, {productId});
}

void IOSPurchaseProvider::FinishPurchase(const std::string& productId, const std::string& transactionId,
                                         const std::string&) {
    CallNative(FN_FINISH_TRANSACTION, {productId, transactionId});
}

// The ids are not passed on, so the restore is not narrowed to them and itemRestored may name
// other products.
bool IOSPurchaseProvider::RestoreNonConsumablePurchases(const std::vector<std::string>&) {
    return CallNative(FN_RESTORE);
}

bool IOSPurchaseProvider::EnableDebugLogs(const std::string& enabledBoolString) {
    return CallNative(FN_ENABLE_DEBUG_LOGS, {enabledBoolString});
}

RestoreFinishedResult IOSPurchaseProvider::RestoreCode(std::string_view text) {
    return Messages::RestoreCode(text, true);
}

// Separates the result from the purchase record; OnPurchaseEnded then checks the record's field
// count like that of the other endings.
void IOSPurchaseProvider::OnPurchaseFailed(const std::string& message) {
    const Messages::Failure failure = Messages::ReadFailure(message, kPurchaseFields);
    OnPurchaseEnded(failure.purchase, failure.result);
}

void IOSPurchaseProvider::OnPurchaseEnded(const std::string& message, InternalPurchaseResult result) {
    const std::vector<std::string> fields = Messages::Split(message);
    if (fields.size() != kPurchaseFields) {
        LogError("IOSPurchaseProvider ERROR: Malformed message from native code: " + message);
        // A malformed restore is only logged, since the restore as a whole ends by its own
        // message. The other results answer Failed, so that a buyer is not left waiting.
        if (result != InternalPurchaseResult::Restored && _answers.purchase)
            _answers.purchase(fields[0], "", "", "", PurchaseResult::Failed);
        return;
    }
    // Restored items go to itemRestored whatever their kind; consumables are not turned into
    // purchases here.
    if (result == InternalPurchaseResult::Restored) {
        if (_answers.itemRestored) _answers.itemRestored(fields[0], fields[1], "");
        return;
    }
    if (_answers.purchase)
        _answers.purchase(fields[0], fields[1], fields[2], "", PurchaseResultExtension::ToPurchaseResult(result));
}

} // namespace InAppPurchase::Internal
