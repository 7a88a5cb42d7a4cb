/*
 * Runs the real top bar under a real screen controller and checks what a player would see: coin
 * and key texts, slide position, layout widths, popups opened by taps and calls made to the native
 * status bar. Most tests first write balances or onboarding flags through the save facades, then
 * obtain the bar, which creates the controller on first use, and then switch screens or tap and
 * let frames pass. Expectations placed straight after a call, with no frame between, demand that
 * the bar reacts within that call. Two tests instantiate the template themselves and call Init
 * directly, so that the bar's size is theirs to choose. Saves, time scale and device flavour are
 * static state, so a test that changes them affects later steps.
 */
#include "ui/menus/topbar/TopBar.h"

#include "engine/loop/Application.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/widgets/Label.h"
#include "platform/deviceutility/IOSViewController.h"
#include "platform/deviceutility/SafeArea.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "support/SafeAreaTestSupport.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/menus/topbar/TutorialIconAnimation.h"

#include <algorithm>
#include <string>

namespace {

// The screen controller with the real top bar over a front screen and a store
// screen (the store shows full numbers), the tutorial done.
class TopBarTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        // The template has to be registered before a controller is made, since the controller
        // takes its top bar from it.
        engine::Resources::RegisterTemplate<TopBar>();
        registered.push_back(std::string(UIScreenController::TOP_BAR_TEMPLATE));
        RegisterScreen(std::string(UIScreens::FRONT_SCREEN));
        RegisterScreen(std::string(UIScreens::STORE_SCREEN));
        RegisterPopup(std::string(UIScreens::STORE_POPUP));
        RegisterPopup(std::string(UIScreens::SETTINGS_POPUP));
        OnboardingSave::SetIsTutorialCompleted(true);
    }
    // Creates the controller on the first call only and returns the same bar afterwards. Save
    // values that the bar should find at its creation must therefore be written before the first
    // call to this or to ShownBar.
    TopBar& Bar() {
        if (!controller) Controller();
        auto* bar = dynamic_cast<TopBar*>(controller->topBar());
        EXPECT_NE(bar, nullptr);
        return *bar;
    }
    // The front screen with the bar slid in.
    TopBar& ShownBar() {
        // Bar() comes first because it fills the controller pointer that the next line uses.
        TopBar& bar = Bar();
        controller->PushScreen(UIScreens::FRONT_SCREEN);
        // Enough frames for the slide to end: tests compare the position with SHOWN_POSITION
        // straight after this returns.
        Frames(40);
        return bar;
    }
    // Looks up a part by its slash-separated path below the bar's own transform. A path that is
    // not found is printed with the failure.
    engine::GameObject& Part(TopBar& bar, const std::string& path) {
        engine::Transform* t = bar.transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return *t->gameObject();
    }
    std::string Text(TopBar& bar, const std::string& path) {
        return Part(bar, path).GetComponent<engine::ui::Label>()->text();
    }
    static constexpr const char* kCoins = "Right/Coinbox/CurrencyTexts/Coins";
};

TEST_F(TopBarTest, CoinsShowCompactOnOrdinaryScreensAndInFullOnTheListedOnes) {
    struct Case {
        int32_t coins;
        const char* front;
        const char* store;
    };
    // 9999 is below ten thousand and reads the same in both forms. 12345 is 12.345 thousand, shown
    // as 12.3k, and 1234567 is 1.234567 million, shown as 1.2M.
    const Case cases[] = {{9999, "9999", "9999"}, {12345, "12.3k", "12345"}, {1234567, "1.2M", "1234567"}};
    TopBar& bar = ShownBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // Set while the bar is compact and read back with no frame between, so the label has to
        // change within the call. Each pass ends on the front screen, which gives the next one the
        // same start.
        InventorySave::SetCoins(c.coins);
        EXPECT_EQ(Text(bar, kCoins), c.front);
        controller->SwitchScreen(UIScreens::STORE_SCREEN);
        Frames(60);
        EXPECT_TRUE(bar.isExtended());
        EXPECT_EQ(Text(bar, kCoins), c.store);
        controller->SwitchScreen(UIScreens::FRONT_SCREEN);
        Frames(60);
        EXPECT_FALSE(bar.isExtended());
        EXPECT_EQ(Text(bar, kCoins), c.front);
    }
}

