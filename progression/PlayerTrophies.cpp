#include "progression/PlayerTrophies.h"

#include "progression/hooks/TrophyAwards.h"
#include "storage/save/PlayerSave.h"
#include "storage/save/SaturatingMath.h"

void PlayerTrophies::OldTrophySpawned(Info::Trophies::Trophy trophy) {
    const Stat stat = Info::Trophies::StatForTrophyType(trophy);
    if (stat == Stat::NotSet) return;
    PlayerSave::SetStatValue(stat, SaturatingAdd(PlayerSave::GetStatValue(stat), 1));
}

bool PlayerTrophies::ShouldSpawnTrophy(Info::Trophies::Trophy trophy) {
    return TrophyAwards::ShouldSpawnOldTrophyForStat(Info::Trophies::StatForTrophyType(trophy));
}
