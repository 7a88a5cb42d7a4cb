#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"
#include "foundation/Event.h"
#include "store/offers/SaleRules.h"
#include "store/purchase/IInAppManager.h"
#include "store/purchase/IPendingInAppPurchase.h"
#include "store/purchase/InAppManagerPopupData.h"
#include "store/purchase/ItemDelivery.h"
#include "store/records/InAppData.h"

namespace InApp {

// The game's side of every real-money purchase, one component for the process: it
// starts the platform store, writes the store's prices into the catalogue, starts
// purchases under the contacting-store overlay, and answers every store outcome. A
// completed purchase is checked against the store's signature, recorded in the
// purchase history (each transaction is paid once), paid out by its kind, counted,
// saved and announced; it is closed at the store only once the save writer has put
// its payout on disk (checked each frame, never waited for), so a kill before that
// leaves it open for the next start, which pays it or, found in the saved history,
// closes it unpaid. A purchase the game cannot deliver is left open at the store and
// reported failed. Restores hand out again
// what the player does not own. Main thread only.
class InAppManager final : public engine::Behaviour, public InAppPurchase::IInAppManager {
public:
    using PurchaseResult = InAppPurchase::PurchaseResult;
    using RestoreFinishedResult = InAppPurchase::RestoreFinishedResult;

    // The publisher tracker's event types this flow sends.
    enum class PublisherEvent : int32_t { SingleValidPurchase = 4, MadeValidPurchase = 5 };

    // Seconds of real time a product request or a purchase may go unanswered before
    // it counts as failed.
    static constexpr float PRODUCT_REQUEST_TIMEOUT_SECONDS = 30.0f;
    static constexpr float PURCHASE_ANSWER_TIMEOUT_SECONDS = 90.0f;

    engine::Event<> onProductRequestDone;
    engine::Event<const std::string&, bool> onPurchaseSuccess;
    engine::Event<const std::string&, PurchaseResult> onPurchaseFailure;
    engine::Event<const std::string&, PurchaseResult> onPurchaseCanceled;
    engine::Event<const std::string&, PurchaseResult> onPurchaseItemNotAvailable;
    engine::Event<const std::string&> onItemRestored;
    engine::Event<const std::string&> onItemRefunded;
    engine::Event<RestoreFinishedResult> onItemRestoreFinished;

    static inline engine::Event<bool> onInitializeFinished;
    // The store's verdict on a purchase's receipt.
    enum class ReceiptStatus : int32_t { Unknown = 0, Valid = 1, Invalid = 2 };
    // While onPurchaseSuccess is raised: the verdict on the purchase it announces,
    // Valid when the store's signature was checked; none when the store signs
    // nothing, for a restore, and outside the announcement.
    std::optional<ReceiptStatus> announcedValidation() const { return _announcedValidation; }
    // The successes announced so far in this process (never reset): views that
    // hear one success each act once per success by it.
    static uint64_t announcedSuccesses() { return _announcedSuccesses; }
    // The calls that go up to screens and services built above the store; whoever
    // answers subscribes. A real-money purchase ended (true: paid): a revive that
    // waits for bought keys goes on or is declined.
    static inline engine::Event<bool> onRevivePurchaseFinished;
    // A board was unlocked: the board screen rebuilds when next shown. (A character
    // screen reads its own flag, set beside this.)
    static inline engine::Event<> onBoardScreenRefreshNeeded;
    // For the publisher tracker: (event, send whatever the sampling, extra text).
    static inline engine::Event<PublisherEvent, bool, const std::string&> onPublisherEvent;

    // Played after a paid purchase; handed over by the scene's InAppHelper when it starts.
    std::shared_ptr<engine::AudioClip> purchaseSuccessSound;

    // Init, then the instance; none while the application quits.
    static InAppManager* instance();
    // The instance when one exists, without making one (views that only listen).
    static InAppManager* existingInstance() { return _instance; }
    static void Init();
    static bool isInitialized();
    static void ResetForTests();

