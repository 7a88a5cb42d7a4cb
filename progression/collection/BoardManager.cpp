/*
 * Answers questions about hoverboards and their custom sets by joining the fixed catalogue, the
 * saved records and live data such as remote settings and events. Queries look records up without
 * creating them, while changes go through the facades' writable accessors. Availability takes its
 * dates from settings keys built per board, with the catalogue's defaults behind them. The preview
 * flags are seeded from the player's current board on first use and then follow explicit resets
 * and switches. Selecting a board, unlocking one and changing the displayed sets each end with an
 * event, raised once the state has changed.
 */
#include "progression/collection/BoardManager.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "foundation/logging/SDebug.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/collection/OnlineSettingsDates.h"
#include "progression/hooks/BoardPromotions.h"
#include "progression/hooks/BoardScreenView.h"
#include "progression/hooks/LimitedBoardOffer.h"
#include "progression/hooks/LiveEvents.h"
#include "progression/hooks/RemoteSettings.h"
#include "progression/records/DefinedEnum.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"

namespace Data::Managers {

namespace {

using BoardId = Info::Boards::BoardId;
using ThemeIdentifier = HoverboardThemes::ThemeIdentifier;
using Board = Info::Boards::Board;
using Record = Info::BoardThemeData;
using UnlockType = PurchaseData::UnlockType;

struct State {
    std::array<bool, BoardManager::MAX_THEMES_PER_BOARD> displayCustomSets{};
    bool initialised = false;
};

State& state() {
    static State instance;
    return instance;
}

// The flags start from the current board's active sets on first use.
std::array<bool, BoardManager::MAX_THEMES_PER_BOARD>& DisplayFlags() {
    State& s = state();
    if (!s.initialised) {
        // Set before the reset, because ResetDisplayedCustomSets comes back here for the same
        // flags; set afterwards, the two would call each other without end.
        s.initialised = true;
        BoardManager::ResetDisplayedCustomSets(PlayerSave::currentBoardId());
    }
    return s.displayCustomSets;
}

// The board must be in the catalogue: there is no fallback row.
const Board& BoardOf(BoardId board) {
    return Info::Boards::boardData().at(board);
}

// The menus' badges ask for boards' windows several times a second: each key is
// built once.
std::map<BoardId, std::string> BuildKeys(std::string_view prefix) {
    std::map<BoardId, std::string> keys;
    for (const auto& [board, row] : Info::Boards::boardData())
        keys.emplace(board, std::string(prefix) + EnumMemberText(board));
    return keys;
}
// The map is filled on the first call and then kept, so the returned reference stays valid. A
// board that was not in the catalogue at that moment makes at() throw std::out_of_range.
const std::string& StartKey(BoardId board) {
    static const std::map<BoardId, std::string> keys = BuildKeys(Info::Boards::ONLINE_SETTINGS_BOARD_PREFIX_START);
    return keys.at(board);
}
const std::string& ExpireKey(BoardId board) {
    static const std::map<BoardId, std::string> keys = BuildKeys(Info::Boards::ONLINE_SETTINGS_BOARD_PREFIX_EXPIRE);
    return keys.at(board);
}

// Empty both when no such event is running and when the event names no board, so comparing the
// result with a board gives false in either case.
std::optional<BoardId> EventBoard(OvEventType type) {
    const LiveEvents::IActiveEvent* event = LiveEvents::GetActiveEventManager(type);
    return event ? event->GetBoardValue() : std::nullopt;
}

// Queries read the saved record as it stands (so do the seen flags, through UserSave):
// reached for writing, it would count as changed and the next save would encode and
// compare it again.
const InventorySave::CloudData& Saved() {
    return InventorySave::cloud();
}

// Null when the board or the set has no record. The pointer leads into the saved map, so callers
// copy the flags they need before they store a replacement.
const Record* FindRecord(BoardId board, ThemeIdentifier theme) {
    const auto& data = Saved().boardThemeData;
    auto inner = data.find(board);
    if (inner == data.end()) return nullptr;
    auto found = inner->second.find(theme);
    return found == inner->second.end() ? nullptr : &found->second;
}

// The inner map is created when this is the board's first record; after that the set's entry is
// added or overwritten as a whole.
void Store(BoardId board, ThemeIdentifier theme, Record record) {
    InventorySave::boardThemeData()[board].insert_or_assign(theme, record);
}

// The slot is matched against the theme's uiOrder, not its position in the list: with orders 1, 0
// the second entry answers for slot 0. Null means the board has no themes or none for that slot.
const HoverboardThemes::HoverboardTheme* ThemeInSlot(BoardId board, int32_t slot) {
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board);
    if (!themes) return nullptr;
    for (const auto& theme : *themes)
        if (static_cast<int32_t>(theme.uiOrder) == slot) return &theme;
    return nullptr;
}

} // namespace

