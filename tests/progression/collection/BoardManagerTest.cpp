/*
 * Tests which boards and custom sets a player owns, sees, selects and may use. The board manager
 * keeps lasting state in the save, takes limited-time windows from settings and the running event,
 * and asks installed screens which board is in view. Small fakes play those screens, and each test
 * decides whether they are installed, since the manager also has to answer without them. The flags
 * for previewed sets are separate from the saved ones and are refreshed from them. The last test
 * checks that questions do not mark the save as changed.
 */
#include "progression/CollectionFixture.h"

#include <string>
#include <vector>

#include "progression/collection/BoardManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/files/SaveGame.h"

namespace {

using Data::Managers::BoardManager;
using Board = Info::Boards::BoardId;
using Theme = HoverboardThemes::ThemeIdentifier;
using Context = BoardManager::ScreenContext;

// Plays the board screen. It notes the calls it gets and carries out the effects the manager
// leaves to a screen, so a test can check both the call and its result.
class FakeBoardScreen : public IBoardScreenView {
public:
    Board currentlyShownBoardId() const override { return shown; }
    int32_t currentlyShownThemeIndex() const override { return themeIndex; }
    // The refresh of the preview flags happens here, in the screen. With this screen installed, a
    // changed set reaches the flags through this call.
    void ChangedDisplayedHoverboard(Board board) override {
        shown = board;
        BoardManager::ResetDisplayedCustomSets(board);
        changes.push_back(board);
    }
    // Writes the choice to the save itself, because the manager hands the selection over to the
    // screen when one is installed.
    void SelectCurrentlyShownBoard(Board board) override {
        PlayerSave::SetCurrentBoardId(board);
        selections.push_back(board);
    }
    Board shown = Board::normal;
    int32_t themeIndex = 0;
    // Calls are kept in order and with repeats, so comparing with a one-element list also proves
    // that there was a single call.
    std::vector<Board> changes;
    std::vector<Board> selections;
};

class FakeLimitedBoardPopup : public ILimitedBoardOffer {
public:
    Board currentBoardId() const override { return board; }
    int32_t currentlyShownThemeIndex() const override { return themeIndex; }
    // Differs from the fallback board normal, so a test can tell an answer from the popup from the
    // default.
    Board board = Board::mumbaiBoard01;
    int32_t themeIndex = 0;
};

// An empty value means that no promotion runs, and the manager then falls back to the board
// normal.
class FakePromotions : public IBoardPromotions {
public:
    std::optional<Board> CurrentBoardPromotionBoard() const override { return boardPromotion; }
    std::optional<Board> CurrentCharacterBoardPromotionBoard() const override { return characterBoardPromotion; }
    std::optional<Board> boardPromotion;
    std::optional<Board> characterBoardPromotion;
};

class BoardManagerTest : public CollectionTest {
protected:
    // The fakes are members of the test object and are installed by address, so they have to be
    // taken out before the object is destroyed. This also runs after tests that installed nothing
    // or removed the screen themselves.
    void TearDown() override {
        BoardPromotions::Remove(BoardPromotions::instance());
        LimitedBoardOffer::Remove(LimitedBoardOffer::instance());
        BoardScreenView::Remove(BoardScreenView::instance());
        CollectionTest::TearDown();
    }
    // Not part of the common setup, because several tests first check what the manager answers
    // with no screen present.
    void InstallScreens() {
        BoardScreenView::Install(&screen);
        LimitedBoardOffer::Install(&popup);
        BoardPromotions::Install(&promotions);
    }
    // Returns a copy, so a test can hold the values while the save changes. It throws when the
    // board or the set has no record, which makes it unfit for checking that a record is absent.
    static Info::BoardThemeData Record(Board board, Theme theme) {
        return InventorySave::boardThemeData().at(board).at(theme);
    }
    // Reads the two preview flags, index 0 for the first custom set and 1 for the second. There
    // are no more than two: a higher index is out of range.
    static std::vector<bool> Flags() {
        return {BoardManager::ShouldCustomSetBeDisplayed(0), BoardManager::ShouldCustomSetBeDisplayed(1)};
    }

