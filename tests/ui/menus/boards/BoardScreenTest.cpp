/*
 * Drives the board screen through the menu controller and checks its strip of 3D boards, its
 * details panel, its select button and its reaction to popups, events and the safe area. A test
 * first prepares saves, events and settings, then opens the screen, lets it settle and reads what
 * it built. State that outlives one showing sits in the BoardScreenManager singleton, so tests
 * write requests there between leaving and opening again. The screen object itself survives
 * leaving, which is why a pointer from the first opening is used after later ones. Fakes are
 * installed by pointer and must be removed before they go out of scope.
 */
#include "BoardScreenTestSupport.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/OvEventsManagerController.h"
#include "events/hunt/WeeklyHuntManager.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "progression/hooks/RemoteSettings.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/EventsSave.h"
#include "store/offers/WelcomePackManager.h"
#include "store/promotions/BoardBundlePopupManager.h"
#include "support/OnlineSettingsTestSupport.h"
#include "support/RemoteSettingsTestSupport.h"
#include "support/SafeAreaTestSupport.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/hooks/MenuStickerSources.h"
#include "ui/framework/list/UIScrollClick.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/boards/HoverboardOverlayHelper.h"
#include "ui/menus/footer/RibbonHelper.h"
#include "ui/menus/models/UIModelController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace {

using namespace boardstest;
using UI::Screens::BoardScreenInternal::HoverboardOverlayHelper;

// The first listed board after the player's current one that is not owned yet.
std::optional<BoardId> LockedAfter(const std::vector<BoardId>& list, size_t from) {
    // The search includes the entry at from itself, so 0 covers the whole list, and a start past
    // the end gives no board.
    for (size_t i = from; i < list.size(); ++i)
        if (!BoardManager::IsBoardOwned(list[i])) return list[i];
    return std::nullopt;
}

TEST_F(BoardScreenTest, AFreshPlayersStripListsOwnedAndActiveBoardsInCatalogueOrderWithoutTheStarterPack) {
    BoardScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    const std::vector<BoardId> expected = Expected();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Listed(screen), expected);
    EXPECT_EQ(Built(screen), expected) << "every board has a preview here";
    EXPECT_EQ(std::count(expected.begin(), expected.end(), BoardId::starterPackBoard01), 0);
    EXPECT_EQ(Centred(screen), PlayerSave::currentBoardId());
    EXPECT_EQ(BoardManager::GetCurrentlyShownBoard(BoardManager::ScreenContext::BoardScreen),
              PlayerSave::currentBoardId())
        << "the board manager sees the board in view";
    // The root's name starts with its place in the strip, padded to three digits, so the first one
    // begins with 000.
    engine::GameObject* first = screen->scrollBoardStates().front().boardRoot.get();
    EXPECT_EQ(first->name().substr(0, 3), "000");
    EXPECT_EQ(first->layer(), BoardScreen::BOARD_MODEL_LAYER);
    EXPECT_EQ(screen->overlays().front()->gameObject()->layer(), BoardScreen::BOARD_OVERLAY_LAYER);
}

TEST_F(BoardScreenTest, ARunningEventsBoardIsListedEvenWhenInactiveAndUnownedAndTheFirstDisplayCentresOnIt) {
    std::optional<BoardId> inactive;
    // Looks for a board that nothing but the event could bring into the strip: neither owned nor
    // active. The starter pack board is passed over because it has a listing rule of its own.
    for (BoardId id : Info::Boards::boardOrder())
        if (!BoardManager::IsBoardOwned(id) && !BoardManager::IsBoardActive(id) && id != BoardId::starterPackBoard01) {
            inactive = id;
            break;
        }
    ASSERT_TRUE(inactive.has_value());
    // The event is set before the screen opens, because the list is put together and the first
    // centring is done when the screen shows.
    events.event.type = OvEventType::SpecialPowerBoard;
    events.event.board = *inactive;
    BoardScreen* screen = Open();
    Settle();
    EXPECT_EQ(Listed(screen), Expected(*inactive));
    EXPECT_EQ(Centred(screen), *inactive);
    EXPECT_FALSE(BoardScreenManager::Instance().forceCenterOnSpecificBoard) << "the forced centring is spent";
}

TEST_F(BoardScreenTest, ABoardWithoutAPreviewLeavesNoCellAndTheStripStillCentresOnThePlayersBoard) {
    const std::vector<BoardId> listed = Expected();
    ASSERT_GE(listed.size(), 4u);
    // The dropped board comes before the player's one on purpose. The player's board is at place 3
    // in the list but at place 2 among the built cells, so a lookup by list place would end up one
    // board too far.
    const BoardId skipped = listed[1];
    const BoardId player = listed[3];
    BoardManager::UnlockBoard(player);
    PlayerSave::SetCurrentBoardId(player);
    // The template has to go before the screen opens, since the strip makes its previews while it
    // is being shown.
    DropTemplate(skipped);
    BoardScreen* screen = Open();
    Settle();
    const std::vector<BoardId> built = Built(screen);
    EXPECT_EQ(built.size(), listed.size() - 1);
    EXPECT_EQ(std::count(built.begin(), built.end(), skipped), 0);
    EXPECT_EQ(CellOf(screen, skipped), nullptr);
    EXPECT_EQ(Centred(screen), player) << "cells are found by board, not by place in the list";
    EXPECT_EQ(BoardScreenManager::Instance().currentlyShownBoardId, player);
}

TEST_F(BoardScreenTest, ATapOnASideBoardScrollsToItAndASecondTapSelectsItWhenOwned) {
    const std::vector<BoardId> listed = Expected();
    const auto at = std::find(listed.begin(), listed.end(), PlayerSave::currentBoardId());
    ASSERT_NE(at, listed.end());
    const size_t here = static_cast<size_t>(at - listed.begin());
    // There must be a neighbour to the right of the current board, or the next line would read
    // past the end of the list.
    ASSERT_LT(here + 1, listed.size());
    const BoardId next = listed[here + 1];
    const BoardId before = PlayerSave::currentBoardId();
    // Only ownership is given here; the current board stays as it was, so a later change of it can
    // come from nothing but the tap.
    BoardManager::UnlockBoard(next);
    BoardScreen* screen = Open();
    Settle();
    ASSERT_EQ(Centred(screen), before);
    TapCell(screen, next);
    EXPECT_EQ(Centred(screen), next);
    EXPECT_EQ(PlayerSave::currentBoardId(), before) << "the first tap only scrolls";
    // The cell is now in the centre, and a tap on a centred cell selects its board instead of
    // scrolling.
    TapCell(screen, next);
    EXPECT_EQ(PlayerSave::currentBoardId(), next);

    // The search starts two places on because the board at here + 1 has just been unlocked. When
    // no locked board is left beyond it, this part does not run.
    if (std::optional<BoardId> locked = LockedAfter(listed, here + 2)) {
        // The same two taps as above: the first scrolls to the locked board, the second would
        // select it if it were owned.
        TapCell(screen, *locked);
        TapCell(screen, *locked);
        EXPECT_EQ(Centred(screen), *locked);
        EXPECT_EQ(PlayerSave::currentBoardId(), next) << "a board not owned is never selected by a tap";
    }
}

