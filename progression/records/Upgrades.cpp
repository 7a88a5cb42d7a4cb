/*
 * Builds the table of power-ups, boxes and pickups once and answers questions about its rows. A
 * row starts as a fresh one from Texts, with its localization keys and icons; Numbers then writes
 * tiers, durations and prices into the copy stored in the map. That order matters, as the
 * assignment from Texts replaces the whole row and would wipe numbers set before it. Tier lookups
 * go through ClampedEntry, so a tier outside a list yields the nearest entry and not an error.
 */
#include "progression/records/Upgrades.h"

#include <algorithm>

#include "progression/records/hooks/CatalogueText.h"

namespace {

using UnlockType = PurchaseData::UnlockType;
using Text = std::optional<std::string>;

// Six steps lead through seven tiers: index 0 pays for tier 0 to 1, index 5 for tier 5 to 6. A
// full upgrade costs 105000.
const std::vector<int32_t> kTierPrices{500, 1500, 3000, 10000, 30000, 60000};
const std::vector<float> kJetpackDurations{8.0f, 9.0f, 10.5f, 12.5f, 15.0f, 19.0f, 25.0f};
const std::vector<float> kPowerupDurations{10.0f, 11.5f, 13.4f, 15.8f, 19.0f, 24.0f, 30.0f};

// All six parameters have the same type, so two swapped arguments still compile; keep to the order
// of the signature.
Upgrade Texts(Text name, Text nameTwoLines, Text description, Text mysteryBoxDescription, Text iconIngame,
              Text iconMenu) {
    Upgrade row;
    row.name = std::move(name);
    row.nameTwoLines = std::move(nameTwoLines);
    row.description = std::move(description);
    row.mysteryBoxDescription = std::move(mysteryBoxDescription);
    row.iconNameIngame = std::move(iconIngame);
    row.iconNameMenu = std::move(iconMenu);
    return row;
}

// Returns the row it was given, so that a caller can set one more field in the same statement, as
// the spawn and weight lines below do.
Upgrade& Numbers(Upgrade& row, int32_t tiers, std::vector<float> durations, std::vector<int32_t> prices) {
    row.numberOfTiers = tiers;
    row.durations = std::move(durations);
    row.prices = std::move(prices);
    return row;
}

OrderedMap<UpgradeType, Upgrade> BuildUpgrades() {
    using T = UpgradeType;
    const Text none;
    OrderedMap<UpgradeType, Upgrade> rows;
    rows[T::hoverboard] =
        Texts("HOVERBOARD_TITLE", none, "UPGRADES_HOVERBOARD_DESCRIPTION", "UPGRADES_HOVERBOARD_DESCRIPTION_MYSTERY",
              "icon_upgrades_hoverboard", "icon_upgrade_hoverboard");
    // No tiers but one duration: through the clamping, every tier reads 30 seconds.
    Numbers(rows[T::hoverboard], 0, {30.0f}, {300});

    rows[T::scorebooster] =
        Texts("UPGRADES_SCOREBOOSTER", none, "UPGRADES_SCOREBOOSTER_DESCRIPTION",
              "UPGRADES_SCOREBOOSTER_DESCRIPTION_MYSTERY", "icon_upgrades_scorebooster", "icon_upgrade_score_booster");
    Numbers(rows[T::scorebooster], 0, {}, {3000});

    rows[T::headstart2000] =
        Texts("UPGRADES_HEADSTART", "UPGRADES_HEADSTART", "UPGRADES_MEGAHEADSTART_DESCRIPTION",
              "UPGRADES_MEGAHEADSTART_DESCRIPTION_MYSTERY", "icon_upgrades_headstart2000", "icon_upgrade_headstart");
    Upgrade& headstart = Numbers(rows[T::headstart2000], 0, {Upgrades::HEADSTART_TIER_ONE_DURATION}, {2000});
    // The same constants fill the first entry of HEADSTART_TIERS, so the row and the first step
    // stay equal.
    headstart.speed = Upgrades::HEADSTART_TIER_ONE_SPEED;
    headstart.landSpeed = Upgrades::HEADSTART_TIER_ONE_LAND_SPEED;

    rows[T::mysterybox] =
        Texts("UPGRADES_MYSTERY_BOX", none, "", none, "icon_upgrades_mysteryBox", "icon_MysteryBox_big");
    Numbers(rows[T::mysterybox], 0, {}, {500}).spawnProbability = 18;

    rows[T::tokenmysterybox] =
        Texts("TOKEN_MYSTERY_BOX_NAME", none, "", none, "icon_upgrades_tokenBox", "icon_TokenBox_big");
    // The one row priced in keys. PlayerMysteryBox::Roll reads this 6 back as the refund when no
    // character needs tokens.
    Numbers(rows[T::tokenmysterybox], 0, {}, {6}).priceType = UnlockType::Keys;

    rows[T::dailyGiftMiniMysteryBox] = Texts("MINI_MYSTERY_BOX", none, "", none, none, "icon_big_mini_mysteryBox");
    Numbers(rows[T::dailyGiftMiniMysteryBox], 0, {}, {0});

    rows[T::jetpack] = Texts("UPGRADES_JETPACK", none, "UPGRADES_JETPACK_DESCRIPTION", none, "icon_upgrades_jetpack",
                             "icon_upgrade_jetpack");
    Numbers(rows[T::jetpack], 7, kJetpackDurations, kTierPrices).spawnProbability = 14;

    rows[T::supersneakers] = Texts("UPGRADES_SUPERSNEAKERS", none, "UPGRADES_SUPERSNEAKERS_DESCRIPTION", none,
                                   "icon_upgrades_superSneakers", "icon_upgrade_super_sneaker");
    Numbers(rows[T::supersneakers], 7, kPowerupDurations, kTierPrices).spawnProbability = 26;

    rows[T::coinmagnet] = Texts("UPGRADES_COIN_MAGNET", none, "UPGRADES_COIN_MAGNET_DESCRIPTION", none,
                                "icon_upgrades_coinMagnet", "icon_upgrade_coin_magnet");
    Numbers(rows[T::coinmagnet], 7, kPowerupDurations, kTierPrices).spawnProbability = 29;

    rows[T::doubleMultiplier] = Texts("UPGRADES_DOUBLE_MULTIPLIER", none, "UPGRADES_DOUBLE_MULTIPLIER_DESCRIPTION",
                                      none, "icon_upgrades_doubleScore", "icon_upgrade_2x_multiplier");
    Numbers(rows[T::doubleMultiplier], 7, kPowerupDurations, kTierPrices).spawnProbability = 29;

    rows[T::saveMeToken] = Texts("UPGRADES_KEY", none, "", none, "icon_key", none);
    Numbers(rows[T::saveMeToken], 0, {}, {0}).spawnProbability = 2;

    rows[T::letters] = Texts(none, none, none, none, none, none);
    // Numbers is not called for the letter rows, so their lists stay empty and price and duration
    // read as 0. The other spawn values in the table add up to 166, far below this one, and the
    // sum of all still fits in int32_t.
    rows[T::letters].spawnProbability = Upgrades::SPAWNRATE_FOR_LETTERS;

    rows[T::characterLetter] = Texts(none, none, none, none, none, none);
    rows[T::characterLetter].spawnProbability = Upgrades::SPAWNRATE_FOR_CHARACTER_LETTERS;

    rows[T::mysteryPowerup] = Texts("UPGRADES_MYSTERY_POWERUP", none, none, none, "icon_upgrades_mysteryBox", none);
    Numbers(rows[T::mysteryPowerup], 7, kPowerupDurations, kTierPrices).spawnProbability =
        Upgrades::SPAWNRATE_FOR_MYSTERYPOWERUP;

    rows[T::doubleCoinsMysteryPowerup] =
        Texts("MYESTERY_POWERUP_DOUBLE_COINS_DESCRIPTION", none, "MYESTERY_POWERUP_DOUBLE_COINS_DESCRIPTION", none,
              "icon_doubleCoins", none);
    // Three rows carry a weight: 16 here and 31 for each of the next two, 78 in all.
    Numbers(rows[T::doubleCoinsMysteryPowerup], 0, {15.0f}, {0}).weight = 16;

    rows[T::doubleJump] = Texts("MYESTERY_POWERUP_DOUBLE_JUMP_DESCRIPTION", none,
                                "MYESTERY_POWERUP_DOUBLE_JUMP_DESCRIPTION", none, "icon_double_jump", none);
    Numbers(rows[T::doubleJump], 0, {15.0f}, {0}).weight = 31;

    rows[T::plusMultiplier] = Texts("MYESTERY_POWERUP_PLUS_MULTIPLIER_DESCRIPTION", none,
                                    "MYESTERY_POWERUP_PLUS_MULTIPLIER_DESCRIPTION", none, "icon_plus_10", none);
    Numbers(rows[T::plusMultiplier], 0, {15.0f}, {0}).weight = 31;
    return rows;
}

template <class T>
T ClampedEntry(const std::vector<T>& list, int32_t index) {
    // Must come before the clamp: an empty list would give an upper bound of -1 below the lower
    // bound 0, which std::clamp does not allow. With six entries, index -1 reads entry 0 and index
    // 9 reads entry 5.
    if (list.empty()) return T{};
    return list[static_cast<size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(list.size()) - 1))];
}

} // namespace

