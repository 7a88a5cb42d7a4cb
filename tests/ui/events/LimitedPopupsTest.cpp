// The limited board and character popups as a player meets them: the countdown by
// ownership and limited text, the theme and outfit taps through the hit test, the
// stickers, the close analytics and the close on a resume after the offer's end.
#include "ui/events/LimitedBoardBundlePopup.h"
#include "ui/events/LimitedBoardPopup.h"
#include "ui/events/LimitedCharacterBundlePopup.h"
#include "ui/events/LimitedCharacterPopup.h"

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "events/hooks/EventMenuModels.h"
#include "events/offers/LimitedBoardPopupManager.h"
#include "events/offers/LimitedCharacterPopupManager.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/LimitedBoardOffer.h"
#include "progression/records/HoverboardThemes.h"
#include "storage/save/facades/InventorySave.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/PromotionManager.h"
#include "support/FileTestSupport.h"
#include "support/RandomTestSupport.h"
#include "ui/events/EventPopupsTestSupport.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/boards/BoardSelectButton.h"
#include "ui/menus/boards/HoverboardThemeButton.h"
#include "ui/menus/boards/UIHoverboardThemeShifter.h"
#include "ui/menus/characters/CharacterScreenManager.h"
#include "ui/menus/characters/UICharacterThemeShifter.h"
#include "ui/menus/models/EventMenuModelsSource.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/menus/models/UIModelController.h"

#include <boost/describe/enum_to_string.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using BoardId = Info::Boards::BoardId;
using CharacterId = Characters::CharacterId;
using BoardManager = Data::Managers::BoardManager;
using Sticker = CharacterSelectButton::StickerType;
using UI::Screens::CharacterScreenManager;

// The manager falls back to this character after a reset, so most tests can open the character
// popup without choosing one.
constexpr CharacterId kCharacter = LimitedCharacterPopupManager::kDefaultCharacter;
// The test's texts: the outfits' titles and a limited board's occasion.
constexpr const char* kPricedTitle = "LIMITED_TEST_OUTFIT_PRICED";
constexpr const char* kFreeTitle = "LIMITED_TEST_OUTFIT_FREE";
// AddTexts uses this board's limited description as a text key, which gives the board an occasion
// to show in the tests' language.
constexpr BoardId kLimitedBoard = BoardId::liberty;

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Runs each test on a temporary copy of the resources, so files can be added or replaced without
// touching the shipped ones. Tests choose a board or character through the offer managers, open
// the popup, act on it with real taps and then read the popup's widgets, the managers or the
// recorded analytics.
class LimitedPopupsTest : public EventPopupsTest {
protected:
    void SetUp() override {
        // The shipped files, with the limited character's outfits the test's own.
        previousRoot = engine::Resources::Root();
        // The copy and both file changes are made before the root is switched, so AddTexts still
        // reads the shipped texts and writes the result into the copy.
        std::filesystem::copy(previousRoot, resources.path(), std::filesystem::copy_options::recursive);
        AddTexts("Tessal/LocalizationManager/text/en_locale.json");
        // List order sets the theme indices the tests use: 0 is the default look, 1 the outfit for
        // 30 keys and 2 the one with price 0, which earns the gift sticker.
        resources.Write("Info/Outfits.json", std::string(R"({"outfitSets": [{"_serializedCharacter": ")") +
                                                 boost::describe::enum_to_string(kCharacter, "") +
                                                 R"(", "outfitList": [
            {"title": ")" + std::string(kPricedTitle) +
                                                 R"(", "unlockType": "Keys", "price": 30},
            {"title": ")" + std::string(kFreeTitle) +
                                                 R"(", "unlockType": "Coins", "price": 0}]}]})");
        // The root must point at the copy before the base SetUp, which initialises the strings and
        // registers the popups; otherwise the test's own titles would not be found.
        engine::Resources::SetRoot(resources.path().string());
        EventPopupsTest::SetUp();
        // The offer manager is reset before it is installed as the offer below, so the pointer
        // handed over belongs to the fresh instance.
        LimitedBoardPopupManager::ResetForTests();
        LimitedCharacterPopupManager::ResetForTests();
        CharacterScreenManager::ResetForTests();
        BoardManager::ResetForTests();
        // The board manager reads the shown board and theme through the offer, as at start-up.
        LimitedBoardOffer::Install(&LimitedBoardPopupManager::instance());
    }
    void TearDown() override {
        // Removal comes before the reset: instance() still gives the object that SetUp installed,
        // whereas after a reset it could give another one.
        LimitedBoardOffer::Remove(&LimitedBoardPopupManager::instance());
        EventPopupsTest::TearDown();
        LimitedBoardPopupManager::ResetForTests();
        LimitedCharacterPopupManager::ResetForTests();
        CharacterScreenManager::ResetForTests();
        // The temporary folder is a member and lives until the fixture is destroyed, so the root
        // is turned away from it while it still exists.
        engine::Resources::SetRoot(previousRoot);
    }
    // Pushes the popup by name, lets two frames pass and then looks the screen up in the
    // controller's cache, cast to the type the test wants to read.
    template <class Popup>
    Popup& Open(std::string_view name) {
        controller->PushPopup(name);
        Frames(2);
        auto* popup = dynamic_cast<Popup*>(controller->GetScreenFromCache(std::string(name)));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Closes as a player would, by a tap on the direct child named CloseButton. The final check
    // expects no popup at all, so this fits tests where the popup is the single one open; a popup
    // without such a child fails here, since it stays current.
    void Close(UIPopup& popup) {
        engine::Transform* root = popup.transform();
        for (int32_t i = 0; i < root->childCount(); ++i)
            if (root->GetChild(i)->gameObject()->name() == "CloseButton") TapObject(*root->GetChild(i)->gameObject());
        ASSERT_EQ(controller->GetCurrentPopupName(), "");
    }
    // Gives the first recorded event that begins with the name, or an empty string when there is
    // none. rfind with position 0 can match at the start alone, which makes it a prefix test.
    // Callers clear the events before closing, so an earlier close cannot be found instead.
    std::string ClosedEvent(const char* name) const {
        for (const std::string& line : analytics.events)
            if (line.rfind(name, 0) == 0) return line;
        return {};
    }
    // Sends the application to the background and back, with a frame in between. The three frames
    // afterwards give a popup that reacts to the resume time to leave the stack before the test
    // looks.
    void Resume() {
        engine::Application::RaisePause(true);
        Frames(1);
        engine::Application::RaisePause(false);
        Frames(3);
    }
    // A key without a text comes back as itself, so a missing translation shows up as the raw key
    // in a comparison and not as an empty string.
    static std::string Localized(const std::string& key) { return std::string(Strings::Get(key).value_or(key)); }
    // The first board in the catalogue matching the test's need.
    template <class Pred>
    static BoardId FindBoard(Pred pred) {
        // When no board fits, the test is marked as failed but carries on with the normal board,
        // because a value has to be returned.
        for (const auto& [id, board] : Info::Boards::boardData())
            if (pred(id, board)) return id;
        ADD_FAILURE() << "no such board in the catalogue";
        return BoardId::normal;
    }
    // The lookup can give null for a board, which counts as no themes. Two are asked for so that a
    // test can own one theme and leave the other.
    static bool HasThemes(BoardId id) {
        const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(id);
        return themes && themes->size() >= 2;
    }

    void AddTexts(const std::string& file) {
        // A missing file is read as an empty JSON object, which still has the brace that the
        // insertion below searches for.
        std::string text = engine::Resources::LoadText(file).value_or("{}");
        const std::string limited = Info::Boards::boardData().at(kLimitedBoard).limitedDescription;
        // The entries go in right behind the opening brace, ahead of the file's own, which is why
        // the last one ends in a comma.
        text.insert(text.find('{') + 1, "\n\"" + std::string(kPricedTitle) + "\": \"Night Look\",\n\"" + kFreeTitle +
                                            "\": \"Gift Look\",\n\"" + limited + "\": \"Big Apple Special\",");
        resources.Write(file, text);
    }

    std::string previousRoot;
    TempFolder resources;
    // Being a member, the zone is already in force when SetUp runs and lasts until after TearDown,
    // so dates come out the same on machines set to other time zones.
    randtest::ScopedTimeZone zone{"UTC0"};
};

