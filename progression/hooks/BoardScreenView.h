#pragma once
#include <cstdint>

#include "foundation/HookSlot.h"
#include "progression/records/Boards.h"

// What the board manager needs of the board screen and the menu's model preview:
// the board and theme index in view, the change of the displayed board, and making
// a board the player's board. Installed by the board screen's state (ui/menus/) at
// start; while it is absent (tests) the plain board is in view with no theme, and
// the board manager does the save's part of the changes itself.
class IBoardScreenView {
public:
    virtual ~IBoardScreenView() = default;
    virtual Info::Boards::BoardId currentlyShownBoardId() const = 0;
    // 0 for the plain board, higher for a custom set.
    virtual int32_t currentlyShownThemeIndex() const = 0;
    // Records the displayed board, which resets the preview's custom sets.
    virtual void ChangedDisplayedHoverboard(Info::Boards::BoardId board) = 0;
    // Stores the board as the player's current board and announces it.
    virtual void SelectCurrentlyShownBoard(Info::Boards::BoardId board) = 0;
};

using BoardScreenView = HookSlot<IBoardScreenView>;
