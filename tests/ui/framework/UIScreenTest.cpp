// The contract between the controller and a screen: show and hide, the timed
// analytics event, the footer, the offsets, and the popup's back key.
#include "ScreenControllerTestSupport.h"
#include "engine/native/NativeBridge.h"
#include "engine/rendering/Screen.h"
#include "game/hooks/OnboardingTracking.h"
#include "platform/PlatformFixture.h"
#include "platform/deviceutility/IOSViewController.h"
#include "platform/deviceutility/SafeArea.h"
#include "ui/framework/screens/ICoinBox.h"
#include "ui/framework/screens/IFooter.h"

#include <gtest/gtest.h>

namespace {

using screentest::Call;

// A footer that only writes to the shared call log. Footer and screen write to the same log, so a
// test can compare the order of the footer's creation, its button selection and the screen's own
// Show.
class TestFooter : public engine::Behaviour, public IFooter {
public:
    TestFooter() = default;
    TestFooter(const TestFooter&) = default;
    void SelectAndLockButton(int32_t button) override { Call("Footer.Select " + std::to_string(button)); }
    // Logged once for each live footer. The template built with CreateAsset adds no entry: the
    // footer test expects exactly one Footer.Made at a first show.
    void Awake() override { Call("Footer.Made"); }
};

class TestCoinBox : public engine::Behaviour, public ICoinBox {
public:
    TestCoinBox() = default;
    TestCoinBox(const TestCoinBox&) = default;
    // Packs all the arguments into one log line, with a dash for a segment that is off. A null
    // anchor is written as "none". Coordinates are cut to whole numbers, so 10.7 and 10 would look
    // the same; tests should pass whole values. Anchor "Anchor", false, true, true, 10, -20, 0
    // gives "CoinBox.Init Anchor -CK 10,-20,0".
    void Init(engine::ui::Widget* anchor, bool funds, bool coins, bool keys, float x, float y, float z) override {
        Call(std::string("CoinBox.Init ") + (anchor ? anchor->name() : "none") + " " + (funds ? "F" : "-") +
             (coins ? "C" : "-") + (keys ? "K" : "-") + " " + std::to_string(static_cast<int>(x)) + "," +
             std::to_string(static_cast<int>(y)) + "," + std::to_string(static_cast<int>(z)));
    }
    // Uses the tag Place instead of Init, so a move can't be mistaken for a second set-up.
    // Coordinates are cut to whole numbers here too.
    void UpdatePosition(engine::ui::Widget* anchor, float x, float y, float z) override {
        Call(std::string("CoinBox.Place ") + (anchor ? anchor->name() : "none") + " " +
             std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) + "," +
             std::to_string(static_cast<int>(z)));
    }
};

// Makes its quick coin box ahead, as the run's end screens do.
class CoinboxAheadScreen : public screentest::TestScreen {
public:
    CoinboxAheadScreen() = default;
    CoinboxAheadScreen(const CoinboxAheadScreen&) = default;
    // The box is made here, before anyone calls InitializeCoinbox, which is the state the copy
    // test needs.
    void MakeParts() override { MakeCoinboxAhead(); }
};

// Collects the names given to the onboarding tracker, in the order they arrive. Requests to enable
// tracking are ignored.
class ScreenFlow : public IOnboardingTracking {
public:
    void EnableOnboardingTracking(ScreenType) override {}
    void LogScreenFlow(std::string_view screen) override { screens.emplace_back(screen); }
    std::vector<std::string> screens;
};

