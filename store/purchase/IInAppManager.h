/*
 * Defines how a store's answers reach the purchase flow, in two forms: an interface that receivers
 * implement and a bundle of functions that providers store. The bundle forwards straight to one
 * receiver, which lets a provider hand a single answer function to a message handler. The
 * consumable query has no function in the bundle, because it asks the receiver and does not report
 * to it.
 */
#pragma once
#include <string>
#include <vector>

#include "store/purchase/InAppPurchaseTypes.h"

namespace InAppPurchase {

// The receiver of a store provider's answers: the purchase flow, and the facade
// that relays to it. IsProductConsumable is a query answered at once.
class IInAppManager {
public:
    virtual ~IInAppManager() = default;
    virtual void InitFinishedCallback(bool success) = 0;
    virtual IsIAPConsumableValue IsProductConsumable(const std::string& productID) = 0;
    // The facade caches the records only when success is true, but passes the list on either way.
    virtual void ProductInfoRequestCallback(bool success, const std::vector<ProductRequestResultInfo>& productInfo) = 0;
    // Ids and cookie can be empty: a purchase the facade refuses arrives with both transaction
    // strings empty.
    virtual void PurchaseRequestCallback(const std::string& productId, const std::string& transactionId,
                                         const std::string& transactionIdBase64, const std::string& cookie,
                                         PurchaseResult result) = 0;
    // Reports one restored item per call; the end of the whole restore comes separately through
    // RestoreRequestFinishedCallback.
    virtual void ItemRestoredCallback(const std::string& productId, const std::string& transactionId,
                                      const std::string& cookie) = 0;
    virtual void RestoreRequestFinishedCallback(RestoreFinishedResult result) = 0;
    virtual void ItemRefundedCallback(const std::string& productid, const std::string& transactionid,
                                      const std::string& cookie) = 0;
};

// The receiver's answer functions as a provider binds them at Init, each calling the
// receiver; a provider keeps those it raises.
struct InAppManagerDelegates {
    // A bundle not made by For holds unset functions, which is why a provider tests one before
    // calling it.
    InitDelegate init;
    ProductInfoRequestDelegate productRequest;
    PurchaseDelegate purchase;
    ItemRestoredDelegate itemRestored;
    ItemRefundedDelegate itemRefunded;
    RestorePurchaseFinishedDelegate restoreFinished;

    // The functions keep the bare pointer and own nothing, so the receiver must be non-null and
    // outlive every copy of them.
    static InAppManagerDelegates For(IInAppManager* manager) {
        InAppManagerDelegates d;
        // The pointer is captured by value, since a reference to the parameter would dangle once
        // For returns.
        d.init = [manager](bool success) { manager->InitFinishedCallback(success); };
        d.productRequest = [manager](bool success, const std::vector<ProductRequestResultInfo>& info) {
            manager->ProductInfoRequestCallback(success, info);
        };
        d.purchase = [manager](const std::string& productId, const std::string& transactionId,
                               const std::string& transactionIdBase64, const std::string& cookie,
                               PurchaseResult result) {
            manager->PurchaseRequestCallback(productId, transactionId, transactionIdBase64, cookie, result);
        };
        d.itemRestored = [manager](const std::string& productId, const std::string& transactionId,
                                   const std::string& cookie) {
            manager->ItemRestoredCallback(productId, transactionId, cookie);
        };
        d.itemRefunded = [manager](const std::string& productId, const std::string& transactionId,
                                   const std::string& cookie) {
            manager->ItemRefundedCallback(productId, transactionId, cookie);
        };
        d.restoreFinished = [manager](RestoreFinishedResult result) {
            manager->RestoreRequestFinishedCallback(result);
        };
        return d;
    }
};

} // namespace InAppPurchase
