/*
 * Computes the multiplier afresh on each call from the saved mission set and the run's current
 * flags, so nothing here can go stale.
 */
#include "progression/ScoreMultiplierInfo.h"

#include <algorithm>

#include "progression/records/Upgrades.h"
#include "progression/stats/GameStats.h"
#include "storage/save/facades/PlayerSave.h"

namespace {

constexpr int64_t kMaxRawMultiplier = 30;

int32_t ScoreBoosterBonus(int32_t tier) {
    switch (tier) {
    case 2:
        return Upgrades::SCORE_BOOSTER_MULTIPLIER_TIER2;
    case 3:
        return Upgrades::SCORE_BOOSTER_MULTIPLIER_TIER3;
    default: // tier 1, and any other value a run may report
        return Upgrades::SCORE_BOOSTER_MULTIPLIER_TIER1;
    }
}

} // namespace

int32_t ScoreMultiplierInfo::rawMultiplier() {
    return RawMultiplierOf(PlayerSave::currentMissionSet());
}

int32_t ScoreMultiplierInfo::RawMultiplierOf(int32_t currentMissionSet) {
    // Widened first, so the largest int32 plus 1 does not overflow. Mission set 4 gives 5, 40 is
    // held at 30 and -3 is raised to 1.
    const int64_t raw = static_cast<int64_t>(currentMissionSet) + 1;
    return static_cast<int32_t>(std::clamp<int64_t>(raw, 1, kMaxRawMultiplier));
}

int32_t ScoreMultiplierInfo::scoreMultiplier() {
    int32_t multiplier = rawMultiplier();
    const GameStats& run = GameStats::Instance();
    if (run.CharacterDayEventActivated()) multiplier += Upgrades::CHARACTER_DAY_MULTIPLIER;
    if (run.ScoreBoosterActivated()) multiplier += ScoreBoosterBonus(run.ScoreBoosterTier());
    if (run.plusMultiplierEnabled()) multiplier += Upgrades::PLUS_MULTIPLIER_MYSTERY_POWERUP;
    // Doubling comes last and so covers the bonuses: raw 5 with bonuses of 10 gives 30, not 20.
    // The limit of 30 applies to the raw part alone.
    if (run.doubleScoreActive()) multiplier *= 2;
    return multiplier;
}

void ScoreMultiplierInfo::TriggerOnScoreMultiplierChanged() {
    onScoreMultiplierChanged.Invoke();
}