    const std::string& itemRequested() const { return _itemRequested; }
    void RequestIAPInfo();
    bool ProductRequestSucceeded() const { return _productRequestSucceeded; }
    bool isQueryingProductInfo() const { return _isQueryingProductInfo; }
    void StartPurchase(const std::string& productId);
    void BuyExpiredLimitedCharacter(const std::string& inappId, const std::string& characterName,
                                    IPendingInAppPurchase* sender);
    void BuyExpiredLimitedBoard(const std::string& inappId, IPendingInAppPurchase* sender);
    void NativePurchaseFail() { NativePurchaseFinished(false); }
    void NativePurchaseCancelled();
    void NativePurchaseErrorForReviveWithKeys();
    // The coins or keys a coin or key pack pays: its own amount plus the extra the
    // online settings give its normal tier (none: looked up from the pack).
    int32_t GetItemPayoutAmount(const std::string& productId,
                                const std::optional<std::string>& onlineSettingsDiscountId = std::nullopt) const;
    // Starts a restore; the facade's answer.
    bool RestoreNonConsumablePurchases(const std::vector<std::string>& productIds, bool calledManually);
    void DeliverBundle(const std::string& bundleId, bool unlockedByRestore) {
        m_delivery.DeliverBundle(bundleId, unlockedByRestore);
    }
    std::string GetContactingStoreOverlayText() const;

    static bool TryAddTransactionToHistory(const std::string& orderId, const std::string& itemId);
    static bool IsTransactionInHistory(const std::string& orderId);
    static bool HasTransactionHistoryItemId(const std::string& itemId);
    static bool RemoveTransactionFromHistory(const std::string& orderId);
    static void LogError(const std::string& msg, const engine::Object* context = nullptr);

    // The sale rules the payout uses: the online value of a tier's id, or the
    // tester table while sales are simulated.
    static bool IsDiscountActive(const std::string& onlineSettingsId) {
        return SaleRules::IsDiscountActive(onlineSettingsId);
    }
    static int32_t GetDiscountValue(const std::string& onlineSettingsId, int32_t defaultValue) {
        return SaleRules::GetDiscountValue(onlineSettingsId, defaultValue);
    }

    // The sale window, the seasonal sales and the offers the store shows, read anew
    // from the online settings and the clock on every call.
    static double GetDiscountEndTime() { return SaleRules::GetDiscountEndTime(); }
    static bool IsAnyDiscountAvailable() { return SaleRules::IsAnyDiscountAvailable(); }
    static bool IsSummerSpecialSaleActive() { return SaleRules::IsSummerSpecialSaleActive(); }
    static bool IsWinterHolidaySpecialSaleActive() { return SaleRules::IsWinterHolidaySpecialSaleActive(); }
    static bool IsNewYearSpecialSaleActive() { return SaleRules::IsNewYearSpecialSaleActive(); }
    static bool IsBlackFridaySpecialSaleActive() { return SaleRules::IsBlackFridaySpecialSaleActive(); }
    static bool IsSpecialSaleActive() { return SaleRules::IsSpecialSaleActive(); }
    static bool IsDoubleCoinsDiscountActive() { return SaleRules::IsDoubleCoinsDiscountActive(); }
    static bool IsAnyCurrencyDiscountActive() { return SaleRules::IsAnyCurrencyDiscountActive(); }
    // The coin and key packs to show, in tier order, each a copy with its current
    // amount and offer type; the catalogue is never changed.
    static InAppData::ProductMap GetActiveInAppOffers() { return SaleRules::GetActiveInAppOffers(); }
    static bool IsAnyOfferActive(InAppItemModel::OfferType type) { return SaleRules::IsAnyOfferActive(type); }
    static bool IsDiscountInTransactionHistory(InAppItemModel::OfferType type) {
        return SaleRules::IsDiscountInTransactionHistory(type);
    }
    static std::vector<std::string> GetMostPopularProductIds() { return SaleRules::GetMostPopularProductIds(); }
    static void RefreshMostPopularProductIds() { SaleRules::RefreshMostPopularProductIds(); }
    static bool ShouldShowMostPopular(const InAppItemModel& itemModel) {
        return SaleRules::ShouldShowMostPopular(itemModel);
    }
    // Offers three packs of the missing currency (fewer when fewer are sold) in the
    // not-enough-currency popup.
    void SuggestInAppPopup(int32_t cost, const std::string& senderName, InAppItemModel::ItemType type);
    // The packs a shortfall is offered: from the smallest that pays more than the
    // missing amount, or the largest three.
    static std::vector<InAppData::Product> ChoosePacks(std::vector<InAppData::Product> packs, int32_t missing) {
        return SaleRules::ChoosePacks(std::move(packs), missing);
    }

