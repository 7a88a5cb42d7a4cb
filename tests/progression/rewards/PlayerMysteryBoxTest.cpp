/*
 * Checks what a mystery box gives: fixed rewards for the first openings of each kind, then
 * weighted draws from a loot table, with rows drawn again when their reward cannot be given. Most
 * tests script the random source: values feeds the table draws, ranges the amounts and separate
 * the token character, while counters record what was asked. A roll also advances the saved number
 * of openings, so tests raise that number first when they want to get past the scripted part.
 * Ownership, awards and events are set to steer which rewards are possible.
 */
#include "progression/CollectionFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/CountedAllocations.h"
#include "engine/math/Random.h"
#include "progression/missions/Achievements.h"
#include "progression/rewards/PlayerMysteryBox.h"
#include "progression/stats/StatTools.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"

namespace {

using Box = MysteryBox::Type;
using Id = Characters::CharacterId;
using Item = UI::Screens::RewardManagement::CelebrationRewardType;
using Trophy = Info::Trophies::Trophy;

// The fixture's outfits plus a token outfit for slick, so that slick's tokens are useful.
std::string OutfitsWithSlick() {
    std::string text = kTestOutfits;
    const std::string first = R"({"outfitSets": [)";
    // Puts slick's set in front of the fixture's sets by replacing the opening of the text. This
    // relies on kTestOutfits beginning with exactly that opening and having at least one set after
    // it, because the inserted text ends in a comma.
    text.replace(0, first.size(), first + R"({"_serializedCharacter": "slick", "outfitList": [
                   {"title": "SLICK_T", "unlockType": "Tokens", "uiPriority": 1, "price": 20}]},)");
    return text;
}

// The parts of a reward that the tests compare. The defaults match what a reward without a
// character or an upgrade carries, so a coin case names just its type and amount. The trophy is
// not part of it.
struct Got {
    Item type;
    int32_t amount;
    Id character = Id::slick;
    UpgradeType upgrade = UpgradeType::_notset;
    bool operator==(const Got&) const = default;
};

// Lets a failed comparison print the reward as numbers.
std::ostream& operator<<(std::ostream& out, const Got& got) {
    return out << static_cast<int32_t>(got.type) << " x" << got.amount << " c" << static_cast<int32_t>(got.character)
               << " u" << static_cast<int32_t>(got.upgrade);
}

class PlayerMysteryBoxTest : public CollectionTest {
protected:
    // Set in the constructor, so the text is ready before SetUp runs.
    PlayerMysteryBoxTest() { outfits = OutfitsWithSlick(); }

    static Got Roll(Box box) {
        const auto reward = PlayerMysteryBox::Roll(box);
        return {reward->rewardType, reward->amount, reward->characterId, reward->upgradeType};
    }
    // Raises the saved count to at least the given number and leaves a higher one alone. Four
    // openings get past the scripted normal boxes, one past the scripted super box.
    static void Opened(Box box, int32_t count) {
        while (PlayerSave::GetMysteryBoxesOpened(box) < count)
            PlayerSave::IncrementMysteryBoxesOpened(box);
    }
    // The progress of the achievement that counts the boxes' grand prizes (5000 coins or more).
    static int32_t GrandPrizeProgress() { return PlayerSave::GetCurrentMissionProgress(GrandPrizeIndex()); }
    static int32_t GrandPrizeIndex() {
        // Called for its effect: the missions manager exists before the achievements are asked.
        MissionsManager::Instance();
        // Achievement progress is stored behind that of the mission set, so the index is shifted
        // by the size of a set.
        return Achievements::Instance().GetAchievementIndexInArray(MissionType::MysteryBoxGrandPrize) +
               MissionsManager::MISSION_COUNT_IN_SET;
    }
    // Owns every box character with every token outfit: no token is useful any more.
    static void NoTokenUseful() {
        InventorySave::unlockedCharacters() = {Id::slick, Id::rivet, Id::dusk, Id::volt, Id::vidoza};
        // rivet and slick have token outfits, so owning them is not enough: their tokens stay
        // useful until these outfits are unlocked too.
        InventorySave::unlockedOutfits()[Id::rivet] = {1, 2};
        InventorySave::unlockedOutfits()[Id::slick] = {1};
    }
};

