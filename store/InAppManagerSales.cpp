// The sale and offer rules of the purchase flow, and the purchase suggestion.
#include <boost/describe/enum_to_string.hpp>

#include <algorithm>

#include "foundation/extensions/StringExtensions.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"
#include "progression/hooks/RemoteSettings.h"
#include "startup/records/Globals.h"
#include "storage/save/InventorySave.h"
#include "storage/save/UserSave.h"
#include "storage/serialization/InvariantText.h"
#include "store/InAppManager.h"
#include "store/StoreABManager.h"
#include "store/StoreScreens.h"

namespace InApp {

using ItemType = InAppItemModel::ItemType;
using OfferType = InAppItemModel::OfferType;

namespace {

// Ticks since the Unix epoch, divided as doubles so that fractions of a second are kept.
double UnixNow() {
    return static_cast<double>(Tessal::CDateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) /
           static_cast<double>(TimeSpan::TicksPerSecond);
}

// The remote flag or the tester switch turns a season on, but neither is enough alone: the
// discount period must also still be running. A flag that is not set remotely counts as off.
bool SeasonalSale(const char* key, bool testerSwitch) {
    return (RemoteSettings::GetFlag(key, false) || testerSwitch) && InAppManager::IsAnyDiscountAvailable();
}

using Localization::Localized;
using Localization::MissingText;

// Built on the first call and kept for the life of the process, so the returned reference stays
// valid.
const std::vector<std::string>& DefaultStickerIds() {
    static const std::vector<std::string> ids = {
        InAppData::StripProductPrefixes("com.tessal.orvanes.coinstier2.5"),
        InAppData::StripProductPrefixes("com.tessal.orvanes.keystier1.5"),
        "com.tessal.orvaneskarrows.coinstier2.5specialdiscount",
        "com.tessal.orvaneskarrows.keystier1.5specialdiscount",
    };
    return ids;
}

} // namespace

// The end of the discount period in Unix seconds. A missing or unreadable setting gives 0, which
// lies in 1970 and so means that no discount is running.
double InAppManager::GetDiscountEndTime() {
    // A day from the moment of asking, so with this switch on the period never runs out.
    if (Globals::DEBUG_ENABLE_SALES) return UnixNow() + 86400.0;
    std::string text;
    if (!RemoteSettings::TryGetValue("discount_end_time", text)) return 0.0;
    // Unix seconds need a double: a float is off by minutes there. Read as the
    // online settings read every number.
    const std::optional<double> value = Tessal::Common::Serialization::InvariantText::ParseDouble(text);
    if (!value) {
        LogError("OnlineSettings.GetValue() discount_end_time returns the defaultValue because send string was " +
                 text);
        return 0.0;
    }
    return *value;
}

bool InAppManager::IsAnyDiscountAvailable() {
    // An end time equal to the present counts as over.
    return GetDiscountEndTime() - UnixNow() > 0.0;
}

bool InAppManager::IsSummerSpecialSaleActive() {
    return SeasonalSale("summer_sale_active", Globals::DEBUG_ENABLE_SUMMER_SALES);
}

bool InAppManager::IsWinterHolidaySpecialSaleActive() {
    return SeasonalSale("winter_holiday_sale_active", Globals::DEBUG_ENABLE_HOLIDAY_SALES);
}

bool InAppManager::IsNewYearSpecialSaleActive() {
    return SeasonalSale("new_year_sale_active", Globals::DEBUG_ENABLE_NEW_YEAR_SALES);
}

bool InAppManager::IsBlackFridaySpecialSaleActive() {
    return SeasonalSale("black_friday_sale_active", Globals::DEBUG_ENABLE_BLACK_FRIDAY_SALES);
}

bool InAppManager::IsSpecialSaleActive() {
    return IsSummerSpecialSaleActive() || IsWinterHolidaySpecialSaleActive() || IsNewYearSpecialSaleActive() ||
           IsBlackFridaySpecialSaleActive();
}

// Offered only to players without the upgrade, while the discount period runs and the discount
// sale product is validated.
bool InAppManager::IsDoubleCoinsDiscountActive() {
    if (UserSave::hasDoubleCoinsUpgrade() || !IsAnyDiscountAvailable()) return false;
    const std::optional<std::string> id = InAppData::GetInAppOnlineSettingsId(InAppData::IN_APP_DOUBLE_COINS);
    // Only a negative value lets the sale through: -1 passes, while 0 or 25 means no double coins
    // sale.
    if (GetDiscountValue(id.value_or(""), 0) >= 0) return false;
    const InAppData::Product sale = InAppData::Find(InAppData::IN_APP_DOUBLE_COINS_DISCOUNT);
    return sale && sale->isValidated;
}

// One tier is enough, but it must meet every condition: a settings id, an active discount and a
// validated sale product. The period is checked once up front, which saves the walk over the tiers
// when nothing can be on sale.
bool InAppManager::IsAnyCurrencyDiscountActive() {
    if (!IsAnyDiscountAvailable()) return false;
    for (const std::string& tier : InAppData::GetCurrencyTiers()) {
        const std::optional<std::string> id = InAppData::GetInAppOnlineSettingsId(tier);
        if (!id || id->empty() || !IsDiscountActive(*id)) continue;
        const InAppData::Product sale = InAppData::Find(InAppData::GetDiscountIdForNormalOffer(tier));
        if (sale && sale->isValidated) return true;
    }
    return false;
}

// Builds the offers afresh on each call, at most one per currency tier. A tier starts as its
// normal product and is replaced by its sale product when a discount applies; if anything about
// the sale is wrong, the error is logged and the normal offer stays.
InAppData::ProductMap InAppManager::GetActiveInAppOffers() {
    InAppData::ProductMap offers;
    for (const std::string& tier : InAppData::GetCurrencyTiers()) {
        std::optional<std::string> ignoreId = InAppData::GetIgnoredInAppOnlineSettingsId(tier);
        if (!ignoreId || ignoreId->empty()) {
            LogError("could not find an ignored inApp id for the pricepont: " + tier);
            ignoreId = "";
        }
        // Any remote value under the ignore id hides the tier, whatever the value says. A tier
        // without an ignore id is logged above but still offered.
        if (!ignoreId->empty() && RemoteSettings::HasValue(*ignoreId)) continue;
        std::optional<std::string> settingsId = InAppData::GetInAppOnlineSettingsId(tier);
        if (!settingsId || settingsId->empty()) {
            LogError("could not find a discout id for the pricepont: " + tier);
            settingsId = "";
        }
        const InAppData::Product normal = InAppData::Find(tier);
        if (!normal) continue;
        // A clone, so that the offer is a separate object from the product that Find returned.
        InAppData::Product offer = InAppItemModel::Clone(*normal);
        std::string key = tier;
        if (!settingsId->empty() && IsDiscountActive(*settingsId) && IsAnyDiscountAvailable()) {
            // While a seasonal sale runs, the tier's special discount product takes the place of
            // the ordinary one.
            const std::string saleId = IsSpecialSaleActive() ? InAppData::GetSpecialDiscountIdForNormalOffer(tier)
                                                             : InAppData::GetDiscountIdForNormalOffer(tier);
            const InAppData::Product saleProduct = InAppData::Find(saleId);
            const int32_t value = GetDiscountValue(*settingsId, 0);
            if (!saleProduct) {
                // The sign of the value picks the case. Below zero, the sale product is offered as
                // it is; above zero, for example 25, it is also turned into a promotion with that
                // value; exactly zero is an error.
                LogError("could not find the sale pack of the pricepont: " + tier);
            } else if (value < 0) {
                offer = InAppItemModel::Clone(*saleProduct);
                key = saleId;
            } else if (value == 0) {
                LogError("Invalid discount value for item: " + tier);
            } else if (saleProduct->itemType == ItemType::Coins || saleProduct->itemType == ItemType::Keys) {
                offer = InAppItemModel::Clone(*saleProduct);
                offer->ConvertToPromotion(value);
                key = saleId;
            } else {
                LogError(std::string("Invalid item type: ") +
                         boost::describe::enum_to_string(saleProduct->itemType, "?") +
                         ". No sales are implemented for this item type.");
            }
        }
        // The key is the id of the product on offer: the tier for a normal offer, the sale id for
        // a discounted one. If two tiers led to the same id, the later one would win.
        offers.insert_or_assign(key, std::move(offer));
    }
    return offers;
}

// Builds the whole offer map on each call, including its error logs, so it is better not called in
// a tight loop.
bool InAppManager::IsAnyOfferActive(OfferType type) {
    for (const auto& [id, offer] : GetActiveInAppOffers())
        if (offer->itemOfferType == type) return true;
    return false;
}

bool InAppManager::IsDiscountInTransactionHistory(OfferType type) {
    // Only promotions and sales have a tier list to compare with; for other offer types the
    // pointer stays null and the answer is false.
    const std::vector<std::string>* tiers = nullptr;
    if (type == OfferType::Promotion) tiers = &InAppData::GetCurrencySpecialDiscountTiers();
    if (type == OfferType::Sale) tiers = &InAppData::GetCurrencyDiscountTiers();
    if (!tiers) return false;
    for (const auto& [order, productId] : UserSave::inAppPurchaseHistory())
        if (std::find(tiers->begin(), tiers->end(), productId) != tiers->end()) return true;
    return false;
}

// The remote list of ids, or the defaults joined with commas so that both go through the same
// split.
std::vector<std::string> InAppManager::GetMostPopularProductIds() {
    std::string defaults;
    for (const std::string& id : DefaultStickerIds())
        defaults += (defaults.empty() ? "" : ",") + id;
    const std::string text = RemoteSettings::GetText("most_popular_sticker_product_id_without_prefix", defaults);
    std::vector<std::string> ids;
    size_t start = 0;
    // For "a,b" the first pass takes "a" and moves start to 2; the second finds no comma, takes
    // "b" and stops. Nothing is trimmed or dropped: "a,,b" gives an empty middle id, and an empty
    // text gives one empty id.
    for (size_t comma = text.find(',');; comma = text.find(',', start)) {
        ids.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

// Brings the ids into full form, so that ShouldShowMostPopular can compare them with item ids
// directly.
void InAppManager::RefreshMostPopularProductIds() {
    std::vector<std::string> ids = GetMostPopularProductIds();
    for (std::string& id : ids) {
        bool prefixed = false;
        // A known prefix anywhere in the id counts, not just at its start. Ids without one get
        // IN_APP_PREFIX in front.
        for (const std::string& prefix : InAppData::GetInAppPrefixes())
            prefixed = prefixed || id.find(prefix) != std::string::npos;
        if (!prefixed) id = std::string(InAppData::IN_APP_PREFIX) + id;
    }
    _mostPopularStickerProductIds = std::move(ids);
}

bool InAppManager::ShouldShowMostPopular(const InAppItemModel& itemModel) {
    // Reads the list again for each item asked about, so a changed remote setting takes effect at
    // the next call.
    RefreshMostPopularProductIds();
    return itemModel.itemId && std::find(_mostPopularStickerProductIds.begin(), _mostPopularStickerProductIds.end(),
                                         *itemModel.itemId) != _mostPopularStickerProductIds.end();
}

// Picks up to three packs for a shortage, smallest first, starting at the first that pays out more
// than is missing. With payouts 100, 500, 1000 and 5000 and 50 missing, it gives 100, 500 and
// 1000. With 600 missing, only 1000 and 5000 are large enough, so the start moves back and 500
// comes along. The pointers must not be null.
std::vector<InAppData::Product> InAppManager::ChoosePacks(std::vector<InAppData::Product> packs, int32_t missing) {
    std::stable_sort(packs.begin(), packs.end(), [](const InAppData::Product& a, const InAppData::Product& b) {
        return a->payoutAmount < b->payoutAmount;
    });
    auto first = std::find_if(packs.begin(), packs.end(),
                              [missing](const InAppData::Product& p) { return p->payoutAmount > missing; });
    // Fewer than three from there: the largest three, or all there are.
    if (first == packs.end() || packs.end() - first < 3) first = packs.size() < 3 ? packs.begin() : packs.end() - 3;
    return std::vector<InAppData::Product>(first, std::min(first + 3, packs.end()));
}

// Opens the popup for a player who lacks coins or keys. The sender's name is recorded first, so it
// is kept even when the type is refused or no popup can be shown.
void InAppManager::SuggestInAppPopup(int32_t cost, const std::string& senderName, ItemType type) {
    _itemRequested = senderName;
    if (type != ItemType::Coins && type != ItemType::Keys) {
        LogError(std::string("No handling implemented for item type: ") + boost::describe::enum_to_string(type, "?"));
        return;
    }
    const bool coins = type == ItemType::Coins;
    const int32_t have = coins ? InventorySave::coins() : InventorySave::keys();
    // Subtracted in 64 bits and then clamped, so extreme values cannot overflow. A cost of 500
    // with 120 in hand gives 380; a player who has more than the cost gets a negative number.
    const int32_t missing =
        static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(cost) - have, INT32_MIN, INT32_MAX));
    std::vector<InAppData::Product> offers;
    // Without a successful product request no packs are collected, and the popup opens with its
    // message but no offers.
    if (_productRequestSucceeded) {
        std::vector<std::pair<std::string, std::shared_ptr<InAppItemModel>>> packs;
        for (const auto& [id, offer] : GetActiveInAppOffers())
            if (offer->itemType == type) packs.emplace_back(id, offer);
        // The packs keep their ids up to this call; ChoosePacks needs only the models, so the ids
        // are dropped afterwards.
        StoreABManager::VerifyCoinList(packs);
        std::vector<InAppData::Product> models;
        for (auto& [id, offer] : packs)
            models.push_back(offer);
        offers = ChoosePacks(std::move(models), missing);
    }
    StoreScreens& screens = StoreScreens::Current();
    // With no screens to show it on, the popup data from an earlier call stays as it was.
    if (!screens.Exists()) return;
    InAppManagerPopupData data;
    data.popupTitle = Localized(coins ? "NOT_ENOUGH_COINS" : "NOT_ENOUGH_KEYS", MissingText::Key);
    data.isCoinsPack = coins;
    data.popupDescription = Tessal::Common::Extensions::StringExtensions::Format(
        Localized(coins ? "NOT_ENOUGH_COINS_POPUP_ADD_ON_COINS" : "NOT_ENOUGH_COINS_POPUP_ADD_ON_KEYS",
                  MissingText::Key),
        missing);
    data.isErrorMessage = false;
    // The purchase fields are filled only when there is something to buy; otherwise they keep the
    // defaults of the data type.
    if (!offers.empty()) {
        data.canMakePurchase = true;
        data.bestOffers = std::move(offers);
        data.currencyMissing = missing;
    }
    // Stored before the push, so that the data is in place when the popup opens.
    _popupData = std::move(data);
    screens.PushPopup("NotEnoughCurrencyPopup");
}

} // namespace InApp