TEST_F(BoardScreenTest, AForcedBoardIsCentredWhateverThePlayerOwns) {
    const std::vector<BoardId> listed = Expected();
    const std::optional<BoardId> locked = LockedAfter(listed, 0);
    ASSERT_TRUE(locked.has_value());
    BoardScreen* screen = Open();
    Settle();
    // The request is made between two showings, so it is the second showing that has to pick it up
    // and move a strip that was already centred elsewhere.
    Leave();
    BoardScreenManager::Instance().forceCenterOnSpecificBoard = true;
    BoardScreenManager::Instance().forceSpecificBoard = *locked;
    Open();
    Settle();
    EXPECT_EQ(Centred(screen), *locked);
    // The request is used up by one showing; if it stayed set, later showings would keep jumping
    // to the forced board.
    EXPECT_FALSE(BoardScreenManager::Instance().forceCenterOnSpecificBoard);
    EXPECT_EQ(screen->selectButton()->shownBoard(), *locked);
}

TEST_F(BoardScreenTest, BuyingAThemeEndToEndGivesThatThemeAndRebuildsTheStripKeepingTheModelsTurn) {
    const BoardId board = BoardId::theoriginal;
    BoardManager::UnlockBoard(board);
    PlayerSave::SetCurrentBoardId(board);
    // A known balance lets the price be checked exactly: afterwards the keys must be 100 less the
    // price of the theme.
    InventorySave::SetKeys(100);
    BoardScreen* screen = Open();
    Settle();
    ASSERT_EQ(Centred(screen), board);
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(board);
    ASSERT_NE(themes, nullptr);
    // Entry 0 of the theme list is the theme shown as index 1, because index 0 stands for the
    // board without a theme.
    const auto& first = (*themes)[0];
    ASSERT_EQ(first.uiOrder, HoverboardThemes::UIOrder::First);

    TapObject(Find(screen->gameObject(), "1BoardThemeBtn"));
    BoardSelectButton* button = screen->selectButton();
    EXPECT_EQ(BoardScreenManager::Instance().currentlyShownThemeIndex, 1);
    // The theme is not owned yet, so the button offers to buy it. Without this state the tap
    // further down would not be a purchase.
    ASSERT_EQ(button->activeState(), BoardSelectButton::ButtonStates::Buy);

    // A side board turned away from its rest pose keeps its turn through the rebuild.
    const size_t side =
        screen->scrollBoardStates().size() > 1 && screen->scrollBoardStates()[0].boardId == board ? 1 : 0;
    // The side board is entry 1 when the bought board is entry 0, and entry 0 otherwise. The turn
    // is given to a board out of the centre.
    engine::Transform* turned = screen->scrollBoardStates()[side].boardTransform.get();
    const engine::Quaternion pose = engine::Quaternion::Euler({10, 20, 30});
    turned->SetRotation(pose);
    // Kept for comparing addresses only. The rebuild replaces the roots, so this pointer must not
    // be followed after the purchase.
    engine::GameObject* oldRoot = screen->scrollBoardStates()[side].boardRoot.get();

    TapObject(button->gameObject());
    EXPECT_TRUE(BoardManager::IsThemeOwned(board, first.identifier));
    EXPECT_TRUE(BoardManager::IsThemeActive(board, first.identifier));
    EXPECT_EQ(InventorySave::keys(), 100 - first.price);
    EXPECT_FALSE(button->purchaseInProgress());
    // Buying also puts the theme on, so the button goes straight from Buy to Unselect without
    // passing through Select.
    EXPECT_EQ(button->activeState(), BoardSelectButton::ButtonStates::Unselect);
    EXPECT_EQ(Centred(screen), board) << "the rebuilt strip stays on the board";
    // The states were made anew by the purchase, so the index is checked against the new strip
    // before it is used.
    ASSERT_GT(screen->scrollBoardStates().size(), side);
    EXPECT_NE(screen->scrollBoardStates()[side].boardRoot.get(), oldRoot) << "rebuilt";
    const engine::Quaternion kept = screen->scrollBoardStates()[side].boardTransform->rotation();
    const engine::Quaternion rest = engine::Quaternion::Euler({53, 183, 360});
    // The kept turn cannot be compared exactly, because the model eases toward its rest pose as
    // frames pass. It has to be less than half as far from the given pose as the rest pose is; a
    // model rebuilt at rest would fail this.
    EXPECT_LT(engine::Quaternion::Angle(kept, pose), engine::Quaternion::Angle(rest, pose) / 2)
        << "the turn comes back (easing toward rest only a little)";

    TapObject(button->gameObject());
    EXPECT_FALSE(BoardManager::IsThemeActive(board, first.identifier)) << "unselect takes the theme off";
    EXPECT_EQ(button->activeState(), BoardSelectButton::ButtonStates::Select);
}

TEST_F(BoardScreenTest, AResumeUnderAPopupDefersTheRefreshUntilThePopupCloses) {
    RegisterPopup("TestPopup");
    BoardScreen* screen = Open();
    Settle();
    // The address of the first root serves as the mark of this strip: the same address later means
    // that nothing was rebuilt, another one that it was.
    engine::GameObject* root = screen->scrollBoardStates().front().boardRoot.get();
    controller->QueuePopup("TestPopup");
    Frames(3);
    // Both parts are needed: the flag asks for a rebuild and the resume makes the screen look at
    // it. Since a popup is on top, the screen only notes that it has to refresh later.
    BoardScreenManager::Instance().forceRefreshOnBoardScreen = true;
    UIScreenController::OnApplicationResumed.Invoke();
    Frames(3);
    EXPECT_TRUE(BoardScreenManager::Instance().refreshBoardsWhenNotShowingPopup);
    EXPECT_TRUE(BoardScreenManager::Instance().forceRefreshOnBoardScreen) << "nothing rebuilt under the popup";
    EXPECT_EQ(screen->scrollBoardStates().front().boardRoot.get(), root);
    EXPECT_FALSE(screen->scrollBoardStates().front().boardRoot->activeInHierarchy()) << "the 3D strip hides";

    TapClose("TestPopup");
    // The refresh is not checked in the same frame as the tap; these frames give the popup time to
    // go and the screen time to rebuild.
    Frames(5);
    EXPECT_FALSE(BoardScreenManager::Instance().refreshBoardsWhenNotShowingPopup);
    EXPECT_FALSE(BoardScreenManager::Instance().forceRefreshOnBoardScreen);
    EXPECT_NE(screen->scrollBoardStates().front().boardRoot.get(), root) << "rebuilt once the popup is gone";
}

