/*
 * Expands a compact table, one row per award, into the catalogue entries the rest of the game
 * reads. The first call to awards() runs BuildCatalogue, which passes each row through Build and
 * GoalsOf and stores the result at the index given by its id; the vector then stays unchanged, so
 * pointers and references into it remain valid. Lookups and the display list hand out pointers to
 * those same entries. The weekend reset also reads its thresholds from the catalogue, so changing
 * that award's goals moves them too.
 */
#include "progression/awards/AwardsData.h"

#include <array>
#include <string>

#include "progression/stats/StatTools.h"

namespace {

using Type = AwardStaticData::AwardType;
using Id = AwardId;

// Read by the same index as kTiers and Row::goals: position 0 is Bronze in all three, so their
// order must stay in step.
constexpr std::array<int32_t, 4> kTierRewards{3, 5, 8, 10}; // keys: Bronze, Silver, Gold, Diamond
constexpr std::array<AwardTierType, 4> kTiers{AwardTierType::Bronze, AwardTierType::Silver, AwardTierType::Gold,
                                              AwardTierType::Diamond};

// Powers of two, so a row can combine them: the coins from friends award carries 1 | 2 | 4 = 7.
enum Flags : uint32_t {
    kNone = 0,
    kFacebook = 1,
    // Without this flag a goal counts from the start of its tier. Key pickups with 10, 25, 50 and
    // 100 then need 185 in all, while the jackpot award's 1, 2, 3 and 5 are totals.
    kAbsolute = 2, // goals compare with the statistic's value itself
    kMigrate = 4,
    kNoDescription = 8,
};

struct Row {
    Id id;
    Type type;
    // Independent of row order: OWN_X_CHARACTERS uses 5 and stands before COMPLETE_X_MISSIONS,
    // which uses 4. Changing it points the award at other texts.
    int32_t number; // of the text keys
    uint32_t flags;
    Stat stat; // of a statistic award with one goal per tier
    std::array<int32_t, 4> goals;
    // Full text key for a goal of exactly 1, or null when the normal description fits every tier.
    const char* oneItemKey;
};

// clang-format off
constexpr Row kRows[] = {
    {Id::COLLECT_OLD_TROPHY_ITEMS_MB, Type::Stat, 1, kNoDescription, Stat::NotSet, {1, 1, 1, 1}, nullptr},
    {Id::COLLECT_OLD_TROPHY_ITEMS_SMB, Type::Stat, 2, kNoDescription, Stat::NotSet, {1, 1, 1, 1}, nullptr},
    {Id::COLLECT_X_COINS_FROM_FRIENDS, Type::Stat, 3, kFacebook | kAbsolute | kMigrate, Stat::CoinsFriends, {3000, 20000, 100000, 180000}, nullptr},
    {Id::OWN_X_CHARACTERS, Type::OwnCharacters, 5, kNone, Stat::NotSet, {2, 12, 30, 60}, nullptr},
    {Id::COMPLETE_X_MISSIONS, Type::Stat, 4, kMigrate, Stat::MissionCompleted, {7, 50, 210, 300}, nullptr},
    {Id::COMPLETE_DAILY_CHALLANGES_INROW, Type::DailyChallengeInRow, 6, kNone, Stat::NotSet, {5, 21, 42, 60}, nullptr},
    {Id::OWN_X_BOARDS, Type::OwnBoards, 7, kNone, Stat::NotSet, {5, 14, 34, 70}, nullptr},
    {Id::ZURERA_RANK5_OR_BETTER, Type::Stat, 8, kAbsolute, Stat::ZurEraRank5orBetter, {3, 14, 21, 36}, nullptr},
    {Id::PICKUP_POWERUPS, Type::Stat, 9, kNone, Stat::PickupPowerup, {100, 1200, 5000, 10000}, nullptr},
    {Id::OWN_CHARACTER_OUTFITS, Type::OwnCharacterOutfits, 10, kNone, Stat::NotSet, {5, 16, 32, 80}, nullptr},
    {Id::SCORE_POINTS_SINGLE_RUN_NO_COINS, Type::ScorePointsSingleRunNoCoins, 11, kNone, Stat::NotSet, {50000, 80000, 120000, 250000}, nullptr},
    {Id::COMPLETE_MISSIONS_SINGLE_RUN, Type::CompleteMissionsSingleRun, 12, kNone, Stat::NotSet, {2, 3, 6, 9}, nullptr},
    {Id::ZURERA_RANK_1, Type::Stat, 13, kAbsolute, Stat::ZurEraRank1, {3, 7, 15, 24}, nullptr},
    {Id::HAVE_SUPERSNICKERS_ACTIVE_X_MIN_IN_A_ROW, Type::HaveSupersneakersXTime, 14, kNone, Stat::NotSet, {1, 2, 3, 4}, "AWARD_14_DESCRIPTION_ONEITEM_GOAL"},
    {Id::COLLECT_COINS_SINGLE_RUN, Type::CollectCoinsSingleRun, 15, kNone, Stat::NotSet, {30, 120, 810, 2012}, nullptr},
    {Id::POKE_FRIENDS_X_TIMES, Type::Stat, 16, kFacebook, Stat::PokeFriend, {20, 100, 300, 800}, nullptr},
    {Id::PICK_X_KEYS_INGAME, Type::Stat, 17, kNone, Stat::KeysCollected, {10, 25, 50, 100}, nullptr},
    {Id::OPEN_X_MYSTERY_BOXES, Type::Stat, 18, kNone, Stat::MysteryBoxesOpened, {20, 160, 320, 1000}, nullptr},
    {Id::BEAT_X_ZURERA_FRIENDS, Type::Stat, 19, kFacebook, Stat::ZurEraFriendsBeaten, {10, 50, 200, 250}, nullptr},
    {Id::SCORE_POINTS_SINGLE_RUN_NO_JUMP_OR_ROLL, Type::ScorePointsSingleRunNoJumpOrRoll, 20, kNone, Stat::NotSet, {60000, 140000, 300000, 500000}, nullptr},
    {Id::COMPLETE_X_WORDY_WEEKEND_CHALLENGES, Type::Stat, 21, kNone, Stat::WordyWeekendChallengesCompleted, {10, 70, 120, 200}, nullptr},
    {Id::WIN_X_JACKPOTS, Type::Stat, 22, kAbsolute, Stat::JackpotsWon, {1, 2, 3, 5}, "AWARD_22_DESCRIPTION_ONEITEM"},
    {Id::COMPLETE_X_WORDY_WEEKEND_CHALLENGES_IN_ONE_WEEKEND, Type::Stat, 23, kNone, Stat::WordyWeekendChallengesCompletedOneWeekend, {5, 8, 12, 20}, nullptr},
    {Id::OPEN_X_SUPER_MYSTERY_BOXES, Type::Stat, 24, kNone, Stat::SuperMysteryBoxesOpened, {10, 80, 160, 200}, nullptr},
    {Id::COMPLETE_HUNT_SINGLE_RUN_X_TIMES, Type::Stat, 25, kNone, Stat::HuntsCompletedInOneRun, {2, 6, 12, 20}, nullptr},
    {Id::ZURERA_RANK_0, Type::Stat, 26, kAbsolute, Stat::ZurEraRank0, {5, 10, 20, 30}, nullptr},
    {Id::SCORE_POINTS_SINGLE_LANE, Type::ScorePointsSingleLane, 27, kNone, Stat::NotSet, {45000, 90000, 180000, 250000}, nullptr},
    {Id::WATCH_VIDEO_FOR_KEYS, Type::Stat, 28, kNone, Stat::VideoAdsWatchedForKeys, {3, 14, 30, 50}, nullptr},
};
// clang-format on

struct TrophyGoal {
    Stat stat;
    // A view of a constant in AwardsData; GoalsOf copies it into the goal's own string.
    std::string_view icon;
};

// The four trophies of each trophy award, the same in every tier.
const std::array<TrophyGoal, 4> kOldTrophiesMysteryBox{{
    {Stat::GoldChainClock, AwardsData::ICON_NAME_CLOCK},
    {Stat::Headphones, AwardsData::ICON_NAME_HEADPHONES},
    {Stat::TapeBlack, AwardsData::ICON_NAME_CASSETTE},
    {Stat::LpBlack, AwardsData::ICON_NAME_PLATINUMRECORD},
}};
const std::array<TrophyGoal, 4> kOldTrophiesSuperMysteryBox{{
    {Stat::GoldChainDollar, AwardsData::ICON_NAME_DOLLAR},
    {Stat::GoldSkull, AwardsData::ICON_NAME_SKULL},
    {Stat::Goldbar, AwardsData::ICON_NAME_GOLDBAR},
    {Stat::Diamond, AwardsData::ICON_NAME_DIAMOND},
}};

// Null means the award has no trophy set, and GoalsOf then builds a single goal from the row
// itself.
const std::array<TrophyGoal, 4>* TrophiesOf(Id id) {
    if (id == Id::COLLECT_OLD_TROPHY_ITEMS_MB) return &kOldTrophiesMysteryBox;
    if (id == Id::COLLECT_OLD_TROPHY_ITEMS_SMB) return &kOldTrophiesSuperMysteryBox;
    return nullptr;
}

// Builds the goals of one tier, with target as the amount for every goal in it. A trophy award
// gets four goals per tier and the others get one. As a tier is met only when all its goals are, a
// trophy tier with target 1 needs one of each of its four trophies.
std::vector<std::unique_ptr<AwardGoal>> GoalsOf(const Row& row, int32_t target) {
    std::vector<std::unique_ptr<AwardGoal>> goals;
    // Tested before the type, because both trophy rows are of type Stat too but carry
    // Stat::NotSet. The branch below would give them one goal on no statistic.
    if (const auto* trophies = TrophiesOf(row.id)) {
        for (const TrophyGoal& trophy : *trophies) {
            auto goal = std::make_unique<AwardStatGoal>();
            goal->goal = target;
            goal->stat = trophy.stat;
            goal->hasIcon = true;
            goal->iconName = std::string(trophy.icon);
            goals.push_back(std::move(goal));
        }
    } else if (row.type == Type::Stat) {
        auto goal = std::make_unique<AwardStatGoal>();
        goal->goal = target;
        goal->stat = row.stat;
        goals.push_back(std::move(goal));
    } else {
        auto goal = std::make_unique<AwardSimpleGoal>();
        goal->goal = target;
        goals.push_back(std::move(goal));
    }
    return goals;
}

// Turns one row into a full entry. Number 14 gives the keys AWARD_14_TITLE and
// AWARD_14_DESCRIPTION. The goals are held by unique_ptr, so an entry can be moved but not copied.
AwardStaticData Build(const Row& row) {
    AwardStaticData data;
    data.id = row.id;
    const std::string key = "AWARD_" + std::to_string(row.number);
    data.title = key + "_TITLE";
    data.hasDescription = (row.flags & kNoDescription) == 0;
    if (data.hasDescription) data.description = key + "_DESCRIPTION";
    data.useFacebook = (row.flags & kFacebook) != 0;
    // The flag is the inverse of the field: a row without kAbsolute counts from an offset.
    data.useStatOffset = (row.flags & kAbsolute) == 0;
    data.migrateToUseStatOffset = (row.flags & kMigrate) != 0;
    data.awardType = row.type;
    if (row.oneItemKey) {
        data.hasAnotherDescriptionForOneItemGoal = true;
        data.descriptionForOneItemGoal = row.oneItemKey;
    }
    for (size_t i = 0; i < kTiers.size(); ++i) {
        // The subscript creates the tier on first access. None is not in kTiers, so FindTier(None)
        // finds nothing and returns null.
        AwardTier& tier = data.missionTiers[kTiers[i]];
        tier.tierType = kTiers[i];
        tier.reward = kTierRewards[i];
        tier.listGoals = GoalsOf(row, row.goals[i]);
    }
    return data;
}

// The ids serve as indices, so they must run from 0 without gaps and each have one row. The vector
// is sized first because rows may come in any order. An id left without a row would keep a default
// entry of type NotSet, for which the awards manager builds no award.
std::vector<AwardStaticData> BuildCatalogue() {
    std::vector<AwardStaticData> awards(std::size(kRows));
    for (const Row& row : kRows)
        awards[static_cast<size_t>(row.id)] = Build(row);
    return awards;
}

// Gives 0 for a missing tier or one without goals, so a sum of thresholds simply does not grow at
// that tier.
int32_t FirstGoal(const AwardStaticData& data, AwardTierType type) {
    const AwardTier* tier = data.FindTier(type);
    return tier && !tier->listGoals.empty() ? tier->listGoals.front()->goal : 0;
}

} // namespace

