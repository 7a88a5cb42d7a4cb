/*
 * Keeps no state of its own: the revive price is asked of SaveMeManager on each call, and a
 * refresh only raises two flags.
 */
#include "composition/AutomatedGame.h"

#include "progression/hooks/CharacterScreens.h"
#include "ui/ingame/revive/SaveMeManager.h"
#include "ui/menus/boards/BoardScreenManager.h"

int32_t AutomatedGame::KeysToRevive() const {
    return SaveMeManager::GetNumberOfKeysToSaveMe();
}

void AutomatedGame::RefreshCollectionScreens() {
    CharacterScreens::forceRefreshOnCharacterScreen = true;
    BoardScreenManager::Instance().forceRefreshOnBoardScreen = true;
}