class UIScreenTest : public ScreenControllerTest {
protected:
    // The base fixture is set up first. NotebookScreen is registered for every test because the
    // controller shows it as the background behind other screens.
    void SetUp() override {
        ScreenControllerTest::SetUp();
        OnboardingTracking::Install(&flow);
        RegisterScreen("NotebookScreen");
    }
    // The tracker holds a pointer to a member of this fixture, so it has to be removed before the
    // fixture is destroyed.
    void TearDown() override {
        OnboardingTracking::Remove(&flow);
        ScreenControllerTest::TearDown();
    }
    // A screen with a footer template whose own button is the one given.
    void RegisterScreenWithFooter(const std::string& name, int32_t selectedButton) {
        // The button is captured by value because the builder may run after this function has
        // returned.
        Register(std::string(UIScreenController::SCREEN_RESOURCE_PATH) + name, [selectedButton](engine::GameObject& t) {
            auto* screen = t.AddComponent<screentest::TestScreen>();
            engine::GameObject* footer = engine::GameObject::CreateAsset("Footer");
            footer->AddComponent<TestFooter>();
            screen->_footerPrefab = footer;
            screen->_selectedFooterButton = selectedButton;
        });
    }
    // Dereferences the cache entry without a null check, so ask only for a screen that has already
    // been pushed or queued, or for the background once it is up. The controller must exist by
    // then; tests call Controller() first and use the member afterwards.
    UIScreen& Screen(const std::string& name) { return *controller->GetScreenFromCache(name); }

    ScreenFlow flow;
};

TEST_F(UIScreenTest, AShowOrHideInTheStateAlreadyReachedDoesNothing) {
    RegisterScreen("AwardsScreen");
    RegisterScreen("StoreScreen");
    Controller().PushScreen("AwardsScreen");
    UIScreen& awards = Screen("AwardsScreen");
    EXPECT_EQ(Only(Take(), {"AwardsScreen"}),
              (std::vector<std::string>{"AwardsScreen.Adjust", "AwardsScreen.Init", "AwardsScreen.Show"}))
        << "initialised once at load, before the first show";
    // The push has already shown the screen, so this call must leave the log empty. Take() also
    // empties the log, which is why each check sees only what happened since the previous one.
    awards.ShowIfInactive();
    EXPECT_TRUE(Take().empty());
    awards.HideIfActive();
    // A repeat on a hidden screen. If it got through, there would be a second Hide in the log and
    // a second end event in the analytics.
    awards.HideIfActive();
    EXPECT_EQ(Take(), (std::vector<std::string>{"AwardsScreen.Hide"}));
    EXPECT_FALSE(awards.isActive());
    EXPECT_FALSE(awards.gameObject()->activeSelf());
    EXPECT_EQ(analytics.events,
              (std::vector<std::string>{"start UI Screen AwardsScreen", "end UI Screen AwardsScreen"}))
        << "one timed event per showing";
}

TEST_F(UIScreenTest, TheTimedEventIsNamedByTheAnalyticsNameOrTheRegistryNameAndTheBackgroundHasNone) {
    // The third argument is the analytics name. This screen's events therefore say "Shop", while
    // AwardsScreen, registered without one, falls back on its registry name.
    RegisterScreen("StoreScreen", true, "Shop");
    RegisterScreen("AwardsScreen");
    Controller().PushScreen("StoreScreen");
    controller->PushScreen("AwardsScreen");
    Frames(2);
    EXPECT_EQ(analytics.events,
              (std::vector<std::string>{"start UI Screen Shop", "end UI Screen Shop", "start UI Screen AwardsScreen"}))
        << "the background behind both showed and logged nothing";
    EXPECT_TRUE(Screen("NotebookScreen").isActive());
    // The background is active but its event name is empty, which goes with the absence of any
    // NotebookScreen entry in the events above.
    EXPECT_TRUE(Screen("NotebookScreen").screenShowFlurryEventName().empty());
    EXPECT_EQ(flow.screens, (std::vector<std::string>{"StoreScreen", "AwardsScreen"}))
        << "the onboarding flow hears the object's name";
}

