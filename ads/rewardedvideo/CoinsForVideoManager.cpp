/*
 * Draws a coin amount from a fixed weighted table. GetRewardAmount takes one random number and
 * MakeRoll walks the table, which is filled from the rows on first use and then kept.
 */
#include "ads/rewardedvideo/CoinsForVideoManager.h"

#include "progression/records/CelebrationReward.h"
#include "progression/rewards/RewardRandom.h"

namespace {

using UI::Screens::RewardManagement::CelebrationRewardType;

struct Row {
    float weight;
    int32_t coins;
};

constexpr Row kRows[] = {{35, 500}, {28, 600},    {21, 800},    {8, 1000},    {3, 1500},    {2, 2000},
                         {1, 2500}, {0.6f, 3000}, {0.5f, 4000}, {0.4f, 5000}, {0.3f, 7000}, {0.2f, 10000}};

} // namespace

CoinsForVideoManager& CoinsForVideoManager::instance() {
    static CoinsForVideoManager manager;
    return manager;
}

const std::vector<CoinsForVideoManager::LootTableEntry>& CoinsForVideoManager::lootTable() {
    // Filled once and not changed afterwards, so references handed out by MakeRoll stay valid.
    if (_lootTable.empty()) {
        for (const Row& row : kRows) {
            LootTableEntry entry;
            entry.itemType = CelebrationRewardType::coins;
            entry.weight = row.weight;
            entry.amount = row.coins;
            _lootTable.push_back(entry);
        }
    }
    return _lootTable;
}

const CoinsForVideoManager::LootTableEntry& CoinsForVideoManager::MakeRoll(float r) {
    const std::vector<LootTableEntry>& table = lootTable();
    float sum = 0.0f;
    for (const LootTableEntry& entry : table)
        sum += entry.weight;
    // For r = 0.5 the target is 50: the running weight is 35 after the first row and 63 after the
    // second, so 600 coins are drawn. r = 0 gives the first row.
    const float target = sum * r;
    float running = 0.0f;
    for (const LootTableEntry& entry : table) {
        running += entry.weight;
        if (running >= target) return entry;
    }
    // Rounding in the running sum can leave r = 1 just short of the total.
    return table.back();
}

int32_t CoinsForVideoManager::GetRewardAmount() {
    return MakeRoll(RewardRandom::value()).amount;
}
