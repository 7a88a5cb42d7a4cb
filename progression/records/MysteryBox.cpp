/*
 * Supplies the loot rows of the four box kinds and searches the same rows to find a rolled
 * reward's video multiplier. One builder function per kind makes its rows through Row, and
 * LootTable keeps the results in a static array indexed by the kind. GetMultiplierForReward works
 * out the kind from the reward's origin, then matches type and amount against that kind's rows. A
 * changed amount therefore affects the lookup as well as the table.
 */
#include "progression/records/MysteryBox.h"

#include "progression/records/CelebrationReward.h"

namespace {

using Entry = MysteryBox::LootTableEntry;
using Item = UI::Screens::RewardManagement::CelebrationRewardType;
using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
using M = MysteryBox::Multipliers;
using U = UpgradeType;

// The numbers convert silently, so their order matters: weight, min, max. Powerup rows must name
// the upgrade, because the multiplier lookup compares it; other rows leave it at _notset.
Entry Row(Item item, float weight, int32_t min, int32_t max, M multiplier, U upgrade = U::_notset) {
    Entry entry;
    entry.itemType = item;
    entry.weight = weight;
    entry.min = min;
    entry.max = max;
    entry.upgradeType = upgrade;
    entry.multiplier = multiplier;
    return entry;
}

// Weights are single-precision exactly as written; each table adds up to 100.
std::vector<Entry> NormalTable() {
    // An item is split over several rows to give each amount its own weight: hoverboards take 3 +
    // 6 + 10 + 1 = 20 of the 100. The last row, the jackpot amount, has 0.01 of 100, or one in
    // 10,000.
    return {
        Row(Item::token, 30, 1, 1, M::x2),
        Row(Item::token, 15, 2, 2, M::x2),
        Row(Item::trophy, 1, 1, 1, M::x2),
        Row(Item::coins, 6.89f, 200, 300, M::x2),
        Row(Item::coins, 5, 500, 500, M::x2),
        Row(Item::coins, 6, 800, 800, M::x2),
        Row(Item::coins, 7, 1000, 1000, M::x2),
        Row(Item::coins, 3, 1500, 1500, M::x2),
        Row(Item::coins, 1, 2500, 2500, M::x2),
        Row(Item::coins, 0.1f, 5000, 5000, M::x2),
        Row(Item::powerup, 3, 1, 1, M::x2, U::hoverboard),
        Row(Item::powerup, 6, 2, 2, M::x2, U::hoverboard),
        Row(Item::powerup, 10, 3, 3, M::x2, U::hoverboard),
        Row(Item::powerup, 1, 4, 10, M::x2, U::hoverboard),
        Row(Item::keys, 2, 1, 1, M::x2),
        Row(Item::powerup, 1.7f, 1, 1, M::x2, U::headstart2000),
        Row(Item::powerup, 0.2f, 2, 2, M::x2, U::headstart2000),
        Row(Item::powerup, 0.1f, 3, 3, M::x2, U::headstart2000),
        Row(Item::powerup, 1, 1, 1, M::x2, U::scorebooster),
        Row(Item::coins, 0.01f, 100000, 100000, M::x2),
    };
}

std::vector<Entry> SuperTable() {
    // Amounts are literals here, so the last row's 300000 must be kept equal to
    // SUPER_MYSTERY_BOX_JACKPOT_AMOUNT by hand.
    return {
        Row(Item::token, 30, 3, 3, M::x2),
        Row(Item::trophy, 6, 1, 1, M::x2),
        Row(Item::coins, 15.52f, 1500, 1500, M::x2),
        Row(Item::powerup, 8, 4, 8, M::x2, U::hoverboard),
        Row(Item::keys, 2.5f, 1, 1, M::x2),
        Row(Item::coins, 11, 2000, 2000, M::x2),
        Row(Item::powerup, 1.8f, 1, 1, M::x2, U::headstart2000),
        Row(Item::coins, 7, 3000, 3000, M::x2),
        Row(Item::powerup, 3, 1, 1, M::x2, U::scorebooster),
        Row(Item::keys, 1.5f, 2, 2, M::x2),
        Row(Item::powerup, 1, 2, 2, M::x2, U::headstart2000),
        Row(Item::powerup, 0.7f, 10, 20, M::x2, U::hoverboard),
        Row(Item::coins, 4, 5000, 5000, M::x2),
        Row(Item::keys, 1, 3, 3, M::x2),
        Row(Item::powerup, 0.8f, 3, 3, M::x2, U::headstart2000),
        Row(Item::powerup, 2, 2, 2, M::x2, U::scorebooster),
        Row(Item::coins, 1.5f, 8000, 8000, M::x2),
        Row(Item::powerup, 1, 3, 3, M::x2, U::scorebooster),
        Row(Item::powerup, 0.4f, 5, 5, M::x2, U::headstart2000),
        Row(Item::powerup, 0.3f, 40, 40, M::x2, U::hoverboard),
        Row(Item::coins, 0.4f, 15000, 15000, M::x2),
        Row(Item::coins, 0.3f, 20000, 20000, M::x2),
        Row(Item::coins, 0.2f, 50000, 50000, M::x2),
        Row(Item::coins, 0.08f, 300000, 300000, M::x2),
    };
}

std::vector<Entry> MiniTable() {
    // The one table whose rows differ in multiplier. Smaller coin prizes get the larger factor:
    // 100 at x4 makes 400, 800 at x2 makes 1600.
    return {
        Row(Item::token, 25, 1, 1, M::x3),
        Row(Item::coins, 20, 100, 100, M::x4),
        Row(Item::coins, 15, 200, 200, M::x4),
        Row(Item::coins, 9, 500, 500, M::x3),
        Row(Item::coins, 5, 800, 800, M::x2),
        Row(Item::coins, 1.5f, 1000, 1000, M::x2),
        Row(Item::coins, 0.5f, 2000, 2000, M::x2),
        Row(Item::powerup, 6, 1, 1, M::x4, U::hoverboard),
        Row(Item::powerup, 7, 2, 2, M::x3, U::hoverboard),
        Row(Item::powerup, 8, 3, 3, M::x2, U::hoverboard),
        Row(Item::keys, 1.8f, 1, 1, M::x3),
        Row(Item::keys, 0.2f, 2, 2, M::x2),
        Row(Item::powerup, 0.5f, 1, 1, M::x3, U::headstart2000),
        Row(Item::powerup, 0.5f, 1, 1, M::x3, U::scorebooster),
    };
}

std::vector<Entry> TokenTable() {
    // No origin leads GetMultiplierForReward to this row.
    return {Row(Item::token, 1, MysteryBox::TOKEN_MYSTERY_BOX_MIN_TOKEN_AMOUNT,
                MysteryBox::TOKEN_MYSTERY_BOX_MAX_TOKEN_AMOUNT, M::NotSet)};
}

} // namespace

