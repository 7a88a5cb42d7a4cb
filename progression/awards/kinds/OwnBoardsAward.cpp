/*
 * Asks BoardManager about each board in the catalogue's order and counts the owned ones, again
 * after every unlock.
 */
#include "progression/awards/kinds/OwnBoardsAward.h"

#include "progression/collection/BoardManager.h"

using Data::Managers::BoardManager;

int32_t OwnBoardsAward::GetNumberOfOwnedBoards() {
    int32_t owned = 0;
    for (Info::Boards::BoardId id : Info::Boards::boardOrder())
        owned += BoardManager::IsBoardOwned(id) ? 1 : 0;
    return owned;
}

void OwnBoardsAward::ActivateCurrentAwardTier() {
    m_unlocked = BoardManager::boardUnlocked.Subscribe([this](Info::Boards::BoardId id) { BoardUnlocked(id); });
    // Boards owned before the tier began raise no new event, so they are counted now.
    CheckAndUpdateProgress();
}
