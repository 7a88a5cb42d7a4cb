// The promo-code popups as a player meets them: the code typed into the field as
// the keyboard's text, the OK button tapped through the hit test, the redemption
// service answering as the test says; the restored-items popup pushed after a
// restoration.
#include "ui/store/popups/PromoCodePopup.h"

#include "engine/input/Input.h"
#include "engine/rendering/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "localization/Strings.h"
#include "progression/hooks/CodeRedemption.h"
#include "progression/promocodes/PromoCodeManager.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/rewards/celebration/RestoredContentHelper.h"
#include "ui/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using State = PromoCodePopup::PromoCodeButtonState;

// The redemption service: writes down each code asked for and answers with the
// error text the test set, or holds the answer.
class Service : public ICodeRedemption {
public:
    // The code is noted before any answer. With an error text set, the handler runs inside this
    // call; without one it is never called and the request stays open, which the spinner and
    // closing tests rely on. No payload is ever delivered.
    engine::RoutineHandle GetPayloadAsync(const std::string& code, GetPayloadCompleteHandler handler) override {
        requested.push_back(code);
        if (errorText) handler(std::nullopt, errorText);
        return {};
    }
    // Confirms at once, so a payout confirmation never holds up a test.
    engine::RoutineHandle PostPayoutConfirmationAsync(const std::string&,
                                                      PostPayoutConfirmationCompleteHandler handler) override {
        handler(true, std::nullopt);
        return {};
    }
    // Empty means that the answer is held back.
    std::optional<std::string> errorText;
    // Holds the codes exactly as the service received them, in order, so tests can see both the
    // lower-casing and that nothing was sent.
    std::vector<std::string> requested;
};

// Falls back to the key when the text is missing.
std::string Text(const char* key) {
    return std::string(Strings::Get(key).value_or(key));
}

// Runs the popups on a real screen controller with only the redemption service replaced. The
// service is a member, so each test starts with no requests noted and no answer set.
class PromoCodePopupTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        world.Up();
        UI::ColorData::ResetForTests();
        PromoCodeManager::ResetForTests();
        engine::Resources::RegisterTemplate<PromoCodePopup>();
        engine::Resources::RegisterTemplate<PromoCodeRestoredPopup>();
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + "PromoCodePopup");
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + "PromoCodeRestoredPopup");
        RegisterScreen("FrontScreen");
        // Installed by address before any popup can ask for a code, and removed first in TearDown
        // while the member is still alive.
        CodeRedemption::Install(&service);
        Controller();
        controller->PushScreen("FrontScreen");
        Frames(2);
    }
    void TearDown() override {
        CodeRedemption::Remove(&service);
        ScreenControllerTest::TearDown();
        PromoCodeManager::ResetForTests();
        UI::ColorData::ResetForTests();
        world.Down();
    }
    PromoCodePopup& Open() {
        controller->PushPopup("PromoCodePopup");
        Frames(2);
        auto* popup = dynamic_cast<PromoCodePopup*>(controller->GetScreenFromCache("PromoCodePopup"));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Checks that the object is what a finger would hit, taps its centre and runs one frame. The
    // assertion leaves only this helper, so the calling test carries on after a covered object.
    void TapObject(const engine::GameObject& object) {
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(object);
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, &object) << "something covers it";
        Tap(centre);
        Frames(1);
    }
    // Taps the field and types the text on the keyboard.
    void Type(PromoCodePopup& popup, const std::string& text) {
        // The tap gives the field the keyboard; the injected text goes to the field that has it.
        TapObject(*popup._input->gameObject());
        engine::Input::InjectText(text);
        Frames(1);
    }
    // Runs one frame more than TapObject does, because a code refused without a request is
    // answered on the frame after the tap.
    void Submit(PromoCodePopup& popup) {
        TapObject(*popup._okButtonFillSprite->gameObject());
        Frames(1);
    }
    // Looks at the box before the label, so an empty result means that no error is shown, whatever
    // text the label still holds.
    std::string ErrorShown(PromoCodePopup& popup) {
        return popup._errorBoxObject->activeSelf() ? popup._errorBoxLabel->text() : std::string();
    }

    storetest::StoreWorld world;
    Service service;
};

