/*
 * Defines the values and callback signatures with which a store provider reports initialization,
 * product requests, purchases, restores and refunds. The provider's own outcomes are a wider set
 * than the public ones, and PurchaseResultExtension narrows them to the PurchaseResult that
 * PurchaseDelegate carries. The enums have fixed numbers and are described to Boost so that their
 * names can be printed.
 */
#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What crosses between the purchase flow, the store facade and the platform store
// providers: a product as the store describes it, and the outcomes.
namespace InAppPurchase {

// Equality compares all four strings, so the same product with a changed localized price counts as
// different. The price is display text, not a number to calculate with.
struct ProductRequestResultInfo {
    std::string productId;
    std::string localizedPrice;
    std::string title;
    std::string description;

    // Overwrites all four fields, so a reused record keeps nothing of the product it held before.
    void Init(std::string id, std::string price, std::string titleText, std::string descriptionText) {
        productId = std::move(id);
        localizedPrice = std::move(price);
        title = std::move(titleText);
        description = std::move(descriptionText);
    }
    friend bool operator==(const ProductRequestResultInfo&, const ProductRequestResultInfo&) = default;
};

enum class PurchaseResult : int32_t { Completed = 0, Failed = 1, Canceled = 2, AlreadyOwned = 3, ItemUnavailable = 4 };
// The list has to follow the enum by hand. An enumerator left out still compiles, but
// enum_to_string then returns the fallback text its caller passed.
BOOST_DESCRIBE_ENUM(PurchaseResult, Completed, Failed, Canceled, AlreadyOwned, ItemUnavailable)

enum class RestoreFinishedResult : int32_t { Failed = 0, NothingToRestore = 2, Completed = 3, Canceled = 4 };
// The numbering skips 1, so an integer 1 cast to this type names no enumerator.
BOOST_DESCRIBE_ENUM(RestoreFinishedResult, Failed, NothingToRestore, Completed, Canceled)

enum class IsIAPConsumableValue : int32_t { Consumable = 0, NotConsumable = 1, IAPUnknown = 2 };
BOOST_DESCRIBE_ENUM(IsIAPConsumableValue, Consumable, NotConsumable, IAPUnknown)

enum class IAPPluginInitializationState : int32_t { NotInitialized = 0, Initializing = 1, InitializedSuccessfully = 2 };
BOOST_DESCRIBE_ENUM(IAPPluginInitializationState, NotInitialized, Initializing, InitializedSuccessfully)

// The answers a provider binds at Init to its receiver; it raises only those bound.
using InitDelegate = std::function<void(bool success)>;
using ProductInfoRequestDelegate =
    std::function<void(bool success, const std::vector<ProductRequestResultInfo>& productInfo)>;
using PurchaseDelegate =
    std::function<void(const std::string& productId, const std::string& transactionId,
                       const std::string& transactionIdBase64, const std::string& cookie, PurchaseResult result)>;
using ItemRestoredDelegate =
    std::function<void(const std::string& productId, const std::string& transactionId, const std::string& cookie)>;
using ItemRefundedDelegate = ItemRestoredDelegate;
using RestorePurchaseFinishedDelegate = std::function<void(RestoreFinishedResult result)>;

namespace Internal {

// A provider's own outcomes: a restore or refund ends a purchase record too.
enum class InternalPurchaseResult : int32_t {
    // Values 0 to 4 have the same names and numbers as in PurchaseResult; 5 and 6 have no
    // counterpart there, so a plain cast between the two types would not do.
    Completed = 0,
    Failed = 1,
    Canceled = 2,
    AlreadyOwned = 3,
    ItemUnavailable = 4,
    Restored = 5,
    Refunded = 6,
};
BOOST_DESCRIBE_ENUM(InternalPurchaseResult, Completed, Failed, Canceled, AlreadyOwned, ItemUnavailable, Restored,
                    Refunded)

class PurchaseResultExtension {
public:
    // Restored, Refunded and anything unknown are Failed.
    static PurchaseResult ToPurchaseResult(InternalPurchaseResult result) {
        // Maps by name, not by number. Failed has no case of its own and shares the default, as
        // would an enumerator added later: Restored (5) comes out as Failed (1).
        switch (result) {
        case InternalPurchaseResult::Completed:
            return PurchaseResult::Completed;
        case InternalPurchaseResult::Canceled:
            return PurchaseResult::Canceled;
        case InternalPurchaseResult::AlreadyOwned:
            return PurchaseResult::AlreadyOwned;
        case InternalPurchaseResult::ItemUnavailable:
            return PurchaseResult::ItemUnavailable;
        default:
            return PurchaseResult::Failed;
        }
    }
};

} // namespace Internal
} // namespace InAppPurchase
