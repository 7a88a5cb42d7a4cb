// Starting a run from a screen with a play button, and the menu background's
// safe-area band.
#include "support/RunTestSupport.h"

#include "engine/loop/Application.h"
#include "platform/deviceutility/IOSViewController.h"
#include "support/SafeAreaTestSupport.h"

#include "engine/input/Input.h"
#include "engine/native/NativeBridge.h"
#include "engine/rendering/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Sprite.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/missions/MissionsManager.h"
#include "startup/LoadLevelCtrl.h"
#include "ui/framework/InterfaceRoot.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/controller/access/ScreenControllerSlots.h"
#include "ui/framework/controller/scene/UIScreenControllerScene.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/hooks/RunStartHooks.h"
#include "ui/framework/screens/NotebookScreen.h"
#include "ui/framework/screens/RunStartScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace runtest;

namespace {

// One log for the whole file, written by the doubles below and read by the tests. It outlives each
// test, so the fixture clears it in SetUp.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// A front screen whose play button starts a run.
class PlayScreen : public RunStartScreen {
public:
    PlayScreen() = default;
    // Screens are made as copies of the built template, so each screen class here keeps its copy
    // constructor.
    PlayScreen(const PlayScreen&) = default;
};

class PlainScreen : public UIScreen {
public:
    PlainScreen() = default;
    PlainScreen(const PlainScreen&) = default;
};

// Stands in for the event board and only notes the call, so a test can check both that it came and
// in which order.
class Restore : public IEventBoardRestore {
public:
    void RestoreBoardAfterEventIfNeeded() override { Calls().push_back("restore board"); }
};

class Revive : public IRunStartRevive {
public:
    void ResetSaveMeForNewRun() override { Calls().push_back("reset revive"); }
};

// Sets up a real run beside a screen controller, with small templates for the screens that a start
// can lead to. Tests first show the front screen, with or without the game scene, and then tap its
// button through injected touches, so the whole path from input to screen change is used.
class RunStartScreenTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Calls().clear();
        engine::Input::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        MissionsManager::ResetForTests();
        LoadLevel::LoadLevelCtrl::SetStartupFinishedForTests(true);
        Register("FrontScreen", [](engine::GameObject& root) {
            auto* screen = root.AddComponent<PlayScreen>();
            root.AddComponent<engine::ui::Panel>();
            auto* fill = uitemplate::WidgetPart<engine::ui::Sprite>(root, "PlayButton", 120, 60, 2);
            // The hit test finds the button through this collider, which takes its size from the
            // sprite; the click event on the same object then calls the screen.
            fill->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(fill);
            fill->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(
                *screen, [](engine::Component& c) { static_cast<PlayScreen&>(c).StartRun(); }, "PlayScreen.StartRun");
        });
        // These two are the places a tap can lead to: the run's screen when a run starts, the
        // game-over screen when there is no run controller. They need no behaviour of their own,
        // since the tests only look at which one is on top.
        for (const char* name : {"IngameUI", "GameOverScreen"})
            Register(name, [](engine::GameObject& root) {
                root.AddComponent<PlainScreen>();
                root.AddComponent<engine::ui::Panel>();
            });
        hooks.InstallAll();
        // Comes after the base set-up and the hooks, so that the run talks to the screen
        // controller through this object. The slots take pointers to members of the fixture.
        RunInterface::Install(&run);
        EventBoardRestore::Install(&restore);
        RunStartRevive::Install(&revive);
    }
    void TearDown() override {
        // The two doubles are taken out of their slots before the fixture that owns them is
        // destroyed. The templates go too, because the registry would otherwise keep them for
        // later tests.
        RunStartRevive::Remove(&revive);
        EventBoardRestore::Remove(&restore);
        for (const std::string& path : registered)
            engine::Resources::UnregisterTemplate(path);
        LoadLevel::LoadLevelCtrl::ResetForTests();
        RunFixture::TearDown();
        MissionsManager::ResetForTests();
        Utilities::SafeArea::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        engine::NativeBridge::ResetForTests();
        engine::Input::ResetForTests();
    }
    void Register(const std::string& name, engine::Resources::TemplateBuilder builder) {
        const std::string path = std::string(UIScreenController::SCREEN_RESOURCE_PATH) + name;
        engine::Resources::RegisterTemplate(path, std::move(builder));
        registered.push_back(path);
    }
    // With the game scene the run controller itself asks for the main menu, so nothing is pushed
    // here; without it there is nobody to ask, and the screen is pushed directly. The change can
    // take a few frames, so up to ten are run. A failed ASSERT leaves only this helper, not the
    // test that called it.
    void ShowFrontScreen(bool withGame) {
        controller = UIScreenControllerScene::Create(*UI::InterfaceRoot::Create());
        if (withGame)
            BuildScene();
        else
            controller->PushScreen("FrontScreen");
        for (int i = 0; i < 10 && controller->GetTopScreenName().empty(); ++i)
            Frame();
        ASSERT_EQ(controller->GetTopScreenName(), "FrontScreen");
    }
    // Touches on the play button by as many fingers; each lifts in the next frame.
    void TapPlay(int fingers) {
        engine::GameObject* button =
            controller->GetScreenFromCache("FrontScreen")->gameObject()->transform()->Find("PlayButton")->gameObject();
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*button);
        // Makes sure the point really lands on the button. Without it, the test that expects
        // nothing to start would also pass when the touch missed.
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, button);
        // All fingers go down in one frame and up in the next, so two fingers are seen as touching
        // together and not as two taps in a row. The second lies 30 pixels to the right of the
        // first.
        for (engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
            for (int finger = 0; finger < fingers; ++finger) {
                engine::Touch touch;
                touch.fingerId = finger;
                touch.position = {centre.x + 30.0f * static_cast<float>(finger), centre.y};
                touch.phase = phase;
                engine::Input::InjectTouch(touch);
            }
            Frame();
        }
    }

    ScreenControllerRunInterface run;
    Restore restore;
    Revive revive;
    UIScreenController* controller = nullptr;
    std::vector<std::string> registered;
};

