/*
 * Turns the calls a purchase flow makes on its receiver into plain text lines, so that a test can
 * compare the whole run, in order, with a list of expected strings. The callbacks append to one
 * shared list, and taking the lines empties it, so the next check starts from there. The
 * consumable query writes no line; its answer depends on two sets that a test fills beforehand.
 */
#pragma once
#include <boost/describe/enum_to_string.hpp>

#include <set>
#include <string>
#include <vector>

#include "store/purchase/IInAppManager.h"

// A receiver that writes each answer as one line and answers the consumable query
// from its sets.
class RecordingInAppManager : public InAppPurchase::IInAppManager {
public:
    std::set<std::string> consumables;
    std::set<std::string> notConsumables; // the rest is unknown
    std::vector<std::string> answers;
    // Replaced by each product answer, a failed one too. The text line holds just the count, so
    // prices and other details have to be read here.
    std::vector<InAppPurchase::ProductRequestResultInfo> lastProducts;

    void InitFinishedCallback(bool success) override { answers.push_back(success ? "init true" : "init false"); }
    InAppPurchase::IsIAPConsumableValue IsProductConsumable(const std::string& productID) override {
        // This set is asked first, so an ID in both sets counts as consumable.
        if (consumables.contains(productID)) return InAppPurchase::IsIAPConsumableValue::Consumable;
        if (notConsumables.contains(productID)) return InAppPurchase::IsIAPConsumableValue::NotConsumable;
        return InAppPurchase::IsIAPConsumableValue::IAPUnknown;
    }
    void ProductInfoRequestCallback(bool success,
                                    const std::vector<InAppPurchase::ProductRequestResultInfo>& info) override {
        lastProducts = info;
        answers.push_back(std::string(success ? "products true " : "products false ") + std::to_string(info.size()));
    }
    void PurchaseRequestCallback(const std::string& productId, const std::string& transactionId,
                                 const std::string& transactionIdBase64, const std::string& cookie,
                                 InAppPurchase::PurchaseResult result) override {
        // An empty field still leaves its bars: product p, transaction t and cookie c without a
        // Base64 text begin as "purchase p|t||c|".
        answers.push_back("purchase " + productId + "|" + transactionId + "|" + transactionIdBase64 + "|" + cookie +
                          "|" + Name(result));
    }
    void ItemRestoredCallback(const std::string& productId, const std::string& transactionId,
                              const std::string& cookie) override {
        answers.push_back("restored " + productId + "|" + transactionId + "|" + cookie);
    }
    void RestoreRequestFinishedCallback(InAppPurchase::RestoreFinishedResult result) override {
        answers.push_back("restore " + Name(result));
    }
    void ItemRefundedCallback(const std::string& productid, const std::string& transactionid,
                              const std::string& cookie) override {
        answers.push_back("refunded " + productid + "|" + transactionid + "|" + cookie);
    }

    // The answers so far, cleared.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        // The swap with a new vector leaves the list empty and copies no strings.
        taken.swap(answers);
        return taken;
    }

    // Works for enums described to Boost.Describe; a value without a described enumerator gives
    // "?".
    template <class E>
    static std::string Name(E value) {
        return boost::describe::enum_to_string(value, "?");
    }
};
