#include "composition/AutomatedGame.h"

#include "ui/ingame/SaveMeManager.h"

int32_t AutomatedGame::KeysToRevive() const {
    return SaveMeManager::GetNumberOfKeysToSaveMe();
}

void AutomatedGame::QueueErrorMessageSlidein(std::string_view textKey) {
    onErrorMessageSlidein.Invoke(textKey);
}