// Both balances look alike in compact and full form, so there is no text to swap behind a fade.
// The alpha is read after a single frame, because a fade that had run its course would be back at
// 1 and go unnoticed.
TEST_F(TopBarTest, BelowTenThousandExpandingFadesNothing) {
    InventorySave::SetCoins(9999);
    InventorySave::SetKeys(12);
    TopBar& bar = ShownBar();
    controller->SwitchScreen(UIScreens::STORE_SCREEN);
    Frame();
    EXPECT_TRUE(bar.isExtended());
    EXPECT_FLOAT_EQ(Part(bar, "Right/Coinbox/CurrencyTexts").GetComponent<engine::ui::Widget>()->alpha(), 1.0f);
}

// Full numbers widen the labels only when they are shown by a fade; a balance that
// passes 10,000 on the store (a coin pack bought there) or falls below it leaves the
// labels as wide as they were once the bar is compact again.
TEST_F(TopBarTest, ABalanceCrossingTenThousandOnTheStoreLeavesTheLabelsAsWideAsBefore) {
    struct Case {
        int32_t onTheStore; // the balance after the purchase or the spending there
        const char* front;
    };
    // The cases build on each other: the balance rises from 1081 to 501081, falls to 9000, then
    // rises to 45000, so ten thousand is crossed up, down and up again. The second visit also
    // begins above ten thousand and so widens the labels on entry. The compact form is rounded to
    // one decimal, 501.081 giving 501.1k, and a zero decimal is dropped, giving 45k.
    const Case cases[] = {{501081, "501.1k"}, {9000, "9000"}, {45000, "45k"}};
    InventorySave::SetCoins(1081);
    TopBar& bar = ShownBar();
    const auto* coins = Part(bar, kCoins).GetComponent<engine::ui::Label>();
    const auto* keys = Part(bar, "Right/Coinbox/CurrencyTexts/Keys").GetComponent<engine::ui::Label>();
    // Measured before the first visit to the store and never again, so a small growth on each
    // visit would add up and show.
    const int32_t coinsWidth = coins->width(), keysWidth = keys->width();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onTheStore);
        controller->SwitchScreen(UIScreens::STORE_SCREEN);
        Frames(60);
        InventorySave::SetCoins(c.onTheStore);
        Frames(2);
        controller->SwitchScreen(UIScreens::FRONT_SCREEN);
        Frames(60);
        EXPECT_EQ(coins->width(), coinsWidth);
        EXPECT_EQ(keys->width(), keysWidth);
        EXPECT_EQ(Text(bar, kCoins), c.front);
    }
}

TEST_F(TopBarTest, AHideThenAShowWithinTwoFramesMovesNothing) {
    TopBar& bar = ShownBar();
    // A precondition: if the slide-in were still running, the frame-by-frame comparison below
    // would fail for the wrong reason.
    ASSERT_FLOAT_EQ(bar.transform()->localPosition().y, TopBar::SHOWN_POSITION);
    bar.ShowTopBar(false);
    Frame();
    bar.ShowTopBar(true);
    // Every frame is checked, not just the last, since a bar that slid out and back would end at
    // the same place.
    for (int i = 0; i < 30; ++i) {
        Frame();
        EXPECT_FLOAT_EQ(bar.transform()->localPosition().y, TopBar::SHOWN_POSITION) << "frame " << i;
    }
    EXPECT_TRUE(bar.interactionAllowed());
}

