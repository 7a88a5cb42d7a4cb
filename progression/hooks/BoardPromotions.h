#pragma once
#include <optional>

#include "progression/records/Boards.h"

// The boards of the store's current promotion, for the promotion popups. The
// promotion manager belongs to the store, above progression, and installs itself
// here; until then there is no current promotion.
class BoardPromotions {
public:
    class ISource {
    public:
        virtual ~ISource() = default;
        // The board of the current promotion when it is a board promotion.
        virtual std::optional<Info::Boards::BoardId> CurrentBoardPromotionBoard() const = 0;
        // The board of the current promotion when it is a character-and-board one.
        virtual std::optional<Info::Boards::BoardId> CurrentCharacterBoardPromotionBoard() const = 0;
    };

    static ISource* source() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSource(ISource* source) { Slot() = source; }

    static std::optional<Info::Boards::BoardId> CurrentBoardPromotionBoard() {
        return source() ? source()->CurrentBoardPromotionBoard() : std::nullopt;
    }
    static std::optional<Info::Boards::BoardId> CurrentCharacterBoardPromotionBoard() {
        return source() ? source()->CurrentCharacterBoardPromotionBoard() : std::nullopt;
    }

private:
    static ISource*& Slot() {
        static ISource* installed = nullptr;
        return installed;
    }
};
