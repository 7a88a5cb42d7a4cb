/*
 * Checks the camera that follows the runner: its menu field of view, its height and distance while
 * running, the dip in a tunnel, the shake and the field-of-view pulse. The fixture builds a full
 * scene, starts a run and steps it frame by frame, so the values read are those the camera reaches
 * through its own updates. Twenty frames make a third of a second, and the frame counts in the
 * tests rest on that. One test uses a camera made by hand, outside the built scene, to see what
 * happens without a preset.
 */
#include "game/camera/CharacterCamera.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Screen.h"
#include "game/effects/RunVisuals.h"
#include "support/RunTestSupport.h"

#include <cmath>

using namespace runtest;

// The expected values fit 71 + 9 * |aspect - 1.5| / 0.7 with a ceiling of 80. At 16:9 that is 71 +
// 9 * 0.2778 / 0.7 = 74.5714. Below 1.5 the view widens again, so 1.0 gives 77.4286, and 3.0 is
// held at 80.
TEST(CharacterCameraRules, TheMenuFieldOfViewWidensWithTheAspectRatio) {
    struct Case {
        float aspect, fov;
    };
    const Case cases[] = {
        {1.5f, 71}, {16.0f / 9.0f, 74.5714f}, {4.0f / 3.0f, 73.1429f}, {2.2f, 80}, {19.5f / 9, 79.5714f},
        {3.0f, 80}, {1.0f, 77.4286f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CharacterCamera::GetFOVForAspectRatio(c.aspect), c.fov, 1e-3f) << c.aspect;
}

class CharacterCameraTest : public RunFixture {
protected:
    void TearDown() override {
        // The resolution is static state that outlives the scene, so it is put back before the
        // next test builds its own.
        engine::Screen::SetResolution(1080, 1920);
        RunFixture::TearDown();
    }
    // Dereferences the instance without a check, so call it only after BuildScene.
    CharacterCamera& Follow() { return *CharacterCamera::Instance(); }
    // The 30 frames give the camera time to settle into the running preset. Tests that compare
    // against a height taken right after this call depend on it.
    void Run() {
        hooks.InstallAll();
        BuildScene();
        StartRunning();
        Frames(30);
    }
};

TEST_F(CharacterCameraTest, TheMenuPresetTakesTheScreensLongSideOverItsShortSide) {
    struct Case {
        int32_t width, height;
        float fov;
    };
    // Portrait and landscape of the same screen give the same 1.7778, hence the same angle. 1080 x
    // 2400 gives 2.2222, past the point where the angle stops at 80.
    const Case cases[] = {{1080, 1920, 74.5714f}, {1920, 1080, 74.5714f}, {1536, 2048, 73.1429f}, {1080, 2400, 80}};
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        const auto menu = CharacterCamera::GetDefaultCameraDataForMenu();
        EXPECT_EQ(menu->CameraDataMode(), CameraDataMode::CameraUpdateDisabled);
        EXPECT_NEAR(menu->FieldOfView()->Target(), c.fov, 1e-3f) << c.width << "x" << c.height;
        EXPECT_EQ(menu->FieldOfView()->SmoothTime(), 1);
    }
    // The loop ends on 1080 x 2400, so the resolution must be set again before the scene is built,
    // or the menu would start at 80.
    engine::Screen::SetResolution(1080, 1920);
    hooks.InstallAll();
    BuildScene();
    // The menu applies it at once.
    EXPECT_NEAR(Follow().Camera()->fieldOfView(), 74.5714f, 1e-3f);
    EXPECT_EQ(Follow().CurrentCameraState(), CharacterCamera::CameraState::Menu);
}

TEST_F(CharacterCameraTest, RunningItAimsTwentyAboveTheGroundAndItsAimNeverLeavesTheRunnersBand) {
    Run();
    EXPECT_EQ(Follow().CurrentCameraState(), CharacterCamera::CameraState::DefaultRunning);
    const engine::Vector3 runner = character->TransformPosition();
    EXPECT_NEAR(Follow().Target().y, runner.y + 20, 0.01f);
    EXPECT_NEAR(Follow().Position().y, runner.y + 33, 0.01f);
    EXPECT_NEAR(Follow().Position().z, runner.z - 33, 0.01f);
    // Lifted high in one go: the smoothed aim lags, the band holds it.
    character->SetGamePosition(character->GamePosition() + engine::Vector3{0, 120, 0});
    // Right after the lift, an aim that had not moved would lie 100 below the runner (20 - 120),
    // far under the allowed 5. Both limits are checked on each frame against the runner's height
    // after that frame.
    for (int i = 0; i < 120; ++i) {
        Frame();
        const float y = character->TransformPosition().y;
        EXPECT_GE(Follow().Target().y, y - 5 - 1e-3f) << i;
        EXPECT_LE(Follow().Target().y, y + 25 + 1e-3f) << i;
    }
}

