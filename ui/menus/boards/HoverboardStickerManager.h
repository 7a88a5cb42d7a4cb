#pragma once
#include <cstdint>

// The menus' rules for new and free boards: whether the board sticker flow is on,
// whether a board or custom theme can be had for nothing now, and how many boards
// and themes are new to the player. No state of its own.
class HoverboardStickerManager {
public:
    // On once the player has seen an intro popup of the sticker flow.
    static bool ShouldShowHoverboardStickerFlow();
    // An active, unowned coin or key board, or an active board's unowned coin or key
    // theme, at price 0.
    static bool IsAnyBoardOrAbilityFree();
    // 0 on a fresh install; else the active boards new in this update neither seen
    // nor owned, and the active boards' new themes not seen (owned or not).
    static int32_t GetNumberOfNewHoverboardsAndThemes();
};