TEST_F(PlayerMysteryBoxTest, TheFirstOpeningsOfEachKindAreScripted) {
    struct Case {
        Box box;
        Got got;
    };
    // The order matters, since each roll moves its box's own counter on: four normal openings, one
    // super, two mini and one token.
    const Case cases[] = {
        {Box::Normal, {Item::coins, 1000}},
        {Box::Normal, {Item::token, 1, Id::rivet}},
        {Box::Normal, {Item::powerup, 3, Id::slick, UpgradeType::hoverboard}},
        {Box::Normal, {Item::keys, 1}},
        {Box::Super, {Item::keys, 1}},
        {Box::Mini, {Item::powerup, 1, Id::slick, UpgradeType::scorebooster}},
        {Box::Mini, {Item::keys, 1}},
        {Box::Token, {Item::token, 15, Id::slick}},
    };
    // An offset of 0 is the lower bound and -1 counts back from the upper one, which is itself
    // excluded. So -1 on 12 to 16 gives 15.
    random.ranges = {-1}; // the token box's amount: the top of 12 to 16
    for (const Case& c : cases)
        EXPECT_EQ(Roll(c.box), c.got) << static_cast<int32_t>(c.box);
    EXPECT_EQ(random.valueDraws, 0) << "no table was drawn";
    EXPECT_EQ(random.rangeCalls, (std::vector<std::pair<int32_t, int32_t>>{{12, 16}}));
    EXPECT_EQ(PlayerSave::GetMysteryBoxesOpened(Box::Normal), 4);
    EXPECT_EQ(GrandPrizeProgress(), 0) << "the scripted 1000 coins are no grand prize";

    // The fifth normal box is drawn.
    random.values = {0.0f};
    // A target of 0 takes the first row of the table.
    EXPECT_EQ(Roll(Box::Normal), (Got{Item::token, 1, Id::slick}));
    EXPECT_EQ(random.valueDraws, 1);
}

