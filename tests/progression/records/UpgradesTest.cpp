/*
 * Checks the upgrade catalogue: which types have a row, what a tier costs and how long it lasts,
 * the spawn figures, the headstart tiers, the choice of name, and the split into consumable and
 * permanent upgrades. Most tests walk a table of expected values and fetch the rows by type. The
 * name test also fills the fixture's language texts, because the choice of name depends on them.
 */
#include "CatalogueTextFixture.h"

#include "progression/records/Upgrades.h"

namespace {

using T = UpgradeType;

class UpgradesTest : public CatalogueTest {
protected:
    // Requires a catalogued type: at() throws for one without a row, such as pogostick.
    static const Upgrade& Row(UpgradeType type) { return Upgrades::upgrades().at(type); }
};

TEST_F(UpgradesTest, SeventeenTypesAreCatalogued) {
    EXPECT_EQ(Upgrades::upgrades().size(), 17u);
    EXPECT_FALSE(Upgrades::upgrades().contains(T::pogostick));
    EXPECT_FALSE(Upgrades::upgrades().contains(T::_notset));
    for (T type : Upgrades::consumableUpgradeTypes)
        EXPECT_TRUE(Upgrades::upgrades().contains(type));
    // Seven tiers mean the tiers 0 to 6.
    for (T type : Upgrades::permanentUpgradeTypes)
        EXPECT_EQ(Row(type).numberOfTiers, 7);
}

TEST_F(UpgradesTest, PricesAndDurationsClampTheTier) {
    struct Case {
        T type;
        int32_t tier;
        int32_t price;
        float duration;
    };
    // Tiers outside a row's lists take the nearest end: for the jetpack, -3 answers as tier 0 and
    // 40 as tier 6. Its price is already at its highest at tier 5, while the duration still grows
    // from 19 to 25 seconds at tier 6. The hoverboard answers the same at tiers 0 and 3.
    const Case cases[] = {
        {T::jetpack, 0, 500, 8.0f},
        {T::jetpack, 1, 1500, 9.0f},
        {T::jetpack, 5, 60000, 19.0f},
        {T::jetpack, 6, 60000, 25.0f},
        {T::jetpack, -3, 500, 8.0f},
        {T::jetpack, 40, 60000, 25.0f},
        {T::supersneakers, 2, 3000, 13.4f},
        {T::coinmagnet, 3, 10000, 15.8f},
        {T::mysteryPowerup, 6, 60000, 30.0f},
        {T::hoverboard, 0, 300, 30.0f},
        {T::hoverboard, 3, 300, 30.0f},
        {T::headstart2000, 0, 2000, 6.0f},
        {T::tokenmysterybox, 0, 6, 0.0f},
        {T::dailyGiftMiniMysteryBox, 0, 0, 0.0f},
        {T::scorebooster, 1, 3000, 0.0f},
        {T::doubleJump, 0, 0, 15.0f},
        // rows without prices or durations answer 0 rather than read past a list
        {T::letters, 2, 0, 0.0f},
        {T::characterLetter, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        // The messages below carry just the tier, so the trace adds the type.
        SCOPED_TRACE(static_cast<int32_t>(c.type));
        EXPECT_EQ(Row(c.type).GetPriceToIncreaseTier(c.tier), c.price) << c.tier;
        EXPECT_EQ(Row(c.type).GetDuration(c.tier), c.duration) << c.tier;
    }
    EXPECT_EQ(Row(T::tokenmysterybox).priceType, PurchaseData::UnlockType::Keys);
    EXPECT_EQ(Row(T::jetpack).priceType, PurchaseData::UnlockType::Coins);
}

TEST_F(UpgradesTest, WeightsSpawnRatesAndTheHeadstartRow) {
    struct Case {
        T type;
        int32_t spawn;
        int32_t weight;
    };
    // In the rows checked here at most one of the two figures is set: a type with a spawn
    // probability has weight 0, and the other way round.
    const Case cases[] = {
        {T::mysterybox, 18, 0},      {T::jetpack, 14, 0},        {T::supersneakers, 26, 0},
        {T::coinmagnet, 29, 0},      {T::saveMeToken, 2, 0},     {T::letters, Upgrades::SPAWNRATE_FOR_LETTERS, 0},
        {T::characterLetter, 25, 0}, {T::mysteryPowerup, 23, 0}, {T::doubleCoinsMysteryPowerup, 0, 16},
        {T::doubleJump, 0, 31},      {T::plusMultiplier, 0, 31}, {T::hoverboard, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Row(c.type).spawnProbability, c.spawn) << static_cast<int32_t>(c.type);
        EXPECT_EQ(Row(c.type).weight, c.weight) << static_cast<int32_t>(c.type);
    }
    EXPECT_EQ(Row(T::headstart2000).speed, 400.0f);
    EXPECT_EQ(Row(T::headstart2000).landSpeed, 0.01f);
    // The row repeats the first headstart tier, so a change to that tier has to be made in both
    // places.
    EXPECT_EQ(Row(T::headstart2000).landSpeed, Upgrades::HEADSTART_TIERS[0].landSpeed);
    EXPECT_EQ(Row(T::jetpack).speed, 0.0f);
}

TEST_F(UpgradesTest, HeadstartTiers) {
    struct Case {
        float speed;
        float landSpeed;
        float duration;
    };
    const Case cases[] = {{400.0f, 0.01f, 6.0f}, {550.0f, 0.5f, 8.0f}, {700.0f, 1.0f, 10.0f}};
    // Stops the test on a wrong size, before the loop indexes three tiers.
    ASSERT_EQ(Upgrades::HEADSTART_TIERS.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Upgrades::HEADSTART_TIERS[i].speed, cases[i].speed);
        EXPECT_EQ(Upgrades::HEADSTART_TIERS[i].landSpeed, cases[i].landSpeed);
        EXPECT_EQ(Upgrades::HEADSTART_TIERS[i].duration, cases[i].duration);
    }
}

TEST_F(UpgradesTest, TheTwoLineNameIsUsedOnlyWhenItHasAText) {
    EXPECT_EQ(Row(T::headstart2000).GetName(), "UPGRADES_HEADSTART");
    language.texts = {{"UPGRADES_HEADSTART", "Head\nstart"}};
    // A text for the one-line key changes nothing. GetName answers the key itself, not its
    // translation.
    EXPECT_EQ(Row(T::headstart2000).GetName(), "UPGRADES_HEADSTART");
    EXPECT_EQ(Row(T::hoverboard).GetName(), "HOVERBOARD_TITLE");
    // A row without a name answers nullopt, not an empty string.
    EXPECT_EQ(Row(T::letters).GetName(), std::nullopt);

    Upgrade row;
    row.name = "ONE_LINE";
    row.nameTwoLines = "TWO_LINES";
    EXPECT_EQ(row.GetName(), "ONE_LINE");
    // The texts are looked up at each call: the same row now answers its two-line key.
    language.texts["TWO_LINES"] = "Two\nlines";
    EXPECT_EQ(row.GetName(), "TWO_LINES");
    // The two descriptions differ when missing: one is an empty string, the other has no value.
    EXPECT_EQ(Row(T::mysterybox).description, "");
    EXPECT_EQ(Row(T::mysterybox).mysteryBoxDescription, std::nullopt);
}

TEST_F(UpgradesTest, ConsumablesAndPermanentUpgrades) {
    struct Case {
        T type;
        bool consumable;
        bool permanent;
    };
    // mysteryPowerup has a row but belongs to neither group. pogostick has no row, and asking
    // about it is still allowed.
    const Case cases[] = {{T::hoverboard, true, false},       {T::scorebooster, true, false},
                          {T::headstart2000, true, false},    {T::jetpack, false, true},
                          {T::doubleMultiplier, false, true}, {T::mysteryPowerup, false, false},
                          {T::pogostick, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Upgrades::IsConsumable(c.type), c.consumable) << static_cast<int32_t>(c.type);
        EXPECT_EQ(Upgrades::IsPermanent(c.type), c.permanent) << static_cast<int32_t>(c.type);
    }
}

} // namespace