// ---- the limited board

TEST_F(LimitedPopupsTest, TheBoardCountdownRunsOnlyForAnUnownedBoardWithALimitedText) {
    const BoardId limited = kLimitedBoard;
    // Needs a board whose limited description localises to an empty text. A key without a
    // translation would not do, since Localized gives such a key back.
    const BoardId plain = FindBoard([](BoardId id, const Info::Boards::Board& b) {
        return Localized(b.limitedDescription).empty() && id != BoardId::normal;
    });
    struct Case {
        BoardId board;
        bool owned;
        bool counting;
    };
    // Each later case changes one condition of the first: the second makes the board owned, the
    // third takes a board without a limited text. Either change alone must stop the countdown.
    for (const Case& c : {Case{limited, false, true}, Case{limited, true, false}, Case{plain, false, false}}) {
        if (c.owned)
            BoardManager::UnlockBoard(c.board);
        else
            BoardManager::LockBoard(c.board);
        // The choice is made anew in each round because closing the popup puts the manager back on
        // its default board.
        LimitedBoardPopupManager::instance().OverrideNextShowingWithBoard(c.board);
        auto& popup = Open<LimitedBoardPopup>(UIScreens::LIMITED_BOARD_POPUP);
        ASSERT_NE(popup.timer(), nullptr);
        EXPECT_EQ(popup.timer()->gameObject()->activeSelf(), c.counting) << static_cast<int>(c.board);
        EXPECT_EQ(popup.timer()->timerIsRunning(), c.counting);
        // The limited label depends on the text alone, so it stays enabled for the owned board in
        // the second case although the countdown is gone.
        EXPECT_EQ(popup._themeLimitedLabel->enabled(), c.board == limited);
        Close(popup);
    }
}

// Checks that an open popup reacts to a change of ownership. No frame runs between the event and
// the checks, so the refresh has to happen inside the Invoke call itself.
TEST_F(LimitedPopupsTest, OwningTheBoardWhileOpenHidesTheCountdownAtTheNextUpdate) {
    const BoardId limited = kLimitedBoard;
    LimitedBoardPopupManager::instance().OverrideNextShowingWithBoard(limited);
    auto& popup = Open<LimitedBoardPopup>(UIScreens::LIMITED_BOARD_POPUP);
    // Guards the result: without a running countdown at the start, the two checks at the end would
    // hold for the wrong reason.
    ASSERT_TRUE(popup.timer()->timerIsRunning());
    BoardManager::UnlockBoard(limited);
    // The board manager's theme event refreshes the popup.
    BoardManager::themeActiveStateChanged.Invoke(BoardAbility::None);
    EXPECT_FALSE(popup.timer()->timerIsRunning());
    EXPECT_FALSE(popup.timer()->gameObject()->activeSelf());
}

