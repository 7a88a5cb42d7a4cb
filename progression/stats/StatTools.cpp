/*
 * Passes statistics through to PlayerSave by reading, changing and writing back; additions
 * saturate, so a counter at the 32-bit limit stays there instead of wrapping round.
 */
#include "progression/stats/StatTools.h"

#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/SaturatingMath.h"

int32_t StatTools::GetValue(Stat stat) {
    return PlayerSave::GetStatValue(stat);
}

void StatTools::SetValue(Stat stat, int32_t value) {
    PlayerSave::SetStatValue(stat, value);
}

void StatTools::IncrementValue(Stat stat) {
    PlayerSave::SetStatValue(stat, SaturatingAdd(PlayerSave::GetStatValue(stat), 1));
}

void StatTools::AddValue(Stat stat, int32_t value) {
    PlayerSave::SetStatValue(stat, SaturatingAdd(value, PlayerSave::GetStatValue(stat)));
}