TEST_F(TopBarTest, AHiddenBarSlidesOutOnRealTimeAndIgnoresTapsMeanwhile) {
    TopBar& bar = ShownBar();
    bar.ShowTopBar(false);
    // With scaled time stopped, only a slide driven by real time can still reach the hidden
    // position.
    engine::Time::SetTimeScale(0.0f);
    Frames(2);
    EXPECT_FALSE(bar.interactionAllowed());
    // 0.25 s of real time, at most 0.075 s a frame.
    Frames(20);
    // The time scale is static and would otherwise stay at 0 for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(bar.transform()->localPosition().y, bar.hiddenPosition());
    EXPECT_EQ(bar.direction(), TopBar::AnimationDirection::None);
}

// Each part lies inside the bar: the side groups run inwards from its edges, so the
// settings button, the coin box and its key count are not cut off by the screen.
TEST_F(TopBarTest, EveryPartLiesInsideTheBarCompactAndInFull) {
    // A seven-digit balance makes the two passes differ clearly in width: 1.2M when compact,
    // 1234567 in full.
    InventorySave::SetCoins(1234567);
    InventorySave::SetKeys(42);
    TopBar& bar = ShownBar();
    const auto* own = bar.GetComponent<engine::ui::Widget>();
    ASSERT_NE(own, nullptr);
    // Gives the leftmost and rightmost x of a widget in world space, so that parts under different
    // parents can be compared with the bar. The start values are reversed extremes, so the first
    // corner replaces both, and the order of the corners does not matter.
    const auto span = [](const engine::ui::Widget& widget) {
        float left = 1e9f, right = -1e9f;
        for (const engine::Vector3& corner : widget.worldCorners()) {
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
        }
        return std::pair{left, right};
    };
    // Compact has to come first: the pass for the store switches the screen and nothing switches
    // it back.
    for (const bool store : {false, true}) {
        SCOPED_TRACE(store ? "store" : "front");
        if (store) {
            controller->SwitchScreen(UIScreens::STORE_SCREEN);
            Frames(60);
            ASSERT_TRUE(bar.isExtended());
        }
        const auto [barLeft, barRight] = span(*own);
        for (const char* path : {"Left/SettingsButton", "Center/ScoreButton", "Center/HoverboardsButton",
                                 "Right/Coinbox", kCoins, "Right/Coinbox/CurrencyTexts/Keys"}) {
            SCOPED_TRACE(path);
            const auto* widget = Part(bar, path).GetComponent<engine::ui::Widget>();
            ASSERT_NE(widget, nullptr);
            const auto [left, right] = span(*widget);
            EXPECT_GE(left, barLeft - 1e-3f);
            EXPECT_LE(right, barRight + 1e-3f);
        }
        // The side groups start a small margin in from either edge.
        const auto settings = span(*Part(bar, "Left/SettingsButton").GetComponent<engine::ui::Widget>());
        const auto coins = span(*Part(bar, "Right/Coinbox").GetComponent<engine::ui::Widget>());
        // The limit is a fraction of the bar's own width, so it holds at any world scale: for a
        // bar 320 units wide, a margin must be under 19.2.
        for (const float margin : {settings.first - barLeft, barRight - coins.second}) {
            EXPECT_GT(margin, 0.0f);
            EXPECT_LT(margin, (barRight - barLeft) * 0.06f);
        }
    }
}

TEST_F(TopBarTest, APayloadHeightPlacesTheBarAndTheScreensUnderIt) {
    engine::GameObject* instance =
        engine::Instantiate(engine::Resources::LoadTemplate(UIScreenController::TOP_BAR_TEMPLATE));
    TopBar* bar = instance->GetComponent<TopBar>();
    // Init alone, without ShowTopBar, must leave the bar at its hidden position.
    bar->Init({320, 26});
    // The offset is asked of the class, not of the instance, so Init has to run before it can
    // reflect this payload.
    EXPECT_EQ(TopBar::GetTopBarOffset(), -28);
    EXPECT_FLOAT_EQ(bar->hiddenPosition(), 46.0f);
    EXPECT_FLOAT_EQ(instance->transform()->localPosition().y, 46.0f);
}