TEST_F(LimitedPopupsTest, ThemeTapsShowTheThemeOnceAndTheDefaultLookAgain) {
    // The shifter offers custom buttons just for a board with themes, so the test looks for such a
    // board and does not rely on the default one.
    const BoardId board = FindBoard([](BoardId id, const Info::Boards::Board&) { return HasThemes(id); });
    LimitedBoardPopupManager::instance().OverrideNextShowingWithBoard(board);
    auto& popup = Open<LimitedBoardPopup>(UIScreens::LIMITED_BOARD_POPUP);
    // The action button spans its place, touch area included.
    auto* action = popup.boardSelectButton()->gameObject()->GetComponent<engine::ui::Widget>();
    EXPECT_EQ(action->width(), popup._boardSelectButtonParent->width());
    // The collider is checked apart from the widget because taps land on the collider; a button
    // drawn wide with a narrow collider would ignore taps near its edges.
    EXPECT_EQ(action->gameObject()->GetComponent<engine::ui::BoxCollider>()->size.x,
              static_cast<float>(popup._boardSelectButtonParent->width()));
    auto* shifter = popup._hoverboardThemeShifter.get();
    ASSERT_TRUE(shifter && shifter->gameObject()->activeInHierarchy()) << "the board's themes are offered";
    ASSERT_FALSE(shifter->customButtons().empty());
    // Index 0 stands for the default look, in which the name label shows and the theme's power
    // panel is hidden.
    EXPECT_EQ(LimitedBoardPopupManager::instance().currentlyShownThemeIndex(), 0);
    EXPECT_FALSE(popup._themePower->activeSelf());

    TapObject(*shifter->customButtons()[0]->gameObject());
    // The index is read back instead of assumed, since the first button need not belong to theme
    // 1; the later checks use whatever it turned out to be.
    const int32_t shown = LimitedBoardPopupManager::instance().currentlyShownThemeIndex();
    ASSERT_GE(shown, 1);
    const auto& themes = *HoverboardThemes::TryGetCustomThemesForBoard(board);
    EXPECT_TRUE(popup._themePower->activeSelf());
    EXPECT_FALSE(popup._nameLabel->gameObject()->activeSelf());
    // Shown indices start at 1 for custom themes while the list starts at 0, so shown index 1 is
    // themes[0].
    EXPECT_EQ(popup._themePowerLabel->text(), Localized(themes[static_cast<size_t>(shown - 1)].title));
    EXPECT_EQ(popup._themeLimitedLabel->text(), "");
    EXPECT_EQ(popup.boardSelectButton()->currentThemeIndex(), shown) << "the action button follows";

    // The same unowned theme again: nothing changes, nothing is bought.
    const int32_t keys = InventorySave::keys();
    // The key balance and the ownership are both checked, so a second tap that bought the theme
    // would be noticed even if the shown index stayed the same.
    TapObject(*shifter->customButtons()[0]->gameObject());
    EXPECT_EQ(LimitedBoardPopupManager::instance().currentlyShownThemeIndex(), shown);
    EXPECT_EQ(InventorySave::keys(), keys);
    EXPECT_FALSE(BoardManager::IsThemeOwned(board, themes[static_cast<size_t>(shown - 1)].identifier));

    // Going back to the default look reverses the swap: the power panel hides and the name label
    // returns.
    TapObject(*shifter->defaultButton()->gameObject());
    EXPECT_EQ(LimitedBoardPopupManager::instance().currentlyShownThemeIndex(), 0);
    EXPECT_FALSE(popup._themePower->activeSelf());
    EXPECT_TRUE(popup._nameLabel->gameObject()->activeSelf());
}

TEST_F(LimitedPopupsTest, TheBoardCloseEventListsTheBoardAndEachThemeWithWhatIsOwned) {
    const BoardId board = FindBoard([](BoardId id, const Info::Boards::Board&) { return HasThemes(id); });
    const auto& themes = *HoverboardThemes::TryGetCustomThemesForBoard(board);
    // HasThemes promises two or more, but the expected event text below is written for exactly
    // two.
    ASSERT_EQ(themes.size(), 2u);
    // Just the second theme is owned, and from before the popup opens. This shows that the board's
    // event reports ownership at closing and not purchases made while it was open.
    BoardManager::SetThemeAcquired(board, themes[1].identifier);
    LimitedBoardPopupManager::instance().OverrideNextShowingWithBoard(board);
    auto& popup = Open<LimitedBoardPopup>(UIScreens::LIMITED_BOARD_POPUP);
    analytics.events.clear();
    Close(popup);

    // The board's name is lowered as in the event, while the theme identifiers keep the spelling
    // of their enum names.
    const std::string name = Lower(Localized(Info::Boards::boardData().at(board).name));
    const std::string id0 = boost::describe::enum_to_string(themes[0].identifier, "");
    const std::string id1 = boost::describe::enum_to_string(themes[1].identifier, "");
    // For a board called "b" with themes X and Y the text is "Board b bought=no b_X bought=no b_Y
    // bought=yes =". The board itself stays "no", although one of its themes is owned.
    EXPECT_EQ(ClosedEvent("Limited board popup closed"), "Limited board popup closed Board " + name + " bought=no " +
                                                             name + "_" + id0 + " bought=no " + name + "_" + id1 +
                                                             " bought=yes =")
        << "each pair ends in ';', so an empty last pair follows";
}