const std::vector<MysteryBox::LootTableEntry>& MysteryBox::LootTable(Type type) {
    // The order must follow the values of Type, Normal 0 to Token 3. The vectors are built once,
    // so returned references stay valid while the program runs; at() throws for a value outside
    // the four.
    static const std::array<std::vector<Entry>, 4> tables{NormalTable(), SuperTable(), MiniTable(), TokenTable()};
    return tables.at(static_cast<size_t>(type));
}

const OrderedMap<Characters::CharacterId, int32_t>& MysteryBox::characterTokenWeight() {
    using C = Characters::CharacterId;
    // Adds up to 100, so rivet's 35 means 35 percent. The keys repeat TOKEN_REWARD_IDS, and the
    // two must change together.
    static const OrderedMap<C, int32_t> weights{
        {C::slick, 25}, {C::rivet, 35}, {C::dusk, 20}, {C::volt, 10}, {C::vidoza, 10}};
    return weights;
}

MysteryBox::Multipliers
MysteryBox::GetMultiplierForReward(const UI::Screens::RewardManagement::CelebrationReward& rewardToMultiply) {
    Type box;
    // Every path either sets box or returns, so it is never read unset.
    switch (rewardToMultiply.CelebrationRewardOrigin) {
    case Origin::MysteryBox:
    case Origin::WeeklyChallengeMysteryBox:
        box = Type::Normal;
        break;
    case Origin::SuperMysteryBox:
    case Origin::WeeklyChallengeSuperMysteryBox:
    case Origin::CharacterEventSuperMysteryBox:
        box = Type::Super;
        break;
    case Origin::MysteryBoxMini:
        box = Type::Mini;
        break;
    default:
        return Multipliers::NotSet;
    }
    // In a mini box, two hoverboards skip the row for one and match the row for two, giving x3.
    for (const Entry& entry : LootTable(box)) {
        if (entry.itemType != rewardToMultiply.rewardType) continue;
        if (rewardToMultiply.amount < entry.min || rewardToMultiply.amount > entry.max) continue;
        // The upgrade is compared for power-ups only; whatever a coin or key reward carries there
        // is ignored.
        if (entry.itemType == Item::powerup && entry.upgradeType != rewardToMultiply.upgradeType) continue;
        return entry.multiplier;
    }
    // Reached by an amount that no row covers, such as 300 coins from a mini box.
    return Multipliers::x2;
}
