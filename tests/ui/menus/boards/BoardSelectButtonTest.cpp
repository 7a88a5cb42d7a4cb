/*
 * Drives the real board screen and checks what its action button, its theme row and the bubbles on
 * side boards show and do. A test first sets the saves, the catalogue row or the event, then opens
 * the screen, taps, and reads the button's state, labels, saves and logged lines.
 * BoardSelectButtonTest adds texts, altered boards and screen geometry to the shared fixture, and
 * two parameterised fixtures run one check over a table of cases. Changed catalogue rows stay
 * changed until the base teardown, so the order of changes within a test matters.
 */
#include "BoardScreenTestSupport.h"

#include "ads/setup/AdSystemManager.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/OvEventsManagerController.h"
#include "events/hunt/WeeklyHuntManager.h"
#include "foundation/extensions/StringExtensions.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/EventsSave.h"
#include "store/purchase/PurchaseHandler.h"
#include "support/OnlineSettingsTestSupport.h"
#include "ui/framework/hooks/MenuStickerSources.h"
#include "ui/menus/boards/HoverboardOverlayHelper.h"
#include "ui/menus/boards/HoverboardThemeButton.h"
#include "ui/menus/boards/UIHoverboardThemeShifter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

namespace {

using namespace boardstest;
using State = BoardSelectButton::ButtonStates;
using UnlockType = PurchaseData::UnlockType;
using Sticker = BoardSelectButton::StickerType;
using Tessal::Common::Extensions::StringExtensions;
using UI::Screens::BoardScreenInternal::HoverboardThemeButton;
using UI::Screens::BoardScreenInternal::UIHoverboardThemeShifter;

// The button and theme row of the board screen, with the shipped English texts.
class BoardSelectButtonTest : public BoardScreenTest {
protected:
    void SetUp() override {
        // The texts are loaded before the base SetUp because that one already puts the front
        // screen up.
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        Strings::ResetForTests();
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        Strings::SetLanguage(Strings::defaultLanguage());
        BoardScreenTest::SetUp();
    }
    void TearDown() override {
        // The screens go first, while the texts they may read are still loaded.
        BoardScreenTest::TearDown();
        Strings::ResetForTests();
    }
    // The catalogue has no board of some kinds: a coin board stands in as one.
    static BoardId AsKind(std::function<void(Info::Boards::Board&)> change) {
        // The row is copied, changed and put back whole, so all that the change leaves alone is
        // still bouncer's. A second call in one test starts from the row the first one left, not
        // from the shipped one.
        const BoardId board = BoardId::bouncer;
        Info::Boards::Board row = Info::Boards::boardData().at(board);
        change(row);
        Info::Boards::ReplaceRowForTests(board, std::move(row));
        return board;
    }
    // An absent or empty text fails here with its key. Without that, comparing a label to T could
    // pass with both sides empty.
    static std::string T(std::string_view key) {
        const std::string text(Strings::Get(key).value_or(""));
        EXPECT_FALSE(text.empty()) << key;
        return text;
    }
    // The screen opened on that board.
    BoardScreen* OpenOn(BoardId board) {
        // The forced board has to be set before Open, which does the centring. The check at the
        // end fails for a board that never reached the centre, such as one the strip does not
        // list.
        BoardScreenManager::Instance().forceCenterOnSpecificBoard = true;
        BoardScreenManager::Instance().forceSpecificBoard = board;
        BoardScreen* screen = Open();
        Settle();
        EXPECT_EQ(Centred(screen), board);
        return screen;
    }
    // An unset reference counts as hidden, and so does an object whose parent is switched off.
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
    // Whether a tap on the button's centre reaches it.
    static bool TakesTaps(BoardSelectButton* button) {
        // The answer comes from the hit test and not from a flag on the button: it is false when
        // the button does not react and also when another object lies over it.
        const engine::Vector2 at = engine::ui::Query::ScreenCenter(*button->gameObject());
        return engine::ui::Query::HitTest(at.x, at.y).object == button->gameObject();
    }
    // Null when no object has that name or when it carries no theme button.
    HoverboardThemeButton* ThemeButton(BoardScreen* screen, const std::string& name) {
        engine::GameObject* go = Find(screen->gameObject(), name);
        return go ? go->GetComponent<HoverboardThemeButton>() : nullptr;
    }
    // The printed text's left and right on the screen.
    static std::pair<float, float> PrintedSpan(const engine::ui::Label& label) {
        // The printed size is in the label's own units, so it is scaled by the box's screen width
        // over the label's width, and the text is taken as centred in its box. With a box at 100
        // that is 200 wide, a label width of 100 and 60 printed, half is 60 * 200 / 100 / 2 = 60
        // and the span is 140 to 260.
        const engine::Rect box = engine::ui::Query::ScreenRect(*label.gameObject());
        const float half = label.printedSize().x * box.width / static_cast<float>(label.width()) / 2;
        const float centre = box.x + box.width / 2;
        return {centre - half, centre + half};
    }
    // The icon just left of the text, the two centred on the button together.
    static void ExpectBeside(const engine::GameObject& icon, const engine::ui::Label& label,
                             const BoardSelectButton& button) {
        ASSERT_TRUE(icon.activeInHierarchy()) << icon.name();
        const engine::Rect iconBox = engine::ui::Query::ScreenRect(icon);
        const auto [left, right] = PrintedSpan(label);
        // The icon's right edge may lie from 8 before the text to half a unit inside it. For a
        // text starting at 140 that is 132 to 140.5.
        EXPECT_LE(iconBox.x + iconBox.width, left + 0.5f) << icon.name() << " covers " << label.text();
        EXPECT_GE(iconBox.x + iconBox.width, left - 8) << icon.name() << " far from " << label.text();
        const engine::Rect buttonBox = engine::ui::Query::ScreenRect(*button.gameObject());
        // The middle is taken from the icon's left edge to the text's right edge, so the pair is
        // centred as one. An icon starting at 110 with a text ending at 260 needs the button's
        // middle within 1.5 of 185.
        EXPECT_NEAR((iconBox.x + right) / 2, buttonBox.x + buttonBox.width / 2, 1.5f) << label.text();
    }
    static HoverboardThemes::HoverboardTheme Theme(HoverboardThemes::ThemeIdentifier id,
                                                   HoverboardThemes::UIOrder order, int32_t price, bool isNew) {
        HoverboardThemes::HoverboardTheme theme;
        theme.identifier = id;
        theme.uiOrder = order;
        theme.price = price;
        theme.isNewInThisUpdate = isNew;
        return theme;
    }
};

TEST_F(BoardSelectButtonTest, ThePlayersOwnBoardShowsSelectedAndTakesNoTaps) {
    BoardScreen* screen = OpenOn(PlayerSave::currentBoardId());
    BoardSelectButton* button = screen->selectButton();
    // Select is the state of a board in use and also of something the player may still choose, so
    // it proves little alone. The missing tap at the end is what tells the two apart.
    EXPECT_EQ(button->activeState(), State::Select);
    EXPECT_TRUE(Shown(button->_select));
    EXPECT_TRUE(button->_labelSelected->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(button->_buy));
    EXPECT_FALSE(TakesTaps(button));
}

TEST_F(BoardSelectButtonTest, ACoinBoardIsBoughtOnlyWithEnoughCoinsAndThenSelected) {
    const BoardId board = BoardId::bouncer;
    ASSERT_FALSE(BoardManager::IsBoardOwned(board));
    const int32_t price = Info::Boards::boardData().at(board).price;
    // One coin short, to try the limit from below. At a price of 900 the first tap has 899 coins
    // and changes nothing, the second has 900 and leaves 0.
    InventorySave::SetCoins(price - 1);
    BoardScreen* screen = OpenOn(board);
    BoardSelectButton* button = screen->selectButton();
    ASSERT_EQ(button->activeState(), State::Buy);
    EXPECT_EQ(button->_priceLabel->text(), std::to_string(price));
    EXPECT_TRUE(Shown(button->_coinSprite));
    EXPECT_FALSE(Shown(button->_keySprite));

    TapObject(button->gameObject());
    EXPECT_FALSE(BoardManager::IsBoardOwned(board)) << "too few coins";
    EXPECT_FALSE(button->purchaseInProgress()) << "a failure frees the button";
    EXPECT_EQ(InventorySave::coins(), price - 1);

    // The screen is not reopened, so the second tap has to go by the balance at the moment of the
    // press.
    InventorySave::SetCoins(price);
    TapObject(button->gameObject());
    EXPECT_TRUE(BoardManager::IsBoardOwned(board));
    EXPECT_EQ(InventorySave::coins(), 0);
    // Buying also puts the player on the board, which is why the button goes straight from Buy to
    // Select.
    EXPECT_EQ(PlayerSave::currentBoardId(), board);
    EXPECT_EQ(button->activeState(), State::Select);
}

TEST_F(BoardSelectButtonTest, AFreeThemeShowsFreeWithoutCurrencyAndTheGiftSticker) {
    const BoardId board = BoardId::starboard;
    // The board must be owned first: a theme of a board not owned is locked instead of offered.
    BoardManager::UnlockBoard(board);
    BoardScreen* screen = OpenOn(board);
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board);
    ASSERT_NE(themes, nullptr);
    // The test rests on the catalogue giving this board a free first theme. It stops here if that
    // changes, before the price text fails for a less obvious reason.
    ASSERT_EQ((*themes)[0].price, 0);
    TapObject(Find(screen->gameObject(), "1BoardThemeBtn"));
    BoardSelectButton* button = screen->selectButton();
    ASSERT_EQ(button->activeState(), State::Buy);
    EXPECT_EQ(button->_priceLabel->text(), T("FREE_WITH_EXCLAMATION"));
    EXPECT_FALSE(Shown(button->_coinSprite));
    EXPECT_FALSE(Shown(button->_keySprite));
    EXPECT_EQ(button->sticker(), Sticker::Gift);
    TapObject(button->gameObject());
    EXPECT_TRUE(BoardManager::IsThemeOwned(board, (*themes)[0].identifier));
    EXPECT_EQ(button->sticker(), Sticker::None) << "owned now";
}

