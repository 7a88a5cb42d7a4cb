#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>

#include "foundation/Event.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "game/records/BoardAbility.h"
#include "progression/records/BoardThemeData.h"
#include "progression/records/Boards.h"
#include "progression/records/HoverboardThemes.h"

namespace Data::Managers {

// The player's hoverboards and their custom sets (themes): the board each
// board-showing screen has in view and making it the player's board, ownership,
// seen flags, the board a live event is about, the windows of limited-time boards,
// the saved owned/active/seen state of each set, whether a set's power is in force,
// and the two flags that tell the board preview which sets to show. Saved state
// lives in the save facades; the preview flags are the only state kept here.
// Nothing here saves. Main thread only.
//
// A set's record is replaced on every change, never edited in place; a board or
// set without a record has every flag false. Switching one set on or off never
// touches the board's other set.
class BoardManager {
public:
    using BoardId = Info::Boards::BoardId;
    using ThemeIdentifier = HoverboardThemes::ThemeIdentifier;

    // The screen that has a board in view.
    enum class ScreenContext : int32_t {
        BoardScreen = 0,
        LimitedBoardPopup = 1,
        BoardPromotionPopup = 2,
        CharacterBoardPromotionPopup = 3,
    };
    BOOST_DESCRIBE_NESTED_ENUM(ScreenContext, BoardScreen, LimitedBoardPopup, BoardPromotionPopup,
                               CharacterBoardPromotionPopup)

    // The number of UI slots for custom sets.
    static constexpr int32_t MAX_THEMES_PER_BOARD = 2;

    // After the board in view was made the player's board.
    static inline Event<> boardSelected;
    // After a board was unlocked, also when it was owned already.
    static inline Event<BoardId> boardUnlocked;
    // The power whose signature animation should play, or None.
    static inline Event<BoardAbility> themeActiveStateChanged;

    // Boards.
    static BoardId GetCurrentlyShownBoard(ScreenContext context);
    // Ownership plays no part: callers select only boards owned or lent.
    static void SelectCurrentlyShownBoard(ScreenContext context);
    static bool IsBoardOwned(BoardId board);
    static void UnlockBoard(BoardId board);
    static void LockBoard(BoardId board);
    static bool HasBoardBeenSeen(BoardId board);
    static void MarkHoverboardAsSeen(BoardId board);

    // Live-event boards.
    static std::optional<BoardId> GetEventBoardType();
    static bool IsBoardTrySpecialPowerBoard(BoardId board);
    static bool IsBoardEventLimitedExpiredBoard(BoardId board);

    // Limited-time windows, in the device's local time: offered strictly between the
    // start and the end. Ownership plays no part.
    static bool IsBoardActive(BoardId board);
    static bool IsBoardDisabled(BoardId board);
    static DateTime BoardStartAvailabilityDate(BoardId board);
    static DateTime BoardExpirationDate(BoardId board);
    static DateTime DefaultExpirationDateForHoverboard(BoardId board);
    static TimeSpan BoardExpirationTimespan(BoardId board);

    // Custom sets; `none` is never owned, active or seen.
    static bool IsThemeOwned(BoardId board, ThemeIdentifier theme);
    static bool IsThemeActive(BoardId board, ThemeIdentifier theme);
    static bool HasThemeBeenSeen(BoardId board, ThemeIdentifier theme);
    // A set without a record counts as unseen.
    static bool HasAllThemesBeenSeen(BoardId board);
    static bool AreAllNewThemesSeenForBoard(BoardId board);
    static bool DoesBoardHaveThemes(BoardId board);
    // Owned set records over all boards.
    static int32_t CountBoardThemesUnlocked();
    static int32_t
    CountBoardThemesUnlocked(const OrderedMap<BoardId, OrderedMap<ThemeIdentifier, Info::BoardThemeData>>& themes);
    // The board's first set with that power is active and the board is the
    // player's current board.
    static bool IsBoardAbilityActive(BoardId board, BoardAbility ability);
    static bool IsCustomSetEquippedForBoard(BoardId board, int32_t slot);
    static bool IsThemeActiveForUIIndex(BoardId board, int32_t slot);
    // Owned and seen; whether it is switched on stays as it was (off for a new one).
    static void SetThemeAcquired(BoardId board, ThemeIdentifier theme);
    // Only an owned set is switched; otherwise an error is logged and nothing changes.
    static void SetThemeActive(BoardId board, ThemeIdentifier theme, bool active);
    static void SetThemeSeen(BoardId board, ThemeIdentifier theme);

    // The board preview's flags per slot (0 or 1; another slot is a programming
    // error and throws std::out_of_range).
    static void ResetDisplayedCustomSets(BoardId board);
    static bool ShouldCustomSetBeDisplayed(int32_t slot);
    static void DisplayCustomSet(int32_t slot, bool display);
    static void ChangeThemeActiveState(ScreenContext context, BoardAbility ability);
    // The screens' theme index: 0 for the plain board.
    static int32_t GetCurrentlyShownHoverboardTheme(ScreenContext context);

    // Forgets the preview flags, as at process start (tests).
    static void ResetForTests();
};

} // namespace Data::Managers
