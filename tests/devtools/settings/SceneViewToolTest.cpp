// The run and the scene-view tool: made ready with the run's character when the run
// controller is created, switched off there when the scene camera is locked, stepped
// by the comma and full-stop keys only during a run.
#include "devtools/settings/DebugSettings.h"
#include "devtools/settings/DeveloperSwitchesSource.h"
#include "devtools/settings/SceneViewToolSource.h"
#include "devtools/settings/SceneViewWindowManager.h"
#include "startup/records/Globals.h"
#include "support/RunTestSupport.h"

#include <gtest/gtest.h>

namespace {

using DevTools::SceneViewWindowManager;
using Target = DevTools::SceneViewCameraTargetType;
using Zoom = DevTools::SceneViewCameraZoomType;

// Opens the debug gate and fills both slots before a test calls BuildScene, because the run
// controller consults them while it is being created. TearDown empties the slots before the
// members they point to are destroyed.
class SceneViewToolTest : public runtest::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        m_allowed = Globals::DEBUG_SETTINGS;
        Globals::DEBUG_SETTINGS = true;
        DeveloperSwitches::Install(&switches);
        SceneViewTool::Install(&tool);
    }
    void TearDown() override {
        SceneViewTool::Remove(&tool);
        DeveloperSwitches::Remove(&switches);
        Globals::DEBUG_SETTINGS = m_allowed;
        RunFixture::TearDown();
    }

    DevTools::DeveloperSwitchesSource switches;
    DevTools::SceneViewToolSource tool;
    bool m_allowed = false;
};

TEST_F(SceneViewToolTest, TheRunMakesTheToolLookAtItsCharacterAndTheKeysStepItOnlyInARun) {
    BuildScene();
    SceneViewWindowManager* view = SceneViewWindowManager::Instance();
    ASSERT_NE(view, nullptr) << "the run controller makes sure the tool exists";
    EXPECT_EQ(view->character(), character);
    view->SetIsEnabled(true);

    game->HandleDebugInput(',');
    EXPECT_EQ(view->sceneViewCameraTargetType(), Target::Character) << "in the menu the keys do nothing";

    StartRunning();
    // Each row gives the state after its key, and the steps add up. From Character and Default,
    // the comma moves the target to WorldOrigin and '<' brings it back; '.' and '>' do the same
    // for the zoom. 'k' belongs to neither pair and changes nothing.
    const struct {
        int key;
        Target target;
        Zoom zoom;
    } steps[] = {{',', Target::WorldOrigin, Zoom::Default},
                 {'<', Target::Character, Zoom::Default},
                 {'.', Target::Character, Zoom::Chase},
                 {'>', Target::Character, Zoom::Default},
                 {'k', Target::Character, Zoom::Default}};
    for (const auto& step : steps) {
        game->HandleDebugInput(step.key);
        EXPECT_EQ(view->sceneViewCameraTargetType(), step.target) << static_cast<char>(step.key);
        EXPECT_EQ(view->sceneViewCameraZoomType(), step.zoom) << static_cast<char>(step.key);
    }
}

TEST_F(SceneViewToolTest, ALockedSceneCameraSwitchesTheToolOffWhereDebugSettingsAreAllowed) {
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "allowed" : "not allowed");
        // The gate is open while the manager and the tool are prepared, and takes the value under
        // test only just before the scene is built.
        Globals::DEBUG_SETTINGS = true;
        DevTools::DebugSettings::Instance()->_unlockedSceneCamera = false;
        SceneViewWindowManager::Instance()->SetIsEnabled(true);
        Globals::DEBUG_SETTINGS = allowed;

        BuildScene();
        SceneViewWindowManager* view = SceneViewWindowManager::Instance();
        // With the gate open the locked camera is read and the tool goes off; with it closed the
        // lock cannot be read, so the tool stays on.
        EXPECT_EQ(view->IsEnabled(), !allowed) << "a refused read leaves the tool as it was";
        StartRunning();
        game->HandleDebugInput(',');
        // The comma shows the effect: a tool that is off keeps Character, one left on steps to
        // WorldOrigin.
        EXPECT_EQ(view->sceneViewCameraTargetType(), allowed ? Target::Character : Target::WorldOrigin);

        // The fixture is rebuilt by hand so that the second pass starts from a new scene. The
        // SetUp after the last pass is matched by gtest's own TearDown.
        TearDown();
        SetUp();
    }
}

} // namespace