// No error text is set, so the service keeps the answer back and the popup can be looked at while
// it waits.
TEST_F(PromoCodePopupTest, ATypedCodeIsSentLowerCaseAndThePopupWaitsWithTheSpinner) {
    PromoCodePopup& popup = Open();
    Type(popup, "SummerRUN24");
    // The field keeps the spelling as typed; only the code that is sent changes to lower case.
    EXPECT_EQ(popup._input->value(), "SummerRUN24");
    Submit(popup);
    EXPECT_EQ(service.requested, (std::vector<std::string>{"summerrun24"}));
    EXPECT_EQ(popup.state(), State::Loading);
    EXPECT_TRUE(popup._okButtonSpinner->activeSelf());
    EXPECT_FALSE(popup._okButtonCheckmark->activeSelf());
    // The field takes no taps while the code is out.
    const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*popup._input->gameObject());
    EXPECT_NE(engine::ui::Query::HitTest(centre.x, centre.y).object, popup._input->gameObject());
}

// Feeds the popup one answer after another and compares the text in the error box. The number
// after "Errorcode:" chooses the text, and an answer without such a number is judged by its
// wording.
TEST_F(PromoCodePopupTest, TheServicesErrorCodesShowTheirTextsAndUnknownOnesTheirNumber) {
    struct Case {
        const char* answer;
        std::string shown;
    };
    // 7004, 7005 and 7002 have texts of their own, while 7003 and 8123 are shown as plain numbers.
    // A failed request asks the player to try again, and an answer that fits no pattern points to
    // support.
    const std::vector<Case> cases = {
        {"Code unknown, Errorcode: 7004", Text("PROMO_CODES_ERROR_CODE_NOT_EXIST")},
        {"Expired, Errorcode: 7005", Text("PROMO_CODES_ERROR_CODE_EXPIRED")},
        {"Busy, Errorcode: 7002", Text("PROMO_CODES_ERROR_TRY_AGAIN")},
        {"Odd, Errorcode: 7003", "Error Code: 7003"},
        {"New, Errorcode: 8123", "Error Code: 8123"},
        {"Request failed: timeout", Text("PROMO_CODES_ERROR_TRY_AGAIN")},
        {"garbled", Text("PROMO_CODES_ERROR_CONTACT_SUPPORT")},
    };
    // One popup serves all cases. That works because Type taps the field first, which takes the
    // popup out of the inactive state the previous error left it in.
    PromoCodePopup& popup = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        service.errorText = c.answer;
        Type(popup, "abc");
        Submit(popup);
        EXPECT_EQ(ErrorShown(popup), c.shown);
        EXPECT_EQ(popup.state(), State::Inactive);
        // The OK button takes no tap until the field is touched again.
        const engine::Vector2 ok = engine::ui::Query::ScreenCenter(*popup._okButtonFillSprite->gameObject());
        EXPECT_NE(engine::ui::Query::HitTest(ok.x, ok.y).object, popup._okButtonFillSprite->gameObject());
    }
    // The last error stays up until the field is touched. The touch then clears the error and the
    // old text and makes the button active again.
    EXPECT_TRUE(popup._errorBoxObject->activeSelf());
    TapObject(*popup._input->gameObject());
    EXPECT_EQ(popup.state(), State::Active);
    EXPECT_EQ(ErrorShown(popup), "");
    EXPECT_EQ(popup._input->value(), "");
}

// Codes that cannot be sent are refused by the popup itself: the field is emptied, the button
// stays active and no error text appears.
TEST_F(PromoCodePopupTest, ACodeNothingCanBeSentOfIsRefusedWithTheResetAndNoRequest) {
    struct Case {
        const char* name;
        std::string value;
    };
    // The control character's literal is split in two because a hex escape takes in all hex digits
    // that follow. Written in one piece, the "cd" would become part of the escape.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"blanks", "   "},
        {"a control character", "ab\x01"
                                "cd"},
        {"a line break inside", "ab\ncd"},
        {"longer than the field takes", std::string(200, 'x')},
    };
    PromoCodePopup& popup = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set directly instead of typed, so the value reaches the check on submit without passing
        // through the keyboard input first.
        popup._input->SetValue(c.value);
        Submit(popup);
        // The list is never cleared between cases, so it has to stay empty through the whole loop.
        EXPECT_TRUE(service.requested.empty());
        EXPECT_EQ(popup.state(), State::Active);
        EXPECT_EQ(ErrorShown(popup), "");
        EXPECT_EQ(popup._input->value(), "");
    }
}