TEST_F(BoardSelectButtonTest, AThemeOfABoardNotOwnedIsLockedAndTakesNoTaps) {
    std::optional<BoardId> board;
    // Takes the first board with themes that is listed without being owned. Bundle boards are
    // passed over because their theme buttons show a bundle state in place of the lock.
    for (const auto& [id, themes] : HoverboardThemes::hoverboardCustomThemes())
        if (!BoardManager::IsBoardOwned(id) && BoardManager::IsBoardActive(id) &&
            !Info::Boards::boardData().at(id).isPartOfBundle) {
            board = id;
            break;
        }
    ASSERT_TRUE(board.has_value());
    BoardScreen* screen = OpenOn(*board);
    HoverboardThemeButton* first = ThemeButton(screen, "1BoardThemeBtn");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->currentState(), HoverboardThemeButton::ThemeState::NotPurchaseable);
    // The theme's own button still answers a tap and shows the theme; it is the action button
    // below that goes dead.
    TapObject(first->gameObject());
    BoardSelectButton* button = screen->selectButton();
    EXPECT_EQ(button->activeState(), State::LockedTheme);
    EXPECT_FALSE(TakesTaps(button));
    const std::string name(Strings::Get(Info::Boards::boardData().at(*board).name).value_or(""));
    // The feedback names the board the player has to own first, in capitals.
    EXPECT_EQ(button->_notAvailableThemeFeedback->text(), StringExtensions::ToUpperInvariant(name));
}

TEST_F(BoardSelectButtonTest, ThePlainBoardsButtonShowsNoLockAndNoOwnershipCircle) {
    BoardScreen* screen = OpenOn(BoardId::starboard);
    HoverboardThemeButton* plain = ThemeButton(screen, "DefaultBoardThemeBtn");
    ASSERT_NE(plain, nullptr);
    ASSERT_TRUE(plain->gameObject()->activeInHierarchy());
    // Starboard is not owned here, so a custom theme's button would show the lock. The plain
    // board's button stays without one.
    EXPECT_FALSE(Shown(plain->_lockIcon));
    EXPECT_FALSE(Shown(plain->selectedCircle));
    EXPECT_FALSE(Shown(plain->ownedCircle));
}

