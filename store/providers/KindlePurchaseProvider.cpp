#include "store/providers/KindlePurchaseProvider.h"

#include "foundation/logging/SDebug.h"

namespace InAppPurchase::Internal {

using engine::NativeBridge;
using Messages = NativeStoreMessages;

namespace {

constexpr size_t kPurchaseFields = 2;
using Handler = NativeCallbackListener::Handler;

} // namespace

KindlePurchaseProvider::~KindlePurchaseProvider() {
    if (_listener) _listener->ClearHandlers();
}

void KindlePurchaseProvider::LogError(const std::string& message) {
    SDebug::LogError("[KindlePurchaseProvider] " + message);
}

std::optional<engine::NativeValue> KindlePurchaseProvider::CallBridge(const char* method,
                                                                      const engine::NativeArgs& args) {
    return Messages::Call(_iabInstance, method, args, &LogError);
}

void KindlePurchaseProvider::Init(IInAppManager* inAppManager) {
    _answers = InAppManagerDelegates::For(inAppManager);

    if (!_listener) {
        _listener = NativeCallbackListener::CreateOn<KindlePurchaseProviderCallbackListener>(CALLBACK_OBJECT);
        KindlePurchaseProviderCallbackListener& l = *_listener;
        l.HandleProductRequests(MSG_PRODUCT_REQUEST_SUCCESSFUL, MSG_PRODUCT_REQUEST_FAILED, _answers.productRequest,
                                "KindlePurchaseProvider", &LogError);
        l.SetHandler(MSG_RESTORE_FINISHED, Handler([this](const std::string&) {
                         if (_answers.restoreFinished) _answers.restoreFinished(RestoreFinishedResult::Completed);
                     }));
        l.SetHandler(MSG_RESTORE_FAILED, Handler([this](const std::string&) {
                         if (_answers.restoreFinished) _answers.restoreFinished(RestoreFinishedResult::Failed);
                     }));
        l.SetHandler(MSG_RESTORE_NOTHING, Handler([this](const std::string&) {
                         if (_answers.restoreFinished)
                             _answers.restoreFinished(RestoreFinishedResult::NothingToRestore);
                     }));
        l.SetHandler(MSG_RESTORED, Handler([this](const std::string& message) {
                         OnPurchaseEnded(message, InternalPurchaseResult::Restored);
                     }));
        l.SetHandler(MSG_PURCHASED, Handler([this](const std::string& message) {
                         OnPurchaseEnded(message, InternalPurchaseResult::Completed);
                     }));
        l.SetHandler(MSG_PURCHASE_INVALID_ID, Handler([this](const std::string& message) {
                         OnPurchaseEnded(message, InternalPurchaseResult::ItemUnavailable);
                     }));
        // The Kindle store reports a buyer's cancel as a failure: both end as a cancel.
        l.SetHandler(MSG_PURCHASE_FAILED, Handler([this](const std::string& message) {
                         OnPurchaseEnded(message, InternalPurchaseResult::Canceled);
                     }));
        l.SetHandler(MSG_REFUNDED, Handler([this](const std::string& message) {
                         OnPurchaseEnded(message, InternalPurchaseResult::Refunded);
                     }));
    }

    if (!_iabInstance) {
        try {
            _iabInstance = NativeBridge::NewObject(BRIDGE_CLASS);
            NativeBridge::SetField(_iabInstance, "debugLogsEnabled", false);
        } catch (const engine::NativeBridgeException& e) {
            LogError(e.what());
        }
    }
    inAppManager->InitFinishedCallback(true);
}

bool KindlePurchaseProvider::CanMakePurchases() {
    std::optional<engine::NativeValue> possible = CallBridge("isIabPossible", {});
    return possible && possible->kind() == engine::NativeValue::Kind::Bool && possible->AsBool();
}

void KindlePurchaseProvider::RequestProductInfo(const std::vector<std::string>& productIds) {
    std::string ids;
    for (const std::string& id : productIds) {
        if (!ids.empty()) ids += Messages::SEPARATOR;
        ids += id;
    }
    CallBridge("QueryProductData", {ids});
}

bool KindlePurchaseProvider::StartPurchase(const std::string& productId, const std::optional<std::string>&) {
    CallBridge("InitiatePurchase", {productId});
    return true;
}

void KindlePurchaseProvider::FinishPurchase(const std::string&, const std::string& transactionId, const std::string&) {
    CallBridge("NotifyPurchaseFulfillment", {transactionId, true});
}

bool KindlePurchaseProvider::RestoreNonConsumablePurchases(const std::vector<std::string>&) {
    CallBridge("InitiateRestore", {});
    return true;
}

void KindlePurchaseProvider::OnPurchaseEnded(const std::string& message, InternalPurchaseResult result) {
    const std::vector<std::string> fields = Messages::Split(message);
    if (fields.size() != kPurchaseFields) {
        LogError("KindlePurchaseProvider ERROR: Malformed message from native code: " + message);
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
    default:
        if (_answers.purchase)
            _answers.purchase(fields[0], fields[1], "", "", PurchaseResultExtension::ToPurchaseResult(result));
    }
}

} // namespace InAppPurchase::Internal