// The cases sit on both sides of each limit: 1 and 3 select a button, while 0 and 4 still make the
// footer but select nothing. The order matters as well: the footer is made, then marked, and only
// then does the screen's Show run.
TEST_F(UIScreenTest, TheFooterIsMadeAtTheFirstShowOnlyAndMarksTheScreensOwnButton) {
    struct Case {
        int32_t selected;
        std::vector<std::string> firstShow;
    };
    const Case cases[] = {
        {0, {"Footer.Made", "BoardScreen.Show"}},
        {1, {"Footer.Made", "Footer.Select 1", "BoardScreen.Show"}},
        {3, {"Footer.Made", "Footer.Select 3", "BoardScreen.Show"}},
        {4, {"Footer.Made", "BoardScreen.Show"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        // The footer is made only at the first show, so each case needs an engine with no cached
        // BoardScreen. The log is cleared after the shutdown, which also drops whatever the
        // shutdown itself may have logged.
        engine::Engine::Shutdown();
        Calls().clear();
        root = MakeRoot();
        RegisterScreenWithFooter("BoardScreen", c.selected);
        RegisterScreen("FrontScreen");
        Controller();
        EXPECT_EQ(Take(), (std::vector<std::string>{})) << "nothing before the screen is asked for";
        controller->PushScreen("BoardScreen");
        // The filter "Footer" matches both Footer.Made and Footer.Select. Naming BoardScreen.Show
        // in full leaves out the screen's Adjust and Init entries.
        EXPECT_EQ(Only(Take(), {"Footer", "BoardScreen.Show"}), c.firstShow);
        EXPECT_NE(Screen("BoardScreen").footerHandler(), nullptr);
        controller->PushScreen("FrontScreen");
        // Going to another screen and back shows BoardScreen a second time from the cache. The
        // earlier Take() removed the first Footer.Made, so the count below must be zero.
        controller->PushScreen("BoardScreen");
        EXPECT_EQ(Count("Footer.Made"), 0) << "no second footer";
        // The footer is the screen's one child; a second footer would make it two.
        EXPECT_EQ(Screen("BoardScreen").transform()->childCount(), 1);
    }
}

TEST_F(UIScreenTest, AScreenIsPlacedAtItsOffsetEachTimeItShows) {
    class Lowered : public screentest::TestScreen {
    public:
        Lowered() = default;
        Lowered(const Lowered&) = default;
        // Comes to -13, as the positions below show. The screen takes its height from this
        // override each time it is shown.
        float screenOffset() const override { return DEFAULT_OFFSET_POPUP; }
    };
    Register("Prefabs/Screens/AwardsScreen", [](engine::GameObject& t) { t.AddComponent<Lowered>(); });
    Controller().PushScreen("AwardsScreen");
    UIScreen& awards = Screen("AwardsScreen");
    EXPECT_EQ(awards.transform()->localPosition(), (engine::Vector3{0, -13, 0}));
    awards.HideIfActive();
    // Moved on all three axes while hidden, so the next show reveals which ones are written: 40
    // goes back to -13, while 5 and 2 stay.
    awards.transform()->SetLocalPosition({5, 40, 2});
    awards.ShowIfInactive();
    EXPECT_EQ(awards.transform()->localPosition(), (engine::Vector3{5, -13, 2})) << "only the height is set";
}

// Two ways of closing are compared. The back key hides SettingsPopup without calling its
// ClosePopup, and the close button on RatingPopup does call it. In both cases the queue moves on.
TEST_F(UIScreenTest, ThePopupsBackKeyClosesTheShownPopupWithoutItsOwnClose) {
    RegisterScreen("FrontScreen");
    RegisterPopup("SettingsPopup");
    RegisterPopup("RatingPopup");
    Controller().PushScreen("FrontScreen");
    controller->QueuePopup("SettingsPopup");
    // Waits behind SettingsPopup and becomes the current popup once that one is closed.
    controller->QueuePopup("RatingPopup");
    // Drops the entries from showing, so the counts below cover the back key alone.
    Take();
    BackKey();
    EXPECT_EQ(controller->GetCurrentPopupName(), "RatingPopup");
    EXPECT_EQ(Count("SettingsPopup.ClosePopup"), 0);
    EXPECT_EQ(Count("SettingsPopup.Hide"), 1);
    TapClose("RatingPopup");
    EXPECT_EQ(Count("RatingPopup.ClosePopup"), 1) << "the close button runs the popup's close";
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
    // The entry is searched for instead of read from the end, since RatingPopup was shown and
    // closed after it was logged.
    EXPECT_NE(
        std::find(analytics.events.begin(), analytics.events.end(), "Back button pressed Screen Name=SettingsPopup"),
        analytics.events.end());
}

TEST_F(UIScreenTest, TheScreensBackKeyGoesToTheFrontScreen) {
    RegisterScreen("FrontScreen");
    RegisterScreen("CharacterScreen");
    Controller().PushScreen("FrontScreen");
    controller->PushScreen("CharacterScreen");
    BackKey();
    EXPECT_EQ(controller->screenStack(), (std::vector<std::string>{"FrontScreen"}));
    // The name logged is that of the screen being left, not of the one returned to. Because the
    // last event is read, nothing may be logged after this entry during the key press.
    EXPECT_EQ(analytics.events.back(), "Back button pressed Screen Name=CharacterScreen");
}

// Only the controller is made, with no screen pushed and no popup queued. The press is still
// logged, with the word Null where the name would be.
TEST_F(UIScreenTest, TheBackKeyWithNothingShownLogsNull) {
    Controller();
    BackKey();
    EXPECT_EQ(analytics.events.back(), "Back button pressed Screen Name=Null");
}

TEST_F(UIScreenTest, TheQuickCoinBoxIsAChildSetUpWithItsSegmentsAndPlacement) {
    // The coin box component sits on a child of the template and not on its root, so
    // InitializeCoinbox has to search below the object it creates.
    Register(UIScreen::kCoinboxTemplate, [](engine::GameObject& t) {
        engine::GameObject* sizer = engine::GameObject::CreateAsset("Sizer");
        sizer->transform()->SetParent(t.transform(), false);
        sizer->AddComponent<TestCoinBox>();
    });
    RegisterPopup("ConsumablesPopup");
    Controller().QueuePopup("ConsumablesPopup");
    UIScreen& popup = Screen("ConsumablesPopup");
    engine::GameObject* anchorObject = engine::GameObject::Create("Anchor");
    auto* anchor = anchorObject->AddComponent<engine::ui::Widget>();
    Take();
    engine::GameObject* coinbox = popup.InitializeCoinbox(anchor, false, true, true, 10, -20, 0);
    ASSERT_NE(coinbox, nullptr);
    // The returned object is the root of the new box, and that root hangs directly under the
    // popup. The same object is then handed to UpdateCoinboxPosition.
    EXPECT_EQ(coinbox->transform()->parent(), popup.transform());
    popup.UpdateCoinboxPosition(coinbox, anchor, 0, 5, 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"CoinBox.Init Anchor -CK 10,-20,0", "CoinBox.Place Anchor 0,5,1"}));
}