    FakeBoardScreen screen;
    FakeLimitedBoardPopup popup;
    FakePromotions promotions;
};

TEST_F(BoardManagerTest, OwnershipAddsOnceAndAnnouncesEveryUnlock) {
    std::vector<Board> unlocked;
    Connection c = BoardManager::boardUnlocked.Subscribe([&](Board b) { unlocked.push_back(b); });
    EXPECT_TRUE(BoardManager::IsBoardOwned(Board::normal));
    EXPECT_FALSE(BoardManager::IsBoardOwned(Board::bouncer));
    BoardManager::UnlockBoard(Board::bouncer);
    // The repeated unlock must not add a second entry to the save, but it is announced again, so
    // listeners have to cope with repeats.
    BoardManager::UnlockBoard(Board::bouncer);
    EXPECT_TRUE(BoardManager::IsBoardOwned(Board::bouncer));
    EXPECT_EQ(
        std::count(InventorySave::unlockedBoards().begin(), InventorySave::unlockedBoards().end(), Board::bouncer), 1);
    BoardManager::LockBoard(Board::bouncer);
    // This board was never unlocked; locking it has to pass without effect.
    BoardManager::LockBoard(Board::lowrider);
    EXPECT_FALSE(BoardManager::IsBoardOwned(Board::bouncer));
    // Two unlocks give two announcements, and the two locks add none.
    EXPECT_EQ(unlocked, (std::vector<Board>{Board::bouncer, Board::bouncer}));
}

TEST_F(BoardManagerTest, OnlyBoardsNewInThisVersionWaitToBeSeen) {
    // Neither board has been marked here. An older board counts as seen from the start, while a
    // new one waits for its mark.
    EXPECT_TRUE(BoardManager::HasBoardBeenSeen(Board::liberty));
    EXPECT_FALSE(BoardManager::HasBoardBeenSeen(Board::rotoBoard));
    BoardManager::MarkHoverboardAsSeen(Board::rotoBoard);
    EXPECT_TRUE(BoardManager::HasBoardBeenSeen(Board::rotoBoard));
}

TEST_F(BoardManagerTest, TheBoardInViewComesFromTheScreenOfTheContext) {
    // Holds the expected board twice: before any screen is installed and after.
    struct Case {
        Context context;
        Board without;
        Board with;
    };
    screen.shown = Board::miami;
    popup.board = Board::cherry;
    promotions.boardPromotion = Board::toucan;
    // Two rows expect normal even with the screens in place: no character board promotion is set,
    // and 9 is not a known context. Neither may fail or borrow the board of another context.
    const Case cases[] = {
        {Context::BoardScreen, Board::normal, Board::miami},
        {Context::LimitedBoardPopup, Board::normal, Board::cherry},
        {Context::BoardPromotionPopup, Board::normal, Board::toucan},
        {Context::CharacterBoardPromotionPopup, Board::normal, Board::normal},
        {static_cast<Context>(9), Board::normal, Board::normal},
    };
    // Has to run before InstallScreens. The fakes already hold their boards, so an answer of
    // normal proves that they are not consulted until installed.
    for (const Case& c : cases)
        EXPECT_EQ(BoardManager::GetCurrentlyShownBoard(c.context), c.without) << static_cast<int32_t>(c.context);
    InstallScreens();
    for (const Case& c : cases)
        EXPECT_EQ(BoardManager::GetCurrentlyShownBoard(c.context), c.with) << static_cast<int32_t>(c.context);

    screen.themeIndex = 2;
    popup.themeIndex = 1;
    EXPECT_EQ(BoardManager::GetCurrentlyShownHoverboardTheme(Context::BoardScreen), 2);
    EXPECT_EQ(BoardManager::GetCurrentlyShownHoverboardTheme(Context::LimitedBoardPopup), 1);
    // A promotion has no theme index of its own, so the answer is 0 although the other two
    // contexts give 2 and 1.
    EXPECT_EQ(BoardManager::GetCurrentlyShownHoverboardTheme(Context::BoardPromotionPopup), 0);
}

TEST_F(BoardManagerTest, SelectingMakesTheBoardInViewThePlayersBoard) {
    int selected = 0;
    Connection c = BoardManager::boardSelected.Subscribe([&] { ++selected; });
    InstallScreens();
    screen.shown = Board::monster;
    // With the screen installed the selection goes through it, which the recorded call below
    // proves.
    BoardManager::SelectCurrentlyShownBoard(Context::BoardScreen);
    EXPECT_EQ(PlayerSave::currentBoardId(), Board::monster);
    EXPECT_EQ(screen.selections, std::vector<Board>{Board::monster});

    // Without the board screen the manager has to store the choice itself. The board still comes
    // from the popup, because the context names the popup.
    BoardScreenView::Remove(BoardScreenView::instance());
    BoardManager::SelectCurrentlyShownBoard(Context::LimitedBoardPopup);
    EXPECT_EQ(PlayerSave::currentBoardId(), Board::mumbaiBoard01);
    // Both routes announce the selection once each, whether or not a screen did the work.
    EXPECT_EQ(selected, 2);
}

TEST_F(BoardManagerTest, LiveEventsNameTheirBoard) {
    // Asked while no event runs, so the answer has to be empty.
    EXPECT_EQ(BoardManager::GetEventBoardType(), std::nullopt);
    struct Case {
        OvEventType type;
        std::optional<Board> board;
        std::optional<Board> eventBoard;
        bool trySpecial;
        bool expired;
    };
    // A board in the event data is not enough: the last row carries one but has a type that offers
    // no board. In the third row the type fits but the board is missing, and nothing matches
    // either.
    const Case cases[] = {
        {OvEventType::ExpiredLimitedBoard, Board::cherry, Board::cherry, false, true},
        {OvEventType::SpecialPowerBoard, Board::cherry, Board::cherry, true, false},
        {OvEventType::SpecialPowerBoard, std::nullopt, std::nullopt, false, false},
        {OvEventType::BiggerJackpot, Board::cherry, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.type));
        // Starts the event first, since the board is then written into the running event that this
        // call creates.
        events.Run(c.type);
        events.running->board = c.board;
        EXPECT_EQ(BoardManager::GetEventBoardType(), c.eventBoard);
        EXPECT_EQ(BoardManager::IsBoardTrySpecialPowerBoard(Board::cherry), c.trySpecial);
        EXPECT_EQ(BoardManager::IsBoardEventLimitedExpiredBoard(Board::cherry), c.expired);
    }
}

