#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/native/NativeBridge.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "store/native/NativeStoreMessages.h"
#include "store/providers/IPurchaseProvider.h"

namespace InAppPurchase::Internal {

// The listener on "KindleInAppCallback": the ten messages of the Kindle code.
class KindlePurchaseProviderCallbackListener : public NativeCallbackListener {};

// A store provider for the Kindle store over the game's own native class
// "com.tessal.kindleinapppurchase.KindleManager". It is a behaviour, so it lives on
// a scene object; the platform choice never picks it (Kindle devices use the
// Android provider), so whoever wants it adds it to an object of theirs. No marks,
// no cookie, no receipt; a fixed result per message name. A purchase or restore is
// always taken: its end comes as a message, the request id it answers is not read.
class KindlePurchaseProvider final : public engine::Behaviour, public IPurchaseProvider {
public:
    static constexpr const char* BRIDGE_CLASS = "com.tessal.kindleinapppurchase.KindleManager";
    static constexpr const char* CALLBACK_OBJECT = "KindleInAppCallback";

    static constexpr const char* MSG_PRODUCT_REQUEST_SUCCESSFUL = "ProductRequestSuccessful";
    static constexpr const char* MSG_PRODUCT_REQUEST_FAILED = "ProductRequestFailed";
    static constexpr const char* MSG_PURCHASED = "ProductPurchasedSuccessfully";
    static constexpr const char* MSG_PURCHASE_INVALID_ID = "ProductPurchaseInvalidId";
    static constexpr const char* MSG_PURCHASE_FAILED = "ProductPurchaseFailed";
    static constexpr const char* MSG_REFUNDED = "ProductRefunded";
    static constexpr const char* MSG_RESTORED = "ProductRestoredSuccessfully";
    static constexpr const char* MSG_RESTORE_FINISHED = "ProductRestoreFinished";
    static constexpr const char* MSG_RESTORE_NOTHING = "ProductRestoreFinishedButNothingHasBeenRestored";
    static constexpr const char* MSG_RESTORE_FAILED = "ProductRestoreFailed";

    ~KindlePurchaseProvider() override;

    void Init(IInAppManager* inAppManager) override;
    bool CanMakePurchases() override;
    void RequestProductInfo(const std::vector<std::string>& productIds) override;
    using IPurchaseProvider::StartPurchase;
    bool StartPurchase(const std::string& productId, const std::optional<std::string>& cookie) override;
    void FinishPurchase(const std::string& productId, const std::string& transactionId,
                        const std::string& purchaseToken) override;
    bool RestoreNonConsumablePurchases(const std::vector<std::string>& productIds) override;

private:
    std::optional<engine::NativeValue> CallBridge(const char* method, const engine::NativeArgs& args);
    void OnPurchaseEnded(const std::string& message, InternalPurchaseResult result);
    static void LogError(const std::string& message);

    InAppManagerDelegates _answers;
    engine::NativeObject _iabInstance;
    engine::Ref<KindlePurchaseProviderCallbackListener> _listener;
};

} // namespace InAppPurchase::Internal