// A change of the coin box's size reaches the bar at once: the backgrounds follow it
// (even widths, the shadow reaching past it) and the middle group is centred again.
TEST_F(TopBarTest, ResizingTheCoinBoxMakesItsShadowFollowAndRecentresTheMiddle) {
    TopBar& bar = ShownBar();
    auto* coinbox = Part(bar, "Right/Coinbox").GetComponent<engine::ui::Widget>();
    auto* shadow = Part(bar, "Right/Coinbox/Shadow").GetComponent<engine::ui::Widget>();
    auto* center = bar._centerLayout.get();
    const float centerBefore = center->transform()->localPosition().x;
    // An odd width on purpose: 151 is brought down to the even 150, and the shadow is sized from
    // 150, not from the requested value. No frame runs before the checks, so the bar must hear of
    // the change during this call.
    coinbox->SetWidth(151);
    EXPECT_EQ(coinbox->width(), 150);
    EXPECT_EQ(shadow->width(), 150 + bar._shadowOffset);
    // The middle of the gap between the side groups. In a bar centred on 0 the gap runs from -W/2
    // + left to W/2 - right, whose midpoint is (left - right) / 2. Groups 60 and 150 wide would
    // put it at -45, away from the wider right one.
    const float expected = (bar._leftLayout.get()->calculateWidth() - bar._rightLayout.get()->calculateWidth()) * 0.5f;
    EXPECT_FLOAT_EQ(center->transform()->localPosition().x, expected);
    // Shows that the group really moved, as the line above would also pass if it had been at the
    // expected place all along.
    EXPECT_NE(center->transform()->localPosition().x, centerBefore);
}

// Laying out the bar arranges every row inside it, the inner ones too, and widgets
// anchored to the bar follow its new size.
TEST_F(TopBarTest, LayingOutArrangesInnerRowsAndReanchorsWidgetsToTheBar) {
    engine::GameObject* instance =
        engine::Instantiate(engine::Resources::LoadTemplate(UIScreenController::TOP_BAR_TEMPLATE));
    TopBar* bar = instance->GetComponent<TopBar>();
    engine::GameObject* row = engine::GameObject::Create("InnerRow");
    // Placed one level below the left group, so arranging only the group's direct children would
    // leave the two cells where they are.
    row->transform()->SetParent(bar->_leftLayout.get()->transform(), false);
    row->AddComponent<UI::Generic::Layout::HorizontalLayout>()->padding = 2;
    std::vector<engine::ui::Widget*> cells;
    for (const char* name : {"A", "B"}) {
        engine::GameObject* cell = engine::GameObject::Create(name);
        cell->transform()->SetParent(row->transform(), false);
        cells.push_back(cell->AddComponent<engine::ui::Widget>());
        cells.back()->SetDimensions(10, 10);
    }
    engine::GameObject* band = engine::GameObject::Create("Band");
    band->transform()->SetParent(instance->transform(), false);
    auto* stretched = band->AddComponent<engine::ui::Widget>();
    stretched->SetUpdateAnchors(engine::ui::AnchorUpdate::OnEnable);
    stretched->SetAnchor(instance->transform());
    stretched->UpdateAnchors();
    // Confirms that the anchors are tied to the bar at its default width, so the 400 read later
    // can only come from Init. No frame runs in this test.
    ASSERT_EQ(stretched->width(), TopBar::kDefaultWidth);

    bar->Init({400, 30});
    EXPECT_EQ(stretched->width(), 400);
    EXPECT_EQ(stretched->height(), 30);
    // A cell width of 10 plus the padding of 2 puts the second cell 12 units after the first.
    EXPECT_NEAR(cells[1]->transform()->localPosition().x - cells[0]->transform()->localPosition().x, 12.0f, 1e-3f);
}

