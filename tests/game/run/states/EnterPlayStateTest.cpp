#include "engine/rendering/Camera.h"
#include "support/RunTestSupport.h"

using namespace runtest;

namespace {
class FollowCamera : public IRunCamera {
public:
    engine::Camera* Camera() override { return camera.get(); }
    engine::Animation* RigAnimation() override { return nullptr; }
    void SetCameraState(CameraState state) override { states.push_back(state); }
    engine::Vector3 CameraPositionOffset() const override { return {0, 33, -33}; }
    void SetCameraDataForcefully(engine::Vector3 p, engine::Quaternion) override { menuPosition = p; }
    void Shake() override {}
    engine::Transform* ReviveEffectTransform() override { return nullptr; }
    void EnterCameraModifierCollider(float) override {}
    void ClearTunnelOffset() override {}
    engine::Ref<engine::Camera> camera;
    std::vector<CameraState> states;
    engine::Vector3 menuPosition;
};
} // namespace

class EnterPlayStateTest : public RunFixture {
protected:
    void TearDown() override {
        RunCamera::Remove(RunCamera::instance());
        RunFixture::TearDown();
    }
};

TEST_F(EnterPlayStateTest, TheIntroClipSetsTheIntroLengthWhileTheViewWidensTo68) {
    FollowCamera camera;
    camera.camera = engine::Ref<engine::Camera>(engine::GameObject::Create("Follow")->AddComponent<engine::Camera>());
    camera.camera->SetFieldOfView(40);
    RunCamera::Install(&camera);
    hooks.InstallAll();
    BuildScene(true, 1.0f);
    ASSERT_EQ(camera.states.size(), 1u); // the menu
    EXPECT_EQ(camera.states[0], IRunCamera::CameraState::Menu);
    EXPECT_NEAR(camera.menuPosition.y, 33.8f, 1e-3f);
    game->StartNewGame();
    Frames(30);
    EXPECT_EQ(StateId(), 1);
    const float time = hooks.presentation.animation->GetState("introRun")->time();
    EXPECT_NEAR(camera.camera->fieldOfView(), 40 + 28 * time * 0.75f, 0.5f);
    int frames = 30;
    while (StateId() == 1 && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 61, 2);
    EXPECT_EQ(camera.camera->fieldOfView(), 68);
    EXPECT_EQ(camera.states.back(), IRunCamera::CameraState::DefaultRunning);
    EXPECT_TRUE(game->isReadyForSlideinPowerups);
    EXPECT_TRUE(log.Has("guard.PlayIntro"));
}