const std::optional<std::string>& Upgrade::GetName() const {
    // Returns the key, not the text; the lookup only tests whether the two-line key has a text in
    // the current language. The result refers to a member and lives as long as the row.
    if (nameTwoLines && !CatalogueText::Get(*nameTwoLines).empty()) return nameTwoLines;
    return name;
}

int32_t Upgrade::GetPriceToIncreaseTier(int32_t tier) const {
    // At the last tier of a seven-tier row, index 6 is clamped to 5 and still gives 60000, so the
    // price does not tell that the row is fully upgraded.
    return ClampedEntry(prices, tier);
}

float Upgrade::GetDuration(int32_t tier) const {
    return ClampedEntry(durations, tier);
}

const OrderedMap<UpgradeType, Upgrade>& Upgrades::upgrades() {
    // A function-local static is initialized once, even with several threads calling, and the
    // reference stays valid until the program ends.
    static const OrderedMap<UpgradeType, Upgrade> rows = BuildUpgrades();
    return rows;
}

bool Upgrades::IsConsumable(UpgradeType type) {
    return std::find(consumableUpgradeTypes.begin(), consumableUpgradeTypes.end(), type) !=
           consumableUpgradeTypes.end();
}

bool Upgrades::IsPermanent(UpgradeType type) {
    // Not the opposite of IsConsumable: boxes, keys and letters are in neither list, and neither
    // is mysteryPowerup, although it has seven tiers.
    return std::find(permanentUpgradeTypes.begin(), permanentUpgradeTypes.end(), type) != permanentUpgradeTypes.end();
}