// A board screen that does not exist, or a promotion without a board, falls back to the normal
// board, so callers need no empty case.
BoardId BoardManager::GetCurrentlyShownBoard(ScreenContext context) {
    switch (context) {
    case ScreenContext::BoardScreen:
        return BoardScreenView::instance() ? BoardScreenView::instance()->currentlyShownBoardId() : BoardId::normal;
    case ScreenContext::LimitedBoardPopup:
        return LimitedBoardOffer::currentBoardId();
    case ScreenContext::BoardPromotionPopup:
        return BoardPromotions::CurrentBoardPromotionBoard().value_or(BoardId::normal);
    case ScreenContext::CharacterBoardPromotionPopup:
        return BoardPromotions::CurrentCharacterBoardPromotionBoard().value_or(BoardId::normal);
    }
    // Reached when the value matches none of the cases, as a number cast to the enum might.
    return BoardId::normal;
}

// An open board screen is handed the choice; without one the player's board is set directly. The
// event comes last so that listeners run after either path.
void BoardManager::SelectCurrentlyShownBoard(ScreenContext context) {
    const BoardId board = GetCurrentlyShownBoard(context);
    if (BoardScreenView::instance())
        BoardScreenView::instance()->SelectCurrentlyShownBoard(board);
    else
        PlayerSave::SetCurrentBoardId(board);
    boardSelected.Invoke();
}

// An always unlocked board counts as owned without being in the saved list, so LockBoard has no
// effect on the answer for it.
bool BoardManager::IsBoardOwned(BoardId board) {
    if (BoardOf(board).unlockType == UnlockType::AlwaysUnlocked) return true;
    const auto& owned = Saved().unlockedBoards;
    return std::find(owned.begin(), owned.end(), board) != owned.end();
}

void BoardManager::UnlockBoard(BoardId board) {
    auto& owned = InventorySave::unlockedBoards();
    // Searching first keeps the list free of duplicates when a board is unlocked twice.
    if (std::find(owned.begin(), owned.end(), board) == owned.end()) owned.push_back(board);
    boardUnlocked.Invoke(board);
}

// Does nothing when the board is not in the list. Unlike unlocking it raises no event, and it
// leaves the player's selected board as it is.
void BoardManager::LockBoard(BoardId board) {
    auto& owned = InventorySave::unlockedBoards();
    owned.erase(std::remove(owned.begin(), owned.end(), board), owned.end());
}

// A board that is not new counts as seen without a record; a new one needs a saved true, so a
// missing entry means unseen.
bool BoardManager::HasBoardBeenSeen(BoardId board) {
    if (!BoardOf(board).isNewInThisUpdate) return true;
    const auto& seen = UserSave::cloud().hasBoardBeenSeen;
    auto found = seen.find(board);
    return found != seen.end() && found->second;
}

void BoardManager::MarkHoverboardAsSeen(BoardId board) {
    UserSave::hasBoardBeenSeen().insert_or_assign(board, true);
}

// Asks with type None and then checks the type of the event it gets, so an event of another kind
// gives an empty result even if it carries a board.
std::optional<BoardId> BoardManager::GetEventBoardType() {
    const LiveEvents::IActiveEvent* event = LiveEvents::GetActiveEventManager(OvEventType::None);
    if (!event) return std::nullopt;
    const OvEventType type = event->GetEventType();
    if (type != OvEventType::ExpiredLimitedBoard && type != OvEventType::SpecialPowerBoard) return std::nullopt;
    return event->GetBoardValue();
}

bool BoardManager::IsBoardTrySpecialPowerBoard(BoardId board) {
    return EventBoard(OvEventType::SpecialPowerBoard) == board;
}

bool BoardManager::IsBoardEventLimitedExpiredBoard(BoardId board) {
    return EventBoard(OvEventType::ExpiredLimitedBoard) == board;
}

// The order matters: the debug switch and the event's loan grant at once, then the unlock type can
// refuse, and a board without a time limit passes before any setting is read. With a window from
// 10:00 to 12:00 the board is inactive at exactly 10:00 and again at exactly 12:00.
bool BoardManager::IsBoardActive(BoardId board) {
    if (Globals::DEBUG_DISPLAY_ALL_BOARDS) return true;
    // The event lends an expired limited board whatever its window.
    if (IsBoardEventLimitedExpiredBoard(board)) return true;
    const Board& row = BoardOf(board);
    // This refuses the board even to a player who has unlocked it; a caller that wants owned
    // boards included has to ask IsBoardOwned as well.
    if (row.unlockType == UnlockType::HiddenUntilUnlocked) return false;
    if (row.unlockType == UnlockType::WeeklyHunt && !LiveEvents::IsBoardAwardedInCurrentPeriod(board)) return false;
    if (!row.hasOnlineTimeLimit) return true;
    if (IsBoardDisabled(board)) return false;
    const DateTime end = BoardExpirationDate(board);
    const DateTime start = BoardStartAvailabilityDate(board);
    if (end <= Tessal::CDateTime::Now()) return false;
    return start < Tessal::CDateTime::Now();
}