// Two resumes are needed: the first shows that coming back does not close the popup by itself, the
// second that the passed end date does.
TEST_F(LimitedPopupsTest, AResumeAfterTheBoardOfferEndedClosesThePopup) {
    // A board whose built-in window is open a minute before its end.
    const BoardId board = FindBoard([](BoardId id, const Info::Boards::Board&) {
        // A board ending at MaxValue is passed over, as there is no moment after its end to test.
        // The 120 seconds leave room for the clock at 60 before the end: a window from 0 to 1000
        // passes, since 0 is below 880, and the test starts at 940.
        const DateTime end = BoardManager::BoardExpirationDate(id);
        return end < DateTime::MaxValue() && BoardManager::BoardStartAvailabilityDate(id) < end.AddSeconds(-120);
    });
    const DateTime expiry = BoardManager::BoardExpirationDate(board);
    // The clock moves before the popup opens, so the offer is already in its last minute when the
    // popup is set up.
    clock.SetUtcTicks(expiry.AddSeconds(-60).Ticks());
    LimitedBoardPopupManager::instance().OverrideNextShowingWithBoard(board);
    ASSERT_TRUE(LimitedBoardPopupManager::instance().IsBoardAvailable());
    Open<LimitedBoardPopup>(UIScreens::LIMITED_BOARD_POPUP);
    Resume();
    EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::LIMITED_BOARD_POPUP) << "the offer still runs";
    // One second past the end is enough, and nothing happens to the popup until the resume that
    // follows.
    clock.SetUtcTicks(expiry.AddSeconds(1).Ticks());
    Resume();
    EXPECT_EQ(controller->GetCurrentPopupName(), "");
}

// Walks the board offer's button through its conditions one at a time: visible during the offer,
// hidden under the character popup, visible again after it closes, and hidden for good once the
// board is owned.
TEST_F(LimitedPopupsTest, TheBoardOfferButtonHidesWhileTheCharacterPopupIsOpenAndAfterOwning) {
    const BoardId board = FindBoard([](BoardId id, const Info::Boards::Board&) {
        const DateTime end = BoardManager::BoardExpirationDate(id);
        return end < DateTime::MaxValue() && BoardManager::BoardStartAvailabilityDate(id) < end.AddSeconds(-120);
    });
    clock.SetUtcTicks(BoardManager::BoardExpirationDate(board).AddSeconds(-60).Ticks());
    LimitedBoardPopupManager& offer = LimitedBoardPopupManager::instance();
    offer.OverrideNextShowingWithBoard(board);
    // The character offer's own button would come first.
    CharacterManager::UnlockCharacter(kCharacter, false);
    // Owning the character takes its button away. Without this, the board button could be hidden
    // for a second reason and the checks below would prove little.
    ASSERT_FALSE(LimitedCharacterPopupManager::Instance().ShouldButtonBeVisible());
    EXPECT_TRUE(offer.ShouldButtonBeVisible());
    auto& popup = Open<LimitedCharacterPopup>(UIScreens::LIMITED_CHARACTER_POPUP);
    EXPECT_FALSE(offer.ShouldButtonBeVisible()) << "the character popup is open";
    Close(popup);
    EXPECT_TRUE(offer.ShouldButtonBeVisible());
    // The clock and the chosen board are unchanged here, so ownership is the one thing that can
    // hide the button now.
    BoardManager::UnlockBoard(board);
    EXPECT_FALSE(offer.ShouldButtonBeVisible());
}

TEST_F(LimitedPopupsTest, ClosingTheBoardPopupForgetsTheChosenBoard) {
    const BoardId board = FindBoard([](BoardId id, const Info::Boards::Board&) {
        // The board must differ from the default, or the reset to the default after closing could
        // not be seen.
        return id != LimitedBoardPopupManager::kDefaultBoard && id != BoardId::normal;
    });
    LimitedBoardPopupManager::instance().OverrideNextShowingWithBoard(board);
    auto& popup = Open<LimitedBoardPopup>(UIScreens::LIMITED_BOARD_POPUP);
    EXPECT_EQ(popup._nameLabel->text(), Localized(Info::Boards::boardData().at(board).name));
    Close(popup);
    EXPECT_EQ(LimitedBoardPopupManager::instance().currentBoardId(), LimitedBoardPopupManager::kDefaultBoard);
    // Opened without an override this time, so the name on show comes from the manager's own
    // fallback.
    auto& again = Open<LimitedBoardPopup>(UIScreens::LIMITED_BOARD_POPUP);
    EXPECT_EQ(again._nameLabel->text(),
              Localized(Info::Boards::boardData().at(LimitedBoardPopupManager::kDefaultBoard).name));
}

// ---- the limited character

TEST_F(LimitedPopupsTest, TheCharacterCountdownAndStickerFollowOwnershipOfATimeLimitedCharacter) {
    // A precondition for both cases: a character without online settings gets neither the
    // countdown nor the sticker, whoever owns it.
    ASSERT_TRUE(Characters::characterData().at(kCharacter).hasOnlineSettings);
    struct Case {
        bool owned;
        bool counting;
        Sticker sticker;
    };
    // Ownership is the one difference between the rounds, and the countdown and the limited
    // sticker must go together when it changes.
    for (const Case& c : {Case{false, true, Sticker::Limited}, Case{true, false, Sticker::None}}) {
        if (c.owned)
            CharacterManager::UnlockCharacter(kCharacter, false);
        else
            CharacterManager::LockCharacter(kCharacter);
        auto& popup = Open<LimitedCharacterPopup>(UIScreens::LIMITED_CHARACTER_POPUP);
        ASSERT_NE(popup.timer(), nullptr);
        EXPECT_EQ(popup.timer()->timerIsRunning(), c.counting) << c.owned;
        EXPECT_EQ(popup.timer()->gameObject()->activeSelf(), c.counting);
        EXPECT_EQ(popup.sticker(), c.sticker);
        EXPECT_EQ(popup._nameTitle->text(), Localized(Characters::characterData().at(kCharacter).name));
        Close(popup);
    }
}

