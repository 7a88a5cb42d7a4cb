#pragma once
#include <optional>
#include <string>
#include <vector>

#include "store/purchase/IInAppManager.h"
#include "store/purchase/PurchaseVerifier.h"

namespace InAppPurchase::Internal {

// One platform store. Init keeps the receiver and starts the store, whose end is
// reported through InitFinishedCallback (at once or later); every outcome comes
// back through the receiver. StartPurchase is true when the store took the request.
class IPurchaseProvider {
public:
    virtual ~IPurchaseProvider() = default;
    virtual void Init(IInAppManager* inAppManager) = 0;
    virtual bool CanMakePurchases() = 0;
    virtual void RequestProductInfo(const std::vector<std::string>& productIds) = 0;
    virtual bool StartPurchase(const std::string& productId) { return StartPurchase(productId, std::nullopt); }
    virtual bool StartPurchase(const std::string& productId, const std::optional<std::string>& cookie) = 0;
    // The game delivered the purchase; the store may close the transaction.
    virtual void FinishPurchase(const std::string& productId, const std::string& transactionId,
                                const std::string& purchaseToken) = 0;
    virtual bool RestoreNonConsumablePurchases(const std::vector<std::string>& productIds) = 0;
    // Whether the store signs its purchases: a completed purchase without a proof
    // that verifies is then refused.
    virtual bool SignsPurchases() const { return false; }
    // The proof the store gave with a completed purchase, handed out once; none
    // when it gave none.
    virtual std::optional<PurchaseProof> TakePurchaseProof(const std::string& transactionId) {
        (void)transactionId;
        return std::nullopt;
    }
};

} // namespace InAppPurchase::Internal
