/*
 * Crashes a runner on the tutorial track and checks that, instead of ending the run, the game
 * carries the runner back to the last checkpoint and resumes running. The track index is set back
 * to the middle at once, while collisions stay off until the glide is over and the two tutorial
 * events mark its start and end.
 */
#include "support/RunTestSupport.h"

using namespace runtest;

class ReturnToCheckpointStateTest : public RunFixture {};

TEST_F(ReturnToCheckpointStateTest, ACrashOnTheTutorialTrackCarriesTheRunnerBackToTheCheckpointInOneAndAHalfSeconds) {
    OnboardingSave::SetIsTutorialCompleted(false);
    hooks.InstallAll();
    BuildScene();
    std::vector<std::string> events;
    Connection back = character->OnTutorialMoveBackToCheckPoint.Subscribe(
        [&](float duration) { events.push_back("back " + std::to_string(duration)); });
    Connection start = character->OnTutorialStartFromCheckPoint.Subscribe([&] { events.push_back("start"); });
    StartRunning();
    Frames(60);
    character->SetLastCheckpointGamePositionZ(40);
    character->ChangeTrackBy(1, 0.1f);
    Frames(20);
    ASSERT_EQ(character->TrackIndexCurrent(), 2);
    game->Die();
    ASSERT_EQ(StateId(), 6);
    EXPECT_FALSE(character->KillSwitchEnabled());
    EXPECT_EQ(character->TrackIndexTarget(), 1);
    EXPECT_EQ(character->TrackIndexCurrent(), 1);
    int frames = 0;
    float midZ = 0;
    // The cap keeps a return that never ends from hanging the test.
    while (StateId() == 6 && frames < 200) {
        Frame();
        ++frames;
        if (frames == 60) midZ = character->GamePosition().z; // half-way through the glide
        if (frames > 31 && StateId() == 6) {
            EXPECT_TRUE(character->StopColliding);
        }
    }
    EXPECT_EQ(StateId(), 2);
    // Half a second passes before the glide, which lasts the one second announced by the event: 30
    // + 60 = 90 frames.
    EXPECT_NEAR(frames, 90, 1);
    EXPECT_NEAR(character->GamePosition().z, 40, 3); // then one frame of running
    EXPECT_GT(midZ, 40);
    EXPECT_EQ(character->x, 20);
    EXPECT_TRUE(character->KillSwitchEnabled());
    EXPECT_FALSE(character->StopColliding);
    EXPECT_FALSE(character->ImmuneToCriticalHit);
    EXPECT_TRUE(character->CharacterController()->enabled());
    EXPECT_EQ(events, (std::vector<std::string>{"back " + std::to_string(1.0f), "start"}));
}
