#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/providers/IPurchaseProvider.h"
#include "store/purchase/IInAppManager.h"

namespace InAppPurchase {

// The one store facade of the process: it picks the platform's store provider,
// remembers whether the store started, lets requests through only while the store
// can take purchases, keeps the latest product answers and relays every answer to
// the purchase flow. Requests while the gate is closed: product requests are
// dropped unanswered, purchases answer Failed at once, restores end Failed at once,
// finishing a transaction is skipped. Main thread only.
class InAppPurchaseProvider final : public Internal::IPurchaseProvider, public IInAppManager {
public:
    static InAppPurchaseProvider& instance();
    static bool isInstanced();

    void Init(IInAppManager* inAppManager) override;
    bool CanMakePurchases() override;
    void RequestProductInfo(const std::vector<std::string>& productIds) override;
    bool StartPurchase(const std::string& productId) override;
    bool StartPurchase(const std::string& productId, const std::optional<std::string>& cookie) override;
    void FinishPurchase(const std::string& productId, const std::string& transactionId,
                        const std::string& purchaseToken) override;
    bool RestoreNonConsumablePurchases(const std::vector<std::string>& productIds) override;
    bool SignsPurchases() const override { return _provider && _provider->SignsPurchases(); }
    // Purchases are validated here: the store signs them and a success is announced only once checked.
    bool IsValidationSupportedOnCurrentPlatform() const { return SignsPurchases(); }
    std::optional<PurchaseProof> TakePurchaseProof(const std::string& transactionId) override {
        return _provider ? _provider->TakePurchaseProof(transactionId) : std::nullopt;
    }

    std::vector<ProductRequestResultInfo> GetLatestRequestedProductInfo() const;
    // The record stored for that exact id; false and an empty record otherwise.
    bool TryGetLatestRequestedProductInfoForProductId(const std::string& productId,
                                                      ProductRequestResultInfo& productInfo) const;
    // Answers stop reaching this receiver (it is going away).
    void ForgetReceiver(IInAppManager* inAppManager) {
        if (_inAppManager == inAppManager) _inAppManager = nullptr;
    }
    IAPPluginInitializationState initializationState() const { return _currentInitializationState; }
    Internal::IPurchaseProvider* provider() const { return _provider.get(); }

    // From the provider.
    void InitFinishedCallback(bool success) override;
    IsIAPConsumableValue IsProductConsumable(const std::string& productID) override;
    void ProductInfoRequestCallback(bool success, const std::vector<ProductRequestResultInfo>& productInfo) override;
    void PurchaseRequestCallback(const std::string& productId, const std::string& transactionId,
                                 const std::string& transactionIdBase64, const std::string& cookie,
                                 PurchaseResult result) override;
    void ItemRestoredCallback(const std::string& productId, const std::string& transactionId,
                              const std::string& cookie) override;
    void RestoreRequestFinishedCallback(RestoreFinishedResult result) override;
    void ItemRefundedCallback(const std::string& productid, const std::string& transactionid,
                              const std::string& cookie) override;

    // Replaces the facade with one over the given provider (none: no provider).
    static InAppPurchaseProvider& UseProviderForTests(std::unique_ptr<Internal::IPurchaseProvider> provider);
    static void ResetForTests();

    explicit InAppPurchaseProvider(std::unique_ptr<Internal::IPurchaseProvider> provider);

private:
    // The platform's provider; none (logged) on a platform without a store.
    static std::unique_ptr<Internal::IPurchaseProvider> ProviderForPlatform();

    std::unique_ptr<Internal::IPurchaseProvider> _provider;
    IAPPluginInitializationState _currentInitializationState = IAPPluginInitializationState::NotInitialized;
    IInAppManager* _inAppManager = nullptr;
    std::map<std::string, ProductRequestResultInfo> _latestProductInfo;
};

} // namespace InAppPurchase
