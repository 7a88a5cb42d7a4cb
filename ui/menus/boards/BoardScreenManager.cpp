/*
 * Keeps the board screen's shared state in one lazily made object and offers a view of it that
 * holds no state. The view asks for the manager on each call, so it keeps working after
 * ResetForTests drops the instance. A store event only raises flags here; the rebuild waits for
 * whoever reads them.
 */
#include "ui/menus/boards/BoardScreenManager.h"

#include "foundation/LazyInstance.h"
#include "progression/collection/BoardManager.h"
#include "storage/save/facades/PlayerSave.h"
#include "store/purchase/InAppManager.h"
#include "ui/menus/models/UIModelController.h"

#include <memory>

namespace {

using Data::Managers::BoardManager;

using Made = LazyInstance<BoardScreenManager>;

} // namespace

BoardScreenManager::BoardScreenManager() {
    _refreshNeeded = InApp::InAppManager::onBoardScreenRefreshNeeded.Subscribe([this] {
        forceRefreshOnBoardScreen = true;
        refreshBoardsWhenNotShowingPopup = true;
    });
}

BoardScreenManager& BoardScreenManager::Instance() {
    // The lambda is written inside a member function so that it can reach the private constructor.
    return Made::Get([] { return new BoardScreenManager(); });
}

void BoardScreenManager::ResetForTests() {
    Made::Reset();
}

void BoardScreenManager::ChangedDisplayedHoverboard(Info::Boards::BoardId newBoard) {
    currentlyShownBoardId = newBoard;
    BoardManager::ResetDisplayedCustomSets(newBoard);
}

Info::Boards::BoardId BoardScreenViewSource::currentlyShownBoardId() const {
    return BoardScreenManager::Instance().currentlyShownBoardId;
}

int32_t BoardScreenViewSource::currentlyShownThemeIndex() const {
    return BoardScreenManager::Instance().currentlyShownThemeIndex;
}

void BoardScreenViewSource::ChangedDisplayedHoverboard(Info::Boards::BoardId board) {
    BoardScreenManager::Instance().ChangedDisplayedHoverboard(board);
}

// Without a model controller the choice goes straight to the save, so selecting a board still
// takes effect.
void BoardScreenViewSource::SelectCurrentlyShownBoard(Info::Boards::BoardId board) {
    if (Menus::UIModelController* models = Menus::UIModelController::Instance())
        models->SelectCurrentlyShownBoard(board);
    else
        PlayerSave::SetCurrentBoardId(board);
}

BoardScreenViewSource& BoardScreenViewSource::Instance() {
    static BoardScreenViewSource source;
    return source;
}