TEST_F(BoardSelectButtonTest, ATapOnTheShownThemePressesTheButtonWhenOwnedAndDoesNothingWhenNot) {
    const BoardId board = BoardId::starboard;
    const auto& themes = *HoverboardThemes::TryGetCustomThemesForBoard(board);
    const HoverboardThemes::ThemeIdentifier first = themes[0].identifier;
    BoardManager::UnlockBoard(board);
    BoardScreen* screen = OpenOn(board);
    BoardScreenManager& manager = BoardScreenManager::Instance();
    auto tap = [&](const char* name) { TapObject(Find(screen->gameObject(), name)); };
    // Slots count the custom themes from 0, while button names and currentlyShownThemeIndex count
    // from 1 and keep 0 for the plain board. So "2BoardThemeBtn" gives theme index 2 and slot 1.
    auto shown = [](int32_t slot) { return BoardManager::ShouldCustomSetBeDisplayed(slot); };

    tap("2BoardThemeBtn");
    EXPECT_EQ(manager.currentlyShownThemeIndex, 2);
    EXPECT_TRUE(shown(1)) << "a theme not owned is previewed";
    EXPECT_FALSE(shown(0));
    // Switching the set off by hand is a probe: had the next tap applied the theme again, the slot
    // would be back on.
    BoardManager::DisplayCustomSet(1, false);
    tap("2BoardThemeBtn");
    EXPECT_EQ(manager.currentlyShownThemeIndex, 2);
    EXPECT_FALSE(shown(1)) << "the shown theme, not owned: nothing is applied again";

    BoardManager::SetThemeAcquired(board, first);
    // Acquired but not worn. The first tap shows the theme as it is, which is off; the second
    // lands on the theme already shown and so acts as a press of the action button, which puts it
    // on.
    BoardManager::SetThemeActive(board, first, false);
    tap("1BoardThemeBtn");
    EXPECT_EQ(manager.currentlyShownThemeIndex, 1);
    EXPECT_FALSE(shown(0)) << "an owned theme shows as worn: it is not";
    tap("1BoardThemeBtn");
    EXPECT_TRUE(BoardManager::IsThemeActive(board, first)) << "the action button was pressed";
    EXPECT_TRUE(shown(0)) << "and the theme applied again";

    tap("DefaultBoardThemeBtn");
    EXPECT_EQ(manager.currentlyShownThemeIndex, 0);
    EXPECT_TRUE(shown(0)) << "the plain board shows the worn themes";
    // The same probe as above with the opposite outcome, since the plain board has no "already
    // shown" exception.
    BoardManager::DisplayCustomSet(0, false);
    tap("DefaultBoardThemeBtn");
    EXPECT_TRUE(shown(0)) << "the plain board is always applied again";
}

// The bubble on a side board's overlay, by what kind of board it is (an event's board is
// the one the screen opens on, so it is never a side board here).
struct OverlayCase {
    const char* name;
    // Free means a price of 0; the other cases use 900.
    bool free;
    bool isNew;
    bool limited;
    bool owned;
    // The names of the bubbles on show, joined by "+", or an empty text for none.
    const char* bubble;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of raw bytes, so it
// must stay in the namespace of its type.
void PrintTo(const OverlayCase& c, std::ostream* os) {
    *os << c.name;
}

class OverlayBubbleTest : public BoardSelectButtonTest, public ::testing::WithParamInterface<OverlayCase> {
protected:
    // Gathers the active bubbles instead of stopping at the first. Two at once would read
    // "gift+new" and match no expected value, which is how the test holds the overlay to a single
    // bubble.
    static std::string Bubble(const UI::Screens::BoardScreenInternal::HoverboardOverlayHelper& overlay) {
        std::string out;
        const std::pair<const engine::Ref<engine::ui::Sprite>*, const char*> bubbles[] = {
            {&overlay._eventBubble, "event"},
            {&overlay._giftBubble, "gift"},
            {&overlay._newBubble, "new"},
            {&overlay._limitedBubble, "limited"}};
        for (const auto& [sprite, name] : bubbles)
            if (*sprite && (*sprite)->gameObject()->activeSelf()) out += out.empty() ? name : std::string("+") + name;
        return out;
    }
    // Null when the strip has no overlay for the board, which the test takes as the board not
    // being listed.
    static UI::Screens::BoardScreenInternal::HoverboardOverlayHelper* OverlayOf(BoardScreen* screen, BoardId board) {
        for (auto* overlay : screen->overlays())
            if (overlay->GetBoardType() == board) return overlay;
        return nullptr;
    }
};

TEST_P(OverlayBubbleTest, ASideBoardShowsOneBubbleByPriority) {
    const OverlayCase& c = GetParam();
    // A fresh install holds back the theme row's new bubble, as a later test shows, so that
    // condition is ruled out before the new cases run.
    UserSave::SetIsFreshInstall(false);
    const BoardId board = AsKind([&](Info::Boards::Board& row) {
        row.unlockType = PurchaseData::UnlockType::Coins;
        row.price = c.free ? 0 : 900;
        row.isNewInThisUpdate = c.isNew;
        row.hasOnlineTimeLimit = c.limited;
        // The end lies far ahead, so a limited board has not run out and is still listed.
        row.defaultExpirationTime = DateTime(2100, 1, 1);
    });
    if (c.owned) BoardManager::UnlockBoard(board);
    // Open and not OpenOn: the bubble is checked on a board at the side, and forcing this one
    // would bring it to the centre. The assertion below makes sure it did not get there by itself.
    BoardScreen* screen = Open();
    Settle();
    ASSERT_NE(Centred(screen), board);
    auto* overlay = OverlayOf(screen, board);
    ASSERT_NE(overlay, nullptr) << "listed";
    EXPECT_EQ(Bubble(*overlay), c.bubble);
}

// The flags are free, new, limited and owned, in that order. Read together the rows fix the
// priority: gift goes before new, new before limited, and owning the board hides the bubble even
// with the other three flags set.
INSTANTIATE_TEST_SUITE_P(Cases, OverlayBubbleTest,
                         ::testing::Values(OverlayCase{"FreeAndNewShowsGift", true, true, false, false, "gift"},
                                           OverlayCase{"NewOnly", false, true, false, false, "new"},
                                           OverlayCase{"NewBeatsLimited", false, true, true, false, "new"},
                                           OverlayCase{"LimitedOnly", false, false, true, false, "limited"},
                                           OverlayCase{"OwnedShowsNone", true, true, true, true, ""}),
                         [](const ::testing::TestParamInfo<OverlayCase>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and hold no spaces or punctuation.
                             return std::string(info.param.name);
                         });

// The first theme button's mark on starboard, by who owns what.
struct ThemeStateCase {
    const char* name;
    bool boardOwned;
    bool partOfBundle;
    bool themeOwned;
    // Read only when themeOwned is set; otherwise the theme's save state is left alone.
    bool themeActive;
    HoverboardThemeButton::ThemeState expected;
};

void PrintTo(const ThemeStateCase& c, std::ostream* os) {
    *os << c.name;
}

class ThemeStateTest : public BoardSelectButtonTest, public ::testing::WithParamInterface<ThemeStateCase> {};

TEST_P(ThemeStateTest, AThemeButtonMarksOwnershipOfTheThemeAndTheBoard) {
    const ThemeStateCase& c = GetParam();
    const BoardId board = BoardId::starboard;
    // Slot 0 is the theme that "1BoardThemeBtn" is expected to carry.
    const HoverboardThemes::ThemeIdentifier theme = HoverboardThemes::GetThemeIdentifier(board, 0);
    // AsKind works on bouncer, and this test needs starboard's themes, so the row is copied and
    // replaced here. That has to come before the screen opens.
    Info::Boards::Board row = Info::Boards::boardData().at(board);
    row.isPartOfBundle = c.partOfBundle;
    Info::Boards::ReplaceRowForTests(board, std::move(row));
    if (c.boardOwned) BoardManager::UnlockBoard(board);
    if (c.themeOwned) {
        BoardManager::SetThemeAcquired(board, theme);
        BoardManager::SetThemeActive(board, theme, c.themeActive);
    }
    BoardScreen* screen = OpenOn(board);
    HoverboardThemeButton* first = ThemeButton(screen, "1BoardThemeBtn");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->currentState(), c.expected);
    // Each mark is compared for both outcomes, so one that shows in the wrong state fails as well
    // as one that is missing. In NotOwned and BundleState all three must be hidden.
    EXPECT_EQ(Shown(first->_lockIcon), c.expected == HoverboardThemeButton::ThemeState::NotPurchaseable);
    EXPECT_EQ(Shown(first->selectedCircle), c.expected == HoverboardThemeButton::ThemeState::OwnedAndActive);
    EXPECT_EQ(Shown(first->ownedCircle), c.expected == HoverboardThemeButton::ThemeState::OwnedAndInactive);
}

