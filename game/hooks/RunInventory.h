#pragma once
#include "foundation/HookSlot.h"
#include "game/records/BoardAbility.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"

#include <cstdint>

// What the run needs of the player's collection (the character and board managers)
// beyond the save facades it reads itself: the selected character, the board rules
// (owned, available, themes switched on) and the in-run consumable sale. Installed
// at start-up by the composition root (RunCollection over the board and character
// managers, progression/collection/); until then the player plays the first
// character, no board counts as owned or available, no custom theme is on and no
// sale is offered.
class IRunInventory {
public:
    virtual ~IRunInventory() = default;
    virtual Characters::CharacterId CurrentCharacterId() const = 0;
    // Offers hoverboards for sale (queues "ConsumablesPopup").
    virtual void SellHoverboard() = 0;
    // Always unlocked or bought.
    virtual bool IsBoardOwned(Info::Boards::BoardId board) const = 0;
    // A limited-time board inside its window.
    virtual bool IsBoardActive(Info::Boards::BoardId board) const = 0;
    // The board's custom theme at that position (0 or 1) is switched on.
    virtual bool IsCustomSetEquippedForBoard(Info::Boards::BoardId board, int32_t themeIndex) const = 0;
    // The selected board with a switched-on custom theme of that power.
    virtual bool IsBoardAbilityActive(Info::Boards::BoardId board, BoardAbility ability) const = 0;
};

using RunInventory = HookSlot<IRunInventory>;
