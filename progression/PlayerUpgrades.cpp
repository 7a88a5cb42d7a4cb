/*
 * Answers questions about upgrades by joining the catalogue row of a type with the tier held in
 * the inventory save. During a run the same durations are served through RunUpgrades by a small
 * adapter.
 */
#include "progression/PlayerUpgrades.h"

#include "game/hooks/RunUpgrades.h"
#include "progression/records/Upgrades.h"
#include "progression/stats/GameStats.h"
#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/SaturatingMath.h"

namespace {

const Upgrade* RowOf(UpgradeType type) {
    const auto& rows = Upgrades::upgrades();
    auto found = rows.find(type);
    return found == rows.end() ? nullptr : &found->second;
}

class RunDurations : public IRunUpgrades {
public:
    float GetUpgradeDuration(UpgradeType type) const override { return PlayerUpgrades::GetUpgradeDuration(type); }
};

// One object for the whole program, so RemoveFromRun passes the very address that InstallForRun
// gave.
RunDurations& Durations() {
    static RunDurations durations;
    return durations;
}

} // namespace

void PlayerUpgrades::InstallForRun() {
    RunUpgrades::Install(&Durations());
}

void PlayerUpgrades::RemoveFromRun() {
    RunUpgrades::Remove(&Durations());
}

float PlayerUpgrades::GetUpgradeDuration(UpgradeType type) {
    const Upgrade* row = RowOf(type);
    if (!row) return 0.0f;
    const GameStats& run = GameStats::Instance();
    // A hoverboard won from a mystery power-up lasts the run's random time, whatever the player's
    // tier.
    if (type == UpgradeType::hoverboard && run.IsARewardFromMysteryPowerup()) return run.GetRandomHoverboardDuration();
    return row->GetDuration(InventorySave::GetTier(type));
}

float PlayerUpgrades::GetNextUpgradeDuration(UpgradeType type) {
    const Upgrade* row = RowOf(type);
    if (!row) return 0.0f;
    return row->GetDuration(SaturatingAdd(InventorySave::GetTier(type), 1));
}

int32_t PlayerUpgrades::CountUpgradeTiers() {
    return CountUpgradeTiers(InventorySave::cloud().upgrades);
}

// Walks the permanent types rather than the record, so other upgrades in it do not count.
int32_t PlayerUpgrades::CountUpgradeTiers(const OrderedMap<UpgradeType, int32_t>& tiers) {
    int32_t count = 0;
    for (UpgradeType type : Upgrades::permanentUpgradeTypes) {
        const auto found = tiers.find(type);
        count = SaturatingAdd(count, found == tiers.end() ? 0 : found->second);
    }
    return count;
}

bool PlayerUpgrades::IsCompleted(UpgradeType type) {
    const Upgrade* row = RowOf(type);
    const int32_t tiers = row ? row->numberOfTiers : 0;
    // Tiers count from 0: with 6 tiers, tier 5 is complete. Without a row the bound is -1, which
    // tier 0 already passes.
    return InventorySave::GetTier(type) >= tiers - 1;
}
