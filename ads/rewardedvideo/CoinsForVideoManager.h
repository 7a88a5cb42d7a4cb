#pragma once
#include "progression/records/MysteryBox.h"

#include <cstdint>
#include <vector>

// The coin amounts a coins-for-video offer pays: a fixed weighted table of twelve
// rows (the weights add up to 100), drawn anew on every call. A button reads the
// amount once when it binds its offer, so the amount it shows is the one it pays.
class CoinsForVideoManager {
public:
    using LootTableEntry = MysteryBox::NotEnoughCoinsLootTableEntry;

    // The not-enough-currency popup's analytics texts.
    static constexpr const char* VIDEO_AVAIL_YES = "Yes";
    static constexpr const char* BUTTON_NAME_VIDEO = "Video";
    static constexpr const char* BUTTON_NO_COOLDOWN = "No Cooldown";
    static constexpr const char* BUTTON_COOLDOWN = "Cooldown_{0}_watched";

    static CoinsForVideoManager& instance();

    // One draw of the reward random source.
    int32_t GetRewardAmount();
    // The row a unit draw r in [0, 1] lands on: the first whose running weight
    // reaches the total times r.
    const LootTableEntry& MakeRoll(float r);
    const std::vector<LootTableEntry>& lootTable();

private:
    std::vector<LootTableEntry> _lootTable;
};