TEST_F(PlayerMysteryBoxTest, TheSecondNormalBoxGivesATokenThatIsStillUseful) {
    struct Case {
        const char* name;
        bool rivetUseful;
        bool duskUseful;
        Got got;
    };
    const Case cases[] = {
        {"both", true, true, {Item::token, 1, Id::rivet}},
        {"only dusk", false, true, {Item::token, 1, Id::dusk}},
        {"only rivet", true, false, {Item::token, 1, Id::rivet}},
        {"neither: coins below 300", false, false, {Item::coins, 299}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one save, so ownership is put back to the start before each of them.
        InventorySave::unlockedCharacters() = {Id::slick};
        InventorySave::unlockedOutfits().clear();
        if (!c.rivetUseful) {
            InventorySave::unlockedCharacters().push_back(Id::rivet);
            InventorySave::unlockedOutfits()[Id::rivet] = {1, 2};
        }
        // Owning dusk is enough to make its tokens useless, whereas rivet also needs its two
        // outfits.
        if (!c.duskUseful) InventorySave::unlockedCharacters().push_back(Id::dusk);
        // The roll below raises the count, so it is put back to 1 for each case to open the second
        // box.
        PlayerSave::MigrateMysteryBoxOpened(Box::Normal, 1);
        random.rangeCalls.clear();
        random.ranges = {-1};
        EXPECT_EQ(Roll(Box::Normal), c.got);
        if (c.got.type == Item::coins) {
            EXPECT_EQ(random.rangeCalls.back(), (std::pair<int32_t, int32_t>{200, 300}));
        }
    }
}

TEST_F(PlayerMysteryBoxTest, TheFirstTokenBoxIsDrawnWhenSlicksTokensAreOfNoUse) {
    InventorySave::unlockedOutfits()[Id::slick] = {1};
    // Offset 0 on the amount gives its lower bound, 12.
    random.ranges = {0};
    random.separate = {0}; // the first weight: rivet (slick is not valid)
    EXPECT_EQ(Roll(Box::Token), (Got{Item::token, 12, Id::rivet}));
    EXPECT_EQ(random.valueDraws, 1);
}

TEST_F(PlayerMysteryBoxTest, ATokenBoxNobodyNeedsPaysItsKeyPriceBack) {
    NoTokenUseful();
    EXPECT_FALSE(PlayerMysteryBox::AreTokensAvailable());
    // The first of these would be the scripted opening and the second a draw. Both pay keys, and
    // the table is not touched.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Roll(Box::Token), (Got{Item::keys, 6})) << i;
    EXPECT_EQ(random.valueDraws, 0);
}

TEST_F(PlayerMysteryBoxTest, TheTableDrawTakesTheFirstRowWhoseRunningTotalReachesTheTarget) {
    struct Case {
        Box box;
        float r;
        size_t row;
    };
    // A draw of 0 gives row 0. A draw of 1 makes the target the whole total, first reached at row
    // 19 for the normal box, 23 for the super and 13 for the mini box. The token box gives row 0
    // for both.
    const Case cases[] = {
        {Box::Normal, 0.0f, 0},  {Box::Normal, 0.2f, 0}, {Box::Normal, 0.305f, 1}, {Box::Normal, 0.455f, 2},
        {Box::Normal, 1.0f, 19}, {Box::Super, 0.0f, 0},  {Box::Super, 0.33f, 1},   {Box::Super, 1.0f, 23},
        {Box::Mini, 0.0f, 0},    {Box::Mini, 1.0f, 13},  {Box::Token, 0.0f, 0},    {Box::Token, 1.0f, 0},
    };
    for (const Case& c : cases) {
        random.values = {c.r};
        const auto& entry = PlayerMysteryBox::MakeRoll(c.box);
        // Compares addresses: MakeRoll returns a reference into the table, so this tells apart
        // even rows with equal contents.
        EXPECT_EQ(&entry, &MysteryBox::LootTable(c.box)[c.row]) << static_cast<int32_t>(c.box) << " " << c.r;
    }
}

TEST_F(PlayerMysteryBoxTest, AmountsAreDrawnBelowTheRowsUpperBound) {
    Opened(Box::Normal, 4);
    Opened(Box::Super, 1);
    struct Case {
        Box box;
        float r;
        Got got;
        std::pair<int32_t, int32_t> range;
    };
    const Case cases[] = {
        {Box::Normal, 0.5f, {Item::coins, 299}, {200, 300}},
        {Box::Normal, 0.945f, {Item::powerup, 9, Id::slick, UpgradeType::hoverboard}, {4, 10}},
        {Box::Super, 0.877f, {Item::powerup, 19, Id::slick, UpgradeType::hoverboard}, {10, 20}},
        {Box::Normal, 0.47f, {Item::coins, 200}, {200, 300}},
    };
    for (const Case& c : cases) {
        random.rangeCalls.clear();
        random.values = {c.r};
        // The case that expects 200 takes the lower bound. The others take the highest amount
        // allowed, such as 9 from 4 to 10.
        random.ranges = {c.got.amount == 200 ? 0 : -1};
        EXPECT_EQ(Roll(c.box), c.got) << c.r;
        ASSERT_FALSE(random.rangeCalls.empty());
        EXPECT_EQ(random.rangeCalls.front(), c.range) << c.r;
    }

    // The engine's own generator keeps to the same half-open rule.
    RewardRandom::UseScriptedForTests(nullptr);
    // A fixed seed repeats the same 2000 draws in each run, so the two ends are either met every
    // time or not at all.
    engine::Random::InitState(7);
    // Both start outside 4 to 9, so the first draw replaces them.
    int32_t low = 100, high = 0;
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = RewardRandom::Range(4, 10);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_EQ(low, 4);
    EXPECT_EQ(high, 9);
    // A range without any value in it answers its lower bound.
    EXPECT_EQ(RewardRandom::Range(6, 6), 6);
}

TEST_F(PlayerMysteryBoxTest, RowsThatCannotBeGivenAreDrawnAgain) {
    Opened(Box::Super, 1);
    // 0.33 lands on the super box's trophy row; no award waits for a trophy.
    random.values = {0.33f, 0.0f};
    EXPECT_EQ(Roll(Box::Super), (Got{Item::token, 3, Id::slick}));
    EXPECT_EQ(random.valueDraws, 2);

    // With the awards made, each box offers the trophies its award still waits for.
    AwardsManager::instance().InitAwards();
    // Five of the eight trophies are marked as found. Of the remaining three, diamond and goldbar
    // belong to the super box and headphones to the normal one.
    for (Stat found : {Stat::GoldChainDollar, Stat::GoldSkull, Stat::GoldChainClock, Stat::TapeBlack, Stat::LpBlack})
        StatTools::SetValue(found, 1);
    EXPECT_EQ(PlayerMysteryBox::GetAvailableTrophyList(Box::Super),
              (std::vector<Trophy>{Trophy::diamond, Trophy::goldbar}));
    EXPECT_EQ(PlayerMysteryBox::GetAvailableTrophyList(Box::Normal), std::vector<Trophy>{Trophy::headphones});
    EXPECT_TRUE(PlayerMysteryBox::GetAvailableTrophyList(Box::Mini).empty());
    random.values = {0.33f};
    random.ranges = {-1}; // the last available trophy
    // Rolled directly, because Got does not carry the trophy.
    const auto trophy = PlayerMysteryBox::Roll(Box::Super);
    EXPECT_EQ(trophy->rewardType, Item::trophy);
    EXPECT_EQ(trophy->trophyType, Trophy::goldbar);

    // A token row with no useful token is drawn again too.
    NoTokenUseful();
    // Reset, so the count below covers this roll alone.
    random.valueDraws = 0;
    random.values = {0.0f, 0.55f};
    EXPECT_EQ(Roll(Box::Super), (Got{Item::powerup, 4, Id::slick, UpgradeType::hoverboard}));
    EXPECT_EQ(random.valueDraws, 2);
}

TEST_F(PlayerMysteryBoxTest, TheTokenCharacterIsChosenByWeight) {
    const std::vector<Id> valid{Id::slick, Id::dusk, Id::vidoza};
    struct Case {
        int32_t offset; // pick = offset + 1
        Id chosen;
    };
    // The weights are 25 for slick, 20 for dusk and 10 for vidoza, 55 together. Offset 24 makes
    // the pick 25, which slick's weight still reaches. Offset 25 makes it 26, which falls to dusk,
    // whose running total is 45.
    const Case cases[] = {{0, Id::slick}, {24, Id::slick},  {25, Id::dusk},
                          {44, Id::dusk}, {45, Id::vidoza}, {54, Id::vidoza}};
    for (const Case& c : cases) {
        random.separate = {c.offset};
        random.rangeCalls.clear();
        EXPECT_EQ(PlayerMysteryBox::GetRandomCharacterTokenTypeUsingWeights(valid), c.chosen) << c.offset;
        // The upper bound is the sum over the valid characters, not over everyone who has a
        // weight.
        EXPECT_EQ(random.rangeCalls, (std::vector<std::pair<int32_t, int32_t>>{{0, 55}}));
    }
    // With nobody to choose from, rivet is the fallback. Callers that need a useful token have to
    // check the list first.
    EXPECT_EQ(PlayerMysteryBox::GetRandomCharacterTokenTypeUsingWeights({}), Id::rivet);
    EXPECT_EQ(PlayerMysteryBox::GetAvailableTokens(),
              (std::vector<Id>{Id::slick, Id::rivet, Id::dusk, Id::volt, Id::vidoza}));
}

// A run's boxes choose from lists on the roll's own stack, and the tables and the
// clock-seeded generator they read are made as the run's rewards are stocked: past
// the scripted openings, trophies and tokens included, a roll takes nothing from the heap.
TEST_F(PlayerMysteryBoxTest, BoxesRolledOnceTheRewardsAreStockedTakeNothingFromTheHeap) {
    RewardRandom::UseScriptedForTests(nullptr); // the engine's draws and the separate one
    AwardsManager::instance().InitAwards();     // the awards wait for every trophy
    MissionsManager::Instance().templates();    // the game's, made at its start
    Opened(Box::Normal, 4);
    Opened(Box::Super, 1);
    constexpr size_t kRolls = 300;
    PlayerMysteryBox::StockRewards(kRolls);
    std::vector<std::shared_ptr<PlayerMysteryBox::CelebrationReward>> rolled;
    // Reserved before the counting starts, so push_back does not allocate inside the measured
    // loop.
    rolled.reserve(kRolls);
    // Counting begins here, so all preparation has to stay above this line.
    const enginetest::AllocationScope heap;
    for (size_t i = 0; i < kRolls; ++i)
        rolled.push_back(PlayerMysteryBox::Roll(i % 2 ? Box::Super : Box::Normal));
    EXPECT_EQ(heap.Made(), 0);
    const auto count = [&](Item item) {
        return std::count_if(rolled.begin(), rolled.end(), [item](const auto& r) { return r->rewardType == item; });
    };
    // Without these two checks the zero above could hold merely because no token or trophy had
    // come up.
    EXPECT_GT(count(Item::token), 0) << "a token's character was drawn";
    EXPECT_GT(count(Item::trophy), 0) << "a trophy was drawn";
}

TEST_F(PlayerMysteryBoxTest, TopPrizesBecomeTheMegaJackpotDuringABiggerJackpotEvent) {
    Opened(Box::Normal, 4);
    Opened(Box::Super, 1);
    struct Case {
        Box box;
        bool event;
        std::optional<std::string> setting;
        int32_t amount;
    };
    // During the event a positive setting replaces the prize. Without a setting, or with "0" or
    // "-5", the built-in event amount applies: 900000 for the normal box instead of 100000.
    const Case cases[] = {
        {Box::Normal, false, {}, 100000},        {Box::Normal, true, {}, 900000},
        {Box::Normal, true, "2000000", 2000000}, {Box::Normal, true, "0", 900000},
        {Box::Normal, true, "-5", 900000},       {Box::Super, false, {}, 300000},
        {Box::Super, true, {}, 1500000},         {Box::Super, true, "4000000", 4000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int32_t>(c.box)) + " " + c.setting.value_or("<none>"));
        // The event and the settings of the previous case are cleared, so each case starts from
        // none.
        events.running.reset();
        if (c.event) events.Run(OvEventType::BiggerJackpot);
        settings.values.clear();
        if (c.setting)
            settings.values[c.box == Box::Normal ? "event_jackpot_mysterybox_value"
                                                 : "event_jackpot_supermysterybox_value"] = *c.setting;
        // The highest draw lands on the row with the top coin prize.
        random.values = {1.0f};
        EXPECT_EQ(Roll(c.box), (Got{Item::coins, c.amount}));
    }
    // Another event running leaves the prize alone.
    events.Run(OvEventType::CharacterDay);
    random.values = {1.0f};
    EXPECT_EQ(Roll(Box::Normal), (Got{Item::coins, 100000}));
}