using ThemeState = HoverboardThemeButton::ThemeState;
// The first two rows differ just in the bundle flag, which turns the lock into the bundle state.
// The last three own the board and vary the theme from not owned, to owned, to worn.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThemeStateTest,
    ::testing::Values(ThemeStateCase{"BoardNotOwned", false, false, false, false, ThemeState::NotPurchaseable},
                      ThemeStateCase{"BundleBoardNotOwned", false, true, false, false, ThemeState::BundleState},
                      ThemeStateCase{"BoardOwnedThemeNot", true, false, false, false, ThemeState::NotOwned},
                      ThemeStateCase{"ThemeOwnedNotWorn", true, false, true, false, ThemeState::OwnedAndInactive},
                      ThemeStateCase{"ThemeOwnedAndWorn", true, false, true, true, ThemeState::OwnedAndActive}),
    [](const ::testing::TestParamInfo<ThemeStateCase>& info) { return std::string(info.param.name); });

TEST_F(BoardSelectButtonTest, TheBoardOfARunningTryEventOffersATrial) {
    const BoardId board = BoardId::bouncer;
    // No board is forced here: the running event alone must bring its board to the centre.
    events.event.type = OvEventType::SpecialPowerBoard;
    events.event.board = board;
    BoardScreen* screen = Open();
    Settle();
    ASSERT_EQ(Centred(screen), board);
    BoardSelectButton* button = screen->selectButton();
    // Bouncer is a coin board the player does not own, which without an event would read Buy. The
    // event's trial takes its place.
    EXPECT_EQ(button->activeState(), State::Trial);
    EXPECT_TRUE(Shown(button->_trial));
    EXPECT_TRUE(TakesTaps(button));
    EXPECT_TRUE(button->DoesCurrentBoardMatchEvent());
    EXPECT_EQ(button->sticker(), Sticker::Event);
}

TEST_F(BoardSelectButtonTest, TheBirthdayBoardsLimitedStickerSitsOnTheLeftTurnedAndOthersOnTheRightUpright) {
    BoardScreen* screen = Open();
    BoardSelectButton* button = screen->selectButton();
    ASSERT_TRUE(Info::Boards::boardData().at(BoardId::birthdayBoard01).hasOnlineTimeLimit);
    // The sticker is updated directly for a given board, so it does not matter which board is in
    // the centre. The second argument 0 stands for the plain board, as theme indices do elsewhere
    // here.
    button->UpdateSticker(BoardId::birthdayBoard01, 0);
    ASSERT_EQ(button->sticker(), Sticker::Limited);
    engine::Transform* backing = button->_backgroundSticker->transform();
    EXPECT_EQ(backing->localPosition(), engine::Vector3(-69, -30, 0));
    EXPECT_NEAR(backing->localEulerAngles().z, 30, 0.01f);
    // The same backing object is used again, so this call must undo the turn and the place the
    // birthday board gave it: x goes from -69 to 68 and the angle from 30 to 0.
    button->UpdateSticker(BoardId::londonBoard01, 0);
    ASSERT_EQ(button->sticker(), Sticker::Limited);
    EXPECT_EQ(backing->localPosition(), engine::Vector3(68, -30, 0));
    EXPECT_NEAR(backing->localEulerAngles().z, 0, 0.01f);
}

TEST_F(BoardSelectButtonTest, TheThemeRowClonesButtonsOrdersThemesAndShowsTheNewBubbleOnlyOnTheLast) {
    using Id = HoverboardThemes::ThemeIdentifier;
    using Order = HoverboardThemes::UIOrder;
    UserSave::SetIsFreshInstall(false);
    BoardScreen* screen = Open();
    UIHoverboardThemeShifter* shifter = screen->_hoverboardThemeShifter.get();
    // Listed out of order; each one new in this update.
    const std::vector<HoverboardThemes::HoverboardTheme> themes = {
        Theme(Id::heroboardTheme02, Order::Second, 10, true),
        Theme(Id::heroboardTheme01, Order::First, 10, true),
        Theme(Id::greatWhiteTheme01, static_cast<Order>(2), 10, true),
    };
    // The list is handed to the row directly, so its themes can come from different boards and
    // need not belong to the centred one.
    shifter->MakeCustomThemesAvailable(themes);
    Frames(2);
    ASSERT_EQ(shifter->customButtons().size(), 3u);
    EXPECT_EQ(shifter->customButtons()[1]->gameObject()->name(), "2BoardThemeBtn");
    EXPECT_EQ(shifter->customButtons()[2]->gameObject()->name(), "3BoardThemeBtn");
    // Sorted: First (listed 2nd), Second (listed 1st), then the third: indices are list places + 1.
    EXPECT_EQ(shifter->customButtons()[0]->themeIndex(), 2);
    EXPECT_EQ(shifter->customButtons()[1]->themeIndex(), 1);
    EXPECT_EQ(shifter->customButtons()[2]->themeIndex(), 3);
    // All three themes are new, so these two being off shows that the place in the list decides
    // and not just the flag. The third theme is last both as listed and as sorted.
    EXPECT_FALSE(shifter->customButtons()[0]->newBuble->activeSelf());
    EXPECT_FALSE(shifter->customButtons()[1]->newBuble->activeSelf());
    EXPECT_TRUE(shifter->customButtons()[2]->newBuble->activeSelf()) << "only the list's last theme";

    // Collected in a list so that the test sees how often a press reports, and not only the last
    // value.
    std::vector<int32_t> reported;
    engine::Connection heard = shifter->OnClickedTheme.Subscribe([&](int32_t i) { reported.push_back(i); });
    engine::GameObject* third = shifter->customButtons()[2]->gameObject();
    ASSERT_TRUE(third->activeInHierarchy());
    TapObject(third);
    EXPECT_FALSE(shifter->customButtons()[2]->newBuble->activeSelf()) << "the first press drops it";
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], 3);

    // A shorter list switches the spare buttons off but keeps them, so they can still be read
    // through customButtons.
    shifter->MakeCustomThemesAvailable({themes[0]});
    Frames(2);
    EXPECT_TRUE(shifter->customButtons()[0]->gameObject()->activeSelf());
    EXPECT_FALSE(shifter->customButtons()[1]->gameObject()->activeSelf()) << "one theme leaves the second off";

    UserSave::SetIsFreshInstall(true);
    shifter->MakeCustomThemesAvailable(themes);
    Frames(2);
    EXPECT_FALSE(shifter->customButtons()[2]->newBuble->activeSelf()) << "no new bubble on a fresh install";
}