// The local static is built once, on the first call. Live awards keep a reference to their entry,
// so the vector must not be changed or rebuilt afterwards.
const std::vector<AwardStaticData>& AwardsData::awards() {
    static const std::vector<AwardStaticData> catalogue = BuildCatalogue();
    return catalogue;
}

// More than a display order: the awards manager builds its awards from this list, so an id left
// out here is neither measured nor counted, even with a row in the table.
const std::vector<AwardId>& AwardsData::awardOrder() {
    // Newest awards first, the trophy awards last.
    static const std::vector<AwardId> order{
        Id::WATCH_VIDEO_FOR_KEYS,
        Id::SCORE_POINTS_SINGLE_LANE,
        Id::ZURERA_RANK_0,
        Id::COMPLETE_HUNT_SINGLE_RUN_X_TIMES,
        Id::OPEN_X_SUPER_MYSTERY_BOXES,
        Id::COMPLETE_X_WORDY_WEEKEND_CHALLENGES_IN_ONE_WEEKEND,
        Id::WIN_X_JACKPOTS,
        Id::COMPLETE_X_WORDY_WEEKEND_CHALLENGES,
        Id::SCORE_POINTS_SINGLE_RUN_NO_JUMP_OR_ROLL,
        Id::BEAT_X_ZURERA_FRIENDS,
        Id::OPEN_X_MYSTERY_BOXES,
        Id::PICK_X_KEYS_INGAME,
        Id::POKE_FRIENDS_X_TIMES,
        Id::COLLECT_COINS_SINGLE_RUN,
        Id::HAVE_SUPERSNICKERS_ACTIVE_X_MIN_IN_A_ROW,
        Id::ZURERA_RANK_1,
        Id::COMPLETE_MISSIONS_SINGLE_RUN,
        Id::SCORE_POINTS_SINGLE_RUN_NO_COINS,
        Id::OWN_CHARACTER_OUTFITS,
        Id::PICKUP_POWERUPS,
        Id::ZURERA_RANK5_OR_BETTER,
        Id::OWN_X_BOARDS,
        Id::COMPLETE_DAILY_CHALLANGES_INROW,
        Id::OWN_X_CHARACTERS,
        Id::COMPLETE_X_MISSIONS,
        Id::COLLECT_X_COINS_FROM_FRIENDS,
        Id::COLLECT_OLD_TROPHY_ITEMS_MB,
        Id::COLLECT_OLD_TROPHY_ITEMS_SMB,
    };
    return order;
}

