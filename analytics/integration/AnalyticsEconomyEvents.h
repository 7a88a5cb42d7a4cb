#pragma once
#include "analytics/integration/AnalyticsEventGate.h"
#include "foundation/Event.h"
#include "foundation/utilities/records/PromoCodeEventArgs.h"
#include "progression/records/CelebrationReward.h"
#include "progression/records/Characters.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "store/purchase/PurchaseHandler.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The analytics integration's economy events: purchases with real money and with
// coins or keys, and the other ways items reach the player. A real-money purchase
// from outside the sample brings the player in first. Part of AnalyticsIntegration;
// main thread only.
namespace VARNOK::Components::Analytics::Integration {

// What the economy events take from the integration.
class IEconomyEventsHost {
public:
    virtual bool IsPartOfSample() const = 0;
    virtual bool OnlyValidatedPurchases() const = 0;
    // Into the sample for the real-money purchase `purchaseId`, with its join events.
    virtual void JoinSampleWithPurchase(int64_t purchaseId) = 0;
    // The game's number in its session while a run is under way.
    virtual std::optional<int32_t> GameNumberOrNull() const = 0;
    virtual std::string GetMenusBeforeString(bool excludeLastMenuIfNotPurchaseOrigin) const = 0;
    virtual void OnMissionSkipPurchased(int64_t instanceId) = 0;

protected:
    ~IEconomyEventsHost() = default;
};

class AnalyticsEconomyEvents {
public:
    AnalyticsEconomyEvents(IEconomyEventsHost& host, AnalyticsEventGate& gate) : _host(host), _gate(gate) {}
    AnalyticsEconomyEvents(const AnalyticsEconomyEvents&) = delete;
    AnalyticsEconomyEvents& operator=(const AnalyticsEconomyEvents&) = delete;

    // The game hooks, appended to `handlers` (which holds them) in a fixed order.
    void SubscribeHooks(std::vector<Connection>& handlers);
    // The store of the platform: "google", "apple", ...; none, with an error, elsewhere.
    static std::optional<std::string> GetPlatformVendor();
    // Real-money purchases are heard once the store is there.
    void SubscribeRealCurrencyPurchases(bool subscribe);
    bool IsSubscribedToRealCurrencyPurchases() const { return _realCurrencyPurchases.Connected(); }

private:
    void OnIngameCurrencyPurchaseCompleted(const PurchaseHandler::VarnokInGameCurrencyPurchaseEventArgs& e);
    void OnMysteryBoxAddedForUnlock(const UI::Screens::RewardManagement::CelebrationReward& reward);
    void OnDailyLetterCoinsRewarded(int32_t amount);
    void OnCharacterSkipped(Characters::CharacterId character, std::optional<int32_t> keys);
    void OnPromoCodeUsed(const PromoCodeEventArgs& e);
    void OnRewardGranted(const UI::Screens::RewardManagement::CelebrationReward& reward, bool multiplied,
                         std::string_view handler);
    void OnConsumablesRewardWithVideo(InAppItemModel::ItemType itemType, int32_t amount);
    void OnRewardURLOpened(const std::string& linkId, int32_t amount);
    void OnFacebookRewardPaidOut(FacebookRewardsInfo::FacebookRewardType rewardType, int32_t amount);
    void OnFacebookCharacterReceived(Characters::CharacterId character, int32_t outfitIndex);
    void OnOfferWallRewardsReceived(int32_t rewardAmount);
    void OnFriendCoinsReceived(int32_t amount);
    // Coins from `source` with the balance after; an exception is logged under `handler`.
    void PostCoinsAdded(Info::ObtainableItemSource source, int32_t amount, std::string_view handler);
    void OnRealCurrencyPurchase(const std::string& productId, bool wasRestored);

    IEconomyEventsHost& _host;
    AnalyticsEventGate& _gate;
    Connection _realCurrencyPurchases;
};

} // namespace VARNOK::Components::Analytics::Integration