TEST_F(BoardSelectButtonTest, AChosenFreeThemeShowsNoGiftBubbleUntilTheSelectionIsReset) {
    const BoardId board = BoardId::starboard;
    BoardManager::UnlockBoard(board);
    BoardScreen* screen = OpenOn(board);
    UIHoverboardThemeShifter* shifter = screen->_hoverboardThemeShifter.get();
    // This pointer is used across several refills of the row, which holds because the row reuses
    // its first button.
    HoverboardThemeButton* free = shifter->customButtons()[0].get();
    ASSERT_EQ(free->themeIndex(), 1);
    EXPECT_TRUE(free->giftBuble->activeSelf());
    // Called directly to make the choice without a tap on the screen. The row works out its
    // bubbles when it is filled, so the list has to be given again before the change can be read.
    shifter->ClickedTheme(1);
    shifter->MakeCustomThemesAvailable(*HoverboardThemes::TryGetCustomThemesForBoard(board));
    EXPECT_FALSE(free->giftBuble->activeSelf()) << "the chosen free theme";
    // The same refill as before with nothing but the selection cleared, so the returning bubble
    // can be put down to the reset.
    shifter->ResetThemeSelection();
    shifter->MakeCustomThemesAvailable(*HoverboardThemes::TryGetCustomThemesForBoard(board));
    EXPECT_TRUE(free->giftBuble->activeSelf());

    // Subscribed after the direct ClickedTheme call above, so the list holds just the two taps
    // that follow: 1 for the first theme, then 0 for the plain board.
    std::vector<int32_t> reported;
    engine::Connection heard = shifter->OnClickedTheme.Subscribe([&](int32_t i) { reported.push_back(i); });
    const auto& boardThemes = *HoverboardThemes::TryGetCustomThemesForBoard(board);
    ASSERT_GE(boardThemes.size(), 2u);
    TapObject(free->gameObject());
    EXPECT_TRUE(BoardManager::HasThemeBeenSeen(board, boardThemes[0].identifier)) << "a pressed theme is seen";
    engine::GameObject* plain = ThemeButton(screen, "DefaultBoardThemeBtn")->gameObject();
    TapObject(plain);
    // The second theme was never pressed, and neither showing it in the row nor a press of the
    // plain board may mark it as seen.
    EXPECT_FALSE(BoardManager::HasThemeBeenSeen(board, boardThemes[1].identifier));
    EXPECT_EQ(reported, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(shifter->_selectedMarker->position(), plain->transform()->position());
    EXPECT_EQ(BoardScreenManager::Instance().currentlyShownThemeIndex, 0);
}

} // namespace

namespace {

TEST_F(BoardSelectButtonTest, AnExpiredLimitedEventsBoardSellsForRealMoneyAndAFailedStoreFreesTheButton) {
    const BoardId board = BoardId::bouncer;
    // Bouncer normally costs coins. An expired limited event on it changes the way it is sold, so
    // the state must be BuyWithInapp with the coin hidden.
    events.event.type = OvEventType::ExpiredLimitedBoard;
    events.event.board = board;
    BoardScreen* screen = Open();
    Settle();
    ASSERT_EQ(Centred(screen), board);
    BoardSelectButton* button = screen->selectButton();
    ASSERT_EQ(button->activeState(), State::BuyWithInapp);
    EXPECT_EQ(button->_labelBuyWithInapp->text(), T("BUY_INAPP_NOPRICE_DEFAULT")) << "no product in the catalogue";
    EXPECT_FALSE(Shown(button->_coinSprite));
    // The flag is raised for the length of a purchase and must be down again after a failed start.
    // The board stays unowned and the offer stays as it was, ready for another tap.
    TapObject(button->gameObject());
    EXPECT_FALSE(button->purchaseInProgress()) << "the store could not start it and said so";
    EXPECT_FALSE(BoardManager::IsBoardOwned(board));
    EXPECT_EQ(button->activeState(), State::BuyWithInapp);
}

} // namespace