std::vector<const AwardStaticData*> AwardsData::GetAwardStaticDataList() {
    std::vector<const AwardStaticData*> list;
    list.reserve(awardOrder().size());
    // An id outside the catalogue would put a null in the list, which is why callers test each
    // entry.
    for (AwardId id : awardOrder())
        list.push_back(GetAwardStaticDataItem(static_cast<int32_t>(id)));
    return list;
}

const AwardStaticData* AwardsData::GetAwardStaticDataItem(int32_t index) {
    const auto& all = awards();
    // The negative test comes first, since the cast to size_t would turn a negative index into a
    // huge one.
    if (index < 0 || static_cast<size_t>(index) >= all.size()) return nullptr;
    return &all[static_cast<size_t>(index)];
}

// With goals 5, 8 and 12 the tiers end at 5, 13 and 25. A value of 3 falls to 0, 9 falls to 5 and
// 20 falls to 13; 25 or more is left as it is.
void AwardsData::ResetWordyWeekendChallengeOneWeekend() {
    const AwardStaticData& data = awards()[static_cast<size_t>(Id::COMPLETE_X_WORDY_WEEKEND_CHALLENGES_IN_ONE_WEEKEND)];
    const int32_t value = StatTools::GetValue(Stat::WordyWeekendChallengesCompletedOneWeekend);
    const int32_t bronze = FirstGoal(data, AwardTierType::Bronze);
    // The goals are added up because this award counts each tier from where the one before it
    // ended.
    const int32_t silver = bronze + FirstGoal(data, AwardTierType::Silver);
    const int32_t gold = silver + FirstGoal(data, AwardTierType::Gold);
    if (value >= gold) return;
    const int32_t reset = value < bronze ? 0 : value < silver ? bronze : silver;
    StatTools::SetValue(Stat::WordyWeekendChallengesCompletedOneWeekend, reset);
}
