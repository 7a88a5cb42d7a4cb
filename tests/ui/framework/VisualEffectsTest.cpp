/*
 * Runs the visual effect components in a small scene and checks what they leave on transforms,
 * materials, particles and renderers. Most tests build objects under the root made in SetUp,
 * attach the component, set its fields and then step frames, since much of the work happens per
 * frame. Others trigger it by activating an object or calling a method directly. Frame lengths are
 * given wherever the result depends on time. The shader test also replaces global device and save
 * state, which it has to put back.
 */
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/core/DrawCall.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Atlas.h"
#include "engine/ui/widgets/Sprite.h"
#include "platform/DeviceInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/records/Globals.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/DebugSave.h"
#include "support/FileTestSupport.h"
#include "track/TrackObject.h"
#include "ui/framework/effects/decorations/RandomizeOffset.h"
#include "ui/framework/effects/decorations/RendererActivator.h"
#include "ui/framework/effects/decorations/Rotate.h"
#include "ui/framework/effects/rendering/PanelPixelFix.h"
#include "ui/framework/effects/rendering/ParticleSystemSizeScaler.h"
#include "ui/framework/effects/rendering/PerformanceLevelShaderSwapPrefab.h"
#include "ui/framework/effects/rendering/RenderQueueModifier.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

using namespace engine;
using namespace UI::Effects;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

class VisualEffectsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        MakeRoot();
    }
    // A mesh renderer with one shared material of that queue.
    static MeshRenderer* Mesh(GameObject* go, std::shared_ptr<Material> shared) {
        // Passing the same material to several renderers makes them share it, which lets a test
        // tell a write to one renderer's own material from a write to the shared one.
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->materials().push_back(std::move(shared));
        return renderer;
    }
    // 360 is added first because fmod keeps the sign of its input: -30 becomes 330. This covers
    // inputs down to -360.
    static float Angle(float degrees) {
        // Euler angles come back within 0..360.
        return std::fmod(degrees + 360.0f, 360.0f);
    }
};