TEST_F(PromoCodePopupTest, ACodeUsedBeforeIsAnsweredOnTheNextFrameWithoutARequest) {
    // The used code is stored in lower case and typed in upper case, so the match shows that the
    // comparison is made after lower-casing.
    UserSave::promoCodes().push_back("spring5");
    PromoCodePopup& popup = Open();
    Type(popup, "SPRING5");
    // Tapped without Submit, so that the request list is looked at before the extra frame in which
    // the answer is expected.
    TapObject(*popup._okButtonFillSprite->gameObject());
    EXPECT_TRUE(service.requested.empty());
    Frames(1);
    EXPECT_EQ(ErrorShown(popup), Text("PROMO_CODES_ERROR_CODE_BEEN_USED"));
}

TEST_F(PromoCodePopupTest, TheCaretFollowsTheTextAndBlinksEveryHalfSecond) {
    PromoCodePopup& popup = Open();
    EXPECT_FALSE(popup.caretShown());
    Type(popup, "ab");
    EXPECT_TRUE(popup.caretShown());
    // The caret stands two units behind the printed text, measured from the label's own position,
    // so it moves on as the text grows.
    const float x = popup._codeInputLabelIndicator->transform()->localPosition().x;
    EXPECT_NEAR(x,
                popup._codeInputLabel->transform()->localPosition().x + popup._codeInputLabel->printedSize().x + 2.0f,
                0.01f);
    Type(popup, "cdef");
    EXPECT_GT(popup._codeInputLabelIndicator->transform()->localPosition().x, x);
    // Frames of 30 ms: the caret stays for half a second, then toggles every half second.
    int firstToggle = -1, toggles = 0;
    // At 30 ms a frame, half a second passes during frame 17 (0.51 s), and the range of 15 to 18
    // leaves room for time already run since typing. The 66 frames cover 1.98 s, enough for the
    // toggles near 0.5, 1.0 and 1.5 s but not for a fourth at 2 s.
    bool shown = popup.caretShown();
    for (int frame = 1; frame <= 66; ++frame) {
        Frame(0.03);
        if (popup.caretShown() == shown) continue;
        shown = popup.caretShown();
        ++toggles;
        if (firstToggle < 0) firstToggle = frame;
    }
    EXPECT_GE(firstToggle, 15);
    EXPECT_LE(firstToggle, 18);
    EXPECT_EQ(toggles, 3);
}

// Checks that the caret depends on the keyboard as well as on the blink timer.
TEST_F(PromoCodePopupTest, TheCaretGoesWhenTheKeyboardDoes) {
    PromoCodePopup& popup = Open();
    Type(popup, "ab");
    ASSERT_TRUE(popup.caretShown());
    // Return submits the field and puts the keyboard away.
    engine::Input::InjectText("\n");
    Frames(1);
    ASSERT_FALSE(engine::ui::TextField::keyboardVisible());
    // Sixty frames of 30 ms are 1.8 s, longer than three blink intervals, so a timer that still
    // ran would show the caret at some point.
    for (int frame = 0; frame < 60; ++frame) {
        Frame(0.03);
        ASSERT_FALSE(popup.caretShown()) << "frame " << frame;
    }
    // Tapping the field again brings both back.
    TapObject(*popup._input->gameObject());
    EXPECT_TRUE(engine::ui::TextField::keyboardVisible());
    EXPECT_TRUE(popup.caretShown());
}

