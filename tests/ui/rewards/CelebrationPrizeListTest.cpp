// The prize-list button of the celebration: the one that fits the box at the front
// shows, and a tap on it opens the popup that lists what that box holds.
#include "CelebrationTestSupport.h"
#include "analytics/facade/Flurry.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/widgets/Label.h"
#include "platform/deviceutility/SafeArea.h"
#include "support/SafeAreaTestSupport.h"
#include "ui/rewards/prizes/PrizePopups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The analytics events as "name|key=value|…".
class AnalyticsEvents final : public IFlurry {
public:
    // Joins the parameters in the order the map yields them, so an expected line fixes their order
    // too. An event without parameters is recorded as its bare name, as "Super Mystery Box prizes"
    // is in the first table.
    void LogEvent(std::string_view eventName, const OrderedMap<std::string, std::string>& parameters) override {
        std::string line(eventName);
        for (const auto& [key, value] : parameters)
            line += "|" + key + "=" + value;
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

// Adds the prize popups and an analytics recorder to the celebration fixture. The tests read the
// screen through Named, which counts a hidden object as absent, so "the button shows" is written
// as a non-null result.
class CelebrationPrizeListTest : public CelebrationTest {
protected:
    void SetUp() override {
        CelebrationTest::SetUp();
        PrizePopups::Register();
        // The controller looks popups up by these names: the ones a prize button opens must match
        // the popup column of the first table.
        for (const char* name :
             {"PrizeMBPopup", "PrizeSMBPopup", "PrizeMMBPopup", "TokenMysteryBoxPopup", "TokenMysteryBoxPrizesPopup"})
            registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + name);
        Flurry::Install(&events);
    }
    void TearDown() override {
        // The recorder is a member of this fixture, so the facade has to let go of it before the
        // fixture is destroyed.
        Flurry::Remove(&events);
        CelebrationTest::TearDown();
    }
    // False covers three states: the button is hidden, it has no collider, or its collider is
    // switched off. A true result therefore means that the button is active and its collider is
    // on.
    bool OpenEnabled() const {
        engine::GameObject* open = Named("OpenButton");
        auto* collider = open ? open->GetComponent<engine::ui::BoxCollider>() : nullptr;
        return collider && collider->enabled();
    }
    AnalyticsEvents events;
};

// Runs the whole path for four origins: show the box, open its list, try to go back, close the
// list, then open the box. All cases share one controller, so each has to leave no celebration
// behind for the next.
TEST_F(CelebrationPrizeListTest, TheFrontBoxsPrizeListOpensItsPopup) {
    struct Case {
        Origin origin;
        const char* button;
        const char* popup;
        std::vector<std::string> logged;
    } cases[] = {
        {Origin::MysteryBox, "PrizeButton0", "PrizeMBPopup", {"Mysterybox view prices|Screen Name=ShowMysteryBox"}},
        {Origin::SuperMysteryBox,
         "PrizeButton1",
         "PrizeSMBPopup",
         {"Mysterybox view prices|Screen Name=ShowSuperMysteryBox", "Super Mystery Box prizes"}},
        {Origin::MysteryBoxMini,
         "PrizeButton2",
         "PrizeMMBPopup",
         {"Mysterybox view prices|Screen Name=ShowMiniMysteryBox", "Mini Mystery Box prizes"}},
        {Origin::TokenMysteryBox,
         "PrizeButton3",
         "TokenMysteryBoxPrizesPopup",
         {"Character token box view prices|ScreenName=CelebrationPopup"}},
    };
    for (const Case& c : cases) {
        Queue(Make(c.origin, Type::coins, 100));
        Celebrate();
        ASSERT_TRUE(Shown());
        Frames(30);
        // Exactly the button of this case may be present. The std::string makes the comparison go
        // by text, since two const char pointers would be compared by address.
        for (const char* other : {"PrizeButton0", "PrizeButton1", "PrizeButton2", "PrizeButton3"})
            EXPECT_EQ(Named(other) != nullptr, std::string(other) == c.button) << c.popup << " " << other;
        // Drops what queueing and showing the box may have logged, so the comparison below holds
        // the tap to exactly these events in this order.
        events.lines.clear();
        ASSERT_TRUE(TapControl(c.button)) << c.button;
        Frames(2);
        EXPECT_EQ(controller->GetCurrentPopupName(), c.popup);
        EXPECT_EQ(events.lines, c.logged) << c.popup;
        // The box waits out of sight and cannot be opened under the list.
        ASSERT_NE(Popup().BoxObject(0), nullptr);
        // activeSelf reads the box's own flag, so this fails if just a parent were hidden and the
        // box itself left on.
        EXPECT_FALSE(Popup().BoxObject(0)->activeSelf()) << c.popup;
        EXPECT_FALSE(OpenEnabled()) << c.popup;
        // The back button must not start the reveal while the list lies on top. The two frames
        // give a wrongly started celebration time to show itself.
        Popup().BackButtonPressed();
        Frames(2);
        EXPECT_FALSE(Popup().celebrationHasStarted()) << c.popup;
        // Closing the list has to undo both changes made when it opened: the box becomes active
        // again and the open button takes taps again.
        controller->ClosePopup(c.popup);
        Frames(2);
        ASSERT_TRUE(Shown()) << "the celebration waits under the list";
        EXPECT_TRUE(Popup().BoxObject(0)->activeSelf()) << c.popup;
        EXPECT_TRUE(OpenEnabled()) << c.popup;
        // One reward was queued, so one is revealed and continued. This also empties the screen
        // before the next origin is queued.
        EXPECT_EQ(CelebrateByTaps(), 1) << c.popup;
        Frames(5);
    }
}

// The screen dressed for the front box's origin: the coin box, the open button, the
// weekly-hunt title with its stripes, and the prize-list button that fits.
TEST_F(CelebrationPrizeListTest, EachOriginDressesTheScreenItsOwnWay) {
    // One row for each origin, with what must show before any tap. Weekly origins trade the coin
    // box for the title, and a row that opens at once has no open button.
    struct Case {
        Origin origin;
        Type type;
        bool coinbox, open, weeklyTitle;
        const char* button; // nullptr: none
    } cases[] = {
        {Origin::MysteryBox, Type::coins, true, true, false, "PrizeButton0"},
        {Origin::MysteryBoxMini, Type::coins, true, true, false, "PrizeButton2"},
        // A promo code and a tournament rank open at once: the reveal takes the button.
        {Origin::PromoCode, Type::coins, true, false, false, nullptr},
        {Origin::WeeklyChallengeMysteryBox, Type::coins, false, true, true, nullptr},
        {Origin::WeeklyChallengeSuperMysteryBox, Type::coins, false, true, true, nullptr},
        {Origin::WeeklyChallengeHiddenPrize, Type::coins, false, true, true, nullptr},
        {Origin::WeeklyChallengeNormal, Type::coins, false, false, true, nullptr},
        {Origin::Award, Type::coins, true, true, false, nullptr},
        {Origin::ZurEra, Type::zurEra, false, false, false, nullptr},
        {Origin::CharacterEventSuperMysteryBox, Type::coins, true, true, false, "PrizeButton1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.origin));
        RewardPtr reward = Make(c.origin, c.type, 100);
        // Set on all rows alike, which spares the table a column for it.
        reward->rank = 1;
        Queue(reward);
        Celebrate();
        ASSERT_TRUE(Shown());
        // Half a second at sixty frames a second, enough for the screen to be dressed and for a
        // reward that opens by itself to have started.
        Frames(30);
        EXPECT_EQ(Named("CoinBox") != nullptr, c.coinbox);
        EXPECT_EQ(OpenEnabled(), c.open);
        EXPECT_EQ(Named("WeeklyHuntTitle") != nullptr, c.weeklyTitle);
        engine::Transform* stripes = Popup().stripePanel->transform();
        // Counts the stripes whose own flag is on, because the panel can hold hidden children as
        // well. The title comes with twelve of them and no other row shows one.
        int32_t shownStripes = 0;
        for (int32_t i = 0; i < stripes->childCount(); ++i)
            if (stripes->GetChild(i)->gameObject()->activeSelf()) ++shownStripes;
        EXPECT_EQ(shownStripes, c.weeklyTitle ? 12 : 0);
        // The null test must come first: a row without a button would otherwise compare a string
        // with a null pointer, which is undefined. Such a row expects all four buttons to be
        // absent.
        for (const char* other : {"PrizeButton0", "PrizeButton1", "PrizeButton2", "PrizeButton3"})
            EXPECT_EQ(Named(other) != nullptr, c.button && std::string(other) == c.button) << other;
        if (c.button) {
            // The height without a notch. The test for the notched phone starts from the same -46
            // and subtracts the top band.
            EXPECT_EQ(Named(c.button)->transform()->localPosition().y, -46.0f);
        }
        EXPECT_EQ(CelebrateByTaps(), 1);
        Frames(5);
    }
}

TEST_F(CelebrationPrizeListTest, OnANotchedPhoneThePrizeListButtonSitsBelowTheTopBand) {
    // Created before the popup, so that the layout already sees the restricted area, and alive
    // until the test body ends.
    const devicetest::NotchedPhone phone;
    Queue(Make(Origin::SuperMysteryBox, Type::coins, 100));
    Celebrate();
    Frames(30);
    ASSERT_TRUE(Utilities::SafeArea::IsRestricted());
    const int32_t top = Utilities::SafeArea::OFFSET_TOP();
    // With a band of zero the expected height would equal the plain one and the test would prove
    // nothing. A band of 40, for example, moves the button from -46 to -86.
    ASSERT_GT(top, 0);
    engine::GameObject* button = Named("PrizeButton1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->transform()->localPosition().y, -46.0f - static_cast<float>(top));
    // The tap goes through the hit test, so the moved button must also be reachable at its new
    // place.
    EXPECT_TRUE(TapControl("PrizeButton1"));
}

TEST_F(CelebrationPrizeListTest, TheEventWordHidesUnderTheListAndComesBackFilledAnew) {
    RewardPtr reward = Make(Origin::CharacterEventSuperMysteryBox, Type::coins, 100);
    reward->characterEventCompleted = 2;
    reward->description = "RUN";
    Queue(reward);
    Celebrate();
    Frames(30);
    engine::GameObject* word = Named("Word");
    ASSERT_NE(word, nullptr) << "the word shows before the box is opened";
    auto* text = word->GetComponent<engine::ui::Label>();
    // The description "RUN" is shown with a space between its letters.
    EXPECT_EQ(text->text(), "R U N");
    ASSERT_TRUE(TapControl("PrizeButton1"));
    Frames(2);
    EXPECT_EQ(Named("Word"), nullptr) << "the list hides the word";
    // Blanked by hand while hidden. If closing the list merely showed the label again it would
    // stay blank, so the text below proves that it was written anew.
    text->SetText("");
    controller->ClosePopup("PrizeSMBPopup");
    Frames(2);
    // The same object is expected back, not a second label built beside the first.
    ASSERT_EQ(Named("Word"), word);
    EXPECT_EQ(text->text(), "R U N");
}

// The celebration listens for closed popups, and it must bring the box back for its own prize list
// alone.
TEST_F(CelebrationPrizeListTest, ClosingAnotherPopupLeavesTheBoxesUnderTheList) {
    Queue(Make(Origin::MysteryBox, Type::coins, 100));
    Celebrate();
    Frames(30);
    ASSERT_TRUE(TapControl("PrizeButton0"));
    Frames(2);
    // Raised by hand with another popup's name while the list is still open, so the name is all
    // that tells the two apart.
    UIScreenController::OnPopupClosed.Invoke(std::string("TokenMysteryBoxPopup"));
    Frames(2);
    EXPECT_FALSE(Popup().BoxObject(0)->activeSelf());
    EXPECT_FALSE(OpenEnabled());
}

} // namespace
