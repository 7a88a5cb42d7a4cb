/*
 * Builds the game scene's cameras, puts the interface's root over them and follows touches through
 * the result on three screen shapes. Each case starts from a shut-down engine, because the cameras
 * and the root are made for the resolution set just before. The touches then show that one on a
 * button is taken by the interface and one beside it is not.
 */
#include "ui/framework/InterfaceRoot.h"

#include "engine/input/Input.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/input/EventCamera.h"
#include "engine/ui/query/Query.h"
#include "game/run/GameScene.h"

#include <string>
#include <vector>

using namespace engine;

class InterfaceRootTest : public UiTest {};

// The game scene's cameras under the interface's root, scaled to the screen: the 2D
// camera shows the design height and hears touches before the run does.
TEST_F(InterfaceRootTest, TheGameScenesInterfaceRootIsScaledToTheScreenAndHearsTouchesFirst) {
    struct Case {
        int32_t width, height;
        int32_t designHeight;
    };
    // The design heights match 320 * height / width cut to a whole number: 1920 / 1080 gives
    // 568.9, so 568.
    for (const Case& c : std::vector<Case>{{1080, 1920, 568}, {640, 960, 480}, {1242, 2688, 692}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine::Shutdown();
        Input::ResetForTests();
        Screen::SetResolution(c.width, c.height);
        GameScene::CreateCameras();
        ui::Root* root = UI::InterfaceRoot::Create();
        EXPECT_EQ(root->manualHeight(), c.designHeight);
        GameObject* camera = GameObject::Find("1normal 2D Camera");
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->transform()->parent(), root->transform());
        EXPECT_EQ(ui::EventCamera::first(), camera->GetComponent<ui::EventCamera>());
        Frame();
        EXPECT_EQ(camera->GetComponent<Camera>()->orthographicSize(), c.designHeight / 2.0f);

        GameObject* button = Button(root->gameObject(), "Play", {0, -100, 0}, 120, 40);
        const Vector2 at = ui::Query::ScreenCenter(*button);
        // On 640x960 a unit is 960 / 480 = 2 pixels, so the button's centre is at (320, 480 -
        // 200).
        EXPECT_EQ(at, Vector2(c.width / 2.0f, c.height / 2.0f - 100.0f * c.height / c.designHeight));
        Touch(0, at, TouchPhase::Began);
        EXPECT_TRUE(Input::IsTouchTaken(0)) << "the run leaves it alone";
        Touch(0, at, TouchPhase::Ended);
        EXPECT_EQ(Events(button).Count("click"), 1);
        // 200 units higher is far outside the button, which reaches only 20 units from its centre.
        Touch(0, {at.x, at.y + 200.0f * c.height / c.designHeight}, TouchPhase::Began);
        EXPECT_FALSE(Input::IsTouchTaken(0)) << "off the button the touch is the run's";
        Touch(0, {at.x, at.y + 200.0f * c.height / c.designHeight}, TouchPhase::Ended);
    }
}
