/*
 * Builds the three consumables on offer, each on the first call of its own accessor, and hands out
 * the same object by reference from then on.
 */
#include "progression/consumables/SellableConsumable.h"

#include "progression/records/Upgrades.h"

namespace {

// A type without a row costs 0 rather than failing; otherwise tier 0 is passed, for the price of
// the first step up.
int32_t FirstTierPrice(UpgradeType type) {
    const auto& upgrades = Upgrades::upgrades();
    const auto found = upgrades.find(type);
    return found == upgrades.end() ? 0 : found->second.GetPriceToIncreaseTier(0);
}

} // namespace

SellableConsumable::SellableConsumable(UpgradeType upgradeType, int32_t price, std::string spriteName,
                                       std::string header, std::string description)
    : m_upgradeType(upgradeType), m_price(price), m_spriteName(std::move(spriteName)), m_header(std::move(header)),
      m_description(std::move(description)) {}

const SellableConsumable& SellableConsumable::headstart() {
    // The price is fixed here for the life of the process, so the upgrade table must be filled
    // before the first call; a later change to the table does not reach the object.
    static const SellableConsumable consumable(
        UpgradeType::headstart2000, FirstTierPrice(UpgradeType::headstart2000), "icon_upgrades_headstart2000_large",
        "CONSUMABLES_POPUP_HEADER_HEADSTART", "HEADSTART_POPUP_DESCRIPTION_LONG");
    return consumable;
}

const SellableConsumable& SellableConsumable::scorebooster() {
    static const SellableConsumable consumable(UpgradeType::scorebooster, FirstTierPrice(UpgradeType::scorebooster),
                                               "icon_score_multiplier", "CONSUMABLES_POPUP_HEADER_SCOREBOOSTER",
                                               "SCOREBOOSTER_POPUP_DESCRIPTION_LONG");
    return consumable;
}

const SellableConsumable& SellableConsumable::hoverboard() {
    static const SellableConsumable consumable(UpgradeType::hoverboard, FirstTierPrice(UpgradeType::hoverboard),
                                               "icon_upgrades_hoverboard_large", "CONSUMABLES_POPUP_HEADER_HOVERBOARD",
                                               "HOVERBOARD_POPUP_DESCRIPTION_LONG");
    return consumable;
}
