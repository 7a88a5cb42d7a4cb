#pragma once
#include <optional>

#include "foundation/HookSlot.h"
#include "progression/records/Boards.h"

// The boards of the store's current promotion, for the promotion popups.
// Installed at start-up by the composition root (PromotionSlots over
// PromotionManager, store/); until then there is no current promotion.
class IBoardPromotions {
public:
    virtual ~IBoardPromotions() = default;
    // The board of the current promotion when it is a board promotion.
    virtual std::optional<Info::Boards::BoardId> CurrentBoardPromotionBoard() const = 0;
    // The board of the current promotion when it is a character-and-board one.
    virtual std::optional<Info::Boards::BoardId> CurrentCharacterBoardPromotionBoard() const = 0;
};

class BoardPromotions : public HookSlot<IBoardPromotions> {
public:
    static std::optional<Info::Boards::BoardId> CurrentBoardPromotionBoard() {
        return Call<&IBoardPromotions::CurrentBoardPromotionBoard>();
    }
    static std::optional<Info::Boards::BoardId> CurrentCharacterBoardPromotionBoard() {
        return Call<&IBoardPromotions::CurrentCharacterBoardPromotionBoard>();
    }
};
