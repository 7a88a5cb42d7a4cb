#pragma once
#include "foundation/utilities/text/WholeNumber.h"
#include "progression/records/CelebrationReward.h"
#include "progression/records/Characters.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "store/records/InAppItemModel.h"
#include "store/records/IngameShopItems.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Conversions that fill the maker's own analytics events: a store's localised price
// as a number, what the player holds of an item type, the mission-set text and a
// normalised Android operating-system text. Parsed by hand (no locale, no regular
// expressions), so the answers are the same on every device. Errors are logged to
// the analytics category and answered with a fallback value. Main thread only.
namespace VARNOK::Components::Analytics::Integration {

// What an item-added event says of a granted reward.
struct ItemAddedParameters {
    Info::ObtainableItemSource source = Info::ObtainableItemSource::None;
    int64_t sourceId = -1;
    std::optional<std::string> sourceMeta;
    std::string itemTitleId;
    InAppItemModel::ItemType itemType = InAppItemModel::ItemType::Undefined;
    int64_t itemBalanceAfter = 0;
    int64_t itemDelta = 0;
};

class AnalyticsHelper {
public:
    using ItemType = InAppItemModel::ItemType;
    using Reward = UI::Screens::RewardManagement::CelebrationReward;

    // Whether a granted reward is reported as a gain: not the score and tournament
    // records, not unlocks reported by their purchase, filler sales only from boxes,
    // character unlocks only for characters bought with tokens.
    static bool ShouldTrackRewardPayout(const Reward& reward);
    // The gain's source, ids, item and amounts; fallbacks with an error for origins
    // and reward types that have none.
    static ItemAddedParameters ConvertRewardToItemAddedParameters(const Reward& reward);
    // The reward came from a rewarded video.
    static bool IsVideoReward(const Reward& reward);
    // Any kind of mystery box, the weekly hunt's and the token boxes included.
    static bool IsMysteryBoxOrigin(UI::Screens::RewardManagement::CelebrationRewardOrigin origin);
    // The social login's reward as an item type: coins; Undefined with an error for
    // a reward type it does not know.
    static ItemType ConvertFacebookRewardToItemType(FacebookRewardsInfo::FacebookRewardType rewardType);

    // The number in a localised price text ("€1,99" → 1.99, "1 234,56 kr" → 1234.56):
    // -1 when its separators are laid out in a way that cannot be read safely (two
    // less than three places apart, or fewer than two characters after one), 0 with
    // an error when no number remains.
    static float GetLocalCurrencyPriceAsFloat(std::string_view localPriceWithCurrency, ItemType itemType,
                                              std::string_view itemTitleId);
    static bool ContainsDigits(std::string_view text);
    // A whole number and nothing else; none for any other text or one out of range.
    template <class T>
    static std::optional<T> ParseWhole(std::string_view text) {
        return ParseWholeNumber<T>(text);
    }

    // What the player holds now: coins, keys, the consumables, a character's tokens,
    // 1 for what is owned once; -1 with an error for types that have no balance.
    static int64_t GetItemBalance(ItemType itemType, Characters::CharacterId characterId);
    // The units a product pays: a coin or key pack's amount, 1 for what is owned
    // once; -1 with an error for the rest (a bundle's items are counted one by one).
    static int64_t GetItemPayoutAmount(const InAppItemModel& item);
    // The coin-and-key shop's items as item types: the tokens of the filler deal and
    // super mystery boxes; Undefined with an error for any other value.
    static ItemType ItemTypeForIngameShopItemType(IngameShopItems::IngameShopItemType shopItemType);
    // The tokens held of the current filler deal's character (0 without a deal); 0
    // for boxes, opened at once; -1 with an error for any other value.
    static int64_t GetItemBalanceForIngameShopItem(IngameShopItems::IngameShopItemType shopItemType);
    // "<set number from 1>_<completed sets>".
    static std::string GetVarnokAnalyticsMissionSetString();

    // "Android OS <version> / API-<level>" from the engine's system description; the
    // version is derived from the API level, marked " fx", when the two disagree, and
    // "Android OS 0.0.0 / API-0" when the text names no API level.
    static std::string GetAndroidDeviceOsString(std::string_view deviceOs);
    static std::string GetAndroidDeviceOsString(std::string_view osVersion, std::string_view apiVersion);
    // "0.0.0" for a level without an entry.
    static std::string GetAndroidOsVersionFromApiVersion(std::string_view apiVersion);
    static std::string ValidateAndroidOsVersionFromApiVersion(std::string_view osVersion, std::string_view apiVersion);
};

} // namespace VARNOK::Components::Analytics::Integration
