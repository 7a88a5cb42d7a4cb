#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/native/NativeBridge.h"
#include "engine/scene/Object.h"
#include "store/native/NativeStoreMessages.h"
#include "store/providers/IPurchaseProvider.h"

namespace InAppPurchase::Internal {

// The listener on "AndroidPurchaseBridge_callback": the ten messages of the
// Android billing code.
class AndroidPurchaseProviderCallbackListener : public NativeCallbackListener {};

// The store provider of Android (Kindle devices too) over the game's own billing
// code, the native class "com.tessal.androidiablibrary.IABBridge". Its answers
// come as messages to "AndroidPurchaseBridge_callback". A finished consumable is
// marked in the preferences ("SHOULD_CONSUME_" + transaction id, and + purchase
// token) until the store reports it consumed, in this launch or a later one: a
// marked purchase reported again is finished again, not delivered twice. Every
// purchase record gets an answer: a malformed one, or a failure the guard holds
// back, answers a failure rather than leaving the caller waiting. A restored
// consumable is answered as a completed purchase, left open: it was paid for and
// may never have been delivered, so it is consumed only after the payout.
class AndroidPurchaseProvider final : public IPurchaseProvider {
public:
    static constexpr const char* BRIDGE_CLASS = "com.tessal.androidiablibrary.IABBridge";
    static constexpr const char* CALLBACK_OBJECT = "AndroidPurchaseBridge_callback";
    static constexpr const char* FINISHED_TRANSACTION_ID_PREFIX = "SHOULD_CONSUME_";
    static constexpr const char* FINISHED_PURCHASE_TOKEN_PREFIX = "SHOULD_CONSUME_TOKEN_";

    static constexpr const char* MSG_INIT_SUCCESSFUL = "AndroidPurchaseProvider_InitSuccessful";
    static constexpr const char* MSG_INIT_FAILED = "AndroidPurchaseProvider_InitFailed";
    static constexpr const char* MSG_PRODUCT_REQUEST_SUCCESSFUL = "AndroidPurchaseProvider_ProductRequestSuccessful";
    static constexpr const char* MSG_PRODUCT_REQUEST_FAILED = "AndroidPurchaseProvider_ProductRequestFailed";
    static constexpr const char* MSG_PURCHASE_PURCHASED = "AndroidPurchaseProvider_PurchasePurchased";
    static constexpr const char* MSG_PURCHASE_RESTORED = "AndroidPurchaseProvider_PurchaseRestored";
    static constexpr const char* MSG_PURCHASE_REFUNDED = "AndroidPurchaseProvider_PurchaseRefunded";
    static constexpr const char* MSG_PURCHASE_FAILED = "AndroidPurchaseProvider_PurchaseFailed";
    static constexpr const char* MSG_RESTORE_FINISHED = "AndroidPurchaseProvider_RestoreFinished";
    static constexpr const char* MSG_CONSUME_FINISHED = "AndroidPurchaseProvider_ConsumeFinished";

    ~AndroidPurchaseProvider() override;

    void Init(IInAppManager* inAppManager) override;
    bool CanMakePurchases() override;
    void RequestProductInfo(const std::vector<std::string>& productIds) override;
    using IPurchaseProvider::StartPurchase;
    bool StartPurchase(const std::string& productId, const std::optional<std::string>& cookie) override;
    void FinishPurchase(const std::string& productId, const std::string& transactionId,
                        const std::string& purchaseToken) override;
    bool RestoreNonConsumablePurchases(const std::vector<std::string>& productIds) override;
    bool SignsPurchases() const override { return true; }
    // The signature over "productId;orderId;purchaseToken" that came with the record.
    std::optional<PurchaseProof> TakePurchaseProof(const std::string& transactionId) override;

    // The restore code's result: 0 Failed, 1 NothingToRestore, 2 Completed, else Failed.
    static RestoreFinishedResult RestoreCode(std::string_view text);

private:
    void OnPurchaseFailed(const std::string& message);
    void OnPurchaseEnded(const std::string& message, InternalPurchaseResult result);
    void OnConsumeFinished(const std::string& message);
    bool IsConsumable(const std::string& productId) const;
    // The ids and the "True;"/"False;" flags the bridge takes.
    std::pair<std::string, std::string> IdsAndFlags(const std::vector<std::string>& productIds) const;
    std::optional<engine::NativeValue> CallBridge(const char* method, const engine::NativeArgs& args);
    static void LogError(const std::string& message);

    IInAppManager* _inAppManager = nullptr;
    InAppManagerDelegates _answers;
    std::map<std::string, PurchaseProof> _proofs; // by order id, until the purchase flow takes it
    engine::NativeObject _iabInstance;
    engine::Ref<AndroidPurchaseProviderCallbackListener> _listener;
};

} // namespace InAppPurchase::Internal