// On the game-over screen the count-up writes the second coin label; the switch to
// full numbers, finishing after its fade, leaves that label as the count has it.
TEST_F(TopBarTest, SwitchingToFullNumbersOnTheGameOverScreenLeavesTheCountedCoinsAlone) {
    RegisterScreen(std::string(UIScreens::GAMEOVER_SCREEN));
    InventorySave::SetCoins(12345);
    InventorySave::SetKeys(3);
    TopBar& bar = ShownBar();
    controller->SwitchScreen(UIScreens::GAMEOVER_SCREEN);
    ASSERT_EQ(Text(bar, "DummyCoins"), "12345");
    // Called while the switch to full numbers is still under way. If the end of the fade wrote the
    // saved balance to this label, it would read 12345 again, not 100.
    bar.SetCoins(100, false);
    Frames(60);
    ASSERT_TRUE(bar.isExtended());
    EXPECT_EQ(Text(bar, "DummyCoins"), "100");
    // The count touches only the second label; the saved balance is still 12345, and the coin box
    // shows it in full.
    EXPECT_EQ(Text(bar, kCoins), "12345");
    EXPECT_EQ(Text(bar, "Right/Coinbox/CurrencyTexts/Keys"), "3");
}

TEST_F(TopBarTest, ACoinBoxTapWithTheStoreOpenClosesAllAndWithAnotherPopupOpensTheStore) {
    TopBar& bar = ShownBar();
    controller->QueuePopup(UIScreens::STORE_POPUP);
    Frames(10);
    ASSERT_TRUE(controller->IsPopupInQueue(UIScreens::STORE_POPUP));
    TapOn(Part(bar, "Right/Coinbox"));
    Frames(10);
    // The queue must be empty here for the second half too, which starts from a single other
    // popup.
    EXPECT_TRUE(controller->IsPopupQueueEmpty());

    controller->QueuePopup(UIScreens::SETTINGS_POPUP);
    Frames(10);
    TapOn(Part(bar, "Right/Coinbox"));
    Frames(10);
    // The store takes the place of the settings popup; it is not stacked on top with settings
    // waiting behind it.
    EXPECT_FALSE(controller->IsPopupInQueue(UIScreens::SETTINGS_POPUP));
    EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::STORE_POPUP);
}

TEST_F(TopBarTest, BeforeTheTutorialOnlyTheLeftPartShowsAndTheCoinBoxTakesNoTap) {
    // Overrides the flag from SetUp and has to come before ShownBar, which creates the bar.
    OnboardingSave::SetIsTutorialCompleted(false);
    TopBar& bar = ShownBar();
    EXPECT_FALSE(Part(bar, "Right").activeSelf());
    EXPECT_FALSE(Part(bar, "Center").activeSelf());
    EXPECT_TRUE(Part(bar, "Left").activeSelf());
    // The collider itself is off, in addition to its parent group being inactive.
    EXPECT_FALSE(Part(bar, "Right/Coinbox").GetComponent<engine::ui::BoxCollider>()->enabled());
}

TEST_F(TopBarTest, ALockedCoinCounterIgnoresChangesUntilReleased) {
    InventorySave::SetCoins(100);
    TopBar& bar = ShownBar();
    bar.SetCoinsLock(true);
    InventorySave::SetCoins(500);
    EXPECT_EQ(Text(bar, kCoins), "100");
    // The lock covers coins only; keys go on updating while it is held.
    InventorySave::SetKeys(7);
    EXPECT_EQ(Text(bar, "Right/Coinbox/CurrencyTexts/Keys"), "7");
    // Releasing the lock catches up with the saved balance at once, without another change to the
    // coins.
    bar.SetCoinsLock(false);
    EXPECT_EQ(Text(bar, kCoins), "500");
}

