/*
 * Feeds simulated touches and keys through whole frames and compares the input events that come
 * out. The finger's travel is judged in world units seen through the game camera, while touches
 * are given in pixels, so Pixels converts between the two for a fixed screen size. Listen fetches
 * the manager once the scene stands and collects the type of each event in inputs. Timing is
 * counted in frames of 1/60 s, and a tap made with Finger takes two of them.
 */
#include "game/run/InputManager.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/EventCamera.h"
#include "support/RunTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

using namespace runtest;
using VARNOK::Orvane::Inputs::InputEventArgs;
using VARNOK::Orvane::Inputs::InputManager;
using VARNOK::Orvane::Inputs::InputType;
using VARNOK::Orvane::Inputs::Swipe;
using VARNOK::Orvane::Inputs::SwipeDir;

class InputManagerTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // Pixels assumes a height of 1920, and (540, 960) is the screen centre only at this size.
        engine::Screen::SetResolution(1080, 1920);
    }
    void Listen() {
        input = InputManager::Instance();
        c = input->OnInputEvent.Subscribe(
            [this](const void*, const InputEventArgs& args) { inputs.push_back(args.InputType()); });
    }
    // Pixels for a world distance at depth 2 in front of the 60-degree game camera.
    static float Pixels(float worldDistance) {
        // The visible height at distance d is 2 * d * tan(half the angle). Here that is 2 * 2 *
        // tan(30°), about 2.31 units over 1920 pixels, so 0.1 units come to about 83 pixels.
        const float worldHeight = 2 * 2 * std::tan(30 * engine::Mathf::Deg2Rad);
        return worldDistance / worldHeight * 1920;
    }
    InputManager* input = nullptr;
    std::vector<InputType> inputs;
    Connection c;
};

TEST_F(InputManagerTest, SwipesGoByTheDominantAxisOnceTheFingerHasTravelledFarEnough) {
    BuildScene();
    Listen();
    // The travel at which a stroke becomes a swipe, about 83 pixels. The second row goes one per
    // cent beyond it so that rounding cannot decide the result.
    const float p = Pixels(0.1f);
    struct Case {
        const char* what;
        float dx, dy;
        std::vector<InputType> expected;
    };
    // On an exact diagonal the vertical axis wins. A swipe row expects a single event, so lifting
    // the finger must not add a tap.
    const Case cases[] = {
        {"half the threshold: a tap", Pixels(0.05f), 0, {InputType::FingerTap}},
        {"the threshold: a swipe while down, nothing on lifting", p * 1.01f, 0, {InputType::SwipeRight}},
        {"left", -p * 2, p, {InputType::SwipeLeft}},
        {"up", p * 0.5f, p * 2, {InputType::SwipeUp}},
        {"down", 0, -p * 3, {InputType::SwipeDown}},
        {"diagonal up and right goes up", p, p, {InputType::SwipeUp}},
        {"diagonal down and right goes down", p, -p, {InputType::SwipeDown}},
    };
    for (const Case& cc : cases) {
        inputs.clear();
        Finger finger(*this);
        finger.Swipe(cc.dx, cc.dy, [this] { Frame(); });
        Frames(30); // well apart, so no double tap
        EXPECT_EQ(inputs, cc.expected) << cc.what;
    }
}

TEST_F(InputManagerTest, TapsCloseTogetherAreDoubleTapsAndEachTapRestartsTheWindow) {
    BuildScene();
    Listen();
    Finger finger(*this);
    auto step = [this] { Frame(); };
    // First tap after start-up: never a double tap.
    finger.Tap(step);
    // 15 frames of waiting plus the two of the next tap make 17/60 = 0.283 s between the two
    // lifts; the waits below work out the same way.
    Frames(15); // the next tap ends 0.283 s later
    finger.Tap(step);
    Frames(10); // 0.2 s later
    // This lift comes 0.2 s after the second tap but 0.483 s after the first. It is a double tap
    // only because the second one restarted the window.
    finger.Tap(step);
    Frames(20); // 0.367 s later: too late
    finger.Tap(step);
    EXPECT_EQ(inputs, (std::vector<InputType>{InputType::FingerTap, InputType::FingerDoubleTap,
                                              InputType::FingerDoubleTap, InputType::FingerTap}));
}