// The keys end in the board's name, so these settings concern this one board.
const std::string kLibertyStart = "hoverboard_starttime_liberty";
const std::string kLibertyExpire = "hoverboard_expiretime_liberty";

TEST_F(BoardManagerTest, ALimitedBoardIsOfferedStrictlyInsideItsWindow) {
    struct Case {
        const char* name;
        // An empty value leaves the key out of the settings altogether, which is a different case
        // from a text that cannot be read.
        std::optional<std::string> start;
        std::optional<std::string> expire;
        DateTime now;
        bool active;
    };
    // The day comes first: this is 1 March 2024, as the row for the exact start shows with its
    // DateTime.
    const std::string start = "01-03-2024 12:00:00";
    const std::string end = "15-03-2024 12:00:00";
    // The word disabled works differently on each side. As an end it switches the board off, but
    // as a start it only removes the lower limit. Unreadable text behaves differently too: a bad
    // start counts as started, while a bad end falls back to the built-in end, which is long past
    // by these dates.
    const Case cases[] = {
        {"no keys: the built-in window is over", {}, {}, DateTime(2024, 3, 5), false},
        {"inside", start, end, DateTime(2024, 3, 5), true},
        {"start exactly", start, end, DateTime(2024, 3, 1, 12, 0, 0), false},
        {"a second after the start", start, end, DateTime(2024, 3, 1, 12, 0, 1), true},
        {"end exactly", start, end, DateTime(2024, 3, 15, 12, 0, 0), false},
        {"before", start, end, DateTime(2024, 2, 1), false},
        {"disabled", start, "disabled", DateTime(2024, 3, 5), false},
        {"start disabled: started", "disabled", end, DateTime(2024, 3, 5), true},
        {"unreadable start: started", "tomorrow", end, DateTime(2024, 3, 5), true},
        {"unreadable end: the built-in end", start, "whenever", DateTime(2024, 3, 5), false},
        {"only an end: the built-in start", {}, end, DateTime(2024, 3, 5), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the keys of the previous row; otherwise a row without a start or an end would
        // inherit one.
        settings.values.clear();
        if (c.start) settings.values[kLibertyStart] = *c.start;
        if (c.expire) settings.values[kLibertyExpire] = *c.expire;
        SetLocalNow(c.now);
        EXPECT_EQ(BoardManager::IsBoardActive(Board::liberty), c.active);
        // An empty optional never equals a string, so a row without an end expects false. The
        // start key has no say here, even when it reads disabled.
        EXPECT_EQ(BoardManager::IsBoardDisabled(Board::liberty), c.expire == std::string("disabled"));
    }
}

TEST_F(BoardManagerTest, BoardsWithoutALimitEventBoardsAndTheTesterSwitchAreActive) {
    SetLocalNow(DateTime(2024, 3, 5));
    settings.values["hoverboard_expiretime_bouncer"] = "disabled"; // not a limited board
    EXPECT_TRUE(BoardManager::IsBoardActive(Board::normal));
    EXPECT_TRUE(BoardManager::IsBoardActive(Board::bouncer));
    // This board is limited and its own window is not open on this date, so the changes below are
    // what makes it active.
    EXPECT_FALSE(BoardManager::IsBoardActive(Board::cherry));
    events.Run(OvEventType::ExpiredLimitedBoard);
    events.running->board = Board::cherry;
    // Set while the event runs, to show that the event wins over a disabled end. Once the event is
    // gone, the same setting leaves the board inactive.
    settings.values["hoverboard_expiretime_cherry"] = "disabled";
    EXPECT_TRUE(BoardManager::IsBoardActive(Board::cherry));
    events.running.reset();
    EXPECT_FALSE(BoardManager::IsBoardActive(Board::cherry));
    // The switch is tried last, with no event and the end disabled, so it has to override both.
    Globals::DEBUG_DISPLAY_ALL_BOARDS = true;
    EXPECT_TRUE(BoardManager::IsBoardActive(Board::cherry));
}

TEST_F(BoardManagerTest, TheTimeLeftRunsToTheEndOfTheWindow) {
    const DateTime now(2024, 3, 5, 12, 0, 0);
    SetLocalNow(now);
    struct Case {
        Board board;
        std::optional<std::string> expire;
        TimeSpan left;
    };
    // For the first row, 18:00 less 12:00 leaves 6 hours. Without a readable end the built-in one,
    // 1 January 2019, is used and the result is negative, not cut off at zero. A board with no
    // limit runs to the largest date.
    const Case cases[] = {
        {Board::liberty, "05-03-2024 18:00:00", TimeSpan::FromHours(6)},
        {Board::liberty, "disabled", TimeSpan::Zero()},
        {Board::liberty, {}, DateTime(2019, 1, 1) - now},
        {Board::liberty, "garbage", DateTime(2019, 1, 1) - now},
        {Board::bouncer, {}, DateTime::MaxValue() - now},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expire.value_or("<none>"));
        settings.values.clear();
        // The key belongs to the liberty board. The row for the other board sets none and rests on
        // that board having no limit.
        if (c.expire) settings.values[kLibertyExpire] = *c.expire;
        EXPECT_EQ(BoardManager::BoardExpirationTimespan(c.board), c.left);
    }
    settings.values[kLibertyExpire] = "disabled";
    // A disabled board reports the smallest date but a time left of zero, so the time left is not
    // simply this date minus now.
    EXPECT_EQ(BoardManager::BoardExpirationDate(Board::liberty), DateTime::MinValue());
}