    const std::optional<InAppManagerPopupData>& GetPopupData() const { return _popupData; }
    void SetPopupData(std::optional<InAppManagerPopupData> popupData) { _popupData = std::move(popupData); }

    // The answers of the store, through the facade.
    void InitFinishedCallback(bool success) override;
    InAppPurchase::IsIAPConsumableValue IsProductConsumable(const std::string& productID) override;
    void ProductInfoRequestCallback(bool success,
                                    const std::vector<InAppPurchase::ProductRequestResultInfo>& productInfo) override;
    void PurchaseRequestCallback(const std::string& productId, const std::string& transactionId,
                                 const std::string& transactionIdBase64, const std::string& cookie,
                                 PurchaseResult result) override;
    void ItemRestoredCallback(const std::string& productId, const std::string& transactionId,
                              const std::string& cookie) override;
    void RestoreRequestFinishedCallback(RestoreFinishedResult result) override;
    void ItemRefundedCallback(const std::string& productid, const std::string& transactionid,
                              const std::string& cookie) override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

protected:
    std::string _itemRequested;
    std::optional<InAppManagerPopupData> _popupData;

private:
    // The outcome of a payout: Delivered, or a product this build cannot deliver.
    enum class Payout { Delivered, Undeliverable };

    Payout PayoutInAppPurchase(const std::string& productId);
    bool VerifyPurchase(const std::string& productId, const std::string& transactionId);
    void PurchaseFailed();
    void PurchaseItemUnavailable();
    void ShowPurchaseErrorPopup();
    void NativePurchaseFinished(bool success);
    void HideOverlay();
    void PlayPurchaseSucessSound();
    void LogPurchaseAnalytics(const std::string& productId);
    void TriggerFailForPurchaseHandler();
    void PurchaseRestored(const std::string& productId);
    // The purchase is closed at the store once the records saved so far are on disk.
    void CloseOnceWritten(const std::string& productId, const std::string& transactionId,
                          const std::string& transactionIdBase64);
    void CloseWrittenPurchases();
    static bool IsBoardBundleUnlocked(const std::string& bundleId);

    bool _productRequestSucceeded = false;
    bool _isQueryingProductInfo = false;
    float _productRequestSeconds = 0.0f;
    std::optional<std::string> _awaitedPurchase; // the product whose answer the overlay waits for
    float _awaitedPurchaseSeconds = 0.0f;
    engine::AudioSource* _soundSource = nullptr;
    struct PendingClose {
        std::string productId;
        std::string transactionId;
        std::string transactionIdBase64;
        uint64_t ticket = 0; // of the save writer, taken after the payout's save
    };
    std::vector<PendingClose> _pendingCloses;

    static inline InAppManager* _instance = nullptr;
    static inline uint64_t _announcedSuccesses = 0;
    std::optional<ReceiptStatus> _announcedValidation;
    static inline IPendingInAppPurchase* _purchaseHandler = nullptr;
    static inline bool _isRestoredManually = false;
    static inline bool _hasSuccessfullyInitialized = false;
    static inline bool _applicationIsQuiting = false;
    ItemDelivery m_delivery{_purchaseHandler, onBoardScreenRefreshNeeded};
};

} // namespace InApp