TEST_F(VisualEffectsTest, APanelIsRoundedOntoWholeUnitsHalvesToTheEvenOne) {
    struct Case {
        float in, out;
    };
    // 10.5 and 11.5 lie on opposite sides of the rule, going to 10 and 12, and -2.5 goes to -2.
    // The clip sizes add 200 and 100, which are even, so they round the same way: 211.5 becomes
    // 212.
    const Case cases[] = {{10.5f, 10}, {11.5f, 12}, {-2.5f, -2}, {3.49f, 3}, {7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // The depth of 4.25 must come through unchanged, since only x and y are rounded.
        GameObject* go = Child(m_root, "Panel", {c.in, c.in, 4.25f});
        auto* panel = go->AddComponent<ui::Panel>();
        panel->SetBaseClipRegion({c.in, c.in, 200 + c.in, 100 + c.in});
        go->AddComponent<PanelPixelFix>()->panel = panel;
        Frame();
        EXPECT_EQ(go->transform()->localPosition(), (Vector3{c.out, c.out, 4.25f}));
        EXPECT_EQ(panel->baseClipRegion(), (Vector4{c.out, c.out, 200 + c.out, 100 + c.out}));
        Destroy(go);
        // Lets the destroyed panel go before the next case adds its own.
        Frame();
    }
}

// A sprite in a panel of its own: the first draw call, on queue 3000.
TEST_F(VisualEffectsTest, RenderQueuesFollowTheWidgetsDrawCallAndAreWrittenOnlyWhenItChanges) {
    auto atlas = std::make_shared<ui::Atlas>("Effects");
    atlas->AddSprite({.name = "frame", .width = 10, .height = 10});
    GameObject* ui = Child(m_root, "Panel");
    // Depth 5 leaves room for a panel at depth 1 to be drawn before this one later in the test.
    ui->AddComponent<ui::Panel>()->SetDepth(5);
    GameObject* frame = Child(ui, "Frame");
    auto* sprite = frame->AddComponent<ui::Sprite>();
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName("frame");

    auto shared = std::make_shared<Material>("Model");
    shared->SetRenderQueue(2000);
    GameObject* model = Child(m_root, "Model");
    MeshRenderer* body = Mesh(model, shared);
    // The child shares its parent's material. Both must end up at 2998 while the shared one keeps
    // 2000, so each renderer is changed through a material of its own.
    MeshRenderer* wheel = Mesh(Child(model, "Wheel"), shared);
    auto* modifier = model->AddComponent<RenderQueueModifier>();
    modifier->m_target = sprite;
    // BACK puts the model two below the sprite's queue, 3000 - 2 = 2998. FRONT, used further down,
    // puts it two above, 3001 + 2 = 3003.
    modifier->m_type = RenderQueueModifier::RenderType::BACK;
    Frame();
    ASSERT_NE(sprite->drawCall(), nullptr);
    ASSERT_EQ(sprite->drawCall()->renderQueue, 3000);
    EXPECT_EQ(body->material()->renderQueue(), 2998);
    EXPECT_EQ(wheel->material()->renderQueue(), 2998);
    EXPECT_EQ(shared->renderQueue(), 2000) << "the shared material stays";

    // Nothing is written while the queue stays: a change made elsewhere survives.
    body->material()->SetRenderQueue(1234);
    Frames(3);
    EXPECT_EQ(body->material()->renderQueue(), 1234);

    // A panel drawn before moves the sprite's draw call up one.
    GameObject* under = Child(m_root, "Under");
    under->AddComponent<ui::Panel>()->SetDepth(1);
    auto* back = Child(under, "Back")->AddComponent<ui::Sprite>();
    back->SetAtlas(atlas);
    back->SetSpriteName("frame");
    // The type changes in the same step as the sprite's queue, so this doesn't show what a change
    // of type alone would do.
    modifier->m_type = RenderQueueModifier::RenderType::FRONT;
    Frames(2);
    EXPECT_EQ(sprite->drawCall()->renderQueue, 3001);
    EXPECT_EQ(body->material()->renderQueue(), 3003);
    EXPECT_EQ(wheel->material()->renderQueue(), 3003);

    // Without a draw call (the sprite hidden) nothing is written.
    sprite->SetEnabled(false);
    // A marker value: if it is still there after two frames, the modifier wrote nothing.
    body->material()->SetRenderQueue(7);
    Frames(2);
    EXPECT_EQ(body->material()->renderQueue(), 7);
}

TEST_F(VisualEffectsTest, ParticlesRestartAtTheSizeOfTheirWorldScale) {
    GameObject* holder = Child(m_root, "Holder");
    // The scale is on the parent and only on x, so the expected 2.5 shows that the world scale
    // counts and that its x part is used.
    holder->transform()->SetLocalScale({2.5f, 1, 1});
    GameObject* effect = Child(holder, "Sparks");
    auto* particles = effect->AddComponent<ParticleSystem>();
    auto* child = Child(effect, "Embers")->AddComponent<ParticleSystem>();
    // Both systems must have run for a while first, or the low times checked below would prove no
    // restart.
    Frames(30);
    ASSERT_GT(particles->time(), 0.0f);
    effect->AddComponent<ParticleSystemSizeScaler>();
    Frame();
    EXPECT_EQ(particles->main.startSizeMultiplier, 2.5f);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_LT(particles->time(), 0.05f) << "played again from the start";
    EXPECT_LT(child->time(), 0.05f) << "children too";
}

namespace {

// A save in a folder of its own, for the testers' override of the device level.
struct SaveInFolder {
    // The folder member is already constructed when this body runs. Both storage paths are set
    // before Init, so the save is opened in the temporary folder.
    SaveInFolder() {
        engine::Application::SetPersistentDataPath(folder.path().string());
        engine::PlayerPrefs::SetStorageFolder(folder.path().string());
        SaveManager::ResetForTests();
        SaveManager::Init();
    }
    // Members are destroyed after this body, so the folder still exists while the save manager is
    // reset.
    ~SaveInFolder() {
        SaveManager::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
    }
    TempFolder folder;
};

// The device profile made anew at the level, through the testers' override.
void SetDeviceLevel(PerformanceLevel level) {
    const bool debug = Globals::DEBUG;
    Globals::DEBUG = true;
    DebugSave::SetOverridePerformanceLevel(static_cast<int32_t>(level));
    // The profile is kept once made, so it has to be dropped after the override is set and before
    // Instance() builds it again.
    DeviceInfo::ResetForTests();
    ASSERT_EQ(DeviceInfo::Instance().performanceLevel(), level);
    // The profile already built keeps its level, so the override can be cleared before the level
    // is used.
    DebugSave::SetOverridePerformanceLevel(-1);
    Globals::DEBUG = debug;
}

} // namespace

TEST_F(VisualEffectsTest, TheShaderIsSwappedOnDevicesAtOrBelowTheLevel) {
    DeviceUtility::SetSimulatedDevice(true);
    SaveInFolder save;
    struct Case {
        PerformanceLevel device, minimum;
        bool swapped;
    };
    // The swap happens when the device's level is at or below the minimum: Medium against Low
    // stays, while Low against High swaps.
    const Case cases[] = {
        {PerformanceLevel::Low, PerformanceLevel::Low, true},
        {PerformanceLevel::Medium, PerformanceLevel::Low, false},
        {PerformanceLevel::High, PerformanceLevel::Low, false},
        {PerformanceLevel::Medium, PerformanceLevel::Medium, true},
        {PerformanceLevel::High, PerformanceLevel::High, true},
        {PerformanceLevel::Low, PerformanceLevel::High, true},
    };
    for (const Case& c : cases) {
        // Puts both levels into one number, the device's in the tens and the minimum in the ones.
        SCOPED_TRACE(static_cast<int>(c.device) * 10 + static_cast<int>(c.minimum));
        SetDeviceLevel(c.device);
        auto first = std::make_shared<Material>("Glass");
        auto second = std::make_shared<Material>("Chrome");
        GameObject* go = GameObject::CreateAsset("Board");
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->materials() = {first, second};
        auto* swap = go->AddComponent<PerformanceLevelShaderSwapPrefab>();
        swap->_renderer = renderer;
        swap->_swapShader = "Mobile/Unlit";
        swap->_minPerformanceLevelForSwap = c.minimum;
        // Called by hand, as no frame is run in this test.
        swap->Initialize();
        ASSERT_EQ(renderer->materials().size(), 2u);
        EXPECT_EQ(renderer->materials()[0]->shaderName(), c.swapped ? "Mobile/Unlit" : "Glass");
        EXPECT_EQ(renderer->materials()[1]->shaderName(), c.swapped ? "Mobile/Unlit" : "Chrome");
        EXPECT_EQ(first->shaderName(), "Glass") << "the shared material stays";
        EXPECT_EQ(second->shaderName(), "Chrome");
        // A swapped renderer holds a new material in the slot; an unswapped one must still hold
        // the very same object.
        EXPECT_EQ(renderer->materials()[0] != first, c.swapped);
        DestroyImmediate(go);
    }
    // The profile and the simulated device are global, so later tests would otherwise inherit the
    // last case's level.
    DeviceInfo::ResetForTests();
    DeviceUtility::ResetForTests();
}

TEST_F(VisualEffectsTest, ARandomOffsetPicksOneOfTheAllowedLanes) {
    // A fixed seed makes the picks the same on every run.
    Random::InitState(7);
    struct Case {
        const char* what;
        RandomizeOffset::RandomOffsetsData lanes;
        std::set<float> seen;
    };
    // Left, middle and right stand for x values of -20, 0 and 20. With no lane allowed, the
    // decoration keeps its starting x of 5.
    const Case cases[] = {
        {"right only", {false, false, true}, {20}},
        {"left and mid", {true, true, false}, {-20, 0}},
        {"all", {true, true, true}, {-20, 0, 20}},
        {"none: it stays", {false, false, false}, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = Child(m_root, "Decoration", {5, 1, 2});
        // Inactive while the component is added and its lanes are set, so the first pick already
        // uses those lanes. Each later activation picks again.
        go->SetActive(false);
        auto* offset = go->AddComponent<RandomizeOffset>();
        offset->randomOffsets = c.lanes;
        std::set<float> seen;
        // Forty picks among three lanes make it very unlikely that one is missed. The sets must be
        // equal, so a lane that isn't allowed fails as surely as one that never turns up.
        for (int i = 0; i < 40; ++i) {
            go->SetActive(true);
            seen.insert(go->transform()->localPosition().x);
            EXPECT_EQ(go->transform()->localPosition().y, 1);
            go->SetActive(false);
        }
        EXPECT_EQ(seen, c.seen);
        DestroyImmediate(go);
    }
    GameObject* go = Child(m_root, "Decoration");
    auto* offset = go->AddComponent<RandomizeOffset>();
    // The object is active here, so the new lanes must move it straight away, without another
    // activation.
    offset->SetRandomOffsetsData({true, false, false});
    EXPECT_EQ(go->transform()->localPosition().x, -20) << "picked at once";
    EXPECT_TRUE(offset->RandomOffsets().left);
    EXPECT_FALSE(offset->RandomOffsets().right);
}

TEST_F(VisualEffectsTest, RenderersShowOnlyWhileTheirTrackObjectIsActive) {
    GameObject* barrier = Child(m_root, "Barrier");
    auto* renderer = barrier->AddComponent<MeshRenderer>();
    // Adding the activator does two things at once: it provides the missing TrackObject and turns
    // the renderer off until that object is activated.
    barrier->AddComponent<RendererActivator>();
    auto* trackObject = barrier->GetComponent<TrackObject>();
    ASSERT_NE(trackObject, nullptr) << "added when missing";
    EXPECT_FALSE(renderer->enabled());
    trackObject->Activate();
    EXPECT_TRUE(renderer->enabled());
    trackObject->Deactivate();
    EXPECT_FALSE(renderer->enabled());
}

TEST_F(VisualEffectsTest, ATrainsRenderersFollowItsTrackObjectAndADestroyedOneIsLeftOut) {
    GameObject* train = Child(m_root, "Train");
    auto* trackObject = train->AddComponent<TrackObject>();
    auto* body = train->AddComponent<MeshRenderer>();
    GameObject* door = Child(train, "Door");
    auto* doorRenderer = door->AddComponent<MeshRenderer>();
    GameObject* lamp = Child(train, "Lamp");
    auto* lampRenderer = lamp->AddComponent<MeshRenderer>();
    // Switched off before the activator is added, so the count of three shows that the search
    // includes inactive children.
    lamp->SetActive(false);
    auto* activator = train->AddComponent<TrainRendererActivator>();
    EXPECT_EQ(activator->renderers.size(), 3u) << "inactive parts too";
    EXPECT_EQ(train->GetComponent<TrackObject>(), trackObject) << "the one there is used";
    for (Renderer* r : std::vector<Renderer*>{body, doorRenderer, lampRenderer})
        EXPECT_FALSE(r->enabled());
    // Destroyed after the activator has gathered its renderers, so Activate and Deactivate must
    // cope with one that no longer exists.
    DestroyImmediate(door);
    trackObject->Activate();
    EXPECT_TRUE(body->enabled());
    EXPECT_TRUE(lampRenderer->enabled());
    trackObject->Deactivate();
    EXPECT_FALSE(body->enabled());
}

TEST_F(VisualEffectsTest, APingPongRotationSwingsBetweenItsAnglesAndHoldsAStillAxisAtZero) {
    GameObject* go = Child(m_root, "Sign");
    auto* rotate = go->AddComponent<Rotate>();
    rotate->PingPong = true;
    // Both ends are the same, so this axis has no range to swing over. It is held at 0 and doesn't
    // take the value 30.
    rotate->Rotate_X = rotate->Rotate_X_To = 30;
    rotate->Rotate_Y = 0;
    rotate->Rotate_Y_To = 90;
    // The angle goes up to 90 and back, a full swing being 180. At 1.2 s, 120 folds to 180 - 120 =
    // 60; at 1.75 s, 175 folds to 5; at 2.1 s, 210 - 180 = 30 is on the way up again.
    struct Check {
        double at;
        float y;
    };
    // y = ping-pong(100 × t) over 90.
    const Check checks[] = {{0.25, 25}, {0.5, 50}, {1.2, 60}, {1.75, 5}, {2.1, 30}};
    double now = 0;
    for (const Check& c : checks) {
        while (c.at - now > 1e-9) {
            // Steps are at most 0.05 s and the last one is cut short, so the clock lands on the
            // time to check. The small tolerance in the loop keeps a rounding remainder from
            // adding another frame.
            const double step = std::min(0.05, c.at - now);
            Frame(step);
            now += step;
        }
        SCOPED_TRACE(c.at);
        ASSERT_NEAR(Time::time(), c.at, 1e-4);
        const Vector3 angles = go->transform()->eulerAngles();
        EXPECT_NEAR(angles.y, c.y, 0.05f);
        EXPECT_NEAR(Angle(angles.x), 0, 0.05f) << "held at 0, not 30";
        EXPECT_NEAR(Angle(angles.z), 0, 0.05f);
    }
}

TEST_F(VisualEffectsTest, RotationsTurnBySpeedOrByHalfADegreeAFrame) {
    GameObject* spinner = Child(m_root, "Spinner");
    auto* rotate = spinner->AddComponent<Rotate>();
    rotate->Rotate_Z = 45;
    GameObject* wheel = Child(m_root, "Wheel");
    wheel->AddComponent<Rotator>();
    // Thirty frames of 1/30 s and thirty of 1/60 s make 1.5 s. The spinner turns by time, 45 × 1.5
    // = 67.5 degrees, while the wheel turns by frames, 60 × 0.5 = 30.
    Frames(30, 1.0 / 30);
    Frames(30, 1.0 / 60);
    EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 45 * 1.5f, 0.05f);
    EXPECT_NEAR(wheel->transform()->localEulerAngles().x, 30, 0.05f) << "60 frames, whatever their length";
}

TEST_F(VisualEffectsTest, AnOrbitLooksAtItsTargetAndTurnsAndZoomsWithTheMouse) {
    GameObject* target = Child(m_root, "Target", {0, 0, 10});
    GameObject* viewer = Child(m_root, "Viewer");
    auto* orbit = viewer->AddComponent<RotateAroundTransform>();
    orbit->_target = target->transform();
    orbit->_distance = 5;
    Frame(0.1);
    // With no rotation the viewer sits straight behind the target: 10 - 5 puts it at z = 5,
    // looking forward.
    EXPECT_NEAR((viewer->transform()->position() - Vector3{0, 0, 5}).magnitude(), 0, 1e-4f);
    EXPECT_NEAR((viewer->transform()->forward() - Vector3::forward()).magnitude(), 0, 1e-4f);

    Input::InjectMouseScroll({0, 2});
    // The zoom is scaled by the frame's length, so two notches over 0.1 s bring the distance from
    // 5 to 3.
    Frame(0.1);
    EXPECT_NEAR(orbit->_distance, 3, 1e-4f) << "−10 × 2 × 0.1";
    Frame(0.1);
    EXPECT_NEAR(orbit->_distance, 3, 1e-4f) << "the wheel is read once";

    Input::SetMousePosition({100, 100});
    Input::SetMouseButton(0, true);
    Frame(0.1);
    EXPECT_EQ(orbit->_eulerAngles, Vector3::zero()) << "the first held frame only takes the position";
    // Moves 30 to the right and 200 up. The yaw takes the 30 as degrees, not scaled by the frame
    // time; the pitch would go to -200 but stops at -89, short of looking straight down or up.
    Input::SetMousePosition({130, 300});
    Frame(0.1);
    EXPECT_NEAR(orbit->_eulerAngles.y, 30, 1e-4f);
    EXPECT_NEAR(orbit->_eulerAngles.x, -89, 1e-4f) << "the pitch is clamped";
    Input::SetMouseButton(0, false);
    // This frame lets the component see the button released. Without it, the jump to (0, 0) would
    // count as part of the old drag and change the yaw.
    Frame(0.1);
    Input::SetMousePosition({0, 0});
    Input::SetMouseButton(0, true);
    Frame(0.1);
    EXPECT_NEAR(orbit->_eulerAngles.y, 30, 1e-4f) << "a new hold starts from where the mouse is";
    // After turning and zooming, the viewer must still be at the zoomed distance of 3, and its
    // forward direction must still point at the target.
    EXPECT_NEAR((viewer->transform()->position() - target->transform()->position()).magnitude(), 3, 1e-3f);
    const Vector3 towards = (target->transform()->position() - viewer->transform()->position()).normalized();
    EXPECT_NEAR((viewer->transform()->forward() - towards).magnitude(), 0, 1e-3f);
}
