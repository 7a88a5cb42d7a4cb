/*
 * Maps a store product id to the name of its icon sprite. GetIconName tries the currency tiers
 * first, where the position of an id in InAppData's lists picks the sprite, then searches a fixed
 * table of id and icon pairs. It keeps no state of its own, and an id that neither step matches
 * ends in empty text.
 */
#include "store/records/InAppDecorator.h"

#include "store/records/InAppData.h"

namespace {

// Both views refer to text they don't own, so entries need strings that live as long as the table,
// such as literals.
struct Icon {
    std::string_view productId;
    std::string_view icon;
};

// Each coin and key tier shares its icon with its two discounts.
constexpr std::string_view kTierIcons[] = {"coin_pack_1", "coin_pack_2", "coin_pack_3", "coin_pack_4",
                                           "coin_pack_5", "coin_pack_6", "key_pack_1",  "key_pack_2",
                                           "key_pack_3",  "key_pack_4",  "key_pack_5"};

constexpr Icon kIcons[] = {
    {InAppData::IN_APP_DOUBLE_COINS, "coin_double"},
    {InAppData::IN_APP_DOUBLE_COINS_DISCOUNT, "coin_double"},
    {InAppData::IN_APP_AD_REMOVAL_TIER1, "Icon_Ad_Removal_Stroke"},
    {InAppData::IN_APP_AD_REMOVAL_TIER2, "Icon_Ad_Removal_Stroke"},
    {InAppData::IN_APP_AD_REMOVAL_TIER3, "Icon_Ad_Removal_Stroke"},
    {InAppData::IN_APP_AD_REMOVAL_TIER4, "Icon_Ad_Removal_Stroke"},
    {InAppData::IN_APP_NEW_YEAR_BOARD_BUNDLE_TIER1, "icon_chroma"},
    {InAppData::IN_APP_NEW_YEAR_BOARD_BUNDLE_TIER2, "icon_chroma"},
    {InAppData::IN_APP_BUNDLE_TIER1, "skarrow_pack"},
    {InAppData::IN_APP_BUNDLE_TIER2, "pro_pack"},
    {InAppData::IN_APP_BUNDLE_TIER3, "champion_pack"},
    {InAppData::IN_APP_BUNDLE_TIER4, "master_pack"},
    {InAppData::IN_APP_BUNDLE_TIER5, "legend_pack"},
};

} // namespace

std::string InAppDecorator::GetIconName(std::optional<std::string_view> productId) {
    if (!productId) return {};
    const auto& tiers = InAppData::GetCurrencyTiers();
    const auto& discounts = InAppData::GetCurrencyDiscountTiers();
    const auto& specials = InAppData::GetCurrencySpecialDiscountTiers();
    // The three lists run in parallel: an id equal to discounts[2] gives kTierIcons[2],
    // "coin_pack_3". A new tier must therefore take the same index in all of them and in
    // kTierIcons.
    for (size_t i = 0; i < tiers.size() && i < std::size(kTierIcons); ++i)
        if (*productId == tiers[i] || *productId == discounts[i] || *productId == specials[i])
            return std::string(kTierIcons[i]);
    for (const Icon& icon : kIcons)
        if (icon.productId == *productId) return std::string(icon.icon);
    return {};
}
