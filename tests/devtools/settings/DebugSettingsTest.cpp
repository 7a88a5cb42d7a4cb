// The developer switches: refused unless allowed, read as off by the game, the
// environment queue, the scene-view cycles and the demo video mode.
#include "devtools/settings/DebugSettings.h"
#include "devtools/settings/DemoVideoModeManager.h"
#include "devtools/settings/DeveloperSwitchesSource.h"
#include "devtools/settings/SceneViewWindowManager.h"
#include "engine/loop/Debug.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "startup/records/Globals.h"
#include "storage/Exceptions.h"
#include "support/EngineTest.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

namespace {

using DevTools::DebugSettings;
using DevTools::DemoVideoModeManager;
using Tessal::Common::Utility::InvalidOperationException;

// Each test starts with the global gate closed, so a test that needs the settings opens it itself.
// One `switches` object serves two slots, `DeveloperSwitches` and the global `::DebugSettings`,
// which is a different class from the `DevTools::DebugSettings` named by the using line.
class DebugSettingsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::SetStorageFolder(folder.path().string());
        // The gate is a process-wide static, so its value is kept here and put back in TearDown;
        // otherwise a test that opens it would change what later tests see.
        m_allowed = Globals::DEBUG_SETTINGS;
        Globals::DEBUG_SETTINGS = false;
        DeveloperSwitches::Install(&switches);
        ::DebugSettings::Install(&switches);
    }
    // Both slots were given the address of a member, so they are emptied before the fixture, and
    // `switches` with it, is destroyed.
    void TearDown() override {
        DeveloperSwitches::Remove(&switches);
        ::DebugSettings::Remove(&switches);
        Globals::DEBUG_SETTINGS = m_allowed;
        engine::PlayerPrefs::SetStorageFolder("");
        EngineTest::TearDown();
    }

    // A new folder for every test, since gtest builds a new fixture each time: a preference
    // written by one test, such as the demo mode, is absent in the next.
    TempFolder folder;
    DevTools::DeveloperSwitchesSource switches;
    bool m_allowed = false;
};

// Getters and setters both throw while the gate is closed, and only IsAllowed answers. The refused
// SetCharacterInvincible(true) must also leave no trace: the flag still reads false once the gate
// opens.
TEST_F(DebugSettingsTest, EveryOperationButTheGateRefusesUntilAllowed) {
    EXPECT_FALSE(DebugSettings::IsAllowed());
    EXPECT_THROW(DebugSettings::CharacterInvincible(), InvalidOperationException);
    EXPECT_THROW(DebugSettings::SetCharacterInvincible(true), InvalidOperationException);
    EXPECT_THROW(DebugSettings::UnlockedSceneCamera(), InvalidOperationException);
    EXPECT_THROW(DebugSettings::QueuedEnvironmentKinds(), InvalidOperationException);
    // The message is checked by hand because EXPECT_THROW looks at the type only. FAIL covers the
    // path on which nothing is thrown.
    try {
        DebugSettings::DontUseIdles();
        FAIL() << "no refusal";
    } catch (const InvalidOperationException& refused) {
        EXPECT_STREQ(refused.what(), "Use of DebugSetting not allowed");
    }
    Globals::DEBUG_SETTINGS = true;
    EXPECT_TRUE(DebugSettings::UnlockedSceneCamera()) << "a new manager's value";
    EXPECT_FALSE(DebugSettings::CharacterInvincible());
    EXPECT_EQ(DebugSettings::EditorDevicePerformanceLevel(), PerformanceLevel::Low);
}

// The run asks through the developer switches, which never pass a refusal on.
TEST_F(DebugSettingsTest, TheRunIsInvincibleOnlyWhereTheSettingsAreAllowed) {
    Globals::DEBUG_SETTINGS = true;
    DebugSettings::SetCharacterInvincible(true);
    EXPECT_TRUE(DeveloperSwitches::CharacterInvincible());
    EXPECT_TRUE(::DebugSettings::IsAllowed());
    // Only the gate changes here; the flag set above is not cleared. The switches therefore have
    // to ask the gate on each read rather than remember an earlier answer.
    Globals::DEBUG_SETTINGS = false;
    EXPECT_FALSE(DeveloperSwitches::CharacterInvincible()) << "the template's value counts for nothing";
    EXPECT_FALSE(::DebugSettings::IsAllowed());
    EXPECT_NO_THROW(DeveloperSwitches::CharacterInvincible());
    Globals::DEBUG_SETTINGS = true;
    DebugSettings::SetCharacterInvincible(false);
    EXPECT_FALSE(DeveloperSwitches::CharacterInvincible());
}

TEST_F(DebugSettingsTest, TheQueueHoldsNoEmptyEntriesAndEachKeepsAValidDensity) {
    Globals::DEBUG_SETTINGS = true;
    using T = EnvironmentType;
    using D = EnvironmentDensity;
    // Five entries go in and five come out, in the same order. Empty, the All type and None become
    // FillersLow; Tube with High falls back to the default density of Tube; Fillers with High is
    // valid and stays as it is.
    DebugSettings::SetQueuedEnvironmentKinds(std::vector<EnvironmentKind>{
        EnvironmentKind::Empty, EnvironmentKind(T::Tube, D::High), EnvironmentKind(T::All, D::Default),
        EnvironmentKind::None(), EnvironmentKind(T::Fillers, D::High)});
    const auto queue = DebugSettings::QueuedEnvironmentKinds();
    ASSERT_TRUE(queue.has_value());
    const std::vector<EnvironmentKind> expected{
        EnvironmentKind::FillersLow, EnvironmentKind(T::Tube, EnvironmentKind::GetDefaultDensity(T::Tube)),
        EnvironmentKind::FillersLow, EnvironmentKind::FillersLow, EnvironmentKind::FillersHigh};
    EXPECT_EQ(*queue, expected);
    // A queue that is not set is a state of its own, read back as no value rather than as a list
    // without entries.
    DebugSettings::SetQueuedEnvironmentKinds(std::nullopt);
    EXPECT_FALSE(DebugSettings::QueuedEnvironmentKinds().has_value());
}

