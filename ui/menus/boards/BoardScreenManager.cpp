#include "ui/menus/boards/BoardScreenManager.h"

#include "progression/collection/BoardManager.h"
#include "store/InAppManager.h"

#include <memory>

namespace {

using Data::Managers::BoardManager;

std::unique_ptr<BoardScreenManager>& Slot() {
    static std::unique_ptr<BoardScreenManager> manager;
    return manager;
}

} // namespace

BoardScreenManager::BoardScreenManager() {
    _refreshNeeded = InApp::InAppManager::onBoardScreenRefreshNeeded.Subscribe([this] {
        forceRefreshOnBoardScreen = true;
        refreshBoardsWhenNotShowingPopup = true;
    });
}

BoardScreenManager& BoardScreenManager::Instance() {
    std::unique_ptr<BoardScreenManager>& slot = Slot();
    if (!slot) slot.reset(new BoardScreenManager());
    return *slot;
}

void BoardScreenManager::ResetForTests() {
    Slot().reset();
}

void BoardScreenManager::ChangedDisplayedHoverboard(Info::Boards::BoardId newBoard) {
    currentlyShownBoardId = newBoard;
    BoardManager::ResetDisplayedCustomSets(newBoard);
}
