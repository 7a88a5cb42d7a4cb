/*
 * Decides which store offers are on sale by combining remote settings, tester switches, the
 * product catalogue in InAppData and the player's save. A sale needs two things: a setting for the
 * tier and an end time still in the future, which IsAnyDiscountAvailable checks for the seasonal,
 * double coins and currency rules alike. GetActiveInAppOffers puts these rules together into the
 * map of products to show, and IsAnyOfferActive searches that map. The answers are worked out anew
 * on each call, so a changed setting or a passed end time counts at once. The one state kept here
 * is the most popular list, which ShouldShowMostPopular refreshes before it reads it.
 */
#include "store/offers/SaleRules.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <map>

#include "foundation/logging/SDebug.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/hooks/RemoteSettings.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/UserSave.h"
#include "storage/serialization/InvariantText.h"

namespace InApp {

using ItemType = InAppItemModel::ItemType;
using OfferType = InAppItemModel::OfferType;

namespace {

// Seconds since the Unix epoch, on the same scale as discount_end_time. The division is done in
// double, so fractions of a second are kept.
double UnixNow() {
    return static_cast<double>(Tessal::CDateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) /
           static_cast<double>(TimeSpan::TicksPerSecond);
}

// A season's flag or its tester switch is not enough: without an end time in the future the season
// stays off. The tester switch replaces the flag only, not the end time.
bool SeasonalSale(const char* key, bool testerSwitch) {
    return (RemoteSettings::GetFlag(key, false) || testerSwitch) && SaleRules::IsAnyDiscountAvailable();
}

// Fallback for the most popular setting. Built once, on the first call; two ids go through
// StripProductPrefixes and two are listed in full.
const std::vector<std::string>& DefaultStickerIds() {
    static const std::vector<std::string> ids = {
        InAppData::StripProductPrefixes("com.tessal.orvanes.coinstier2.5"),
        InAppData::StripProductPrefixes("com.tessal.orvanes.keystier1.5"),
        "com.tessal.orvaneskarrows.coinstier2.5specialdiscount",
        "com.tessal.orvaneskarrows.keystier1.5specialdiscount",
    };
    return ids;
}

void LogError(const std::string& msg) {
    SDebug::LogError(msg);
}

// The tester table of simulated sales: each tier's extra equals its normal payout.
const std::map<std::string, int32_t>& DebugDiscount() {
    // Keyed by online settings id, not by product id. All amounts are above zero, so a tier found
    // here takes the promotion branch of GetActiveInAppOffers.
    static const std::map<std::string, int32_t> table = {
        {"in_app_tier_1", 7500},   {"in_app_tier_2", 45000},   {"in_app_tier_2_5", 90000}, {"in_app_tier_3", 180000},
        {"in_app_tier_4", 500000}, {"in_app_tier_5", 1200000}, {"in_app_tier_6", 25},      {"in_app_tier_6_5", 50},
        {"in_app_tier_7", 110},    {"in_app_tier_8", 300},     {"in_app_tier_9", 650},
    };
    return table;
}

} // namespace

// Only the presence of a setting counts, not its value: a tier set to 0 is active here, and
// GetActiveInAppOffers sorts it out later. The tester table adds tiers and hides none, since ids
// outside it still fall through to the remote settings.
bool SaleRules::IsDiscountActive(const std::string& onlineSettingsId) {
    if (Globals::DEBUG_ENABLE_SALES && DebugDiscount().contains(onlineSettingsId)) return true;
    return RemoteSettings::HasValue(onlineSettingsId);
}

// The sign carries the meaning for callers: below zero means the sale product as it stands, above
// zero is the amount passed to ConvertToPromotion. In tester mode the table wins over a remote
// value.
int32_t SaleRules::GetDiscountValue(const std::string& onlineSettingsId, int32_t defaultValue) {
    if (Globals::DEBUG_ENABLE_SALES) {
        auto found = DebugDiscount().find(onlineSettingsId);
        if (found != DebugDiscount().end()) return found->second;
    }
    return RemoteSettings::GetValue(onlineSettingsId, defaultValue);
}

double SaleRules::GetDiscountEndTime() {
    // Always a day ahead of the current moment, so a tester sale never runs out while the switch
    // is on.
    if (Globals::DEBUG_ENABLE_SALES) return UnixNow() + 86400.0;
    std::string text;
    // Zero is the start of 1970, so a missing or unreadable end time reads as a sale long over.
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

bool SaleRules::IsAnyDiscountAvailable() {
    return GetDiscountEndTime() - UnixNow() > 0.0;
}

bool SaleRules::IsSummerSpecialSaleActive() {
    return SeasonalSale("summer_sale_active", Globals::DEBUG_ENABLE_SUMMER_SALES);
}

bool SaleRules::IsWinterHolidaySpecialSaleActive() {
    return SeasonalSale("winter_holiday_sale_active", Globals::DEBUG_ENABLE_HOLIDAY_SALES);
}

bool SaleRules::IsNewYearSpecialSaleActive() {
    return SeasonalSale("new_year_sale_active", Globals::DEBUG_ENABLE_NEW_YEAR_SALES);
}

bool SaleRules::IsBlackFridaySpecialSaleActive() {
    return SeasonalSale("black_friday_sale_active", Globals::DEBUG_ENABLE_BLACK_FRIDAY_SALES);
}

bool SaleRules::IsSpecialSaleActive() {
    return IsSummerSpecialSaleActive() || IsWinterHolidaySpecialSaleActive() || IsNewYearSpecialSaleActive() ||
           IsBlackFridaySpecialSaleActive();
}

bool SaleRules::IsDoubleCoinsDiscountActive() {
    // Owners of the upgrade are ruled out first, whatever the settings say.
    if (UserSave::hasDoubleCoinsUpgrade() || !IsAnyDiscountAvailable()) return false;
    const std::optional<std::string> id = InAppData::GetInAppOnlineSettingsId(InAppData::IN_APP_DOUBLE_COINS);
    // Only a negative value turns this sale on. A missing one falls back to 0 and so means no
    // sale.
    if (GetDiscountValue(id.value_or(""), 0) >= 0) return false;
    const InAppData::Product sale = InAppData::Find(InAppData::IN_APP_DOUBLE_COINS_DISCOUNT);
    return sale && sale->isValidated;
}

bool SaleRules::IsAnyCurrencyDiscountActive() {
    if (!IsAnyDiscountAvailable()) return false;
    for (const std::string& tier : InAppData::GetCurrencyTiers()) {
        const std::optional<std::string> id = InAppData::GetInAppOnlineSettingsId(tier);
        // Tiers without a settings id are skipped silently here, while GetActiveInAppOffers logs
        // them.
        if (!id || id->empty() || !IsDiscountActive(*id)) continue;
        const InAppData::Product sale = InAppData::Find(InAppData::GetDiscountIdForNormalOffer(tier));
        // The setting alone does not count: the tier's sale product must be in the catalogue and
        // validated.
        if (sale && sale->isValidated) return true;
    }
    return false;
}

// Yields at most one product per currency tier: the normal one, or the sale one in its place. The
// key is the id of the product chosen, so a tier on sale appears under its sale id and not under
// its own.
InAppData::ProductMap SaleRules::GetActiveInAppOffers() {
    InAppData::ProductMap offers;
    for (const std::string& tier : InAppData::GetCurrencyTiers()) {
        std::optional<std::string> ignoreId = InAppData::GetIgnoredInAppOnlineSettingsId(tier);
        if (!ignoreId || ignoreId->empty()) {
            LogError("could not find an ignored inApp id for the pricepont: " + tier);
            ignoreId = "";
        }
        // The ignore setting removes the tier altogether by being present, whatever its value.
        if (!ignoreId->empty() && RemoteSettings::HasValue(*ignoreId)) continue;
        std::optional<std::string> settingsId = InAppData::GetInAppOnlineSettingsId(tier);
        if (!settingsId || settingsId->empty()) {
            LogError("could not find a discout id for the pricepont: " + tier);
            settingsId = "";
        }
        const InAppData::Product normal = InAppData::Find(tier);
        if (!normal) continue;
        // Work goes on with a clone, so that ConvertToPromotion below changes the offer and not
        // the catalogue's product. The normal offer stays in place whenever a sale branch only
        // logs an error.
        InAppData::Product offer = InAppItemModel::Clone(*normal);
        std::string key = tier;
        if (!settingsId->empty() && IsDiscountActive(*settingsId) && IsAnyDiscountAvailable()) {
            const std::string saleId = IsSpecialSaleActive() ? InAppData::GetSpecialDiscountIdForNormalOffer(tier)
                                                             : InAppData::GetDiscountIdForNormalOffer(tier);
            const InAppData::Product saleProduct = InAppData::Find(saleId);
            // With tester sales on, a tier whose settings id is in_app_tier_1 gets 7500 here:
            // above zero, so a coin or key sale product is cloned, converted with 7500 and stored
            // under saleId.
            const int32_t value = GetDiscountValue(*settingsId, 0);
            if (!saleProduct) {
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
        offers.insert_or_assign(key, std::move(offer));
    }
    return offers;
}

bool SaleRules::IsAnyOfferActive(OfferType type) {
    for (const auto& [id, offer] : GetActiveInAppOffers())
        if (offer->itemOfferType == type) return true;
    return false;
}

bool SaleRules::IsDiscountInTransactionHistory(OfferType type) {
    // Stays null for offer types other than Promotion and Sale, which have no tier list to compare
    // with and give false.
    const std::vector<std::string>* tiers = nullptr;
    if (type == OfferType::Promotion) tiers = &InAppData::GetCurrencySpecialDiscountTiers();
    if (type == OfferType::Sale) tiers = &InAppData::GetCurrencyDiscountTiers();
    if (!tiers) return false;
    for (const auto& [order, productId] : UserSave::inAppPurchaseHistory())
        if (std::find(tiers->begin(), tiers->end(), productId) != tiers->end()) return true;
    return false;
}

std::vector<std::string> SaleRules::GetMostPopularProductIds() {
    std::string defaults;
    for (const std::string& id : DefaultStickerIds())
        defaults += (defaults.empty() ? "" : ",") + id;
    const std::string text = RemoteSettings::GetText("most_popular_sticker_product_id_without_prefix", defaults);
    std::vector<std::string> ids;
    size_t start = 0;
    // The loop has no condition; it ends after the piece that no comma follows. "a,b" gives "a"
    // from 0 to 1, then start is 2 and the rest, "b", is the last. Spaces are not trimmed, "a,,b"
    // keeps an empty middle entry, and an empty text gives one empty id.
    for (size_t comma = text.find(',');; comma = text.find(',', start)) {
        ids.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

void SaleRules::RefreshMostPopularProductIds() {
    std::vector<std::string> ids = GetMostPopularProductIds();
    for (std::string& id : ids) {
        // A known prefix anywhere in the id counts, not just at its start; other ids get
        // IN_APP_PREFIX so that they can equal the full itemId compared in ShouldShowMostPopular.
        bool prefixed = false;
        for (const std::string& prefix : InAppData::GetInAppPrefixes())
            prefixed = prefixed || id.find(prefix) != std::string::npos;
        if (!prefixed) id = std::string(InAppData::IN_APP_PREFIX) + id;
    }
    MostPopular() = std::move(ids);
}

bool SaleRules::ShouldShowMostPopular(const InAppItemModel& itemModel) {
    RefreshMostPopularProductIds();
    const std::vector<std::string>& ids = MostPopular();
    return itemModel.itemId && std::find(ids.begin(), ids.end(), *itemModel.itemId) != ids.end();
}

// Picks up to three packs in order of rising payout, starting with the first that pays more than
// missing. The vector is taken by value, so sorting leaves the caller's order alone; its entries
// must not be null.
std::vector<InAppData::Product> SaleRules::ChoosePacks(std::vector<InAppData::Product> packs, int32_t missing) {
    std::stable_sort(packs.begin(), packs.end(), [](const InAppData::Product& a, const InAppData::Product& b) {
        return a->payoutAmount < b->payoutAmount;
    });
    // Strictly more: a pack that pays exactly the missing amount is passed over. With payouts 100
    // to 500 in steps of 100, missing 250 starts at 300 and gives 300, 400, 500; missing 350
    // starts at 400, where only two remain, so the start moves back to 300.
    auto first = std::find_if(packs.begin(), packs.end(),
                              [missing](const InAppData::Product& p) { return p->payoutAmount > missing; });
    // Fewer than three from there: the largest three, or all there are.
    if (first == packs.end() || packs.end() - first < 3) first = packs.size() < 3 ? packs.begin() : packs.end() - 3;
    return std::vector<InAppData::Product>(first, std::min(first + 3, packs.end()));
}

// Empty until the first RefreshMostPopularProductIds. Callers share the one list by reference, so
// a later refresh changes what they see.
std::vector<std::string>& SaleRules::MostPopular() {
    static std::vector<std::string> ids;
    return ids;
}

} // namespace InApp
