#pragma once
#include <string>
#include <vector>

#include "store/InAppPurchaseTypes.h"

namespace InAppPurchase {

// The receiver of a store provider's answers: the purchase flow, and the facade
// that relays to it. IsProductConsumable is a query answered at once.
class IInAppManager {
public:
    virtual ~IInAppManager() = default;
    virtual void InitFinishedCallback(bool success) = 0;
    virtual IsIAPConsumableValue IsProductConsumable(const std::string& productID) = 0;
    virtual void ProductInfoRequestCallback(bool success, const std::vector<ProductRequestResultInfo>& productInfo) = 0;
    virtual void PurchaseRequestCallback(const std::string& productId, const std::string& transactionId,
                                         const std::string& transactionIdBase64, const std::string& cookie,
                                         PurchaseResult result) = 0;
    virtual void ItemRestoredCallback(const std::string& productId, const std::string& transactionId,
                                      const std::string& cookie) = 0;
    virtual void RestoreRequestFinishedCallback(RestoreFinishedResult result) = 0;
    virtual void ItemRefundedCallback(const std::string& productid, const std::string& transactionid,
                                      const std::string& cookie) = 0;
};

} // namespace InAppPurchase