namespace {

// The live event scheduler on the test's settings, its tried mark read as the menus read it.
class SchedulerTried : public IEventTried {
public:
    // Asks the scheduler anew on each call, so the mark changes as soon as a trial is recorded.
    bool HasTheCurrentEventBeenTried() const override {
        return OvEventsManagerController::instance().HasTheCurrentEventBeenTried();
    }
};

TEST_F(BoardSelectButtonTest, TryingAnEventBoardLendsItOnceWithTheCelebrationLoggedOnlyTheFirstTime) {
    Info::AgeRestriction::ResetForTests();
    Info::CountryRestriction::ResetForTests();
    Info::AgeRestriction::RegisterUserBirthday(DateTime(1990, 1, 1));
    Info::AgeRestriction::RegisterConsent(true);
    settingstest::MapSettings settings;
    OnlineSettingsLookup::Install(&settings);
    SchedulerTried tried;
    EventTried::Install(&tried);
    // Turns the clock's ticks into seconds since the Unix epoch, the unit the event settings use.
    // With now at 1000, the event runs from 990 to 4600 and is therefore under way.
    const int64_t now = (clock.UtcTicks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
    settings.values["event_id"] = "5";
    settings.values["event_type"] = "SpecialPowerBoard";
    settings.values["event_start"] = std::to_string(now - 10);
    settings.values["event_end"] = std::to_string(now + 3600);
    settings.values["event_value"] = "bouncer";
    // Confirms that the scheduler accepted the settings. If it had not, the tried mark and the
    // saved event id below would fail without saying why.
    ASSERT_NE(OvEventsManagerController::instance().GetActiveEventManager(OvEventType::SpecialPowerBoard), nullptr);
    const BoardId before = PlayerSave::currentBoardId();
    // The screen and the scheduler get their event from different sources: the fixture's answers
    // choose the board and the button, the settings feed the scheduler. Both must describe the
    // same event.
    events.event.type = OvEventType::SpecialPowerBoard;
    events.event.board = BoardId::bouncer;

    BoardScreen* screen = Open();
    Settle();
    ASSERT_EQ(Centred(screen), BoardId::bouncer);
    BoardSelectButton* button = screen->selectButton();
    ASSERT_EQ(button->activeState(), State::Trial);
    TapObject(button->gameObject());
    EXPECT_EQ(PlayerSave::currentBoardId(), BoardId::bouncer);
    EXPECT_EQ(PlayerSave::previousBoardId(), before);
    // The earlier board, this flag and the event's id and item are saved together, so the loan can
    // be told from a purchase later. The id 5 is the event_id text from the settings, now a
    // number.
    EXPECT_TRUE(EventsSave::shouldRestoreItemAfterEvent());
    EXPECT_EQ(EventsSave::lastEventID(), 5);
    EXPECT_EQ(EventsSave::lastEventItemID(), "bouncer");
    EXPECT_TRUE(OvEventsManagerController::instance().HasTheCurrentEventBeenTried());
    // Counts exact matches each time it is called, so a second log of the same line would show up
    // as 2.
    auto logged = [&] {
        return std::count(analytics.events.begin(), analytics.events.end(), "Event Popup was shown Id=BOUNCER");
    };
    EXPECT_EQ(logged(), 1);
    EXPECT_FALSE(BoardManager::IsBoardOwned(BoardId::bouncer)) << "lent, not given";
    // The state alone does not reveal that the trial was used: it is still Trial, and the
    // difference is that the button no longer takes taps.
    EXPECT_EQ(button->activeState(), State::Trial);
    EXPECT_FALSE(TakesTaps(button)) << "tried and ridden: shown as selected";
    EXPECT_EQ(logged(), 1);

    // Both hooks point at locals of this test, so they are removed here, before the locals go out
    // of scope, and not in TearDown.
    EventTried::Remove(&tried);
    OnlineSettingsLookup::Remove(&settings);
    OvEventsManagerController::ResetForTests();
}

// A video board: ready, the button offers the video; a failed cache asks to try again;
// a tap on that starts loading, and the next cached video makes it ready again.
TEST_F(BoardSelectButtonTest, AVideoBoardGoesFromFailedThroughLoadingToReady) {
    const BoardId board = AsKind([](Info::Boards::Board& row) { row.unlockType = UnlockType::WatchVideo; });
    BoardScreen* screen = OpenOn(board);
    BoardSelectButton* button = screen->selectButton();
    ASSERT_EQ(button->activeState(), State::WatchVideo);
    using Video = BoardSelectButton::VideoState;
    // One step of the sequence: an action, then the state, the label's text key and whether the
    // second line shows. Each step starts from what the one before it left.
    struct Step {
        const char* what;
        std::function<void()> act;
        Video state;
        const char* label;
        bool subLabel;
    };
    // The order matters: the tap can start a load because the step before it left the button on
    // "try again". The last step reports a cached video too, but its final true marks the view
    // limit, and so it ends in Failed where the step before ended in Ready.
    const Step steps[] = {
        {"shown", [] {}, Video::Ready, "GET_NOW", false},
        {"cache failed", [] { AdSystemManager::onFailedToCacheVideo.Invoke(nullptr); }, Video::Failed,
         "BUTTON_TRY_AGAIN", true},
        {"try again tapped", [&] { TapObject(button->gameObject()); }, Video::Loading, "AD_OVERLAY_LOADING", false},
        {"cached", [] { AdSystemManager::onCachedVideo.Invoke(nullptr, true, false); }, Video::Ready, "GET_NOW", false},
        {"cached at the view limit", [] { AdSystemManager::onCachedVideo.Invoke(nullptr, true, true); }, Video::Failed,
         "BUTTON_TRY_AGAIN", true},
    };
    for (const Step& step : steps) {
        step.act();
        // One frame lets the button take up the new state before it is read.
        Frames(1);
        EXPECT_EQ(button->videoState(), step.state) << step.what;
        EXPECT_EQ(button->_watchVideoLabel->text(), Strings::Get(step.label).value_or("")) << step.what;
        EXPECT_EQ(Shown(button->_videoSprite), step.state == Video::Ready) << step.what;
        EXPECT_EQ(Shown(button->_loadingSprite), step.state == Video::Loading) << step.what;
        EXPECT_EQ(button->_watchVideoSubLabel->gameObject()->activeSelf(), step.subLabel) << step.what;
        // The second line's text is compared only when it is meant to show; when hidden, its
        // content does not matter.
        if (step.subLabel) {
            EXPECT_EQ(button->_watchVideoSubLabel->text(), T("CONNECTION_PROBLEM")) << step.what;
        }
    }
    EXPECT_FALSE(BoardManager::IsBoardOwned(board)) << "no video was watched";
}

// A hunt board not yet collected is listed locked with the hunt's progress, and a tap
// does not select it.
TEST_F(BoardSelectButtonTest, AHuntBoardNotCollectedIsLockedWithTheHuntsProgress) {
    const BoardId board = AsKind([](Info::Boards::Board& row) { row.unlockType = UnlockType::WeeklyHunt; });
    events.huntBoard = board; // the hunt's prize this period, so listed
    BoardScreen* screen = OpenOn(board);
    BoardSelectButton* button = screen->selectButton();
    // A locked hunt board also uses the Select state. What sets it apart is the locked content
    // with the progress, and the button taking no taps.
    EXPECT_EQ(button->activeState(), State::Select);
    EXPECT_TRUE(Shown(button->_lockedBoardContent));
    // The expected text comes from the hunt manager's own numbers, so it holds for any goal: 3
    // collected out of 10 reads "3 / 10".
    EXPECT_EQ(button->_progressLabel->text(), std::to_string(WeeklyHuntManager::ItemsCollectedForBoardType(board)) +
                                                  " / " +
                                                  std::to_string(WeeklyHuntManager::ItemsToCollectForBoardType(board)));
    EXPECT_FALSE(TakesTaps(button));
    EXPECT_NE(PlayerSave::currentBoardId(), board);
}

// A board sold in a bundle shows "view", which opens the bundle's popup; while a popup
// shows, the button falls back to the board's own price.
TEST_F(BoardSelectButtonTest, ABundleBoardShowsViewOnlyWhileNoPopupShows) {
    // The popup needs a registered template before the tap below asks for it.
    RegisterPopup(std::string(UIScreens::BOARD_BUNDLE_POPUP));
    const BoardId board = AsKind([](Info::Boards::Board& row) { row.isPartOfBundle = true; });
    BoardScreen* screen = OpenOn(board);
    BoardSelectButton* button = screen->selectButton();
    ASSERT_EQ(button->activeState(), State::View);
    EXPECT_EQ(button->_viewLabel->text(), T("STORE_EVENT_CELL_BUTTON_VIEW"));
    TapObject(button->gameObject());
    EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::BOARD_BUNDLE_POPUP);
    BoardManager::UnlockBoard(BoardId::lowrider); // any change of the boards refreshes the button
    Frames(1);
    EXPECT_EQ(button->activeState(), State::Buy);
    EXPECT_FALSE(BoardManager::IsBoardOwned(board));
}

} // namespace

