#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Event.h"
#include "progression/records/Boards.h"
#include "progression/records/CelebrationReward.h"
#include "progression/records/Characters.h"
#include "progression/records/PurchaseData.h"
#include "progression/records/UpgradeType.h"
#include "store/purchase/InAppManager.h"
#include "store/records/InAppItemModel.h"
#include "store/records/IngameShopItems.h"

enum class InGameCurrencyType : int32_t { None = 0, Coins = 1, Keys = 2 };

// A buy button that an upgrade or mission-skip purchase reports to.
class IBuyButton {
public:
    virtual ~IBuyButton() = default;
    virtual void OnPurchaseSuccessful() = 0;
    virtual void OnPurchaseFailure() = 0;
};

// A board select button: told of a board or theme purchase. A theme index is 0 for
// the plain board and n >= 1 for the board's theme shown n-th (uiOrder n - 1).
class IBoardSelectButton {
public:
    virtual ~IBoardSelectButton() = default;
    virtual void PurchaseSuccessful(bool isTheme, int32_t themeIndex) = 0;
    virtual void PurchaseFailure() = 0;
};

// The one place where coins and keys are spent. Each purchase prices its goods from
// the catalogue, and on a short balance opens the purchase suggestion and reports
// failure; otherwise it reports the spending to the missions, unlocks or grants the
// goods, takes the price, raises its analytics event and reports success. Goods
// that cannot be bought for coins or keys, a tier past the top and a price tier a
// shop item lacks are refused without charging. It also relays the real-money
// purchase of an expired limited character or board. Main thread only.
class PurchaseHandler final : public InApp::IPendingInAppPurchase {
public:
    struct VarnokInGameCurrencyPurchaseEventArgs {
        int64_t PurchaseId = 0;
        std::string ItemTitleId;
        InAppItemModel::ItemType ItemType = InAppItemModel::ItemType::Undefined;
        int64_t ItemBalanceAfter = 0;
        int64_t AmountReceived = 0;
        Info::ObtainableItemSource ItemSource = Info::ObtainableItemSource::IngameCurrencyPurchase;
        ::InGameCurrencyType InGameCurrencyType = ::InGameCurrencyType::None;
        int64_t CurrencyBalanceAfter = 0;
        int64_t Price = 0;
        int64_t InstanceId = 0;
        std::optional<std::vector<int64_t>> InstanceIds;
    };

    engine::Event<UpgradeType, int32_t> onUpgradePurchase;
    engine::Event<Characters::CharacterId, int32_t> characterPurchased;
    engine::Event<const PurchaseHandler&, const VarnokInGameCurrencyPurchaseEventArgs&>
        OnIngameCurrencyPurchaseCompleted;

    static PurchaseHandler& Instance();

    void PurchaseCharacter(Characters::CharacterId characterId, int32_t outfit, int32_t priceOverride);
    void StartPurchaseCharacterWithInapp(Characters::CharacterId characterId);
    void StartPurchaseBoardWithInapp(Info::Boards::BoardId boardId, IBoardSelectButton* button);
    void PurchaseHoverboard(Info::Boards::BoardId boardId, IBoardSelectButton* button);
    void PurchaseHoverboard(Info::Boards::BoardId boardId, std::function<void()> onPurchaseSuccess,
                            std::function<void()> onPurchaseFailure);
    void PurchaseHoverboardTheme(Info::Boards::BoardId boardId, int32_t themeIndex, IBoardSelectButton* button);
    void PurchaseUpgrade(UpgradeType type, IBuyButton* button);
    void PurchaseUpgrade(UpgradeType type, std::function<void()> onPurchaseSuccessful,
                         std::function<void()> onPurchaseFailure);
    void PurchaseShopItem(IngameShopItems::IngameShopItemType type, int32_t amount, int32_t tier,
                          std::function<void(const std::vector<int64_t>&)> onPurchaseSuccessful,
                          std::function<void()> onPurchaseFailure);
    void PurchaseSkipMission(int32_t missionIndex, IBuyButton* button);
    void PurchaseSkipMission(int32_t missionIndex, std::function<void()> onPurchaseSuccessful,
                             std::function<void()> onPurchaseFailure);
    void PurchaseKeysIfNeeded(int32_t amountToSaveMe);
    // A board button going away is no longer told of its pending purchase.
    void ForgetButton(const IBoardSelectButton* button);

    static InGameCurrencyType GetIngameCurrencyTypeFromUnlockType(PurchaseData::UnlockType unlockType);
    static int64_t GetIngameCurrencyAmount(InGameCurrencyType currency);

    void RaiseVarnokInGameCurrencyPurchaseEvent(std::string title, InAppItemModel::ItemType itemType,
                                                int64_t itemBalanceAfter, int64_t amountReceived,
                                                Info::ObtainableItemSource source, InGameCurrencyType currency,
                                                int64_t currencyBalanceAfter, int64_t price,
                                                std::optional<int64_t> instanceId = std::nullopt);
    void RaiseVarnokInGameCurrencyPurchaseMultiEvent(std::string title, InAppItemModel::ItemType itemType,
                                                     int64_t itemBalanceAfter, int64_t amountReceived,
                                                     Info::ObtainableItemSource source, InGameCurrencyType currency,
                                                     int64_t currencyBalanceAfter, int64_t price,
                                                     std::vector<int64_t> instanceIds);

    // From the purchase flow.
    void OnPurchaseCharacterWithInappSucceded(Characters::CharacterId characterId, const std::string& itemId) override;
    void OnPurchaseBoardWithInappSucceded(const std::string& itemId, Info::Boards::BoardId boardId) override;
    void ResetOnFailedToPurchaseEventItemWithInapp() override { onFailedToPurchaseEventItemWithInapp = nullptr; }
    void TriggerOnFailedToPurchaseEventItemWithInapp() override;

    static void ResetForTests();

private:
    // Whether the balance of the currency reaches the price; if not, the suggestion opens.
    static bool CanPay(InGameCurrencyType currency, int32_t price, const std::string& nameKey);
    static void Spend(InGameCurrencyType currency, int32_t price, const std::string& itemId,
                      const std::string& secondaryItemId, int32_t missionToIgnore = -1);
    bool MakeHoverboardPurchase(Info::Boards::BoardId boardId);
    void RaiseBoardEvent(Info::Boards::BoardId boardId);

    std::function<void()> onFailedToPurchaseEventItemWithInapp;
    IBoardSelectButton* _btnBuyItemWithInapp = nullptr;
};