TEST_F(DebugSettingsTest, TheSceneViewCyclesItsTargetsAndAnglesOnlyWhileEnabled) {
    auto* view = engine::GameObject::Create("View")->AddComponent<DevTools::SceneViewWindowManager>();
    using Target = DevTools::SceneViewCameraTargetType;
    using Zoom = DevTools::SceneViewCameraZoomType;
    // The first step is taken before the tool is enabled and must be ignored. After that each
    // cycle has two values, so a second step returns to the start: Character, WorldOrigin,
    // Character for the target and Default, Chase, Default for the zoom.
    view->ShowNextSceneViewCameraTargetType();
    EXPECT_EQ(view->sceneViewCameraTargetType(), Target::Character) << "disabled";
    view->SetIsEnabled(true);
    view->ShowNextSceneViewCameraTargetType();
    EXPECT_EQ(view->sceneViewCameraTargetType(), Target::WorldOrigin);
    view->ShowNextSceneViewCameraTargetType();
    EXPECT_EQ(view->sceneViewCameraTargetType(), Target::Character);
    view->ShowNextSceneViewZoomType();
    EXPECT_EQ(view->sceneViewCameraZoomType(), Zoom::Chase);
    // The rotation follows the zoom type: w is checked for Chase, x and y for Default. The float
    // comparison allows for rounding in the last places.
    EXPECT_FLOAT_EQ(view->GetSceneViewRotation().w, 0.05f);
    view->ShowNextSceneViewZoomType();
    EXPECT_EQ(view->sceneViewCameraZoomType(), Zoom::Default);
    EXPECT_FLOAT_EQ(view->GetSceneViewRotation().x, 0.4f);
    EXPECT_FLOAT_EQ(view->GetSceneViewRotation().y, -0.3f);
    EXPECT_FALSE(view->HasSceneView());
    EXPECT_EQ(view->GetSceneViewPivot().x, 0.0f) << "no character: the origin";
}

TEST_F(DebugSettingsTest, TheDemoModeReadsItsPreferenceAndARunningGameKeepsIt) {
    EXPECT_FALSE(DemoVideoModeManager::IsEnabled()) << "absent";
    EXPECT_FALSE(DeveloperSwitches::DemoVideoModeEnabled());
    // The preference is an integer compared with exactly 1, so a non-zero value such as 2 does not
    // count as on.
    engine::PlayerPrefs::SetInt(DemoVideoModeManager::DEMO_VIDEO_MODE_IS_ENABLED, 2);
    EXPECT_FALSE(DemoVideoModeManager::IsEnabled()) << "only 1 is on";
    engine::PlayerPrefs::SetInt(DemoVideoModeManager::DEMO_VIDEO_MODE_IS_ENABLED, 1);
    EXPECT_TRUE(DemoVideoModeManager::IsEnabled());
    EXPECT_TRUE(DeveloperSwitches::DemoVideoModeEnabled());
    using VARNOK::Orvane::Managers::QualityType;
    EXPECT_EQ(DemoVideoModeManager::QualityTypeFor(true), QualityType::DemoVideoMode);
    EXPECT_EQ(DemoVideoModeManager::QualityTypeFor(false), QualityType::Default);

    // The capture starts before the refused call so that its message is caught. The stored 1 is
    // still read afterwards, which shows that SetIsEnabled(false) wrote nothing.
    engine::ScopedLogCapture log;
    DemoVideoModeManager::SetIsEnabled(false);
    EXPECT_TRUE(DemoVideoModeManager::IsEnabled()) << "the game runs: only logged";
    EXPECT_TRUE(log->Contains("Demo Video Mode can be toggled in edit-mode only."));
}

// A saved demo mode asks for an invincible character at the manager's set-up; where
// the settings are refused the set-up skips that write instead of failing.
TEST_F(DebugSettingsTest, ASavedDemoModeMakesTheRunnerInvincibleOnlyWhereAllowed) {
    // Saved before either component is added, because AddComponent runs the set-up that reads it.
    engine::PlayerPrefs::SetInt(DemoVideoModeManager::DEMO_VIDEO_MODE_IS_ENABLED, 1);
    DebugSettings* refused = nullptr;
    EXPECT_NO_THROW(refused = engine::GameObject::Create("Refused")->AddComponent<DebugSettings>());
    ASSERT_NE(refused, nullptr);
    // The field is read directly: the static getter would throw while the gate is closed.
    EXPECT_FALSE(refused->_characterInvincible);
    // The test gives the object no parent, so finding it under "Manual" shows that the rest of the
    // set-up still ran after the skipped write.
    EXPECT_EQ(refused->transform()->parent()->gameObject()->name(), "Manual");
    // Removed at once, so that the second manager is set up without the first one beside it and
    // the static getter below answers from the new one.
    engine::DestroyImmediate(refused->gameObject());

    Globals::DEBUG_SETTINGS = true;
    auto* allowed = engine::GameObject::Create("Allowed")->AddComponent<DebugSettings>();
    EXPECT_TRUE(allowed->_characterInvincible);
    EXPECT_TRUE(DebugSettings::CharacterInvincible());
    EXPECT_TRUE(DeveloperSwitches::CharacterInvincible());
}

} // namespace