TEST_F(RunStartScreenTest, ThePlayButtonStartsTheRunAndTheReviveOfferStartsOver) {
    ShowFrontScreen(true);
    TapPlay(1);
    EXPECT_EQ(controller->GetTopScreenName(), "IngameUI");
    // The order counts: the board is restored before the revive offer is reset, and each happens
    // once for one tap.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"restore board", "reset revive"}));
    // The run does not reach its running state at once, so frames pass until it does. The limit of
    // 600 turns a run that never starts into a failed check below instead of an endless loop.
    for (int i = 0; i < 600 && !Machine().IsCurrentState<VARNOK::Orvane::StateSystem::States::RunningState>(); ++i)
        Frame();
    EXPECT_TRUE(Machine().IsCurrentState<VARNOK::Orvane::StateSystem::States::RunningState>());
}

TEST_F(RunStartScreenTest, TwoFingersOnThePlayButtonStartNothing) {
    ShowFrontScreen(true);
    TapPlay(2);
    EXPECT_EQ(controller->GetTopScreenName(), "FrontScreen");
    // The empty log shows that the start was refused before its first step, not broken off half
    // way.
    EXPECT_TRUE(Calls().empty());
}

TEST_F(RunStartScreenTest, WithoutARunControllerTheGameOverScreenShows) {
    ShowFrontScreen(false);
    TapPlay(1);
    EXPECT_EQ(controller->GetTopScreenName(), "GameOverScreen");
    EXPECT_TRUE(Calls().empty());
}

TEST_F(RunStartScreenTest, TheMenuBackgroundLeavesTheBottomBandFreeOnce) {
    const devicetest::NotchedPhone phone;
    // The real notebook screen is registered here and not through the fixture's helper, so it is
    // not on the fixture's list and has to be unregistered at the end of the test.
    engine::Resources::RegisterTemplate<NotebookScreen>();
    controller = UIScreenControllerScene::Create(*UI::InterfaceRoot::Create());
    // A menu screen with the background behind it.
    controller->PushScreen("GameOverScreen");
    Frame();
    auto* notebook = static_cast<NotebookScreen*>(controller->GetScreenFromCache("NotebookScreen"));
    ASSERT_NE(notebook, nullptr);
    ASSERT_TRUE(Utilities::SafeArea::IsRestricted());
    const int32_t band = Utilities::SafeArea::OFFSET_BOTTOM();
    // A band of zero would let the check below pass even if the background had never been moved.
    ASSERT_GT(band, 0);
    // The anchor starts at -240 and rises by the band: a band of 20 would give -220. Adding it
    // again on the second call would give -200, which the repeated check rules out.
    EXPECT_FLOAT_EQ(notebook->_background->bottomAnchor.absolute, -240.0f + static_cast<float>(band));
    // The resolution hook again: no second shift.
    notebook->AdjustToResolution();
    EXPECT_FLOAT_EQ(notebook->_background->bottomAnchor.absolute, -240.0f + static_cast<float>(band));
    engine::Resources::UnregisterTemplate<NotebookScreen>();
}

} // namespace