TEST_F(BoardScreenTest, ScalingAndVisibilityFollowTheScrollOffset) {
    const std::vector<BoardId> listed = Expected();
    ASSERT_GE(listed.size(), 9u);
    BoardScreen* screen = Open();
    Settle();
    engine::Transform* panel = screen->scrollPanel()->transform();
    const float cell = screen->cellWidth();
    // Reads the scale from the x axis alone, for the board at the given place in the strip.
    auto scaleOf = [&](size_t i) { return screen->scrollBoardStates()[i].boardRoot->transform()->localScale().x; };

    // Half-way between cells 2 and 3 the centre is the even cell 2: cell 6 stays on, 7 goes off.
    panel->SetLocalPosition({-2.5f * cell, 0, 0});
    // The panel moves left as the strip advances, so -2.5 cells lies between cells 2 and 3. With 2
    // as the centre, cell 6 is four away and stays on while cell 7 is five away. Had the half been
    // rounded up to 3, cell 7 would be four away and still visible.
    screen->UpdateBoardEnabledState();
    EXPECT_TRUE(screen->scrollBoardStates()[6].boardRoot->activeSelf());
    EXPECT_FALSE(screen->scrollBoardStates()[7].boardRoot->activeSelf());
    EXPECT_FALSE(screen->overlays()[7]->gameObject()->activeSelf());

    panel->SetLocalPosition({-2 * cell, 0, 0});
    // Sets the scales for this exact offset. The two later calls pass false and are judged by how
    // far the panel has moved from here.
    screen->ScaleScrollModels(true);
    EXPECT_FLOAT_EQ(scaleOf(2), BoardScreen::FOCUSED_SCALE_FACTOR);
    EXPECT_FLOAT_EQ(scaleOf(4), BoardScreen::DEFAULT_SCALE_FACTOR);
    // Taken while cell 2 is exactly centred, so that the small move below can be seen in the
    // overlay even though the scale stands still.
    const float distance = screen->overlays()[3]->currentDistFromCenter();

    // Less than one unit further: no scale changes, the overlays still follow.
    panel->SetLocalPosition({-2 * cell - 0.5f, 0, 0});
    screen->ScaleScrollModels(false);
    EXPECT_FLOAT_EQ(scaleOf(2), BoardScreen::FOCUSED_SCALE_FACTOR);
    EXPECT_NE(screen->overlays()[3]->currentDistFromCenter(), distance);
    panel->SetLocalPosition({-2 * cell - 5, 0, 0});
    // Five units is past the one unit threshold, so the scales are worked out again and cell 2,
    // now slightly off the centre, drops below the focused scale.
    screen->ScaleScrollModels(false);
    EXPECT_LT(scaleOf(2), BoardScreen::FOCUSED_SCALE_FACTOR);
}

TEST_F(BoardScreenTest, TheDetailsPanelKeepsTheLastThemeIndexAndFallsBackPastIt) {
    const BoardId board = BoardId::theoriginal;
    BoardManager::UnlockBoard(board);
    PlayerSave::SetCurrentBoardId(board);
    BoardScreen* screen = Open();
    Settle();
    BoardScreenManager& manager = BoardScreenManager::Instance();
    // Index 2 is the last theme of this board, so it has to survive the update unchanged.
    manager.currentlyShownThemeIndex = 2;
    screen->UpdateUIElements();
    EXPECT_EQ(manager.currentlyShownThemeIndex, 2);
    // The panel shows either the theme's power or the board's name, so the name label is off while
    // a theme is shown.
    EXPECT_TRUE(screen->_themePower->activeSelf());
    EXPECT_FALSE(screen->_nameLabel->gameObject()->activeSelf());
    EXPECT_EQ(screen->_themeLimitedLabel->text(), "");
    // One past the last theme. The update goes back to 0, the plain board, and does not stop at
    // the last valid index.
    manager.currentlyShownThemeIndex = 3;
    screen->UpdateUIElements();
    EXPECT_EQ(manager.currentlyShownThemeIndex, 0);
    EXPECT_FALSE(screen->_themePower->activeSelf());
    EXPECT_FALSE(screen->timer()->gameObject()->activeSelf()) << "an owned board shows no countdown";
}

} // namespace

namespace {

TEST_F(BoardScreenTest, WithoutAPreviewFactoryTheStripIsEmptyAndThePanelStillFollowsThePlayersBoard) {
    // Destroyed at once and not at the end of the frame, so that the factory is already gone when
    // the screen opens.
    engine::DestroyImmediate(factory->gameObject());
    ASSERT_EQ(Menus::HoverboardModelPreviewFactory::Instance(), nullptr);
    BoardScreen* screen = Open();
    Settle();
    // The list of boards does not depend on the previews: it stays complete while no cell at all
    // is built from it.
    EXPECT_EQ(Listed(screen), Expected());
    EXPECT_TRUE(screen->scrollBoardStates().empty());
    EXPECT_FALSE(Centred(screen).has_value());
    // With no cell to centre on, the panel and the button take the player's current board instead.
    EXPECT_EQ(screen->selectButton()->shownBoard(), PlayerSave::currentBoardId());
    // A second showing goes over the empty strip again, where looking for a first or centred cell
    // would find nothing.
    Leave();
    Open();
    Settle();
    EXPECT_TRUE(screen->scrollBoardStates().empty());
}

} // namespace