// The running event takes precedence over the limited offer: when it names the character in view,
// the event sticker replaces the limited one. An event for another character leaves the limited
// sticker in place.
TEST_F(LimitedPopupsTest, TheEventStickerShowsWhenTheRunningEventOffersTheCharacterInView) {
    // The menus' model controller, read through the menus' own source as at start-up.
    engine::GameObject::Create("Models")->AddComponent<Menus::UIModelController>();
    // The source lives on this function's stack, so it is removed at the end of the test before it
    // goes out of scope.
    Menus::EventMenuModelsSource source;
    EventMenuModels::Install(&source);
    // An owned character shows no sticker, which would hide the difference this test is after.
    CharacterManager::LockCharacter(kCharacter);
    struct Case {
        std::string eventCharacter;
        Sticker sticker;
    };
    int64_t id = 500;
    for (const Case& c :
         {Case{boost::describe::enum_to_string(kCharacter, ""), Sticker::Event}, Case{"slick", Sticker::Limited}}) {
        // Each round gets a new event id, 501 and then 502, and Schedule rebuilds the events
        // manager, so the second round does not carry on with the first event.
        Schedule(++id, "ExpiredLimitedCharacter", c.eventCharacter);
        auto& popup = Open<LimitedCharacterPopup>(UIScreens::LIMITED_CHARACTER_POPUP);
        EXPECT_EQ(popup.sticker(), c.sticker) << c.eventCharacter;
        Close(popup);
    }
    EventMenuModels::Remove(&source);
}

TEST_F(LimitedPopupsTest, ACharacterWithoutOnlineSettingsLeavesTheCountdownAndShowsNoSticker) {
    CharacterId plain = CharacterId::slick;
    // Takes an unowned character without online settings. It has to be unowned because ownership
    // alone would already stop the countdown and remove the sticker.
    for (const auto& [id, model] : Characters::characterData())
        if (!model.hasOnlineSettings && !CharacterManager::IsCharacterOwned(id)) {
            plain = id;
            break;
        }
    // Set before opening, since the popup decides about countdown and sticker from the manager's
    // current character.
    LimitedCharacterPopupManager::Instance().SetCurrentCharacter(plain);
    auto& popup = Open<LimitedCharacterPopup>(UIScreens::LIMITED_CHARACTER_POPUP);
    EXPECT_FALSE(popup.timer()->timerIsRunning()) << "never started for it";
    EXPECT_EQ(popup.sticker(), Sticker::None);
}

// Taps the free outfit first and the priced one second, so the gift sticker must appear and then
// go away again. The last part taps the outfit already shown.
TEST_F(LimitedPopupsTest, OutfitTapsSetTheGiftStickerForAFreeOutfitOnlyAndIgnoreTheShownOne) {
    CharacterManager::LockCharacter(kCharacter);
    auto& popup = Open<LimitedCharacterPopup>(UIScreens::LIMITED_CHARACTER_POPUP);
    auto* shifter = popup._characterThemeShifter.get();
    ASSERT_TRUE(shifter && shifter->gameObject()->activeInHierarchy());
    // These are the two outfits that SetUp wrote; the default look has a button of its own and is
    // not counted here.
    ASSERT_EQ(shifter->customButtons().size(), 2u);
    struct Case {
        int32_t outfit;
        Sticker sticker;
        std::string subtitle;
    };
    // Outfit 2 has price 0 and gives the gift sticker with "Gift Look"; outfit 1 costs 30 keys and
    // gives no sticker with "Night Look".
    for (const Case& c :
         {Case{2, Sticker::Gift, Localized(kFreeTitle)}, Case{1, Sticker::None, Localized(kPricedTitle)}}) {
        engine::GameObject* button = nullptr;
        // The button is found by its theme index, so the test does not depend on the order in
        // which the shifter lays its buttons out.
        for (const auto& b : shifter->customButtons())
            if (b->themeIndex == c.outfit) button = b->gameObject();
        ASSERT_NE(button, nullptr);
        TapObject(*button);
        EXPECT_EQ(LimitedCharacterPopupManager::Instance().currentThemeIndex(), c.outfit);
        EXPECT_EQ(popup.sticker(), c.sticker) << c.outfit;
        EXPECT_EQ(popup._nameSubTitle->text(), c.subtitle);
        EXPECT_EQ(popup.characterSelectButton()->shownThemeIndex(), c.outfit) << "the action button follows";
    }
    // The shown outfit again changes nothing.
    popup._nameSubTitle->SetText("unchanged");
    // Outfit 1 is on show after the loop. A refresh would write its title over the marker text, so
    // a surviving marker proves that the tap was ignored.
    for (const auto& b : shifter->customButtons())
        if (b->themeIndex == 1) TapObject(*b->gameObject());
    EXPECT_EQ(popup._nameSubTitle->text(), "unchanged");
}