TEST_F(CharacterCameraTest, HalfwayThroughATunnelTheAimDropsTenAndTheCameraThirty) {
    Run();
    // Heights are compared as absolute values, which works as long as the runner stays at one
    // height through the whole stretch.
    const float outsideAim = Follow().Target().y, outsideCamera = Follow().Position().y;
    const float length = 600;
    const float start = character->GamePosition().z;
    Follow().EnterCameraModifierCollider(length);
    // Starts at the full length so that the first frame already counts as closer: inside the
    // tunnel the distance to the middle is at most 300.
    float closest = length, aimDrop = 0, cameraDrop = 0;
    while (character->GamePosition().z < start + length) {
        Frame();
        const float into = character->GamePosition().z - start;
        // No frame is sure to land exactly on the middle, so the drops are kept from the frame
        // nearest to it. The tolerances below cover the remaining distance.
        if (std::fabs(into - length / 2) < closest) {
            closest = std::fabs(into - length / 2);
            aimDrop = outsideAim - Follow().Target().y;
            cameraDrop = outsideCamera - Follow().Position().y;
        }
    }
    EXPECT_NEAR(aimDrop, 10, 0.05f);
    EXPECT_NEAR(cameraDrop, 30, 0.15f);
    // One frame past the end both heights must be back, so the dip may not linger behind the
    // tunnel.
    Frame();
    EXPECT_NEAR(Follow().Target().y, outsideAim, 0.01f);
    EXPECT_NEAR(Follow().Position().y, outsideCamera, 0.01f);
}

TEST_F(CharacterCameraTest, AStumbleShakeEndsAtExactlyZero) {
    Run();
    Follow().Shake();
    Frames(6);
    EXPECT_GT(Follow().ShakeOffset().magnitude(), 0);
    Frames(14); // 0.33 s in all
    // An exact comparison: a shake that merely faded towards zero would leave a small offset in
    // the camera and fail here.
    EXPECT_EQ(Follow().ShakeOffset(), engine::Vector3::zero());
}

TEST_F(CharacterCameraTest, AFieldOfViewPulseGoesOutAndBackAndIgnoresASecondOne) {
    Run();
    engine::Camera* camera = Follow().Camera();
    const float start = camera->fieldOfView();
    // The pulse lasts one second and peaks at 1.5 times the starting angle, so 30 frames reach the
    // peak and 61 frames are just past the end.
    Follow().FOVGip(1, 1.5f);
    Frames(30);
    Follow().FOVGip(1, 3); // ignored while the first runs
    EXPECT_NEAR(camera->fieldOfView(), start * 1.5f, start * 0.04f);
    Frames(31);
    // Compared exactly, so repeated pulses cannot make the angle drift. It also shows that the
    // ignored request was not kept for later.
    EXPECT_EQ(camera->fieldOfView(), start);
    Follow().FOVGip(0.5f, 2);
    Frames(15);
    // Frame 15 is the middle of a half-second pulse. Each frame is a larger share of a shorter
    // pulse, so the tolerance is wider.
    EXPECT_NEAR(camera->fieldOfView(), start * 2, start * 0.1f);
}

TEST_F(CharacterCameraTest, WithoutAPresetAndOutsideTheCustomStateTheCameraStaysPut) {
    engine::GameObject* object = engine::GameObject::Create("Loose Camera");
    object->AddComponent<engine::Camera>();
    auto* loose = object->AddComponent<CharacterCamera>();
    object->transform()->SetPosition({1, 2, 3});
    loose->SetCameraState(CharacterCamera::CameraState::DefaultRunning); // no running preset authored
    // The value is stored but not applied: the transform still reads 1, 2, 3 after ten frames.
    loose->SetPosition({50, 50, 50});
    Frames(10);
    EXPECT_EQ(object->transform()->position(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(loose->Speed(), 0);
    // In the custom state it applies what it is given.
    loose->SetCameraState(CharacterCamera::CameraState::Custom);
    // Only the target is new here. The position applied in the next frame is the one given
    // earlier, while the camera was standing still.
    loose->SetTarget({50, 50, 60});
    Frame();
    EXPECT_EQ(object->transform()->position(), (engine::Vector3{50, 50, 50}));
}

// The game camera carries its effects: the switched camera effect is off until turned
// on, the clouds below scroll every frame and the wind starts at the run's speed.
TEST_F(CharacterCameraTest, TheGameCameraCarriesItsEffectsTheWindAtTheRunsSpeed) {
    Run();
    const engine::Transform* camera = Follow().transform();
    auto* fx = camera->gameObject()->GetComponentInChildren<BaseCameraFX>(true);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->GetCameraFXState(), CameraFXState::Off);
    // Stops the test before the pointer is used in the lines below.
    ASSERT_NE(fx->_onGameObject.get(), nullptr);
    EXPECT_FALSE(fx->_onGameObject->activeSelf());
    EXPECT_TRUE(fx->_offGameObject->activeSelf());
    fx->SetCameraFXState(CameraFXState::On);
    EXPECT_TRUE(fx->_onGameObject->activeSelf());

    auto* clouds = camera->gameObject()->GetComponentInChildren<JetPackCloud>(true);
    ASSERT_NE(clouds, nullptr);
    ASSERT_NE(clouds->material, nullptr) << "its own copy of the cloud material";
    // Remembered before a single frame, so the comparison shows scrolling without fixing its speed
    // or direction.
    const float offset = clouds->material->mainTextureOffset().x;
    Frame();
    EXPECT_NE(clouds->material->mainTextureOffset().x, offset);

    auto* wind = camera->gameObject()->GetComponentInChildren<SetParticleZVelo>(true);
    ASSERT_NE(wind, nullptr);
    const auto* particles = wind->GetComponent<engine::ParticleSystem>();
    // The wind's start speed is one and a half times the run's speed.
    ASSERT_NE(particles, nullptr);
    // The run speeds up within a frame, after the wind took its speed.
    EXPECT_NEAR(particles->main.startSpeed.constant, game->CurrentSpeed() * 1.5f, 0.1f);
}
