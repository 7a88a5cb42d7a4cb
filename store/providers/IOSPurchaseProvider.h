#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/native/NativeBridge.h"
#include "engine/scene/Object.h"
#include "store/native/NativeStoreMessages.h"
#include "store/providers/IPurchaseProvider.h"

namespace InAppPurchase::Internal {

// The listener on "IOSPurchaseBridge_callback": the six messages of the iOS code.
class IOSPurchaseProviderCallbackListener : public NativeCallbackListener {};

// The store provider of iOS over the seven plain functions of the game's iOS
// purchase code. It keeps no marks and carries no cookie; the store receipt travels
// as transactionIdBase64. Where the functions are missing each does nothing and
// gives false, so the store never takes a purchase. Initialisation succeeds at once.
class IOSPurchaseProvider final : public IPurchaseProvider {
public:
    static constexpr const char* CALLBACK_OBJECT = "IOSPurchaseBridge_callback";
    static constexpr const char* FN_INIT = "IOSPurchaseBridge_Init";
    static constexpr const char* FN_CAN_MAKE_PAYMENTS = "IOSPurchaseBridge_CanMakePayments";
    static constexpr const char* FN_RUN_PRODUCTS_REQUEST = "IOSPurchaseBridge_RunProductsRequest";
    static constexpr const char* FN_START_PURCHASE = "IOSPurchaseBridge_StartPurchase";
    static constexpr const char* FN_FINISH_TRANSACTION = "IOSPurchaseBridge_FinishTransaction";
    static constexpr const char* FN_RESTORE = "IOSPurchaseBridge_RestoreNonConsumablePurchases";
    static constexpr const char* FN_ENABLE_DEBUG_LOGS = "IOSPurchaseBridge_EnableDebugLogs";

    static constexpr const char* MSG_PRODUCT_REQUEST_SUCCESSFUL = "IOSPurchaseProvider_ProductRequestSuccessful";
    static constexpr const char* MSG_PRODUCT_REQUEST_FAILED = "IOSPurchaseProvider_ProductRequestFailed";
    static constexpr const char* MSG_PURCHASE_PURCHASED = "IOSPurchaseProvider_PurchasePurchased";
    static constexpr const char* MSG_PURCHASE_RESTORED = "IOSPurchaseProvider_PurchaseRestored";
    static constexpr const char* MSG_PURCHASE_FAILED = "IOSPurchaseProvider_PurchaseFailed";
    static constexpr const char* MSG_RESTORE_FINISHED = "IOSPurchaseProvider_RestoreFinished";

    ~IOSPurchaseProvider() override;

    void Init(IInAppManager* inAppManager) override;
    bool CanMakePurchases() override;
    void RequestProductInfo(const std::vector<std::string>& productIds) override;
    using IPurchaseProvider::StartPurchase;
    bool StartPurchase(const std::string& productId, const std::optional<std::string>& cookie) override;
    void FinishPurchase(const std::string& productId, const std::string& transactionId,
                        const std::string& purchaseToken) override;
    bool RestoreNonConsumablePurchases(const std::vector<std::string>& productIds) override;

    // 0 Failed, 1 NothingToRestore, 2 Completed, 3 Canceled, else Failed.
    static RestoreFinishedResult RestoreCode(std::string_view text);

private:
    // The function's answer; false where it is missing or fails (logged).
    static bool CallNative(const char* function, const engine::NativeArgs& args = {});
    // Takes "true" or "false".
    static bool EnableDebugLogs(const std::string& enabledBoolString);
    void OnPurchaseFailed(const std::string& message);
    void OnPurchaseEnded(const std::string& message, InternalPurchaseResult result);
    static void LogError(const std::string& message);

    IInAppManager* _inAppManager = nullptr;
    InAppManagerDelegates _answers;
    engine::Ref<IOSPurchaseProviderCallbackListener> _listener;
};

} // namespace InAppPurchase::Internal