TEST_F(BoardManagerTest, ACustomSetIsSeenThenAcquiredThenSwitchedOn) {
    const Board board = Board::theoriginal;
    const Theme first = Theme::heroboardTheme01;
    const Theme second = Theme::heroboardTheme02;
    // Nothing has been stored for the board yet; a missing record has to read as not owned and
    // must not fail.
    EXPECT_FALSE(BoardManager::IsThemeOwned(board, first));
    EXPECT_EQ(BoardManager::CountBoardThemesUnlocked(), 0);
    EXPECT_EQ(Flags(), (std::vector<bool>{false, false}));

    struct Step {
        const char* name;
        // A plain function pointer, which a lambda without captures converts to. The calls
        // therefore name their board and set in full.
        void (*change)();
        bool owned, active, seen;
    };
    // The steps build on each other: every row starts from the record the previous one left, so
    // their order cannot be changed. The first row creates the record that the later checks read.
    const Step steps[] = {
        {"seen", [] { BoardManager::SetThemeSeen(Board::theoriginal, Theme::heroboardTheme01); }, false, false, true},
        {"activating an unowned set changes nothing",
         [] { BoardManager::SetThemeActive(Board::theoriginal, Theme::heroboardTheme01, true); }, false, false, true},
        {"acquired", [] { BoardManager::SetThemeAcquired(Board::theoriginal, Theme::heroboardTheme01); }, true, false,
         true},
        {"switched on", [] { BoardManager::SetThemeActive(Board::theoriginal, Theme::heroboardTheme01, true); }, true,
         true, true},
        {"acquired again keeps it on",
         [] { BoardManager::SetThemeAcquired(Board::theoriginal, Theme::heroboardTheme01); }, true, true, true},
        {"switched off", [] { BoardManager::SetThemeActive(Board::theoriginal, Theme::heroboardTheme01, false); }, true,
         false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Reads the saved record beside the manager's own answers, so that a query and the save
        // cannot drift apart unnoticed.
        const auto record = Record(board, first);
        EXPECT_EQ(record.isOwned, step.owned);
        EXPECT_EQ(record.isActive, step.active);
        EXPECT_EQ(record.hasBeenSeen, step.seen);
        EXPECT_EQ(BoardManager::IsThemeOwned(board, first), step.owned);
        EXPECT_EQ(BoardManager::IsThemeActive(board, first), step.active);
        EXPECT_EQ(BoardManager::HasThemeBeenSeen(board, first), step.seen);
    }
    // The set is switched off by now; the count goes by ownership and not by what is active.
    EXPECT_EQ(BoardManager::CountBoardThemesUnlocked(), 1);
    // Comes from the second step, the attempt to switch on a set that was not owned. The attempt
    // is logged and leaves the record as it was.
    EXPECT_TRUE(log->Contains("Theme id heroboardTheme01 for board theoriginal is not owned or data is not available. "
                              "Activation aborted."));

    // A set acquired without being seen first comes seen and off; each set switches alone.
    BoardManager::SetThemeAcquired(board, second);
    EXPECT_EQ(Record(board, second).hasBeenSeen, true);
    EXPECT_EQ(Record(board, second).isActive, false);
    BoardManager::SetThemeActive(board, first, true);
    // Switching on the second set leaves the first one on. The sets do not exclude each other, so
    // both can be active at once.
    BoardManager::SetThemeActive(board, second, true);
    EXPECT_TRUE(BoardManager::IsThemeActive(board, first));
    BoardManager::SetThemeActive(board, second, false);
    EXPECT_TRUE(BoardManager::IsThemeActive(board, first));
    EXPECT_EQ(BoardManager::CountBoardThemesUnlocked(), 2);
}

// None is a value of the theme enum but not a set that can be stored. Each change has to log its
// own message and return before it touches the save.
TEST_F(BoardManagerTest, TheNoneThemeIsRefusedByEveryChange) {
    struct Case {
        void (*change)();
        const char* error;
    };
    const Case cases[] = {
        {[] { BoardManager::SetThemeAcquired(Board::theoriginal, Theme::none); },
         "Trying to acquire an invalid theme."},
        {[] { BoardManager::SetThemeActive(Board::theoriginal, Theme::none, true); },
         "Trying to activate an invalid theme."},
        {[] { BoardManager::SetThemeSeen(Board::theoriginal, Theme::none); },
         "Trying to set an invalid theme as seen."},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(log->Contains(c.error)) << c.error;
    }
    // Checks the whole map and not just one entry: even an empty record for the board would count
    // as a change to the save.
    EXPECT_TRUE(InventorySave::boardThemeData().empty());
    EXPECT_FALSE(BoardManager::IsThemeOwned(Board::theoriginal, Theme::none));
    EXPECT_FALSE(BoardManager::HasThemeBeenSeen(Board::theoriginal, Theme::none));
}

TEST_F(BoardManagerTest, AllSetsAreSeenOnlyWhenEverySetHasASeenRecord) {
    EXPECT_FALSE(BoardManager::HasAllThemesBeenSeen(Board::theoriginal));
    BoardManager::SetThemeSeen(Board::theoriginal, Theme::heroboardTheme01);
    // One of the board's two sets has been seen, which is not enough. The second has no record at
    // all, and that counts as unseen.
    EXPECT_FALSE(BoardManager::HasAllThemesBeenSeen(Board::theoriginal));
    BoardManager::SetThemeSeen(Board::theoriginal, Theme::heroboardTheme02);
    EXPECT_TRUE(BoardManager::HasAllThemesBeenSeen(Board::theoriginal));
    EXPECT_TRUE(BoardManager::AreAllNewThemesSeenForBoard(Board::theoriginal));
    EXPECT_TRUE(BoardManager::DoesBoardHaveThemes(Board::theoriginal));
    // A board without custom sets, the counterpart to the one above that has two.
    EXPECT_FALSE(BoardManager::DoesBoardHaveThemes(Board::liberty));
}

TEST_F(BoardManagerTest, ASetsPowerIsInForceOnlyOnTheCurrentBoard) {
    BoardManager::SetThemeAcquired(Board::theoriginal, Theme::heroboardTheme01);
    BoardManager::SetThemeActive(Board::theoriginal, Theme::heroboardTheme01, true);
    // The set stays owned and active in the save. Only the current board changes, and this alone
    // turns its power off.
    PlayerSave::SetCurrentBoardId(Board::bouncer);
    EXPECT_FALSE(BoardManager::IsBoardAbilityActive(Board::theoriginal, BoardAbility::Teleport));
    PlayerSave::SetCurrentBoardId(Board::theoriginal);
    EXPECT_TRUE(BoardManager::IsBoardAbilityActive(Board::theoriginal, BoardAbility::Teleport));
    // The other two abilities stay off: having one active set on the current board does not turn
    // on powers that this set does not bring.
    EXPECT_FALSE(BoardManager::IsBoardAbilityActive(Board::theoriginal, BoardAbility::Jumper));
    EXPECT_FALSE(BoardManager::IsBoardAbilityActive(Board::theoriginal, BoardAbility::Glider));

    EXPECT_TRUE(BoardManager::IsCustomSetEquippedForBoard(Board::theoriginal, 0));
    // Index 1 stands for the second set, which the player does not own.
    EXPECT_FALSE(BoardManager::IsCustomSetEquippedForBoard(Board::theoriginal, 1));
    EXPECT_FALSE(BoardManager::IsCustomSetEquippedForBoard(Board::liberty, 0));
    EXPECT_TRUE(BoardManager::IsThemeActiveForUIIndex(Board::theoriginal, 0));
    // An index beyond the board's sets is answered with false, unlike DisplayCustomSet, which
    // throws.
    EXPECT_FALSE(BoardManager::IsThemeActiveForUIIndex(Board::theoriginal, 5));
}

TEST_F(BoardManagerTest, ThePreviewShowsTheActiveSetsOfTheDisplayedBoard) {
    BoardManager::SetThemeAcquired(Board::theoriginal, Theme::heroboardTheme01);
    BoardManager::SetThemeAcquired(Board::theoriginal, Theme::heroboardTheme02);
    BoardManager::SetThemeActive(Board::theoriginal, Theme::heroboardTheme01, true);
    BoardManager::SetThemeActive(Board::theoriginal, Theme::heroboardTheme02, true);
    // Copies the saved active state of the board's sets into the preview flags. The test repeats
    // the call after each change to the sets before it reads the flags.
    BoardManager::ResetDisplayedCustomSets(Board::theoriginal);
    EXPECT_EQ(Flags(), (std::vector<bool>{true, true}));
    BoardManager::SetThemeActive(Board::theoriginal, Theme::heroboardTheme02, false);
    BoardManager::ResetDisplayedCustomSets(Board::theoriginal);
    EXPECT_EQ(Flags(), (std::vector<bool>{true, false}));
    // A board without sets clears both flags, so nothing from the previous board stays on display.
    BoardManager::ResetDisplayedCustomSets(Board::liberty);
    EXPECT_EQ(Flags(), (std::vector<bool>{false, false}));
    // Sets one flag directly, without asking the save or the board: the displayed board has no
    // sets, and the flag still goes on.
    BoardManager::DisplayCustomSet(1, true);
    EXPECT_EQ(Flags(), (std::vector<bool>{false, true}));
    EXPECT_THROW(BoardManager::DisplayCustomSet(2, true), std::out_of_range);

    std::vector<BoardAbility> changes;
    Connection c = BoardManager::themeActiveStateChanged.Subscribe([&](BoardAbility a) { changes.push_back(a); });
    InstallScreens();
    screen.shown = Board::theoriginal;
    // The change goes to the screen together with the board it shows, and the fake then refreshes
    // the flags. The second set was switched off above, so just the first comes on.
    BoardManager::ChangeThemeActiveState(Context::BoardScreen, BoardAbility::Teleport);
    EXPECT_EQ(screen.changes, std::vector<Board>{Board::theoriginal});
    EXPECT_EQ(Flags(), (std::vector<bool>{true, false}));
    // With no screen the board in view falls back to normal, and the flags have to end up clear
    // instead of keeping the last preview.
    BoardScreenView::Remove(BoardScreenView::instance());
    BoardManager::ChangeThemeActiveState(Context::BoardScreen, BoardAbility::None);
    EXPECT_EQ(Flags(), (std::vector<bool>{false, false}));
    // The ability is passed on to listeners as given, None included, and with or without a screen.
    EXPECT_EQ(changes, (std::vector<BoardAbility>{BoardAbility::Teleport, BoardAbility::None}));
}

TEST_F(BoardManagerTest, TheFlagsStartFromTheCurrentBoardsActiveSets) {
    BoardManager::SetThemeAcquired(Board::theoriginal, Theme::heroboardTheme02);
    BoardManager::SetThemeActive(Board::theoriginal, Theme::heroboardTheme02, true);
    PlayerSave::SetCurrentBoardId(Board::theoriginal);
    // Has to come after the board and its set are saved: the flags then start anew from the
    // current board, with no call to ResetDisplayedCustomSets.
    BoardManager::ResetForTests();
    EXPECT_EQ(Flags(), (std::vector<bool>{false, true}));
}

} // namespace

