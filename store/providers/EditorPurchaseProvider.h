#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "store/providers/IPurchaseProvider.h"

namespace InAppPurchase::Internal {

// The simulated store: it talks to no store and answers every request itself on a
// later frame with dummy data (prices in turn from seven texts, a fixed transaction
// id, cookie and receipt), so that the purchase flow runs without a device. As the
// constants stand purchases and restores never fail, and initialisation and product
// requests fail only on a draw of exactly 0. The initialisation answer comes at once.
class EditorPurchaseProvider final : public IPurchaseProvider {
public:
    static constexpr float INITIALIZE_FAIL_CHANCE = 0.0f;
    static constexpr float PRODUCTREQUEST_FAIL_CHANCE = 0.0f;
    static constexpr float PRODUCTREQUEST_DELAY = 0.0f;
    static constexpr float PRODUCTREQUEST_INVALID_CHANCE = 0.0f;
    static constexpr float PURCHASE_DELAY = 0.0f;
    static constexpr float PURCHASE_FAIL_CHANCE = 0.0f;
    static constexpr std::array<std::string_view, 7> DUMMY_PRICES_LOCALIZED = {"$1.95", "0,79 €", "59,00 kr", "$19.95",
                                                                               "$1.95", "$3.95",  "$9.95"};
    static constexpr bool USE_SINGLE_RESTORE_INSTEAD_OF_PURCHASE = false;
    static constexpr std::array<std::string_view, 3> LIST_OF_IDS_TO_RESTORE = {
        "com.tessal.orvaneboard.cherry", "com.tessal.orvanecharacter.coco", "com.tessal.orvanes.adremovaltier1"};

    static constexpr std::string_view DUMMY_TRANSACTION_ID = "dummytransactionid";
    static constexpr std::string_view DUMMY_COOKIE = "dummycookie";
    static constexpr std::string_view DUMMY_TITLE = "Editor title";
    static constexpr std::string_view DUMMY_DESCRIPTION = "Editor description";
    static const std::string& DummyReceipt();

    // The empty behaviour the routines run on.
    class RoutineRunner : public engine::Behaviour {};

    void Init(IInAppManager* inAppManager) override;
    bool CanMakePurchases() override { return true; }
    void RequestProductInfo(const std::vector<std::string>& productIds) override;
    using IPurchaseProvider::StartPurchase;
    bool StartPurchase(const std::string& productId, const std::optional<std::string>& cookie) override;
    void FinishPurchase(const std::string&, const std::string&, const std::string&) override {}
    bool RestoreNonConsumablePurchases(const std::vector<std::string>& productIds) override;

private:
    static engine::Routine ProductRoutine(std::vector<std::string> productIds, ProductInfoRequestDelegate answer);
    static engine::Routine PurchaseRoutine(std::string productId, PurchaseDelegate purchase,
                                           ItemRestoredDelegate restored);
    static engine::Routine RestoreRoutine(std::vector<std::string> productIds, ItemRestoredDelegate restored,
                                          RestorePurchaseFinishedDelegate finished);
    bool Run(engine::Routine routine);

    InAppManagerDelegates _answers;
    engine::Ref<RoutineRunner> _runner;
};

} // namespace InAppPurchase::Internal
