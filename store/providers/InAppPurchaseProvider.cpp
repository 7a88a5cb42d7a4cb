/*
 * Sits between the purchase flow and one platform store and plays both roles: requests go down to
 * the provider, and the store's answers come back up because Init hands the facade itself to the
 * provider as receiver. Init has to come first, since CanMakePurchases holds requests back until a
 * successful start was reported. Answers go on to the receiver that Init kept, and product records
 * are cached on the way. The facade lives in a single holder and is built on first use.
 */
#include "store/providers/InAppPurchaseProvider.h"

#include <unordered_set>

#include "engine/loop/Application.h"
#include "foundation/logging/SDebug.h"
#include "store/providers/AndroidPurchaseProvider.h"
#include "store/providers/EditorPurchaseProvider.h"
#include "store/providers/IOSPurchaseProvider.h"

namespace InAppPurchase {

namespace {

// Returns the pointer by reference, so creating, replacing and resetting the facade all work on
// the same slot.
std::unique_ptr<InAppPurchaseProvider>& Holder() {
    static std::unique_ptr<InAppPurchaseProvider> facade;
    return facade;
}

void LogError(const std::string& message) {
    SDebug::LogError("[InAppPurchaseProvider] " + message);
}

} // namespace

InAppPurchaseProvider::InAppPurchaseProvider(std::unique_ptr<Internal::IPurchaseProvider> provider)
    : _provider(std::move(provider)) {}

// The facade is built once and then reused. After ResetForTests the next call builds a fresh one,
// not initialised and with an empty product cache.
InAppPurchaseProvider& InAppPurchaseProvider::instance() {
    std::unique_ptr<InAppPurchaseProvider>& facade = Holder();
    if (!facade) facade = std::make_unique<InAppPurchaseProvider>(ProviderForPlatform());
    return *facade;
}

// Looks without creating, unlike instance().
bool InAppPurchaseProvider::isInstanced() {
    return Holder() != nullptr;
}

std::unique_ptr<Internal::IPurchaseProvider> InAppPurchaseProvider::ProviderForPlatform() {
    switch (engine::Application::platform()) {
    case engine::RuntimePlatform::OSXEditor:
    case engine::RuntimePlatform::WindowsEditor:
        return std::make_unique<Internal::EditorPurchaseProvider>();
    case engine::RuntimePlatform::IPhonePlayer:
        return std::make_unique<Internal::IOSPurchaseProvider>();
    case engine::RuntimePlatform::Android:
        return std::make_unique<Internal::AndroidPurchaseProvider>();
    default:
        // The facade is still built around the null provider: Init then returns early, the state
        // stays NotInitialized and the gate never opens.
        LogError("There's no provider for the current platform.");
        return nullptr;
    }
}

void InAppPurchaseProvider::Init(IInAppManager* inAppManager) {
    // While a start is running or done, a further call changes nothing, and the receiver passed
    // with it is not kept. A failed start puts the state back to NotInitialized, so Init can be
    // tried again.
    if (!_provider || _currentInitializationState != IAPPluginInitializationState::NotInitialized) return;
    // State and receiver are set before the provider starts. Set afterwards, Initializing would
    // overwrite a success reported from inside the provider's Init, and that report would find no
    // receiver.
    _currentInitializationState = IAPPluginInitializationState::Initializing;
    _inAppManager = inAppManager;
    // The provider may answer before Init returns.
    _provider->Init(this);
}

bool InAppPurchaseProvider::CanMakePurchases() {
    // The provider is asked last, and only once its start succeeded. Nothing is cached, so the
    // answer can change from one request to the next.
    return _provider && _currentInitializationState == IAPPluginInitializationState::InitializedSuccessfully &&
           _provider->CanMakePurchases();
}

void InAppPurchaseProvider::RequestProductInfo(const std::vector<std::string>& productIds) {
    if (!CanMakePurchases()) return;
    // Drops repeated ids but keeps the order of first appearance: a, b, a is requested as a, b.
    std::vector<std::string> unique;
    std::unordered_set<std::string> seen;
    for (const std::string& id : productIds)
        if (seen.insert(id).second) unique.push_back(id);
    _provider->RequestProductInfo(unique);
}

bool InAppPurchaseProvider::StartPurchase(const std::string& productId) {
    if (CanMakePurchases()) return _provider->StartPurchase(productId, std::nullopt);
    // The refusal reaches the receiver before this call returns false, so a caller that also acts
    // on the false handles the same refusal twice. Before Init there is no receiver and the false
    // is the only sign.
    if (_inAppManager) _inAppManager->PurchaseRequestCallback(productId, "", "", "", PurchaseResult::Failed);
    return false;
}

// Differs from the overload above in that a refusal echoes the caller's cookie; an absent cookie
// comes back as an empty string.
bool InAppPurchaseProvider::StartPurchase(const std::string& productId, const std::optional<std::string>& cookie) {
    if (CanMakePurchases()) return _provider->StartPurchase(productId, cookie);
    if (_inAppManager)
        _inAppManager->PurchaseRequestCallback(productId, "", "", cookie.value_or(""), PurchaseResult::Failed);
    return false;
}

void InAppPurchaseProvider::FinishPurchase(const std::string& productId, const std::string& transactionId,
                                           const std::string& purchaseToken) {
    if (CanMakePurchases()) _provider->FinishPurchase(productId, transactionId, purchaseToken);
}

bool InAppPurchaseProvider::RestoreNonConsumablePurchases(const std::vector<std::string>& productIds) {
    if (CanMakePurchases()) return _provider->RestoreNonConsumablePurchases(productIds);
    if (_inAppManager) _inAppManager->RestoreRequestFinishedCallback(RestoreFinishedResult::Failed);
    return false;
}

// Gives copies sorted by product id, the order of the map, not the order of the request. They
// cover every successful answer so far, not just the last one.
std::vector<ProductRequestResultInfo> InAppPurchaseProvider::GetLatestRequestedProductInfo() const {
    std::vector<ProductRequestResultInfo> records;
    records.reserve(_latestProductInfo.size());
    for (const auto& entry : _latestProductInfo)
        records.push_back(entry.second);
    return records;
}

bool InAppPurchaseProvider::TryGetLatestRequestedProductInfoForProductId(const std::string& productId,
                                                                         ProductRequestResultInfo& productInfo) const {
    auto found = _latestProductInfo.find(productId);
    // The output is overwritten on a miss too, so a default the caller put there does not survive.
    productInfo = found == _latestProductInfo.end() ? ProductRequestResultInfo{} : found->second;
    return found != _latestProductInfo.end();
}

void InAppPurchaseProvider::InitFinishedCallback(bool success) {
    // The state changes before the receiver hears of it, so the receiver can already send requests
    // from inside its callback.
    _currentInitializationState =
        success ? IAPPluginInitializationState::InitializedSuccessfully : IAPPluginInitializationState::NotInitialized;
    if (_inAppManager) _inAppManager->InitFinishedCallback(success);
}

IsIAPConsumableValue InAppPurchaseProvider::IsProductConsumable(const std::string& productID) {
    // Without a receiver nobody can classify the product, hence unknown instead of a guess.
    return _inAppManager ? _inAppManager->IsProductConsumable(productID) : IsIAPConsumableValue::IAPUnknown;
}

void InAppPurchaseProvider::ProductInfoRequestCallback(bool success,
                                                       const std::vector<ProductRequestResultInfo>& productInfo) {
    // Merges by product id: an answer with a and b followed by one with b and c leaves a, the
    // newer b, and c. A failed answer leaves the cache alone. Storing comes before relaying, so
    // the receiver can look the records up inside its callback.
    if (success)
        for (const ProductRequestResultInfo& record : productInfo)
            _latestProductInfo[record.productId] = record;
    if (_inAppManager) _inAppManager->ProductInfoRequestCallback(success, productInfo);
}

void InAppPurchaseProvider::PurchaseRequestCallback(const std::string& productId, const std::string& transactionId,
                                                    const std::string& transactionIdBase64, const std::string& cookie,
                                                    PurchaseResult result) {
    // Relayed whatever the start state is. Once ForgetReceiver has cleared the pointer, answers
    // are dropped and not kept for a later receiver.
    if (_inAppManager)
        _inAppManager->PurchaseRequestCallback(productId, transactionId, transactionIdBase64, cookie, result);
}

void InAppPurchaseProvider::ItemRestoredCallback(const std::string& productId, const std::string& transactionId,
                                                 const std::string& cookie) {
    if (_inAppManager) _inAppManager->ItemRestoredCallback(productId, transactionId, cookie);
}

void InAppPurchaseProvider::RestoreRequestFinishedCallback(RestoreFinishedResult result) {
    if (_inAppManager) _inAppManager->RestoreRequestFinishedCallback(result);
}

void InAppPurchaseProvider::ItemRefundedCallback(const std::string& productid, const std::string& transactionid,
                                                 const std::string& cookie) {
    if (_inAppManager) _inAppManager->ItemRefundedCallback(productid, transactionid, cookie);
}

InAppPurchaseProvider&
InAppPurchaseProvider::UseProviderForTests(std::unique_ptr<Internal::IPurchaseProvider> provider) {
    // The old facade and the provider it owns are destroyed here, so references from an earlier
    // instance() call must not be used afterwards.
    Holder() = std::make_unique<InAppPurchaseProvider>(std::move(provider));
    return *Holder();
}

void InAppPurchaseProvider::ResetForTests() {
    Holder().reset();
}

} // namespace InAppPurchase
