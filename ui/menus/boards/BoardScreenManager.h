#pragma once
#include "foundation/Event.h"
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