namespace {

// Keeps the matching lines in their logged order. Comparing the whole result then checks the text,
// the number of lines and their order in one go; no match gives an empty list.
std::vector<std::string> Starting(const std::vector<std::string>& events, std::string_view prefix) {
    std::vector<std::string> out;
    for (const std::string& event : events)
        if (event.starts_with(prefix)) out.push_back(event);
    return out;
}

// A coin board at no price: free, with the gift sticker; taking it logs the purchase
// and the breadcrumbs the front screen had shown.
TEST_F(BoardSelectButtonTest, AFreeCoinBoardIsTakenForNothingAndLogsTheBreadcrumbsBeforeIt) {
    const BoardId board = AsKind([](Info::Boards::Board& row) {
        row.unlockType = UnlockType::Coins;
        row.price = 0;
    });
    BoardScreen* screen = OpenOn(board);
    BoardSelectButton* button = screen->selectButton();
    ASSERT_EQ(button->activeState(), State::Buy);
    EXPECT_EQ(button->_priceLabel->text(), T("FREE_WITH_EXCLAMATION"));
    EXPECT_FALSE(Shown(button->_coinSprite));
    EXPECT_FALSE(Shown(button->_keySprite));
    EXPECT_EQ(button->sticker(), Sticker::Gift);
    // Cleared once the screen is open, so the lines read below come from the tap and not from the
    // opening.
    analytics.events.clear();
    TapObject(button->gameObject());
    EXPECT_TRUE(BoardManager::IsBoardOwned(board));
    std::string name = T(Info::Boards::boardData().at(board).name);
    // The log uses the board's shown name with its first letter made a capital: "bouncer" becomes
    // "B" + "ouncer". T has already failed the test if the name was empty.
    name = StringExtensions::ToUpperInvariant(name.substr(0, 1)) + name.substr(1);
    EXPECT_EQ(Starting(analytics.events, "Hoverboard bought"),
              std::vector<std::string>{"Hoverboard bought Id=" + name});
    // The total is read from the save instead of being written out, so the check holds whatever
    // number the front screen had shown.
    EXPECT_EQ(Starting(analytics.events, "Bread crumbs"),
              std::vector<std::string>{"Bread crumbs before purchasing the free hoverboard Total=" +
                                       std::to_string(UserSave::numberOfBreadCrumbsShownOnFrontPage())});
    EXPECT_EQ(button->sticker(), Sticker::None);
}

// An owned, active theme offers to take it off; taken off it offers to put it on again,
// and both ways are logged.
TEST_F(BoardSelectButtonTest, AnActiveThemeIsTakenOffAndPutOnAgainByTheButton) {
    const BoardId board = BoardId::starboard;
    BoardManager::UnlockBoard(board);
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board);
    ASSERT_NE(themes, nullptr);
    const HoverboardThemes::ThemeIdentifier theme = HoverboardThemes::GetThemeIdentifier(board, 0);
    BoardManager::SetThemeAcquired(board, theme);
    BoardManager::SetThemeActive(board, theme, true);
    BoardScreen* screen = OpenOn(board);
    TapObject(Find(screen->gameObject(), "1BoardThemeBtn"));
    BoardSelectButton* button = screen->selectButton();
    // Unselect needs three things together: the board is owned, the theme is owned and the theme
    // is worn. The set-up above provides each of them before the screen opens.
    ASSERT_EQ(button->activeState(), State::Unselect);
    EXPECT_TRUE(Shown(button->_unselect));
    EXPECT_EQ(button->_labelUnselect->text(), T("HOVERBOARD_THEME_BUTTON_UNSELECT"));
    ASSERT_TRUE(TakesTaps(button));
    const std::string id = boost::describe::enum_to_string(theme, "?");
    analytics.events.clear();

    TapObject(button->gameObject());
    EXPECT_FALSE(BoardManager::IsThemeActive(board, theme));
    EXPECT_EQ(button->activeState(), State::Select);
    // Select again, but with the theme's own text and a button that takes taps, unlike the board
    // in use, which reads "selected" and does not react.
    EXPECT_EQ(button->_labelSelected->text(), T("HOVERBOARD_THEME_SELECT_BUTTON_TEXT"));
    EXPECT_EQ(Starting(analytics.events, "Hoverboard Theme"),
              std::vector<std::string>{"Hoverboard Theme deactivated Id=" + id});
    ASSERT_TRUE(TakesTaps(button));

    TapObject(button->gameObject());
    EXPECT_TRUE(BoardManager::IsThemeActive(board, theme));
    EXPECT_EQ(button->activeState(), State::Unselect);
    // Putting the theme on leaves the player riding its board as well.
    EXPECT_EQ(PlayerSave::currentBoardId(), board);
    // The log was not cleared between the two taps, so both lines must be there, the removal
    // first.
    EXPECT_EQ(
        Starting(analytics.events, "Hoverboard Theme"),
        (std::vector<std::string>{"Hoverboard Theme deactivated Id=" + id, "Hoverboard Theme activated Id=" + id}));
}

// A board got elsewhere sends the player to the welcome pack.
TEST_F(BoardSelectButtonTest, ARedirectBoardQueuesTheWelcomePack) {
    // Registered up front so that the popup the tap asks for can be shown.
    RegisterPopup(std::string(UIScreens::WELCOME_PACK_POPUP));
    const BoardId board = AsKind([](Info::Boards::Board& row) { row.unlockType = UnlockType::Redirect; });
    BoardScreen* screen = OpenOn(board);
    BoardSelectButton* button = screen->selectButton();
    ASSERT_EQ(button->activeState(), State::GetNow);
    EXPECT_TRUE(Shown(button->_getNowContent));
    TapObject(button->gameObject());
    EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::WELCOME_PACK_POPUP);
    // The tap only leads to the pack; the board itself is not handed over.
    EXPECT_FALSE(BoardManager::IsBoardOwned(board));
}