// The event lists the character, then the priced and the free outfit, each with whether it was
// bought during this opening. The purchases are merely announced through characterUnlocked and
// nothing is unlocked in the inventory, so the answers must come from what the popup heard.
TEST_F(LimitedPopupsTest, TheCharacterCloseEventReportsWhatWasBoughtWhileOpen) {
    CharacterManager::LockCharacter(kCharacter);
    // Uses the default-language name, so the event reads the same in whatever language the player
    // sees; a name without a text falls back to its key.
    const std::string name = Lower(std::string(Strings::GetDefault(Characters::characterData().at(kCharacter).name)
                                                   .value_or(Characters::characterData().at(kCharacter).name)));
    // Outfits go by their default-language titles.
    const std::string priced(Strings::GetDefault(kPricedTitle).value_or(""));
    const std::string free(Strings::GetDefault(kFreeTitle).value_or(""));
    // An empty title would still build a plausible expected text, so missing texts are caught here
    // first.
    ASSERT_FALSE(priced.empty() || free.empty());
    struct Case {
        int32_t bought; // -1: nothing
        std::string values;
    };
    // Values stand for character, priced outfit, free outfit. Buying outfit 2 gives "yes no yes",
    // as the character comes with it; index 0 is the character in the default look and gives "yes
    // no no". That the free outfit is "no" again in the last round shows that the record starts
    // afresh with each opening.
    for (const Case& c : {Case{-1, "no no no"}, Case{2, "yes no yes"}, Case{0, "yes no no"}}) {
        auto& popup = Open<LimitedCharacterPopup>(UIScreens::LIMITED_CHARACTER_POPUP);
        // The purchase completes while the popup is open.
        if (c.bought >= 0) CharacterScreenManager::characterUnlocked.Invoke(kCharacter, c.bought);
        analytics.events.clear();
        Close(popup);
        std::vector<std::string> values;
        // Splits the values at spaces. For "yes no yes" the words start at 0, 4 and 7; the last
        // finds no space after it, so substr takes the rest and the loop ends.
        for (size_t at = 0, n = 0; (at = c.values.find_first_not_of(' ', n)) != std::string::npos;) {
            n = c.values.find(' ', at);
            values.push_back(c.values.substr(at, n == std::string::npos ? n : n - at));
            if (n == std::string::npos) break;
        }
        ASSERT_EQ(values.size(), 3u);
        // With outfit 2 bought, the pairs read "name bought=yes", "name_priced bought=no" and
        // "name_free bought=yes", and the lone "=" is the empty pair after the last separator.
        EXPECT_EQ(ClosedEvent("Limited character popup closed"),
                  "Limited character popup closed Character " + name + " bought=" + values[0] + " " + name + "_" +
                      priced + " bought=" + values[1] + " " + name + "_" + free + " bought=" + values[2] + " =")
            << c.bought;
    }
}

// The unlock event is shared by all characters, so the popup has to compare the character before
// it records a purchase or changes the shown outfit.
TEST_F(LimitedPopupsTest, AnotherCharactersUnlockIsNoPurchaseOfTheOfferedOne) {
    CharacterManager::LockCharacter(kCharacter);
    auto& popup = Open<LimitedCharacterPopup>(UIScreens::LIMITED_CHARACTER_POPUP);
    // Outfit index 2 also exists for the offered character, so a popup that looked at the index
    // alone would be caught.
    CharacterScreenManager::characterUnlocked.Invoke(CharacterId::slick, 2);
    EXPECT_FALSE(popup.characterWasBought());
    EXPECT_TRUE(popup.boughtThemeNames().empty());
    EXPECT_EQ(LimitedCharacterPopupManager::Instance().currentThemeIndex(), 0) << "the shown outfit stays";
    analytics.events.clear();
    Close(popup);
    EXPECT_NE(ClosedEvent("Limited character popup closed").find(" bought=no "), std::string::npos);
    // An empty result would pass this check as well; the check before it has already made sure
    // that the event was recorded.
    EXPECT_EQ(ClosedEvent("Limited character popup closed").find("yes"), std::string::npos);
}

// The character counterpart of the board's resume test: same steps, but the end date comes from
// the character manager and no override is needed for the default character.
TEST_F(LimitedPopupsTest, AResumeAfterTheCharacterOfferEndedClosesThePopup) {
    const DateTime expiry = CharacterManager::CharacterExpirationDate(kCharacter);
    clock.SetUtcTicks(expiry.AddSeconds(-60).Ticks());
    // Makes sure the offer is running a minute before its end; otherwise the first resume would
    // say nothing about a live offer.
    ASSERT_TRUE(LimitedCharacterPopupManager::Instance().IsCharacterAvailable());
    Open<LimitedCharacterPopup>(UIScreens::LIMITED_CHARACTER_POPUP);
    Resume();
    EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::LIMITED_CHARACTER_POPUP);
    clock.SetUtcTicks(expiry.AddSeconds(1).Ticks());
    Resume();
    EXPECT_EQ(controller->GetCurrentPopupName(), "");
}

// ---- the duo-bundle variants

// Each entry's own placements differ from the popup's, so the test sees whose win.
constexpr const char* kDuoAsset = R"({
  "type": "DuoPromotion", "_isEnabled": true, "_promotionId": "duo_test", "_priority": 99,
  "_bannerTextId": "LIMITED_TEST_OUTFIT_FREE", "_inAppDataKey": "duo.test",
  "_startDate": {"Day": 1, "Month": 1, "Year": 2000}, "_expireDate": {"Day": 1, "Month": 1, "Year": 2100},
  "_entry1": {"_characterId": "monacoCharacter01", "_boardId": "hongKongBoard01",
              "_popupCharacterPosition": {"x": 1, "y": 2, "z": 3}, "_popupCharacterScale": 4,
              "_popupBoardPosition": {"x": 5, "y": 6, "z": 7}, "_popupBoardScale": 8},
  "_entry2": {"_characterId": "amsterdamCharacter01", "_boardId": "amsterdamBoard01",
              "_popupCharacterPosition": {"x": 9, "y": 10, "z": 11}, "_popupCharacterScale": 12,
              "_popupBoardPosition": {"x": 13, "y": 14, "z": 15}, "_popupBoardScale": 16}
})";