namespace {

// Which countdown the details panel shows for a board the player lacks.
class BoardCountdownTest : public BoardScreenTest {
protected:
    void SetUp() override {
        BoardScreenTest::SetUp();
        // The lookup gets the address of a member of the fixture, so the settings have to be taken
        // out again in TearDown before the fixture is destroyed.
        OnlineSettingsLookup::Install(&settings);
    }
    void TearDown() override {
        OnlineSettingsLookup::Remove(&settings);
        BoardScreenTest::TearDown();
    }
    settingstest::MapSettings settings;
};

// The board dates of the online settings, by exact key.
using BoardDates = settingstest::RemoteMap;

TEST_F(BoardCountdownTest, ShowingTheScreenStartsTheBundleSalesTimers) {
    // The sale's state and timers are static. They are reset here and at the end so that no sale
    // from another test fires the handler or lives on.
    UI::Screens::BoardBundlePopupManager::ResetForTests();
    BoardDates dates;
    RemoteSettings::Install(&dates);
    const DateTime expiry = Tessal::CDateTime::Now() + TimeSpan::FromMinutes(10);
    // The end of the sale is given as text under a key that ends in the board's name, ten minutes
    // from now.
    dates.values["hoverboard_expiretime_mumbaiBoard02"] = expiry.ToString("dd-MM-yyyy HH:mm:ss");
    int expired = 0;
    // The subscription lasts as long as this connection does, and the counter it writes to is
    // declared before it and so outlives it.
    Connection heard =
        UI::Screens::BoardBundlePopupManager::onBoardBundleExpiredHandler.Subscribe([&expired] { ++expired; });
    Open();
    Settle();
    EXPECT_EQ(expired, 0);
    // Three frames of 300 seconds make 900 seconds, which is past the 600 the sale had left. The
    // count of exactly one also shows that the end is not announced again in later frames.
    Frames(3, 300.0); // past the sale's end
    EXPECT_EQ(expired, 1) << "the screen set the sale up, so its end was timed";
    UI::Screens::BoardBundlePopupManager::ResetForTests();
    // The settings hold dates only by address, so they are removed before dates goes out of scope.
    RemoteSettings::Remove(&dates);
}

TEST_F(BoardCountdownTest, TheCountdownFollowsOwnershipTheEventTheHuntAndTheHideSwitch) {
    struct Case {
        const char* name;
        OvEventType event;
        bool huntPrize;
        bool owned;
        // The switch is text, as online settings give it. The row with spaces and capitals shows
        // that it is trimmed and compared without regard to case.
        const char* hideTimer;
        bool shown;
        engine::Color32 background;
    };
    // The hide switch concerns event boards only: the hunt's prize has it set to true and still
    // shows its countdown. Ownership beats the event, so the owned event board shows none.
    const Case cases[] = {
        {"a try event's board", OvEventType::SpecialPowerBoard, false, false, "false", true, GlobalColors::GIFT_COLOR},
        {"an expired limited board's event", OvEventType::ExpiredLimitedBoard, false, false, "false", true,
         GlobalColors::GIFT_COLOR},
        {"the event board with its timer hidden", OvEventType::SpecialPowerBoard, false, false, " TRUE ", false,
         GlobalColors::GIFT_COLOR},
        {"an owned event board", OvEventType::SpecialPowerBoard, false, true, "false", false, GlobalColors::GIFT_COLOR},
        {"the hunt's prize", OvEventType::None, true, false, "true", true,
         GlobalColorsGenerated::DISCOUNT_STICKER_COLOR},
        {"an ordinary board", OvEventType::None, false, false, "false", false, GlobalColors::GIFT_COLOR},
    };
    const BoardId board = BoardId::bouncer;
    BoardScreen* screen = Open();
    Settle();
    // One screen serves every row, so each pass sets the event, the hunt, the switch and the
    // ownership anew and takes nothing over from the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.event.type = c.event;
        events.event.board = board;
        events.huntBoard = c.huntPrize ? std::optional<BoardId>(board) : std::nullopt;
        settings.values[OvEventsManagerController::ONLINE_SETTING_EVENT_HIDE_TIMER] = c.hideTimer;
        // The board is locked again explicitly, because the owned row would otherwise leave it
        // unlocked for the hunt's row, where the countdown must show.
        if (c.owned)
            BoardManager::UnlockBoard(board);
        else
            BoardManager::LockBoard(board);
        // Naming the shown board directly is enough for the details panel, which reads it from the
        // manager; the strip need not scroll there.
        BoardScreenManager::Instance().currentlyShownBoardId = board;
        screen->UpdateUIElements();
        UI::Generic::TimerHelper* timer = screen->timer();
        EXPECT_EQ(timer->gameObject()->activeSelf(), c.shown);
        // The colour is compared only for rows with a visible timer. In the other rows the
        // background column has no effect.
        if (c.shown) {
            EXPECT_EQ(timer->_background->color(), engine::Color(c.background));
        }
    }
}

// A limited board that is also the hunt's prize counts down the hunt's period, which
// ends first, not its own window; once the hunt gives it no more, its own window.
TEST_F(BoardCountdownTest, TheHuntsPeriodBeatsALimitedBoardsOwnWindow) {
    const BoardId board = BoardId::bouncer;
    // Works on a copy of the board's row, so that everything but the time limit and its two dates
    // stays as in the catalogue.
    Info::Boards::Board row = Info::Boards::boardData().at(board);
    row.hasOnlineTimeLimit = true;
    // The window opened yesterday and closes in 30 days, so it is running now and ends well after
    // the hunt's period.
    row.defaultStartDate = Tessal::CDateTime::Now().AddDays(-1);
    row.defaultExpirationTime = Tessal::CDateTime::Now().AddDays(30);
    Info::Boards::ReplaceRowForTests(board, row);
    BoardScreen* screen = Open();
    Settle();
    struct Case {
        const char* name;
        bool huntPrize;
        TimeSpan left;
    };
    // Both expected times are read before the loop, straight from the classes that own them, and
    // are then compared with what the timer shows.
    const Case cases[] = {
        {"the hunt's prize", true, WeeklyHuntManager::GetTimeLeftForActivePeriod()},
        {"no longer the hunt's prize", false, BoardManager::BoardExpirationTimespan(board)},
    };
    // The comparison below allows five seconds. If the two ends lay that close together, the test
    // could not tell which of them the timer counts down to.
    ASSERT_GT(std::fabs((cases[1].left - cases[0].left).TotalSeconds()), 3600.0) << "two different ends";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.huntBoard = c.huntPrize ? std::optional<BoardId>(board) : std::nullopt;
        BoardScreenManager::Instance().currentlyShownBoardId = board;
        screen->UpdateUIElements();
        UI::Generic::TimerHelper* timer = screen->timer();
        ASSERT_TRUE(timer->gameObject()->activeSelf());
        // The timer keeps an end time, so the time left is worked out against the current UTC
        // time.
        const TimeSpan shown = timer->endTime() - Tessal::CDateTime::UtcNow();
        EXPECT_NEAR(shown.TotalSeconds(), c.left.TotalSeconds(), 5.0);
    }
}

} // namespace