TEST_F(InputManagerTest, AButtonPressTakesTheTapButStillStartsTheWindow) {
    BuildScene();
    Listen();
    Finger finger(*this);
    auto step = [this] { Frame(); };
    // Set by hand in place of a real button. The lift that follows uses the flag up and stays
    // silent.
    input->SetWasButtonClicked(true);
    finger.Tap(step);
    EXPECT_TRUE(inputs.empty());
    EXPECT_FALSE(input->WasButtonClicked());
    Frames(5);
    finger.Tap(step);
    // The next lift is 7/60 = 0.117 s after the silent one and counts as double, although no first
    // tap was ever reported.
    EXPECT_EQ(inputs, (std::vector<InputType>{InputType::FingerDoubleTap}));
}

// The interface hears touches first: one that went down on a button is the button's,
// however far it travels; the next touch on the track is the game's again.
TEST_F(InputManagerTest, ATouchTheInterfaceTookIsNoSwipeAndNoTap) {
    BuildScene();
    Listen();
    // A small interface with a single button in the middle of the screen: touches at (540, 960)
    // hit it, those at (540, 200) miss it and belong to the track.
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    root->AddComponent<engine::ui::Root>()->SetManualHeight(480);
    engine::GameObject* camera = engine::GameObject::Create("UI Camera");
    camera->transform()->SetParent(root->transform(), false);
    camera->AddComponent<engine::Camera>();
    camera->AddComponent<engine::ui::EventCamera>();
    engine::GameObject* button = engine::GameObject::Create("Button");
    button->transform()->SetParent(root->transform(), false);
    button->AddComponent<engine::ui::Widget>()->SetDimensions(100, 100);
    button->AddComponent<engine::ui::BoxCollider>()->FitToWidget();
    // About 249 pixels, three times the swipe threshold, so the silence of a swipe from the button
    // is not for want of travel.
    const float p = Pixels(0.1f) * 3;
    struct Case {
        const char* what;
        engine::Vector2 at;
        float dx, dy;
        std::vector<InputType> expected;
    };
    const Case cases[] = {
        {"a tap on the button", {540, 960}, 0, 0, {}},
        {"a swipe from the button", {540, 960}, p, 0, {}},
        {"a tap on the track", {540, 200}, 0, 0, {InputType::FingerTap}},
        {"a swipe on the track", {540, 200}, 0, p, {InputType::SwipeUp}},
    };
    for (const Case& cc : cases) {
        SCOPED_TRACE(cc.what);
        inputs.clear();
        Finger::Touch(engine::TouchPhase::Began, cc.at);
        Frame();
        Finger::Touch(engine::TouchPhase::Moved, {cc.at.x + cc.dx, cc.at.y + cc.dy});
        Frame();
        // Checked before the finger lifts, because the lift takes the flag down again. A height of
        // 960 marks the rows that start on the button.
        EXPECT_EQ(input->WasButtonClicked(), cc.at.y == 960);
        Finger::Touch(engine::TouchPhase::Ended, {cc.at.x + cc.dx, cc.at.y + cc.dy});
        Frame();
        EXPECT_EQ(inputs, cc.expected);
        EXPECT_FALSE(input->WasButtonClicked()) << "the button's tap took the flag";
        Frames(30); // well apart, so no double tap
    }
}

TEST_F(InputManagerTest, OnlyTheFirstFingerCountsAndACancelledTouchGivesNothing) {
    BuildScene();
    Listen();
    Finger::Touch(engine::TouchPhase::Began, {540, 960}, 0);
    Frame();
    // A second finger sweeping far is ignored while the first stays put.
    Finger::Touch(engine::TouchPhase::Stationary, {540, 960}, 0);
    Finger::Touch(engine::TouchPhase::Began, {100, 100}, 1);
    Frame();
    Finger::Touch(engine::TouchPhase::Stationary, {540, 960}, 0);
    Finger::Touch(engine::TouchPhase::Moved, {900, 1800}, 1);
    Frame();
    EXPECT_TRUE(inputs.empty());
    // Finger 0 has not moved, so an ordinary lift would be a tap; cancelling must give no event.
    Finger::Touch(engine::TouchPhase::Canceled, {540, 960}, 0);
    Frame();
    EXPECT_TRUE(inputs.empty());
}