// Adds control over promotions to the limited popups' fixture. A test calls RunDuo or NoPromotion
// before it opens a variant, so that the popup is set up with that state, and then runs the same
// checks on the board and the character variant through the table from Variants.
class DuoBundlePopupsTest : public LimitedPopupsTest {
protected:
    void SetUp() override {
        LimitedPopupsTest::SetUp();
        // The view button opens this popup by name, so the controller must know it.
        RegisterPopup(std::string(UIScreens::DUO_BUNDLE_POPUP));
    }
    void TearDown() override {
        // The promotion manager is reset while the temporary resources are still the root, before
        // the base TearDown switches back.
        UI::Screens::PromotionManager::ResetForTests();
        LimitedPopupsTest::TearDown();
    }
    // The test's duo is the one promotion running.
    void RunDuo() {
        // The asset goes into the temporary copy after resources may have been loaded, so
        // UnloadAll follows to make the next LoadAll read the folder again.
        resources.Write("Promotions/DuoPromotion_Test.json", kDuoAsset);
        engine::Resources::UnloadAll();
        // Enables the test's promotion and switches the others off in one pass, so that none of
        // the shipped ones can be picked instead.
        for (const auto& promotion :
             engine::Resources::LoadAll<VARNOK::Orvane::Promotion::PromotionDefinition>("Promotions"))
            promotion->SetIsEnabled(promotion->PromotionId() == "duo_test");
        // The manager is built anew after the flags are set, so its choice rests on them and not
        // on an earlier state.
        UI::Screens::PromotionManager::ResetForTests();
        ASSERT_TRUE(UI::Screens::PromotionManager::Instance()
                        .TryGetCurrentPromotion<VARNOK::Orvane::Promotion::DuoPromotion>());
    }
    // Leaves the definitions loaded but disabled, and resets the manager so that it does not hold
    // on to a promotion chosen before.
    void NoPromotion() {
        for (const auto& promotion :
             engine::Resources::LoadAll<VARNOK::Orvane::Promotion::PromotionDefinition>("Promotions"))
            promotion->SetIsEnabled(false);
        UI::Screens::PromotionManager::ResetForTests();
    }
    // Describes one bundle popup by name and by two accessors. The accessors are plain function
    // pointers, which lambdas without captures convert to, and they cast from UIScreen, so one
    // loop can drive both popup classes.
    struct Variant {
        std::string_view name;
        DuoBundleParts* (*parts)(UIScreen&);
        engine::ui::Widget* (*action)(UIScreen&);
    };
    // The casts are to references, so a screen of the wrong class throws std::bad_cast instead of
    // handing back a null pointer.
    static std::vector<Variant> Variants() {
        return {
            {UIScreens::LIMITED_BOARD_BUNDLE_POPUP,
             [](UIScreen& s) { return &dynamic_cast<LimitedBoardBundlePopup&>(s).bundle; },
             [](UIScreen& s) -> engine::ui::Widget* {
                 return dynamic_cast<LimitedBoardBundlePopup&>(s)
                     .boardSelectButton()
                     ->gameObject()
                     ->GetComponent<engine::ui::Widget>();
             }},
            {UIScreens::LIMITED_CHARACTER_BUNDLE_POPUP,
             [](UIScreen& s) { return &dynamic_cast<LimitedCharacterBundlePopup&>(s).bundle; },
             [](UIScreen& s) -> engine::ui::Widget* {
                 return dynamic_cast<LimitedCharacterBundlePopup&>(s)
                     .characterSelectButton()
                     ->gameObject()
                     ->GetComponent<engine::ui::Widget>();
             }},
        };
    }
    // Returns the screen as a UIScreen because the class differs by variant; the variant's
    // accessors do the cast.
    UIScreen& OpenVariant(std::string_view name) {
        controller->PushPopup(name);
        Frames(2);
        UIScreen* screen = controller->GetScreenFromCache(std::string(name));
        EXPECT_NE(screen, nullptr) << name;
        return *screen;
    }
};

// Checks where each value of the render setup comes from. The placements in kDuoAsset are numbered
// 1 to 16 so that a value from the entry can be told from one of the popup's own.
TEST_F(DuoBundlePopupsTest, ThePairsRenderInOrderWithThePopupsPlacementsAndTheEntriesBoardSizes) {
    RunDuo();
    for (const Variant& v : Variants()) {
        SCOPED_TRACE(v.name);
        UIScreen& popup = OpenVariant(v.name);
        DuoBundleParts& parts = *v.parts(popup);
        ASSERT_NE(parts.renderSetup(), nullptr);
        const auto& objects = parts.renderSetup()->renderTextureObjects;
        // Two pairs of character and board: indices 0 and 1 belong to the first entry, 2 and 3 to
        // the second, so characters sit at even indices and boards at odd ones.
        ASSERT_EQ(objects.size(), 4u);
        const std::vector<Characters::CharacterId> rendered{parts.renderSetup()->_characters[0]._characterId,
                                                            parts.renderSetup()->_characters[1]._characterId};
        EXPECT_EQ(rendered, (std::vector{CharacterId::monacoCharacter01, CharacterId::amsterdamCharacter01}));
        // Characters: the popup's placements replace the entries'.
        EXPECT_EQ(objects[0].position, parts._character1Position);
        EXPECT_EQ(objects[0].rotation, parts._character1Rotation);
        EXPECT_EQ(objects[0].scale, parts._character1Scale);
        EXPECT_EQ(objects[2].position, parts._character2Position);
        EXPECT_EQ(objects[2].rotation, parts._character2Rotation);
        EXPECT_EQ(objects[2].scale, parts._character2Scale);
        // Boards: both start at the first board's place, the second then moves; sizes stay the entries'.
        EXPECT_EQ(objects[1].position, parts._board1Position);
        EXPECT_EQ(objects[1].rotation, parts._board1rotation);
        // The first entry's single board scale of 8 is spread over three axes, and the second
        // entry's 16 likewise below.
        EXPECT_EQ(objects[1].scale, (engine::Vector3{8, 8, 8}));
        EXPECT_EQ(objects[3].position, parts._board2Position);
        EXPECT_EQ(objects[3].rotation, parts._board2rotation);
        EXPECT_EQ(objects[3].scale, (engine::Vector3{16, 16, 16}));
        EXPECT_EQ(objects[1].name, Info::Boards::boardData().at(BoardId::hongKongBoard01).boardModelName);
        EXPECT_EQ(objects[3].name, Info::Boards::boardData().at(BoardId::amsterdamBoard01).boardModelName);
        // The boards' delay is held to a range from 0 to half a second, not to an exact value.
        for (size_t board : {1u, 3u}) {
            EXPECT_GE(objects[board].animationDelay, 0.0f);
            EXPECT_LE(objects[board].animationDelay, 0.5f);
        }
        // Alpha 0 keeps the models' background transparent, so the popup's own artwork shows
        // behind them.
        EXPECT_EQ(parts.renderSetup()->cameraSettingsOverride().backgroundColor, (engine::Color{1, 1, 1, 0}));
        // The action button takes the variant's size.
        engine::ui::Widget* action = v.action(popup);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->width(), 143);
        EXPECT_EQ(action->height(), 58);
        const auto* box = action->gameObject()->GetComponent<engine::ui::BoxCollider>();
        ASSERT_NE(box, nullptr);
        // Taps go by the collider, so it must take the new size along with the widget.
        EXPECT_EQ(box->size.x, 143.0f) << "the whole button takes taps";
        EXPECT_EQ(box->size.y, 58.0f);
        // The ribbon's text comes from the promotion's _bannerTextId, which the asset points at
        // the free outfit's title.
        EXPECT_EQ(parts._ribbonLabel->text(), Localized(kFreeTitle));
        EXPECT_EQ(parts._viewLabel->text(), Localized("STORE_EVENT_CELL_BUTTON_VIEW"));
        // Clears the stack so that the next variant opens on its own.
        controller->CloseAllPopups();
        Frames(2);
    }
}