namespace {

// Stands in for the event code and answers with a plain flag, so that a test can change the answer
// while the screen is open.
class TriedEvent : public IEventTried {
public:
    bool HasTheCurrentEventBeenTried() const override { return tried; }
    bool tried = false;
};

TEST_F(BoardScreenTest, ThePlayersBoardShowsTheTrialMarkOverTheSelectedMarkOnceItsEventWasTried) {
    TriedEvent tried;
    EventTried::Install(&tried);
    const BoardId board = PlayerSave::currentBoardId();
    // The event lends the very board the player rides, which is the case where the trial mark and
    // the selected mark compete for the same overlay.
    events.event.type = OvEventType::SpecialPowerBoard;
    events.event.board = board;
    BoardScreen* screen = Open();
    Settle();
    HoverboardOverlayHelper* mine = nullptr;
    // The overlay is found by its board, since the place of the player's board in the strip is not
    // fixed.
    for (HoverboardOverlayHelper* overlay : screen->overlays())
        if (overlay->GetBoardType() == board) mine = overlay;
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->_selectedSprite->gameObject()->activeSelf());
    EXPECT_FALSE(mine->_trialSprite->gameObject()->activeSelf());
    tried.tried = true;
    Frames(2);
    EXPECT_FALSE(mine->_trialSprite->gameObject()->activeSelf()) << "read again only on an event change or a resume";
    // The resume makes the overlays ask again whether the event was tried; the changed flag alone
    // had no effect in the frames above.
    UIScreenController::OnApplicationResumed.Invoke();
    Frames(2);
    EXPECT_TRUE(mine->_trialSprite->gameObject()->activeSelf());
    // The three marks exclude each other here: once the trial mark is on, both the selected and
    // the owned mark are off.
    EXPECT_FALSE(mine->_selectedSprite->gameObject()->activeSelf());
    EXPECT_FALSE(mine->_ownedSprite->gameObject()->activeSelf());
    // Taken out before the local object ends, since it was installed by address.
    EventTried::Remove(&tried);
}

} // namespace

namespace {

TEST_F(BoardCountdownTest, TheStarterPackBoardIsListedOnlyWhileTheWelcomePackRunsAndShowsItsTimeLeft) {
    // The welcome pack needs both a first installed version and a start time. The assertion after
    // them makes sure that the offer really runs, so that a failure further down points to the
    // screen.
    UserSave::SetFirstInstalledVersion("9.0.0");
    UserSave::SetWelcomePackStartTime(Tessal::CDateTime::UtcNow() - TimeSpan::FromHours(1));
    ASSERT_TRUE(UI::WelcomePackManager::IsWelcomeBoardActive(BoardId::starterPackBoard01));
    BoardScreen* screen = Open();
    Settle();
    const std::vector<BoardId> listed = Listed(screen);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), BoardId::starterPackBoard01), 1);
    // The panel is pointed at the starter pack board without scrolling, so timer, colour and
    // sticker are checked apart from the strip.
    BoardScreenManager::Instance().currentlyShownBoardId = BoardId::starterPackBoard01;
    screen->UpdateUIElements();
    EXPECT_TRUE(screen->timer()->gameObject()->activeSelf());
    EXPECT_EQ(screen->timer()->_background->color(), engine::Color(GlobalColorsGenerated::WEEKLYHUNT_TIMER_BG));
    EXPECT_EQ(screen->selectButton()->sticker(), BoardSelectButton::StickerType::Limited);

    // Three days later the offer is over: the board leaves the strip.
    UserSave::SetWelcomePackStartTime(Tessal::CDateTime::UtcNow() - TimeSpan::FromDays(4));
    Leave();
    // Without this request the next showing could keep the strip it has, as nothing else tells the
    // screen that the list changed.
    BoardScreenManager::Instance().forceRefreshOnBoardScreen = true;
    Open();
    Settle();
    const std::vector<BoardId> after = Listed(screen);
    EXPECT_EQ(std::count(after.begin(), after.end(), BoardId::starterPackBoard01), 0);
}

TEST_F(BoardCountdownTest, ComingBackTheStripCentresOnTheShownBoardOnlyWhileThePlayerCanHaveIt) {
    UserSave::SetFirstInstalledVersion("9.0.0");
    UserSave::SetWelcomePackStartTime(Tessal::CDateTime::UtcNow() - TimeSpan::FromHours(1));
    // The loop finds one board for each of two cases: an inactive one the player cannot have, and
    // an active one that could still be had. Bouncer is left out because it becomes the player's
    // own board below.
    std::optional<BoardId> inactive;
    std::optional<BoardId> unowned;
    for (BoardId id : Info::Boards::boardOrder()) {
        if (BoardManager::IsBoardOwned(id) || id == BoardId::starterPackBoard01 || id == BoardId::bouncer) continue;
        // Each variable keeps the first match, so the order of the catalogue decides which boards
        // are used.
        if (!inactive && !BoardManager::IsBoardActive(id)) inactive = id;
        if (!unowned && BoardManager::IsBoardActive(id)) unowned = id;
    }
    ASSERT_TRUE(inactive && unowned);
    // The player rides another board of its own.
    const BoardId first = PlayerSave::currentBoardId();
    // The selected board differs from all the shown ones, so centring on it can only mean that the
    // screen fell back to the player's choice.
    const BoardId selected = BoardId::bouncer;
    BoardManager::UnlockBoard(selected);
    PlayerSave::SetCurrentBoardId(selected);
    ASSERT_NE(first, selected);
    struct Case {
        const char* name;
        BoardId shown;
        BoardId centred;
    };
    // Only the inactive unowned board is turned down and gives way to the selected one. The
    // starter pack board is accepted because the welcome pack was started an hour ago.
    const Case cases[] = {
        {"an owned board", first, first},
        {"an active board not owned", *unowned, *unowned},
        {"an inactive board not owned", *inactive, selected},
        {"the starter pack while the welcome pack runs", BoardId::starterPackBoard01, BoardId::starterPackBoard01},
    };
    BoardScreen* screen = Open();
    Settle();
    ASSERT_EQ(Centred(screen), selected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Leave();
        // Written after leaving, so that it is what the next showing reads as the board last in
        // view. The forced refresh then makes that showing build and centre the strip anew.
        BoardScreenManager::Instance().currentlyShownBoardId = c.shown;
        BoardScreenManager::Instance().forceRefreshOnBoardScreen = true;
        Open();
        Settle();
        EXPECT_EQ(Centred(screen), c.centred);
    }
}

