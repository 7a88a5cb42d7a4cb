/*
 * Follows a new game from the menu through the intro into the run, checking the camera's state and
 * field of view on the way and, in a second scene, that the guard and the dog start their intro
 * clips.
 */
#include "engine/rendering/Camera.h"
#include "game/camera/CharacterCamera.h"
#include "support/RunTestSupport.h"

using namespace runtest;

class EnterPlayStateTest : public RunFixture {};

TEST_F(EnterPlayStateTest, TheIntroClipSetsTheIntroLengthWhileTheViewWidensTo68) {
    hooks.InstallAll();
    BuildScene(true, 1.0f);
    CharacterCamera* follow = CharacterCamera::Instance();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->CurrentCameraState(), CharacterCamera::CameraState::Menu);
    // The menu puts the camera at the runner plus the preset's offset, a little higher.
    EXPECT_NEAR(follow->transform()->localPosition().y,
                character->TransformPosition().y + follow->CameraPositionOffset().y + 0.8f, 1e-3f);
    engine::Camera* camera = follow->Camera();
    // Gives the widening a known start: the 28 below is 68 - 40, so a clip time of 0.5 is expected
    // to show 40 + 28 x 0.5 x 0.75 = 50.5.
    camera->SetFieldOfView(40);
    game->StartNewGame();
    Frames(30);
    EXPECT_EQ(StateId(), 1);
    const float time = hooks.presentation.animation->GetState("introRun")->time();
    EXPECT_NEAR(camera->fieldOfView(), 40 + 28 * time * 0.75f, 0.5f);
    int frames = 30;
    // Counts on from the 30 frames already run; the limit of 200 ends the loop if the intro never
    // does.
    while (StateId() == 1 && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 61, 2);
    EXPECT_EQ(camera->fieldOfView(), 68);
    EXPECT_EQ(follow->CurrentCameraState(), CharacterCamera::CameraState::DefaultRunning);
    EXPECT_TRUE(game->isReadyForSlideinPowerups);
}

TEST_F(EnterPlayStateTest, EnteringPlayShowsTheGuardAndPlaysItsIntro) {
    fullScene = true;
    hooks.InstallAll();
    BuildScene(true, 1.0f);
    EXPECT_FALSE(Guard().isShowing()) << "the menu hides him";
    game->StartNewGame();
    EXPECT_TRUE(Guard().isShowing());
    ASSERT_NE(Guard().GuardAnimation(), nullptr);
    EXPECT_TRUE(Guard().GuardAnimation()->IsPlaying("Guard_Intro"));
    EXPECT_TRUE(Guard().DogAnimation()->IsPlaying("Dog_Intro"));
}