// The expiry setting carries either an end date or the disabled marker, so the expiry key is the
// one to check here.
bool BoardManager::IsBoardDisabled(BoardId board) {
    return OnlineSettingsDates::IsDisabled(ExpireKey(board));
}

DateTime BoardManager::BoardStartAvailabilityDate(BoardId board) {
    return OnlineSettingsDates::StartDate(StartKey(board), [board] { return BoardOf(board).defaultStartDate; });
}

DateTime BoardManager::BoardExpirationDate(BoardId board) {
    return OnlineSettingsDates::ExpirationDate(ExpireKey(board),
                                               [board] { return DefaultExpirationDateForHoverboard(board); });
}

DateTime BoardManager::DefaultExpirationDateForHoverboard(BoardId board) {
    return OnlineSettingsDates::DefaultExpiration(BoardOf(board).defaultExpirationTime);
}

TimeSpan BoardManager::BoardExpirationTimespan(BoardId board) {
    DateTime end = Tessal::CDateTime::Now();
    std::string value;
    // Three cases: a date setting gives its own end, the disabled marker leaves the end at the
    // current time, and a missing setting gives the catalogue's default.
    if (RemoteSettings::TryGetValue(ExpireKey(board), value)) {
        if (value != OnlineSettingsDates::kDisabled) end = BoardExpirationDate(board);
    } else {
        end = DefaultExpirationDateForHoverboard(board);
    }
    // MinValue is treated as having no end to count down to; subtracting from it would give a
    // hugely negative span.
    if (end == DateTime::MinValue()) end = Tessal::CDateTime::Now();
    // The clock is read anew here, so a disabled board comes out at zero or slightly below, and an
    // end already past gives a negative span.
    return end - Tessal::CDateTime::Now();
}

bool BoardManager::IsThemeOwned(BoardId board, ThemeIdentifier theme) {
    // `none` skips the lookup, so even a record saved under it would not count.
    const Record* record = theme == ThemeIdentifier::none ? nullptr : FindRecord(board, theme);
    return record && record->isOwned;
}

bool BoardManager::IsThemeActive(BoardId board, ThemeIdentifier theme) {
    const Record* record = theme == ThemeIdentifier::none ? nullptr : FindRecord(board, theme);
    return record && record->isActive;
}

bool BoardManager::HasThemeBeenSeen(BoardId board, ThemeIdentifier theme) {
    const Record* record = theme == ThemeIdentifier::none ? nullptr : FindRecord(board, theme);
    return record && record->hasBeenSeen;
}

// Two conditions must hold: no record is unseen, and there are as many records as the catalogue
// has sets. With two sets and one seen record, 1 against 2 gives false. A board without themes
// gives false too.
bool BoardManager::HasAllThemesBeenSeen(BoardId board) {
    const auto& data = Saved().boardThemeData;
    auto inner = data.find(board);
    if (inner == data.end()) return false;
    for (const auto& [theme, record] : inner->second)
        if (!record.hasBeenSeen) return false;
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board);
    return themes && inner->second.size() == themes->size();
}

// The default is the opposite of HasAllThemesBeenSeen: without themes there is nothing new to see,
// so the answer is true. Sets that are not new are skipped even when unseen.
bool BoardManager::AreAllNewThemesSeenForBoard(BoardId board) {
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board);
    if (!themes) return true;
    for (const auto& theme : *themes)
        if (theme.isNewInThisUpdate && !HasThemeBeenSeen(board, theme.identifier)) return false;
    return true;
}

bool BoardManager::DoesBoardHaveThemes(BoardId board) {
    return HoverboardThemes::TryGetCustomThemesForBoard(board) != nullptr;
}

int32_t BoardManager::CountBoardThemesUnlocked() {
    return CountBoardThemesUnlocked(Saved().boardThemeData);
}

// Works on whatever records are passed in, not just the current save. A record that was merely
// seen adds 0.
int32_t BoardManager::CountBoardThemesUnlocked(
    const OrderedMap<BoardId, OrderedMap<ThemeIdentifier, Info::BoardThemeData>>& records) {
    int32_t count = 0;
    for (const auto& [board, themes] : records)
        for (const auto& [theme, record] : themes)
            count += record.isOwned ? 1 : 0;
    return count;
}

