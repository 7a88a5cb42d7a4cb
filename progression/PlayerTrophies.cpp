/*
 * Turns each trophy into its statistic, which is counted up in the player save and used to ask the
 * awards whether the trophy is still wanted.
 */
#include "progression/PlayerTrophies.h"

#include "progression/awards/AwardsManager.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/SaturatingMath.h"

void PlayerTrophies::OldTrophySpawned(Info::Trophies::Trophy trophy) {
    const Stat stat = Info::Trophies::StatForTrophyType(trophy);
    if (stat == Stat::NotSet) return;
    // Saturating, so a count at its limit stays there.
    PlayerSave::SetStatValue(stat, SaturatingAdd(PlayerSave::GetStatValue(stat), 1));
}

bool PlayerTrophies::ShouldSpawnTrophy(Info::Trophies::Trophy trophy) {
    // Before the awards are made no award waits for a trophy.
    AwardsManager* awards = AwardsManager::existing();
    return awards && awards->ShouldSpawnOldTrophyForStat(Info::Trophies::StatForTrophyType(trophy));
}