// Leaving a video board reports the birthday board once: the retries and whether a
// video was watched; the next board change reports nothing more.
TEST_F(BoardSelectButtonTest, LeavingAVideoBoardReportsItsRetriesOnce) {
    const BoardId board = AsKind([](Info::Boards::Board& row) { row.unlockType = UnlockType::WatchVideo; });
    BoardScreen* screen = OpenOn(board);
    BoardSelectButton* button = screen->selectButton();
    ASSERT_EQ(button->activeState(), State::WatchVideo);
    AdSystemManager::onFailedToCacheVideo.Invoke(nullptr);
    Frames(1);
    TapObject(button->gameObject()); // try again
    const std::vector<BoardId> built = Built(screen);
    const auto at = std::find(built.begin(), built.end(), board);
    ASSERT_NE(at, built.end());
    // Picks boards to move to from the strip's own order. With A, board, C, D built, next is C and
    // after is D. Should board be the last one, next is the neighbour before it.
    const BoardId next = at + 1 != built.end() ? *(at + 1) : *(at - 1);
    const BoardId after = at + 2 < built.end() ? *(at + 2) : *(at - 1);
    // Moving to another video board would mix a second board's count into the report, so the test
    // insists on a different kind.
    ASSERT_NE(Info::Boards::boardData().at(next).unlockType, UnlockType::WatchVideo);
    // Cleared after the retry, so that the report can only have been logged by leaving the board.
    analytics.events.clear();
    TapCell(screen, next);
    ASSERT_EQ(Centred(screen), next);
    const std::vector<std::string> report = {
        "Birthday Board showed on Board screen Number of retries=1 Did watch ad=no"};
    EXPECT_EQ(Starting(analytics.events, "Birthday Board"), report);
    TapCell(screen, after);
    // Compared with the same one-line list as before: a second report on this move would make it
    // two lines and fail.
    EXPECT_EQ(Starting(analytics.events, "Birthday Board"), report);
}

} // namespace

namespace {

// A video board the player owns and rides keeps its selected look when the ad system
// reports a video cached or failed: only a button offering the video redraws.
TEST_F(BoardSelectButtonTest, AnOwnedVideoBoardKeepsItsSelectedLookWhenTheAdsReport) {
    const BoardId board = AsKind([](Info::Boards::Board& row) { row.unlockType = UnlockType::WatchVideo; });
    BoardManager::UnlockBoard(board);
    PlayerSave::SetCurrentBoardId(board);
    BoardScreen* screen = OpenOn(board);
    BoardSelectButton* button = screen->selectButton();
    ASSERT_EQ(button->activeState(), State::Select);
    ASSERT_FALSE(TakesTaps(button));
    // The same two reports change the button's look in the test that goes from failed to ready.
    // Here the board is already owned, so neither may have any effect.
    const std::function<void()> reports[] = {
        [] { AdSystemManager::onCachedVideo.Invoke(nullptr, true, false); },
        [] { AdSystemManager::onFailedToCacheVideo.Invoke(nullptr); },
    };
    for (const auto& report : reports) {
        report();
        Frames(1);
        EXPECT_EQ(button->activeState(), State::Select);
        EXPECT_EQ(button->_labelSelected->text(), T("SELECT_BUTTON_SELECTED"));
        EXPECT_FALSE(TakesTaps(button)) << "still the player's own board";
    }
}

} // namespace

// Whatever a state's price or text, its currency, token or video icon leads it in one
// row, centred on the button and clear of the text.
TEST_F(BoardSelectButtonTest, EveryStatesIconLeadsItsTextInARowCentredOnTheButton) {
    // open prepares the board and returns the button. The icon and the label are given as
    // functions of the button because those objects can be looked up only once the screen is up.
    struct Case {
        const char* what;
        std::function<BoardSelectButton*()> open;
        engine::GameObject* (*icon)(const BoardSelectButton&);
        engine::ui::Label* (*label)(const BoardSelectButton&);
    };
    // This case has to run first: the hunt and video cases below change bouncer's catalogue row,
    // and the row stays changed for the rest of the test. The balance does not matter for the
    // layout, since nothing is bought.
    auto buy = [this] {
        InventorySave::SetCoins(10);
        return OpenOn(BoardId::bouncer)->selectButton();
    };
    auto hunt = [this] {
        const BoardId board = AsKind([](Info::Boards::Board& row) { row.unlockType = UnlockType::WeeklyHunt; });
        events.huntBoard = board;
        return OpenOn(board)->selectButton();
    };
    auto video = [this] {
        const BoardId board = AsKind([](Info::Boards::Board& row) { row.unlockType = UnlockType::WatchVideo; });
        return OpenOn(board)->selectButton();
    };
    // Looks for a themed board that is listed, not owned, not in a bundle and whose first theme
    // has a price, because a free theme would have no currency icon to measure. Null when the
    // catalogue has none, which the loop below reports as a failure.
    auto lockedTheme = [this]() -> BoardSelectButton* {
        for (const auto& [id, themes] : HoverboardThemes::hoverboardCustomThemes())
            if (!BoardManager::IsBoardOwned(id) && BoardManager::IsBoardActive(id) &&
                !Info::Boards::boardData().at(id).isPartOfBundle && !themes.empty() && themes.front().price > 0) {
                BoardScreen* screen = OpenOn(id);
                TapObject(ThemeButton(screen, "1BoardThemeBtn")->gameObject());
                return screen->selectButton();
            }
        return nullptr;
    };
    // Each row pairs a state's icon with the text it leads, and the loop puts all of them through
    // the same measurement.
    const Case cases[] = {
        {"buy with coins", buy, [](const BoardSelectButton& b) { return b._coinSprite.get(); },
         [](const BoardSelectButton& b) { return b._priceLabel.get(); }},
        {"hunt progress", hunt, [](const BoardSelectButton& b) { return b._tokenSprite->gameObject(); },
         [](const BoardSelectButton& b) { return b._progressLabel.get(); }},
        {"watch a video", video, [](const BoardSelectButton& b) { return b._videoSprite.get(); },
         [](const BoardSelectButton& b) { return b._watchVideoLabel.get(); }},
        {"locked theme", lockedTheme,
         [](const BoardSelectButton& b) {
             // The price may be in keys or in coins, so the icon measured is the one on show.
             return Shown(b._lockedKeySprite) ? b._lockedKeySprite.get() : b._lockedCoinSprite.get();
         },
         [](const BoardSelectButton& b) { return b._notAvailableThemeAmount.get(); }},
    };
    for (const Case& c : cases) {
        // Adds the case's name to failures raised inside ExpectBeside, whose own lines are the
        // same for all cases.
        SCOPED_TRACE(c.what);
        BoardSelectButton* button = c.open();
        ASSERT_NE(button, nullptr);
        // Gives the labels and the row time to take their final places before they are measured.
        Frames(2);
        ExpectBeside(*c.icon(*button), *c.label(*button), *button);
        // Back to the front screen, so that the next case opens the board screen anew with its own
        // board forced to the centre.
        Leave();
    }
}