TEST_F(BoardScreenTest, ATurnOfTheShownBoardIsAnnouncedByTheModelViewToEveryBoardButton) {
    // The menu's model view with a bare model: the announcement does not need a rider.
    auto* models = engine::GameObject::Create("Models")->AddComponent<Menus::UIModelController>();
    // The prefab is an empty object, which is enough because the test counts announcements and
    // does not look at the model.
    models->ModelPrefab = engine::GameObject::CreateAsset("MenuModel");
    const BoardId board = BoardId::theoriginal;
    BoardManager::UnlockBoard(board);
    PlayerSave::SetCurrentBoardId(board);
    BoardScreen* screen = Open();
    Settle();
    ASSERT_EQ(Centred(screen), board);
    int32_t announced = 0;
    // The lambda writes to announced by reference, so the connection is dropped by hand before the
    // model view is destroyed.
    engine::Connection heard =
        Menus::UIModelController::OnChangedCurrentlyShownHoverboard.Subscribe([&] { ++announced; });
    struct Case {
        const char* name;
        std::function<void()> happen;
    };
    const std::vector<Case> cases = {
        {"a theme switched on or off",
         [] { BoardManager::ChangeThemeActiveState(BoardManager::ScreenContext::BoardScreen, BoardAbility::None); }},
        {"a theme of the board tapped", [&] { TapObject(Find(screen->gameObject(), "1BoardThemeBtn")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset after opening and between the rows, so that only announcements caused by this row
        // are counted.
        announced = 0;
        c.happen();
        Frame();
        // At least one, not exactly one: a single change may be announced more than once.
        EXPECT_GE(announced, 1);
    }
    heard = {};
    engine::Destroy(models->gameObject());
    // Gives the destruction asked for above a frame to take place before the test ends.
    Frame();
}
} // namespace

namespace {

// Showing the screen again rebuilds the strip only when something asks for it: the
// same list with no request keeps every model; an event that started since, or a
// forced refresh, builds the strip anew.
TEST_F(BoardScreenTest, ShowingAgainRebuildsTheStripOnlyForANewEventOrAForcedRefresh) {
    struct Case {
        const char* name;
        std::function<void(TestLiveEvents&)> change;
        // Tells whether the strip's first root is expected to be another object after the screen
        // is shown again.
        bool rebuilt;
    };
    const BoardId listed = PlayerSave::currentBoardId(); // listed whatever runs
    // The rows build on each other and must stay in this order: the second starts an event, the
    // third finds that same event already known, and the fourth ends it. An end counts as a change
    // just like a start.
    const Case cases[] = {
        {"nothing changed", [](TestLiveEvents&) {}, false},
        {"an event started on a listed board",
         [listed](TestLiveEvents& e) {
             e.event.type = OvEventType::SpecialPowerBoard;
             e.event.board = listed;
         },
         true},
        {"the same event still runs", [](TestLiveEvents&) {}, false},
        {"the event ended", [](TestLiveEvents& e) { e.event.type = OvEventType::None; }, true},
        {"a refresh was asked for",
         [](TestLiveEvents&) { BoardScreenManager::Instance().forceRefreshOnBoardScreen = true; }, true},
    };
    BoardScreen* screen = Open();
    Settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<BoardId> before = Built(screen);
        engine::GameObject* root = screen->scrollBoardStates().front().boardRoot.get();
        Leave();
        c.change(events);
        Open();
        Settle();
        // The event is on a board that is listed anyway, so the boards stay the same and only the
        // identity of the models can tell a rebuild from a kept strip.
        EXPECT_EQ(Built(screen), before) << "the same boards either way";
        EXPECT_EQ(screen->scrollBoardStates().front().boardRoot.get() != root, c.rebuilt);
        // The flag is cleared by the showing that honours it, so one request costs a single
        // rebuild.
        EXPECT_FALSE(BoardScreenManager::Instance().forceRefreshOnBoardScreen);
    }
}

// Back from a bought board bundle, the button returns to the board's plain look; the
// board animation is reset whenever the screen gets the focus back and not while it
// is covered.
TEST_F(BoardScreenTest, BackFromABundleTheButtonShowsThePlainBoardAgain) {
    RegisterPopup("TestPopup");
    const BoardId board = BoardId::starboard;
    BoardManager::UnlockBoard(board);
    BoardScreenManager& manager = BoardScreenManager::Instance();
    // The player rides another board, so the request to centre brings this one into view and its
    // theme button within reach of the tap.
    manager.forceCenterOnSpecificBoard = true;
    manager.forceSpecificBoard = board;
    BoardScreen* screen = Open();
    Settle();
    TapObject(Find(screen->gameObject(), "1BoardThemeBtn"));
    // The button must really be on a theme first; otherwise finding index 0 at the end would show
    // nothing.
    ASSERT_EQ(screen->selectButton()->currentThemeIndex(), 1);
    controller->QueuePopup("TestPopup");
    Frames(3);
    EXPECT_FALSE(manager.willResetBoardAnimation) << "covered";
    // Set while the popup still covers the screen, so it is the return of the focus after closing
    // that reads the flag, clears it and puts the theme index back to 0.
    manager.SetCameBackFromBundle(true);
    TapClose("TestPopup");
    EXPECT_FALSE(manager.cameBackFromBundle());
    EXPECT_EQ(screen->selectButton()->currentThemeIndex(), 0);
}

} // namespace

namespace {

class BoardSafeAreaTest : public BoardScreenTest {
protected:
    // How far the screen moved the parts the safe area concerns from where its template
    // puts them: the ribbons, the 3D strip, the overlays and the horizontal strip.
    std::vector<engine::Vector3> MovedFromTemplate(BoardScreen* screen) {
        // The template is loaded from the same path as the screen itself, so it holds the
        // positions from before any shift for the safe area.
        engine::GameObject* original = engine::Resources::LoadTemplate(
            std::string(UIScreenController::SCREEN_RESOURCE_PATH) + std::string(UIScreens::BOARD_SCREEN));
        // An ASSERT cannot be used in a function that returns a value, so failures are recorded
        // with EXPECT and the null cases are left by hand.
        EXPECT_NE(original, nullptr);
        std::vector<engine::Vector3> moved;
        if (!original) return moved;
        for (const char* name : {"Ribbons", "Boards3D", "Overlays", "Horizontal"}) {
            engine::GameObject* made = Find(screen->gameObject(), name);
            engine::GameObject* from = Find(original, name);
            EXPECT_NE(made, nullptr) << name;
            EXPECT_NE(from, nullptr) << name;
            // A part that is not found is skipped, which makes the result shorter than four and
            // lets the caller's comparison fail as well.
            if (!made || !from) continue;
            engine::Vector3 by = made->transform()->localPosition() - from->transform()->localPosition();
            // The 3D strip keeps sideways with the scrolled list, so its move is counted apart from the scroll's.
            if (std::string(name) == "Boards3D") by.x -= screen->scrollPanel()->transform()->localPosition().x;
            moved.push_back(by);
        }
        return moved;
    }
};

TEST_F(BoardSafeAreaTest, OnAPhoneWithBandsTheRibbonsMoveDownAndTheStripsUpByThem) {
    // Has to be in place before the reset below, so that the safe area is read again from this
    // phone and not from the one before.
    const devicetest::NotchedPhone phone;
    Utilities::SafeArea::ResetForTests(); // the front screen read the plain phone's
    BoardScreen* screen = Open();
    ASSERT_TRUE(Utilities::SafeArea::IsRestricted());
    const auto top = static_cast<float>(Utilities::SafeArea::OFFSET_TOP());
    const auto bottom = static_cast<float>(Utilities::SafeArea::OFFSET_BOTTOM());
    // Both bands must be real, since with a band of 0 a part that did not move would pass
    // unnoticed.
    ASSERT_GT(top, 0);
    ASSERT_GT(bottom, 0);
    // In the order of the names in MovedFromTemplate: the ribbons go down by the top band, and the
    // 3D boards, the overlays and the horizontal strip go up by the bottom band. Moving them by
    // different amounts would pull the models off their cells.
    const std::vector<engine::Vector3> expected = {{0, -top, 0}, {0, bottom, 0}, {0, bottom, 0}, {0, bottom, 0}};
    EXPECT_EQ(MovedFromTemplate(screen), expected);
}

TEST_F(BoardSafeAreaTest, WithoutBandsNothingMoves) {
    BoardScreen* screen = Open();
    ASSERT_FALSE(Utilities::SafeArea::IsRestricted());
    // Four zero vectors, one for each part, so a missing part fails here too.
    EXPECT_EQ(MovedFromTemplate(screen), std::vector<engine::Vector3>(4, engine::Vector3{}));
}

} // namespace

namespace {

// The event ribbon shows over the board of a running try event, with the event's
// lines, and over no other board.
TEST_F(BoardCountdownTest, TheEventRibbonShowsOnlyOverTheRunningEventsBoard) {
    // The texts are static and are built up in this order: locale data first, then the strings
    // made from it, then the language. The ribbon's lines would otherwise depend on what an
    // earlier test loaded.
    Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
    Strings::ResetForTests();
    Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
    Strings::SetLanguage(Strings::defaultLanguage());
    Info::AgeRestriction::ResetForTests();
    Info::CountryRestriction::ResetForTests();
    // An adult's birthday and a given consent, set after the resets, keep the age rules from
    // having a say in the event.
    Info::AgeRestriction::RegisterUserBirthday(DateTime(1990, 1, 1));
    Info::AgeRestriction::RegisterConsent(true);
    // Turns the test clock's ticks into Unix seconds by taking off the ticks of the epoch and
    // dividing by the ticks in a second. The event then runs from 10 seconds ago until an hour
    // from now.
    const int64_t now = (clock.UtcTicks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
    settings.values["event_id"] = "5";
    settings.values["event_type"] = "SpecialPowerBoard";
    settings.values["event_start"] = std::to_string(now - 10);
    settings.values["event_end"] = std::to_string(now + 3600);
    settings.values["event_value"] = "bouncer";
    IEventManager* running = OvEventsManagerController::instance().GetActiveEventManager(OvEventType::None);
    ASSERT_NE(running, nullptr);
    std::string line1, line2, line3;
    // The expected lines come from the event's own manager, so the test does not depend on the
    // wording of the texts.
    running->GetRibbonDescription(line1, line2, line3);
    // With empty lines the comparison with the labels could pass without any text having been set.
    ASSERT_FALSE(line1.empty());
    // The event is described twice: the settings above feed the real manager that supplies the
    // lines, and this fake tells the screen which event runs on which board.
    events.event.type = OvEventType::SpecialPowerBoard;
    events.event.board = BoardId::bouncer;
    BoardScreen* screen = Open();
    Settle();
    ASSERT_EQ(Centred(screen), BoardId::bouncer);
    RibbonHelper* ribbon = screen->_eventRibbon.get();
    EXPECT_TRUE(ribbon->gameObject()->activeSelf());
    EXPECT_EQ(ribbon->_line1->text(), line1);
    EXPECT_EQ(ribbon->_line2->text(), line2);

    const std::vector<BoardId> built = Built(screen);
    const auto at = std::find(built.begin(), built.end(), BoardId::bouncer);
    ASSERT_NE(at, built.end());
    // Taps the neighbour on the right, or the one on the left when the event's board is the last
    // one built.
    TapCell(screen, at + 1 != built.end() ? *(at + 1) : *(at - 1));
    EXPECT_FALSE(ribbon->gameObject()->activeSelf()) << "another board";
    OvEventsManagerController::ResetForTests();
    Strings::ResetForTests();
}

} // namespace

namespace {

// A board lent by an event that has ended goes back when the screen shows; showing
// under a popup, the screen waits for the last popup to close before it looks.
TEST_F(BoardScreenTest, ABoardLentByAnEndedEventGoesBackOnlyOnceThePopupOverTheShowingCloses) {
    RegisterPopup("TestPopup");
    OvEventsManagerController::instance();
    // The screen is shown once and left before the loan is set up, so the showing under the popup
    // is not the first one.
    Open();
    Settle();
    Leave();
    const BoardId own = PlayerSave::currentBoardId();
    const BoardId lent = BoardId::bouncer;
    ASSERT_NE(own, lent);
    // These lines recreate what a finished loan leaves in the saves: the lent board is owned and
    // current, the player's own one is remembered as the previous board, and the flag says that a
    // restore is still due.
    BoardManager::UnlockBoard(lent);
    PlayerSave::SetPreviousBoardId(own);
    PlayerSave::SetCurrentBoardId(lent);
    EventsSave::SetShouldRestoreItemAfterEvent(true);
    EventsSave::SetLastEventID(5);
    EventsSave::SetLastEventItemID("bouncer");
    controller->QueuePopup("TestPopup");
    Frames(3);
    ASSERT_EQ(controller->GetCurrentPopupName(), "TestPopup");
    // Pushed straight onto the controller while the popup is up, so the screen becomes the top
    // screen without ever having the focus.
    controller->PushScreen(UIScreens::BOARD_SCREEN);
    Frames(5);
    ASSERT_EQ(controller->GetTopScreenName(), UIScreens::BOARD_SCREEN);
    EXPECT_EQ(PlayerSave::currentBoardId(), lent) << "nothing restored under the popup";
    EXPECT_TRUE(EventsSave::shouldRestoreItemAfterEvent());

    TapClose("TestPopup");
    Frames(3);
    // All three parts of the loan are undone together: the own board is current again, the lent
    // one is no longer owned, and the flag is cleared so that the restore does not run a second
    // time.
    EXPECT_EQ(PlayerSave::currentBoardId(), own);
    EXPECT_FALSE(BoardManager::IsBoardOwned(lent));
    EXPECT_FALSE(EventsSave::shouldRestoreItemAfterEvent());
    OvEventsManagerController::ResetForTests();
}

} // namespace

namespace {

// The board to centre on counts only with the request to centre on it.
TEST_F(BoardScreenTest, ABoardToCentreOnWithoutTheRequestChangesNothing) {
    const std::optional<BoardId> locked = LockedAfter(Expected(), 0);
    ASSERT_TRUE(locked.has_value());
    BoardScreen* screen = Open();
    Settle();
    const std::optional<BoardId> centred = Centred(screen);
    ASSERT_TRUE(centred.has_value());
    // If the centred board were the locked one already, the test could not tell a followed request
    // from an ignored one.
    ASSERT_NE(*centred, *locked);
    Leave();
    // Only the board is written, and the flag that goes with it stays false. A board left over
    // from an earlier request must not move the strip.
    BoardScreenManager::Instance().forceSpecificBoard = *locked;
    Open();
    Settle();
    EXPECT_EQ(Centred(screen), centred);
    EXPECT_EQ(screen->selectButton()->shownBoard(), *centred);
}

} // namespace

namespace {

// Each cell's tap component sends the tap, at the touch's own position, to the screen the
// registered template names: a tap off a cell's centre still scrolls to that cell.
TEST_F(BoardScreenTest, EachCellsTapComponentSendsTheTouchToTheScreen) {
    const std::vector<BoardId> listed = Expected();
    const auto at = std::find(listed.begin(), listed.end(), PlayerSave::currentBoardId());
    ASSERT_NE(at, listed.end());
    const size_t here = static_cast<size_t>(at - listed.begin());
    ASSERT_LT(here + 1, listed.size());
    BoardScreen* screen = Open();
    Settle();
    for (BoardId board : listed) {
        engine::GameObject* cell = CellOf(screen, board);
        ASSERT_NE(cell, nullptr);
        const auto* tap = cell->GetComponent<UIScrollClick>();
        ASSERT_NE(tap, nullptr) << cell->name();
        // The target is compared with the live screen object, so a component still pointing at the
        // template's object would fail.
        EXPECT_EQ(tap->target.get(), screen->gameObject());
    }
    const float offsets[] = {-8.0f, 8.0f};
    for (float dx : offsets) {
        SCOPED_TRACE(dx);
        // Aims at whichever of the two neighbouring boards is not in the centre. The first pass
        // goes from here to here + 1 and the second comes back, so each tap has to scroll.
        const BoardId aim = Centred(screen) == listed[here + 1] ? listed[here] : listed[here + 1];
        engine::GameObject* cell = CellOf(screen, aim);
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*cell);
        const engine::Vector2 point{centre.x + dx, centre.y};
        // Makes sure that the shifted point still hits this cell and nothing lying over it, so a
        // wrong result cannot be blamed on the aim.
        ASSERT_EQ(engine::ui::Query::HitTest(point.x, point.y).object, cell) << "the point is off the cell";
        Tap(point);
        Settle();
        EXPECT_EQ(Centred(screen), aim);
    }
}

} // namespace

// Each board model keeps over its cell while taps scroll the strip sideways: the
// shown board stands where the centred cell is, wherever the strip has scrolled to.
TEST_F(BoardScreenTest, TheBoardModelsKeepOverTheirCellsAsTheStripScrolls) {
    const std::vector<BoardId> listed = Expected();
    ASSERT_GE(listed.size(), 3u);
    BoardScreen* screen = Open();
    Settle();
    // Gives the sideways gap between a model and its cell. One index serves both lists, which
    // holds only while every listed board has a preview.
    const auto apart = [&](size_t i) {
        engine::GameObject* cell = CellOf(screen, listed[i]);
        // A value no real gap reaches, so a cell that disappears during the scrolling fails the
        // comparison with the gap measured before.
        if (!cell) return 1e9f;
        return screen->scrollBoardStates()[i].boardRoot->transform()->position().x - cell->transform()->position().x;
    };
    const float panelBefore = screen->scrollPanel()->transform()->position().x;
    // The gaps are recorded before any tap and compared with themselves later. They need not be
    // zero, they just must not change.
    std::vector<float> before;
    for (size_t i = 0; i < listed.size(); ++i)
        before.push_back(apart(i));
    const std::optional<BoardId> first = Centred(screen);
    ASSERT_TRUE(first.has_value());
    const size_t start = static_cast<size_t>(std::find(listed.begin(), listed.end(), *first) - listed.begin());
    // The taps below go up to two places to the right of the start, so those places have to exist.
    ASSERT_LT(start + 2, listed.size());
    // Goes two steps out and two steps back. A model that lagged a little at each scroll would
    // show it on the way out, and one that drifted would show it on returning to the start.
    for (size_t target : {start + 1, start + 2, start + 1, start}) {
        SCOPED_TRACE(target);
        TapCell(screen, listed[target]);
        ASSERT_EQ(Centred(screen), listed[target]);
        // At the start the panel is back where it began, so only the other stops can show that it
        // moved at all.
        if (target != start) {
            EXPECT_NE(screen->scrollPanel()->transform()->position().x, panelBefore) << "the strip scrolled";
        }
        // Every board is checked at every stop, not just the centred one, as all the models have
        // to travel with the strip.
        for (size_t i = 0; i < listed.size(); ++i)
            EXPECT_NEAR(apart(i), before[i], 0.01f) << "board " << i;
    }
}