TEST_F(TopBarTest, TheHoverboardIconScalesInOnceAnInstallationThenOnlyBlinks) {
    OnboardingSave::SetShouldShowHoverboardPopup(true);
    OnboardingSave::SetHasShownHoverboardPopup(false);
    TopBar& bar = ShownBar();
    auto* icon = Part(bar, "Center/HoverboardsButton/TutorialIcon").GetComponent<TutorialIconAnimation>();
    // The mark is already stored before blinking is reached, so it does not wait for the whole
    // sequence to end.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HoverboardhasScaled"), 1);
    // The scale-in (1 s) hands over to waiting, then blinking after 2 s more.
    EXPECT_NE(icon->animationState(), TutorialIconAnimation::AnimationState::Blinking);
    // At 60 frames a second, 1 s of scaling and 2 s of waiting take 180 frames, and 10 more are
    // spare.
    Frames(60 * 3 + 10);
    EXPECT_EQ(icon->animationState(), TutorialIconAnimation::AnimationState::Blinking);

    // With the mark stored, showing the icon again goes straight to blinking; no frame passes
    // between the two calls and the check.
    icon->ShowIcon(false);
    icon->ShowIcon(true);
    EXPECT_EQ(icon->animationState(), TutorialIconAnimation::AnimationState::Blinking);
}

TEST_F(TopBarTest, TheHoverboardTapOpensTheGuideOnceThenTheConsumables) {
    RegisterPopup(std::string(UIScreens::TUTORIAL_HOVERBOARDS));
    RegisterPopup(std::string(UIScreens::CONSUMABLES_POPUP));
    OnboardingSave::SetShouldShowHoverboardPopup(true);
    OnboardingSave::SetHasShownHoverboardPopup(false);
    TopBar& bar = ShownBar();
    TapOn(Part(bar, "Center/HoverboardsButton"));
    Frames(10);
    EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::TUTORIAL_HOVERBOARDS);
    // The flag is saved when the guide opens, which is what sends the later tap to the consumables
    // instead.
    EXPECT_TRUE(OnboardingSave::hasShownHoverboardPopup());
    // A second tap closes the guide; a third opens the consumables.
    TapOn(Part(bar, "Center/HoverboardsButton"));
    Frames(10);
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
    TapOn(Part(bar, "Center/HoverboardsButton"));
    Frames(10);
    EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::CONSUMABLES_POPUP);
}

// On a phone with a top band the system's status bar follows the bar; elsewhere the
// view controller is left alone.
TEST_F(TopBarTest, TheStatusBarComesAndGoesWithTheBarOnlyOnANotchedPhone) {
    struct Case {
        const char* what;
        int32_t topPoints;
        // The arguments expected for each status bar call, in order; an empty list means that no
        // call may be made.
        std::vector<engine::NativeArgs> calls;
    };
    const Case cases[] = {
        {"a notched iPhone", 30, {{false}, {true}}},
        {"an iPhone without bands", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            devicetest::NotchedPhone phone(c.topPoints, c.topPoints == 0 ? 0 : 20);
            FakeJavaClass viewController{IOSViewController::NATIVE_CLASS,
                                         {},
                                         {"_ShowStatusBar", "_GetTopInsetInPoints", "_GetBottomInsetInPoints",
                                          "_GetDeviceHeightInPoints", "_GetIsSimulator"}};
            // The fake answers with the phone's own values, so the insets read through it match
            // this case, while its call list can be inspected here.
            viewController.answers = phone.viewController.answers;
            viewController.Register();
            // Done before the bar is created, so that the safe area is worked out from this case's
            // phone.
            Utilities::SafeArea::ResetForTests();
            TopBar& bar = ShownBar();
            // Drops whatever the first slide-in recorded, leaving only the calls caused by the
            // hide and the show below.
            viewController.calls.clear();
            bar.ShowTopBar(false);
            Frames(30);
            bar.ShowTopBar(true);
            Frames(30);
            EXPECT_EQ(viewController.CallsOf("_ShowStatusBar"), c.calls);
            engine::NativeBridge::UnregisterClass(IOSViewController::NATIVE_CLASS);
        }
        engine::Application::SetFlavour(engine::DeviceFlavour::Android);
        Utilities::SafeArea::ResetForTests();
        // Restarts the fixture by hand so that each case gets a fresh bar. SetUp must follow even
        // after the last case, because the test framework runs TearDown once more when the test
        // ends.
        TearDown();
        SetUp();
        controller = nullptr; // the next case starts its own
    }
}

} // namespace