// Calls the fitting function on its own, without a popup. The side that limits the size takes the
// guide's full length and the other follows from the aspect, rounded up.
TEST(PromoCodeArtworkFit, TheArtworkKeepsItsAspectInsideTheGuide) {
    struct Case {
        int32_t guideWidth, guideHeight, textureWidth, textureHeight;
        std::optional<PromoCodePopup::ArtworkSize> fitted;
    };
    // For the narrow guide 240 * 320 / 700 is 109.7, giving 110; for the flat one 100 * 700 / 320
    // is 218.75, giving 219. A texture width or guide height of zero leaves no size to compute, so
    // there is no result.
    const std::vector<Case> cases = {
        {240, 350, 700, 320, PromoCodePopup::ArtworkSize{240, 110}}, // narrow guide: its width, height rounded up
        {240, 100, 700, 320, PromoCodePopup::ArtworkSize{219, 100}}, // flat guide: its height, width rounded up
        {200, 100, 400, 200, PromoCodePopup::ArtworkSize{200, 100}}, // the same aspect fills it
        {240, 100, 0, 320, std::nullopt},
        {240, 0, 700, 320, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.guideWidth << "x" << c.guideHeight << " " << c.textureWidth << "x" << c.textureHeight);
        EXPECT_EQ(PromoCodePopup::FitInside(c.guideWidth, c.guideHeight, c.textureWidth, c.textureHeight), c.fitted);
    }
}

TEST_F(PromoCodePopupTest, TheArtworkIsFittedIntoItsGuideOnceLaidOut) {
    PromoCodePopup& popup = Open();
    const engine::ui::Widget& guide = *popup._charactersGuide;
    const engine::ui::TextureWidget& artwork = *popup._charactersTexture;
    // Makes sure that the width is the limiting side. If the guide were flatter, the artwork would
    // take its height instead and the two checks below would not apply.
    ASSERT_GT(guide.height(), guide.width() * 320 / 700) << "the guide is narrower than the artwork";
    EXPECT_EQ(artwork.width(), guide.width());
    // Adding 699 before the integer division by 700 rounds up: a guide 240 wide gives (76800 +
    // 699) / 700 = 110.
    EXPECT_EQ(artwork.height(), (guide.width() * 320 + 699) / 700);
    EXPECT_FLOAT_EQ(artwork.transform()->localPosition().x, guide.transform()->localPosition().x);
}

// The held answer leaves the request running, and the assertion before closing proves that there
// is something to stop.
TEST_F(PromoCodePopupTest, ClosingStopsTheRequestInFlight) {
    PromoCodePopup& popup = Open();
    Type(popup, "held");
    Submit(popup);
    ASSERT_TRUE(PromoCodeManager::instance().isRequestRunning());
    controller->ClosePopup();
    Frames(1);
    EXPECT_FALSE(PromoCodeManager::instance().isRequestRunning());
}