bool BoardManager::IsBoardAbilityActive(BoardId board, BoardAbility ability) {
    const auto* theme = HoverboardThemes::GetThemeAbility(board, ability);
    // A set stays switched on in the save while the player uses another board, so its power also
    // depends on the current board.
    if (!theme || board != PlayerSave::currentBoardId()) return false;
    return IsThemeActive(board, theme->identifier);
}

bool BoardManager::IsCustomSetEquippedForBoard(BoardId board, int32_t slot) {
    const auto* theme = ThemeInSlot(board, slot);
    return theme && IsThemeActive(board, theme->identifier);
}

bool BoardManager::IsThemeActiveForUIIndex(BoardId board, int32_t slot) {
    return ThemeInSlot(board, slot) && IsCustomSetEquippedForBoard(board, slot);
}

void BoardManager::SetThemeAcquired(BoardId board, ThemeIdentifier theme) {
    if (theme == ThemeIdentifier::none) {
        SDebug::LogError("Trying to acquire an invalid theme.");
        return;
    }
    const Record* old = FindRecord(board, theme);
    // An existing record keeps its active and seen flags: {false, false, true}, left by
    // SetThemeSeen, becomes {true, false, true}. The new value is complete before Store changes
    // the map, so `old` is still valid when it is read.
    Store(board, theme, old ? Record{true, old->isActive, old->hasBeenSeen} : Record{true, false, true});
}

void BoardManager::SetThemeActive(BoardId board, ThemeIdentifier theme, bool active) {
    if (theme == ThemeIdentifier::none) {
        SDebug::LogError("Trying to activate an invalid theme.");
        return;
    }
    const Record* old = FindRecord(board, theme);
    // Ownership is required for switching off as well as on, so this method creates no record for
    // a set that has none.
    if (!old || !old->isOwned) {
        SDebug::LogError("Theme id " + EnumMemberText(theme) + " for board " + EnumMemberText(board) +
                         " is not owned or data is not available. Activation aborted.");
        return;
    }
    Store(board, theme, Record{old->isOwned, active, old->hasBeenSeen});
}

void BoardManager::SetThemeSeen(BoardId board, ThemeIdentifier theme) {
    if (theme == ThemeIdentifier::none) {
        SDebug::LogError("Trying to set an invalid theme as seen.");
        return;
    }
    const Record* old = FindRecord(board, theme);
    // A set can be seen before it is owned: the new record then carries just the seen flag, and
    // IsThemeOwned still answers false.
    Store(board, theme, old ? Record{old->isOwned, old->isActive, true} : Record{false, false, true});
}

// On first use, DisplayFlags seeds the flags from the current board before the loop overwrites
// them for the given one. A board without themes clears both slots, so nothing remains from the
// board shown before.
void BoardManager::ResetDisplayedCustomSets(BoardId board) {
    auto& flags = DisplayFlags();
    const bool hasThemes = DoesBoardHaveThemes(board);
    for (int32_t slot = 0; slot < MAX_THEMES_PER_BOARD; ++slot)
        flags[static_cast<size_t>(slot)] = hasThemes && IsThemeActiveForUIIndex(board, slot);
}

bool BoardManager::ShouldCustomSetBeDisplayed(int32_t slot) {
    // A negative slot turns into a huge size_t, so at() rejects -1 just as it rejects 2.
    return DisplayFlags().at(static_cast<size_t>(slot));
}

void BoardManager::DisplayCustomSet(int32_t slot, bool display) {
    DisplayFlags().at(static_cast<size_t>(slot)) = display;
}

// Refreshes what is displayed and announces it, but switches no set itself: SetThemeActive has to
// run first for the reset flags to show the new state.
void BoardManager::ChangeThemeActiveState(ScreenContext context, BoardAbility ability) {
    const BoardId board = GetCurrentlyShownBoard(context);
    if (BoardScreenView::instance())
        BoardScreenView::instance()->ChangedDisplayedHoverboard(board);
    else
        ResetDisplayedCustomSets(board);
    themeActiveStateChanged.Invoke(ability);
}

int32_t BoardManager::GetCurrentlyShownHoverboardTheme(ScreenContext context) {
    switch (context) {
    case ScreenContext::LimitedBoardPopup:
        return LimitedBoardOffer::currentlyShownThemeIndex();
    case ScreenContext::BoardScreen:
        return BoardScreenView::instance() ? BoardScreenView::instance()->currentlyShownThemeIndex() : 0;
    // The two promotion popups land here and so report the plain board.
    default:
        return 0;
    }
}

void BoardManager::ResetForTests() {
    // A fresh State also clears `initialised`, so the next use seeds the flags from the current
    // board again.
    state() = State{};
}

} // namespace Data::Managers
