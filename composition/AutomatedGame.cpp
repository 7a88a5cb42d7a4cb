#include "composition/AutomatedGame.h"

#include "ui/ingame/SaveMeManager.h"

int32_t AutomatedGame::KeysToRevive() const {
    return SaveMeManager::GetNumberOfKeysToSaveMe();
}