// Two screen shapes, 1.55 and 1.7 times as high as wide, must give different top offsets. The
// offset is worked out once and kept, even if the resolution changes while the popup lives.
TEST_F(PromoCodePopupTest, TheVerticalOffsetComesFromTheAspectOnceAPopupLife) {
    struct Case {
        int32_t width, height;
        float top;
    };
    const std::vector<Case> cases = {{1000, 1550, 13.0f}, {1000, 1700, -18.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        engine::Screen::SetResolution(c.width, c.height);
        PromoCodePopup& popup = Open();
        const float offset = popup.screenOffset();
        EXPECT_FLOAT_EQ(offset, UIScreen::CalculateCenterOffsetFromTopOffset(c.top));
        // Changes the screen to twice as high as wide under the open popup; the offset must stay
        // as it was first computed.
        engine::Screen::SetResolution(c.width, c.width * 2);
        EXPECT_FLOAT_EQ(popup.screenOffset(), offset) << "kept";
        // The fixture is taken down and set up again by hand, because only a newly loaded popup
        // computes its offset again. Ending on SetUp leaves a live fixture for the TearDown the
        // test framework runs afterwards.
        TearDown();
        SetUp();
    }
}

// Sets the restored counts and compares the icons of the rows with the expected list. A count of
// zero gives no row, so 0, 0, 5, 300 shows keys and coins only, and the order stays characters,
// boards, keys, coins.
TEST_F(PromoCodePopupTest, TheRestoredPopupListsTheNonZeroCountsInItsOrderFromOneLeftEdge) {
    struct Case {
        int32_t characters, boards, keys, coins;
        std::vector<std::string> icons;
    };
    const std::vector<Case> cases = {
        {2, 1, 5, 300, {"ic_character", "ic_boards", "ic_keys", "ic_coins"}},
        {0, 0, 5, 300, {"ic_keys", "ic_coins"}},
        {1, 0, 0, 0, {"ic_character"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icons.size());
        // All four counts are written in each case, so nothing is carried over from the one
        // before, and they are set before the push because the rows are built from them.
        PromoCodeManager& manager = PromoCodeManager::instance();
        manager.restoredNumberOfCharacters = c.characters;
        manager.restoredNumberOfBoards = c.boards;
        manager.restoredNumberOfKeys = c.keys;
        manager.restoredNumberOfCoins = c.coins;
        controller->PushPopup("PromoCodeRestoredPopup");
        Frames(2);
        auto* popup = dynamic_cast<PromoCodeRestoredPopup*>(controller->GetScreenFromCache("PromoCodeRestoredPopup"));
        ASSERT_NE(popup, nullptr);
        std::vector<std::string> icons;
        for (const engine::Ref<engine::GameObject>& row : popup->rows())
            icons.push_back(row->GetComponent<RestoredContentHelper>()->_objSprite->spriteName());
        EXPECT_EQ(icons, c.icons);
        for (const engine::Ref<engine::GameObject>& row : popup->rows())
            EXPECT_FLOAT_EQ(row->transform()->localPosition().x, popup->rows()[0]->transform()->localPosition().x);
        // Closing and a second restoration rebuild the list.
        TapObject(*popup->_buttonFillSprite->gameObject());
        EXPECT_NE(controller->GetCurrentPopupName(), "PromoCodeRestoredPopup");
    }
}

// The restored popup's OK button darkens to its pressed colour under the finger and
// takes its normal colour back when let go, which closes the popup.
TEST_F(PromoCodePopupTest, TheRestoredPopupsOkButtonShowsItsPressedColourWhileHeld) {
    // A single non-zero count is enough to give the popup a row to show.
    PromoCodeManager::instance().restoredNumberOfCoins = 500;
    controller->PushPopup("PromoCodeRestoredPopup");
    Frames(2);
    auto* popup = dynamic_cast<PromoCodeRestoredPopup*>(controller->GetScreenFromCache("PromoCodeRestoredPopup"));
    ASSERT_NE(popup, nullptr);
    const engine::ui::Sprite& fill = *popup->_buttonFillSprite;
    const UI::ColorData& colors = UI::ColorData::instance();
    EXPECT_EQ(fill.color(), colors.grass);
    const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*fill.gameObject());
    ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, fill.gameObject()) << "something covers it";
    // The touch is sent in two halves instead of as a tap, so the colour can be read while the
    // finger is still down.
    Touch(0, centre, engine::TouchPhase::Began);
    EXPECT_EQ(fill.color(), colors.avocado);
    Touch(0, centre, engine::TouchPhase::Ended);
    EXPECT_EQ(fill.color(), colors.grass);
    EXPECT_NE(controller->GetCurrentPopupName(), "PromoCodeRestoredPopup");
}

// Uses a bare row without any popup, with the sprite and label it needs wired up by hand.
TEST_F(PromoCodePopupTest, ARestoredRowSitsAtItsLeftEdgeAndShowsTheLastSetUp) {
    engine::GameObject* object = engine::GameObject::Create("Row");
    // A starting position other than the row's own edge shows what Setup changes: x goes from 12
    // to -66, while y stays 7 and z stays 0.
    object->transform()->SetLocalPosition({12, 7, 0});
    auto* row = object->AddComponent<RestoredContentHelper>();
    row->_objSprite = engine::GameObject::Create("Icon")->AddComponent<engine::ui::Sprite>();
    row->_objLabel = engine::GameObject::Create("Text")->AddComponent<engine::ui::Label>();
    // Empty values are accepted: the row still moves to its edge and simply shows nothing.
    row->Setup("", "");
    EXPECT_EQ(object->transform()->localPosition(), (engine::Vector3{-66, 7, 0}));
    EXPECT_EQ(row->_objSprite->spriteName(), "");
    EXPECT_EQ(row->_objLabel->text(), "");
    // Set up twice in a row, as for a reused row; the second call must replace both the icon and
    // the text.
    row->Setup("ic_keys", "5 keys");
    row->Setup("ic_coins", "300 coins");
    EXPECT_EQ(row->_objSprite->spriteName(), "ic_coins");
    EXPECT_EQ(row->_objLabel->text(), "300 coins");
    EXPECT_EQ(row->_objLabel->color(), UI::ColorData::instance().white);
    EXPECT_EQ(row->_objLabel->effectColor(), UI::ColorData::instance().shadow);
}

} // namespace