TEST_F(PlayerMysteryBoxTest, CoinPrizesOfFiveThousandOrMoreCountAsAGrandPrize) {
    Opened(Box::Normal, 4);
    struct Case {
        float draw;
        int32_t grandPrizes;
    };
    const Case cases[] = {{0.5f, 0}, {0.7495f, 1}, {1.0f, 1}}; // 200-300 coins, 5000 coins, 100000 coins
    for (const Case& c : cases) {
        // Put back to 0, so each case shows its own effect. The middle one pays exactly 5000, the
        // smallest prize that counts.
        PlayerSave::SetCurrentMissionProgress(GrandPrizeIndex(), 0);
        random.values = {c.draw};
        const Got got = Roll(Box::Normal);
        EXPECT_EQ(GrandPrizeProgress(), c.grandPrizes) << got;
    }
}

TEST_F(PlayerMysteryBoxTest, TestRollsCountResultsAndAdvanceTheSavedCounter) {
    // Two values serve six rolls, because the first four normal openings are scripted and draw
    // nothing.
    random.values = {0.5f, 0.945f};
    const auto counts = PlayerMysteryBox::TestRolls(6, Box::Normal);
    // Drawn rewards are counted under the range of their row, such as coins200-300, not under the
    // amount that came up.
    const OrderedMap<std::string, int32_t> expected{{"coins1000", 1},          {"token1", 1},
                                                    {"poweruphoverboard3", 1}, {"keys1", 1},
                                                    {"coins200-300", 1},       {"poweruphoverboard4-10", 1}};
    EXPECT_EQ(counts, expected);
    // The test rolls move the same saved counter as real openings, so the next box continues from
    // the seventh.
    EXPECT_EQ(PlayerSave::GetMysteryBoxesOpened(Box::Normal), 6);
}

} // namespace