TEST_F(UIScreenTest, ACopyTakesTheTemplateValuesButMakesItsOwnCoinBox) {
    Register(UIScreen::kCoinboxTemplate, [](engine::GameObject& t) {
        engine::GameObject* sizer = engine::GameObject::CreateAsset("Sizer");
        sizer->transform()->SetParent(t.transform(), false);
        sizer->AddComponent<TestCoinBox>();
    });
    engine::GameObject* footer = engine::GameObject::CreateAsset("Footer");
    engine::GameObject* originalObject = engine::GameObject::Create("Original");
    auto* original = originalObject->AddComponent<CoinboxAheadScreen>();
    original->_footerPrefab = footer;
    original->_selectedFooterButton = 2;
    original->screenName = "Original";
    // Called by hand, and before the copy is made, so the original already owns a box when
    // Instantiate runs. If the reference to it were carried over, the copy would hand out the
    // original's box.
    original->MakeParts();

    engine::GameObject* copyObject = engine::Instantiate(originalObject);
    auto* copy = copyObject->GetComponent<CoinboxAheadScreen>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->_footerPrefab.get(), footer);
    EXPECT_EQ(copy->_selectedFooterButton, 2);
    EXPECT_EQ(copy->screenName, "Original");

    // The copy is asked first. Its box must hang under the copy, and the original must still
    // return a different one under itself afterwards.
    engine::GameObject* copysBox = copy->InitializeCoinbox(nullptr, false, true, false, 0, 0, 0);
    ASSERT_NE(copysBox, nullptr);
    EXPECT_EQ(copysBox->transform()->parent(), copyObject->transform()) << "not the original's box";
    engine::GameObject* originalsBox = original->InitializeCoinbox(nullptr, false, true, false, 0, 0, 0);
    ASSERT_NE(originalsBox, nullptr);
    EXPECT_EQ(originalsBox->transform()->parent(), originalObject->transform());
    EXPECT_NE(originalsBox, copysBox);
}

