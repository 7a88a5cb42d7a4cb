/*
 * Works out whether a board or theme is free and how many are new by walking the records and
 * asking BoardManager what the player owns and has seen. The free check stops at the first hit,
 * while the count goes through boards and themes in two separate passes. Both leave out boards
 * that are not active, along with their themes.
 */
#include "ui/menus/boards/HoverboardStickerManager.h"

#include "progression/collection/BoardManager.h"
#include "progression/records/Boards.h"
#include "progression/records/HoverboardThemes.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/UserSave.h"

namespace {

using Data::Managers::BoardManager;

using Info::Boards;
using Unlock = PurchaseData::UnlockType;

// Price 0 means free only together with one of these two unlock types; a record at price 0 with
// another type is not reported.
bool PaidInGame(Unlock unlock) {
    return unlock == Unlock::Keys || unlock == Unlock::Coins;
}

} // namespace

bool HoverboardStickerManager::ShouldShowHoverboardStickerFlow() {
    return OnboardingSave::ShouldShowStickersForHoverboards();
}

bool HoverboardStickerManager::IsAnyBoardOrAbilityFree() {
    for (Boards::BoardId id : Boards::boardOrder()) {
        if (!BoardManager::IsBoardActive(id)) continue;
        const Boards::Board& board = Boards::boardData().at(id);
        if (PaidInGame(board.unlockType) && board.price == 0 && !BoardManager::IsBoardOwned(id)) return true;
        // Reached for unowned boards too: an active board priced 500 with a coin theme at price 0
        // still counts through that theme.
        const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(id);
        if (!themes) continue;
        for (const HoverboardThemes::HoverboardTheme& theme : *themes)
            if (theme.price == 0 && PaidInGame(theme.unlockType) && !BoardManager::IsThemeOwned(id, theme.identifier))
                return true;
    }
    return false;
}

int32_t HoverboardStickerManager::GetNumberOfNewHoverboardsAndThemes() {
    if (UserSave::isFreshInstall()) return 0;
    int32_t count = 0;
    for (Boards::BoardId id : Boards::boardOrder()) {
        const Boards::Board& board = Boards::boardData().at(id);
        // The window test last: it is the dearest.
        if (board.isNewInThisUpdate && !BoardManager::HasBoardBeenSeen(id) && !BoardManager::IsBoardOwned(id) &&
            BoardManager::IsBoardActive(id))
            ++count;
    }
    for (const auto& [id, themes] : HoverboardThemes::hoverboardCustomThemes()) {
        // Counted before the activity test, so that test runs at most once per board: two unseen
        // new themes add 2 on an active board, 0 otherwise.
        int32_t unseen = 0;
        for (const HoverboardThemes::HoverboardTheme& theme : themes)
            if (theme.isNewInThisUpdate && !BoardManager::HasThemeBeenSeen(id, theme.identifier)) ++unseen;
        if (unseen > 0 && BoardManager::IsBoardActive(id)) count += unseen;
    }
    return count;
}