TEST_F(InputManagerTest, WithoutCamerasEveryLiftedTouchIsATap) {
    // Set up by hand instead of with BuildScene, which would bring in the camera. Without one,
    // pixels cannot be turned into world distance: even 5 units, some 4157 pixels, end as a tap,
    // and AnalyzeSwipe finds no direction.
    track = std::make_unique<TestTrack>();
    GameScene::CreateRunner();
    game = GameScene::CreateRunController();
    Frame();
    Listen();
    Finger finger(*this);
    finger.Swipe(Pixels(5), 0, [this] { Frame(); });
    EXPECT_EQ(inputs, (std::vector<InputType>{InputType::FingerTap}));
    EXPECT_EQ(input->AnalyzeSwipe(Swipe{{0, 0, 0}, {500, 0, 0}, 0, 0}), SwipeDir::None);
}

TEST_F(InputManagerTest, TouchesAreHandledOnceAFrameAndNotWhilePausedInTheMenu) {
    BuildScene();
    Listen();
    // Paused in the menu: the per-frame handling does not run and drops the stroke.
    game->TriggerPause(true);
    // Ten times the threshold is covered while paused, with no event. The finger is never lifted
    // here, so the stroke must be dropped for the second half to begin afresh.
    Finger::Touch(engine::TouchPhase::Began, {540, 960});
    Frame();
    Finger::Touch(engine::TouchPhase::Moved, {540 + Pixels(1), 960});
    Frame();
    EXPECT_TRUE(inputs.empty());
    // In a run the per-frame call runs even at time scale 0 (no physics step).
    game->TriggerPause(false);
    StartRunning();
    game->TriggerPause(true);
    Finger finger(*this);
    finger.Swipe(Pixels(1), 0, [this] { Frame(); });
    // Exactly one event: the stroke is not handled twice in a frame, and the lift adds no tap.
    EXPECT_EQ(inputs, (std::vector<InputType>{InputType::SwipeRight}));
    EXPECT_EQ(input->PreviousInputEventArgs().InputType(), InputType::SwipeRight);
}

TEST_F(InputManagerTest, KeysGoDownStayAndComeUp) {
    BuildScene();
    Listen();
    engine::Input::SetKey(engine::KeyCode::A, true);
    Frame();
    // The test asks about the key itself, once a frame. The frames between the calls matter,
    // because going down, staying and coming up differ only by the state in the frame before.
    input->ProcessKeyCode(engine::KeyCode::A);
    Frame();
    input->ProcessKeyCode(engine::KeyCode::A);
    engine::Input::SetKey(engine::KeyCode::A, false);
    Frame();
    input->ProcessKeyCode(engine::KeyCode::A);
    EXPECT_EQ(inputs,
              (std::vector<InputType>{InputType::KeyDownEnter, InputType::KeyDownStay, InputType::KeyDownExit}));
    EXPECT_EQ(input->CurrentInputEventArgs().KeyCode(), engine::KeyCode::A);
}

TEST(InputTextTest, InputsAndStrokesHaveTheirTextForms) {
    // Without a key the text says None. Coordinates are written with one decimal, so 1 becomes
    // 1.0.
    EXPECT_EQ(InputEventArgs(InputType::SwipeUp).ToString(),
              "[InputEventArgs: InputType=SwipeUp, TimeStamp=0, KeyCode=None]");
    EXPECT_EQ(InputEventArgs(InputType::KeyDownExit, engine::KeyCode::A).ToString(),
              "[InputEventArgs: InputType=KeyDownExit, TimeStamp=0, KeyCode=A]");
    EXPECT_EQ((Swipe{{1, 2, 0}, {30.5f, 4, 0}, 0, 0}).ToString(),
              "[Swipe (start:(1.0, 2.0, 0.0), end:(30.5, 4.0, 0.0)]");
}
