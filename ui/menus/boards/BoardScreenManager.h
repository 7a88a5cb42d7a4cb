#pragma once
#include "foundation/Event.h"
#include "progression/hooks/BoardScreenView.h"
#include "progression/records/Boards.h"

#include <cstdint>

// The board screen's shared state: the board and theme now shown, and the one-shot
// requests other parts of the game leave for the screen's next look (open on a
// board, rebuild, centre, reset the animation or the theme selection, refresh once
// no popup covers it). Each reader clears the flag it acts on. A board or character
// the store delivers asks for a rebuild and a refresh. One instance, made on first
// use and kept for the process. Main thread only.
class BoardScreenManager {
public:
    static BoardScreenManager& Instance();

    bool cameBackFromBundle() const { return _cameBackFromBundle; }
    void SetCameBackFromBundle(bool value) { _cameBackFromBundle = value; }
    Info::Boards::BoardId forceSpecificBoard = Info::Boards::BoardId::normal;
    bool forceRefreshOnBoardScreen = false;
    bool forceCenterOnSpecificBoard = false;
    bool willResetBoardAnimation = false;
    bool shouldResetThemeSelection = false;
    bool refreshBoardsWhenNotShowingPopup = false;
    Info::Boards::BoardId currentlyShownBoardId = Info::Boards::BoardId::normal;
    int32_t currentlyShownThemeIndex = 0; // 0 the plain look, n >= 1 the n-th custom theme

    // The shown board, with the board's custom-set display flags reset for it.
    void ChangedDisplayedHoverboard(Info::Boards::BoardId newBoard);

    // A fresh instance, listening again (tests).
    static void ResetForTests();

private:
    BoardScreenManager();

    bool _cameBackFromBundle = false;
    Connection _refreshNeeded;
};

// The board manager's view of the board screen, over the one manager (whichever
// instance is current): the board and theme in view, the displayed-board change
// and the select, which the model controller stores when the menus run.
class BoardScreenViewSource final : public IBoardScreenView {
public:
    Info::Boards::BoardId currentlyShownBoardId() const override;
    int32_t currentlyShownThemeIndex() const override;
    void ChangedDisplayedHoverboard(Info::Boards::BoardId board) override;
    void SelectCurrentlyShownBoard(Info::Boards::BoardId board) override;

    static BoardScreenViewSource& Instance();
};