TEST_F(UIScreenTest, WithoutTheCoinBoxTemplateThereIsNoCoinBoxAndAnError) {
    RegisterPopup("ConsumablesPopup");
    Controller().QueuePopup("ConsumablesPopup");
    // The capture starts after the popup is up, so the single error counted comes from
    // InitializeCoinbox. No template is registered in this test.
    engine::ScopedLogCapture log;
    EXPECT_EQ(Screen("ConsumablesPopup").InitializeCoinbox(nullptr, true, true, true, 0, 0, 0), nullptr);
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
}

// The limit is a height of 1.5 times the width, and the limit itself is still in proportion. At a
// width of 1080, 1620 is exactly 1.5 and passes, while one more pixel does not.
TEST_F(UIScreenTest, TallScreensAreOutOfProportion) {
    struct Case {
        int32_t width, height;
        bool out;
    };
    const Case cases[] = {{640, 960, false}, {1080, 1920, true}, {1080, 1620, false}, {1080, 1621, true}};
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        EXPECT_EQ(UIScreen::IsScreenHeightOutOfProportion(), c.out) << c.width << "x" << c.height;
    }
}

// Has a fixture of its own because each case builds its own root and platform state.
class CenterOffsetTest : public PlatformTest {};

// The expected value is the offset plus half the root's height above 480, minus the inset. For
// height 600 and inset 30: -18 + (600 - 480) / 2 - 30 = 12.
TEST_F(CenterOffsetTest, ADistanceFromTheTopBecomesAnOffsetOnTheRootsHeightBelowTheTopBand) {
    struct Case {
        int32_t rootHeight;
        int32_t topInsetPoints; // 0: no restricted area
        float expected;
    };
    const Case cases[] = {{480, 0, -18.0f}, {600, 0, 42.0f}, {600, 30, 12.0f}, {480, 30, -48.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rootHeight) + " with inset " + std::to_string(c.topInsetPoints));
        // The engine, the bridge and the safe area are all reset for each case, so that no root or
        // inset from the previous case is left when the next values are read.
        engine::Engine::Shutdown();
        engine::NativeBridge::ResetForTests();
        Utilities::SafeArea::ResetForTests();
        engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
        // The view controller's band in points over a height in points of the root's.
        FakeJavaClass viewController{
            IOSViewController::NATIVE_CLASS,
            {},
            {"_GetTopInsetInPoints", "_GetBottomInsetInPoints", "_GetDeviceHeightInPoints", "_GetIsSimulator"}};
        viewController.Register();
        viewController.answers["_GetTopInsetInPoints"] = c.topInsetPoints;
        viewController.answers["_GetBottomInsetInPoints"] = 0;
        // The device is given the same height in points as the root has in units, so one point
        // equals one unit and an inset of 30 takes exactly 30 from the result.
        viewController.answers["_GetDeviceHeightInPoints"] = c.rootHeight;
        viewController.answers["_GetIsSimulator"] = false;
        engine::GameObject::Create("UI Root")->AddComponent<engine::ui::Root>()->SetManualHeight(c.rootHeight);
        EXPECT_FLOAT_EQ(UIScreen::CalculateCenterOffsetFromTopOffset(-18.0f), c.expected);
        // With an inset of 30 the y value goes from -60 to -90; x and z don't change.
        EXPECT_EQ(UIScreenController::screenDefaultPosition(),
                  (engine::Vector3{90.0f, -60.0f - static_cast<float>(c.topInsetPoints), 0.0f}))
            << "the popups' default place moves down with the band";
    }
    // Keeps the last case's band of 30 from reaching later tests.
    Utilities::SafeArea::ResetForTests();
}

} // namespace