TEST_F(DuoBundlePopupsTest, TheViewButtonClosesEveryPopupAndOpensTheBundle) {
    RunDuo();
    for (const Variant& v : Variants()) {
        SCOPED_TRACE(v.name);
        UIScreen& popup = OpenVariant(v.name);
        engine::GameObject* view = nullptr;
        // Looks among the direct children by name and keeps the last match; the assertion below
        // stops the test if there is none.
        for (int32_t i = 0; i < popup.transform()->childCount(); ++i)
            if (popup.transform()->GetChild(i)->gameObject()->name() == "ViewBundleButton")
                view = popup.transform()->GetChild(i)->gameObject();
        ASSERT_NE(view, nullptr);
        TapObject(*view);
        EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::DUO_BUNDLE_POPUP);
        // The current popup's name would also be right if the bundle merely lay on top, so the
        // variant itself must be inactive too.
        EXPECT_FALSE(popup.gameObject()->activeInHierarchy()) << "closed first";
        controller->CloseAllPopups();
        Frames(2);
    }
}

TEST_F(DuoBundlePopupsTest, AResumeAfterTheOffersEndClosesTheVariantToo) {
    RunDuo();
    const BoardId board = FindBoard([](BoardId id, const Info::Boards::Board&) {
        const DateTime end = BoardManager::BoardExpirationDate(id);
        return end < DateTime::MaxValue() && BoardManager::BoardStartAvailabilityDate(id) < end.AddSeconds(-120);
    });
    struct Case {
        std::string_view popup;
        DateTime end;
    };
    // Each variant follows its own offer: the board variant ends with the board's date, the
    // character variant with the character's. The clock is set again in each round to a minute
    // before that end, whichever of the two dates comes first.
    for (const Case& c :
         {Case{UIScreens::LIMITED_BOARD_BUNDLE_POPUP, BoardManager::BoardExpirationDate(board)},
          Case{UIScreens::LIMITED_CHARACTER_BUNDLE_POPUP, CharacterManager::CharacterExpirationDate(kCharacter)}}) {
        SCOPED_TRACE(c.popup);
        clock.SetUtcTicks(c.end.AddSeconds(-60).Ticks());
        // Repeated in each round because a closed board popup drops the chosen board.
        LimitedBoardPopupManager::instance().OverrideNextShowingWithBoard(board);
        OpenVariant(c.popup);
        Resume();
        ASSERT_EQ(controller->GetCurrentPopupName(), c.popup) << "the offer still runs";
        clock.SetUtcTicks(c.end.AddSeconds(1).Ticks());
        Resume();
        EXPECT_EQ(controller->GetCurrentPopupName(), "");
    }
}

// Without a duo promotion the variant must still open as the plain limited popup, with no render
// setup and an empty ribbon, and log the error once when it is set up.
TEST_F(DuoBundlePopupsTest, WithoutADuoTheVariantWorksAsItsBaseAndSaysSoOncePerSetUp) {
    NoPromotion();
    for (const Variant& v : Variants()) {
        SCOPED_TRACE(v.name);
        // A capture for each variant keeps the counts apart; otherwise the second variant would
        // start with the first one's error.
        engine::ScopedLogCapture logs;
        UIScreen& popup = OpenVariant(v.name);
        DuoBundleParts& parts = *v.parts(popup);
        EXPECT_EQ(parts.renderSetup(), nullptr);
        EXPECT_EQ(parts._ribbonLabel->text(), "");
        // Each matching entry adds true, which counts as 1, so other log lines do not affect the
        // sum.
        int errors = 0;
        for (const auto& entry : logs->Entries())
            errors += entry.type == engine::LogType::Error && entry.message == "Could not get Duo promotion";
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(controller->GetCurrentPopupName(), v.name) << "the base popup shows";
        controller->CloseAllPopups();
        Frames(2);
        // A second showing makes nothing anew.
        OpenVariant(v.name);
        // The capture still holds the first showing's entry. A total of 1 therefore means the
        // second showing logged nothing new; a repeated set-up would bring it to 2.
        errors = 0;
        for (const auto& entry : logs->Entries())
            errors += entry.type == engine::LogType::Error && entry.message == "Could not get Duo promotion";
        EXPECT_EQ(errors, 1);
        controller->CloseAllPopups();
        Frames(2);
    }
}

} // namespace
