/*
 * Trades keys for a revive: the price is read once, so the balance check, the deduction and the
 * mission progress use the same number, and the revive starts after the payment is booked.
 */
#include "ui/ingame/SaveMeOffer.h"

#include "game/revive/Revive.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/MissionTarget.h"
#include "storage/save/InventorySave.h"
#include "ui/ingame/SaveMeManager.h"

bool SaveMeOffer::ReviveWithKeys() {
    const int32_t price = SaveMeManager::GetNumberOfKeysToSaveMe();
    // No keys are taken for a revive that cannot start.
    if (!Revive::Instance() || InventorySave::keys() < price) return false;
    InventorySave::DecreaseKeys(price, "Revive", "N/A");
    // A balance of -2 gets 2 keys back and ends at 0.
    if (InventorySave::keys() < 0) InventorySave::IncreaseKeys(-InventorySave::keys(), "Revive");
    SaveMeManager::IncrementNumberOfUsedKeys(SaveMeManager::ClickAction::SpendKeys);
    MissionsManager::Instance().PlayerDidThis(MissionTarget::SpendKeys, price, -1);
    SaveMeManager::RevivePlayer();
    return true;
}