namespace {

// Whether the next save would encode and compare the cloud record again.
bool CloudRecordChanged() {
    return SaveManager::activeSaveGame()->cloudFile().changed();
}

} // namespace

// The menus and the run ask about boards and sets many times between two saves: an
// answer reads the saved record and leaves it unchanged for the next save.
TEST_F(BoardManagerTest, QueriesLeaveTheSavedRecordUnchanged) {
    // Gives the queries real records to find: one owned and active set, one unlocked board and a
    // current board. Other queries ask about things with no record, where a careless lookup could
    // add an empty one.
    BoardManager::SetThemeAcquired(Board::theoriginal, Theme::heroboardTheme01);
    BoardManager::SetThemeActive(Board::theoriginal, Theme::heroboardTheme01, true);
    BoardManager::UnlockBoard(Board::bouncer);
    PlayerSave::SetCurrentBoardId(Board::theoriginal);
    struct Query {
        const char* name;
        // The count returns a number, so its row compares it with 1 merely to fit this signature.
        bool (*ask)();
    };
    const Query queries[] = {
        {"IsThemeOwned", [] { return BoardManager::IsThemeOwned(Board::theoriginal, Theme::heroboardTheme01); }},
        {"IsThemeActive", [] { return BoardManager::IsThemeActive(Board::theoriginal, Theme::heroboardTheme02); }},
        {"HasThemeBeenSeen", [] { return BoardManager::HasThemeBeenSeen(Board::bouncer, Theme::heroboardTheme01); }},
        {"HasAllThemesBeenSeen", [] { return BoardManager::HasAllThemesBeenSeen(Board::theoriginal); }},
        {"AreAllNewThemesSeenForBoard", [] { return BoardManager::AreAllNewThemesSeenForBoard(Board::theoriginal); }},
        {"IsBoardAbilityActive",
         [] { return BoardManager::IsBoardAbilityActive(Board::theoriginal, BoardAbility::Teleport); }},
        {"IsCustomSetEquippedForBoard",
         [] { return BoardManager::IsCustomSetEquippedForBoard(Board::theoriginal, 0); }},
        {"IsBoardOwned", [] { return BoardManager::IsBoardOwned(Board::bouncer); }},
        {"IsBoardOwned of a board not owned", [] { return BoardManager::IsBoardOwned(Board::liberty); }},
        {"CountBoardThemesUnlocked", [] { return BoardManager::CountBoardThemesUnlocked() == 1; }},
        {"HasBoardBeenSeen", [] { return BoardManager::HasBoardBeenSeen(Board::rotoBoard); }},
    };
    for (const Query& query : queries) {
        // Saves before each query and not once before the loop, so that a change is blamed on the
        // query that made it and does not carry over to the next.
        SaveManager::Save();
        ASSERT_FALSE(CloudRecordChanged()) << "the save took the changes";
        // The answer is dropped on purpose; the other tests check the values, and here just the
        // effect on the save counts.
        query.ask();
        EXPECT_FALSE(CloudRecordChanged()) << query.name;
    }
}
