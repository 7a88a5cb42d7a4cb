#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/random/containers/OrderedMap.h"
#include "progression/records/PurchaseData.h"
#include "progression/records/UpgradeType.h"

// One catalogued power-up, consumable or pickup, shared read-only: texts and
// icons, tiers with a duration each and a price per step, the currency, speeds,
// spawn weight and mystery power-up weight.
struct Upgrade {
    std::optional<std::string> name;
    std::optional<std::string> nameTwoLines;
    std::optional<std::string> description;
    std::optional<std::string> mysteryBoxDescription;
    int32_t numberOfTiers = 0;    // tiers 0 to numberOfTiers - 1; 0 when not upgraded
    std::vector<float> durations; // seconds per tier
    float speed = 0.0f;           // the headstart's flying speed
    float landSpeed = 0.0f;       // the headstart's landing factor, as the first headstart tier's
    int32_t spawnProbability = 0;
    std::vector<int32_t> prices; // one to buy, or from tier t to t + 1 at index t
    PurchaseData::UnlockType priceType = PurchaseData::UnlockType::Coins;
    std::optional<std::string> iconNameIngame;
    std::optional<std::string> iconNameMenu;
    int32_t weight = 0; // chance among the mystery power-up's effects

    // nameTwoLines when it has a localized text, else name.
    const std::optional<std::string>& GetName() const;
    // The tier is clamped into the list; 0 for a row without prices.
    int32_t GetPriceToIncreaseTier(int32_t tier) const;
    // The tier is clamped into the list; 0 for a row without durations.
    float GetDuration(int32_t tier) const;
};

// One step of a headstart: index = how often the running headstart was extended.
struct HeadstartTier {
    float speed = 0.0f;     // run speed while flying
    float landSpeed = 0.0f; // fraction of the ramp-up time the speed ramp moves on at landing
    float duration = 0.0f;  // seconds of flight
};

// The static catalogue of what the game sells, upgrades or spawns, keyed by
// UpgradeType, with the headstart tiers, the lists the upgrade screens show and
// the named spawn rates and score multiplier bonuses. Built on first use and never
// changed; the player's counts and tiers live in the inventory save.
class Upgrades {
public:
    static constexpr int32_t SPAWNRATE_FOR_CHARACTER_LETTERS = 25;
    static constexpr int32_t SPAWNRATE_TO_FORCE_A_SPAWNING = 1500000000;
    static constexpr int32_t SPAWNRATE_FOR_LETTERS = 1500000000;
    static constexpr int32_t SPAWNRATE_FOR_MYSTERYPOWERUP = 23;
    static constexpr int32_t SCORE_BOOSTER_MULTIPLIER_TIER1 = 5;
    static constexpr int32_t SCORE_BOOSTER_MULTIPLIER_TIER2 = 6;
    static constexpr int32_t SCORE_BOOSTER_MULTIPLIER_TIER3 = 7;
    static constexpr int32_t CHARACTER_DAY_MULTIPLIER = 5;
    static constexpr int32_t PLUS_MULTIPLIER_MYSTERY_POWERUP = 10;
    static constexpr float HEADSTART_TIER_ONE_SPEED = 400.0f;
    static constexpr float HEADSTART_TIER_ONE_LAND_SPEED = 0.01f;
    static constexpr float HEADSTART_TIER_ONE_DURATION = 6.0f;

    static constexpr std::array<HeadstartTier, 3> HEADSTART_TIERS{{
        {HEADSTART_TIER_ONE_SPEED, HEADSTART_TIER_ONE_LAND_SPEED, HEADSTART_TIER_ONE_DURATION},
        {550.0f, 0.5f, 8.0f},
        {700.0f, 1.0f, 10.0f},
    }};

    // Listed in this order by the upgrade screens, consumables first.
    static constexpr std::array<UpgradeType, 3> consumableUpgradeTypes{
        UpgradeType::hoverboard, UpgradeType::scorebooster, UpgradeType::headstart2000};
    static constexpr std::array<UpgradeType, 4> permanentUpgradeTypes{
        UpgradeType::jetpack, UpgradeType::supersneakers, UpgradeType::coinmagnet, UpgradeType::doubleMultiplier};

    // The 17 catalogued types; _notset and pogostick have no row.
    static const OrderedMap<UpgradeType, Upgrade>& upgrades();

    static bool IsConsumable(UpgradeType type);
    static bool IsPermanent(UpgradeType type);
};
