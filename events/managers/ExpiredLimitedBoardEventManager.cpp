/*
 * Tells the shared base class how to read, check and name a board. Each answer depends on the
 * found flag that ReadBoard sets.
 */
#include "events/managers/ExpiredLimitedBoardEventManager.h"

#include "progression/collection/BoardManager.h"

ExpiredLimitedBoardEventManager::ExpiredLimitedBoardEventManager(int64_t eventID)
    : ExpiredLimitedItemEventManager(
          OvEventType::ExpiredLimitedBoard, eventID,
          {"EVENTS_POPUP_DESCRIPTION_SECOND_TITLE_LIMITED_BOARD",
           "ExpiredLimitedBoardEventManager - GetPopupDescription: The Board type does not exist.", nullptr}) {}

std::unique_ptr<ExpiredLimitedBoardEventManager> ExpiredLimitedBoardEventManager::Create(OvEventType eventType,
                                                                                         int64_t eventID) {
    return Made(new ExpiredLimitedBoardEventManager(eventID), eventType);
}

bool ExpiredLimitedBoardEventManager::IsItemOwned(bool& found) const {
    // Without a valid name ReadBoard returns a zero-valued BoardId, so found is tested before
    // ownership is looked up.
    const Info::Boards::BoardId board = ReadBoard(found);
    return found && Data::Managers::BoardManager::IsBoardOwned(board);
}

std::string ExpiredLimitedBoardEventManager::ItemNameKey(bool& found) const {
    const Info::Boards::BoardId board = ReadBoard(found);
    // An empty key with found true means the board is missing from the board table.
    return found ? BoardNameKey(board) : std::string();
}
