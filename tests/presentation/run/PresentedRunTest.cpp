/*
 * Plays a run through PresentedRunFixture and checks what reaches the screen: clips, model meshes,
 * coin feedback, particles and logged errors. StartPresentedRun comes before the driver, the model
 * or the presentation hook is used. Input then arrives as swipes, power-ups, runner events or
 * direct calls on RunPresentation::instance(), and Frame() moves the run on. Results are read from
 * the runner's animation, the model, or calls.calls, a growing record of animation calls that is
 * cleared before a gesture to isolate its clips.
 */
#include "support/RunPresentationTestSupport.h"

#include "engine/loop/Debug.h"
#include "engine/rendering/ParticleSystem.h"
#include "game/effects/HuntTokenCollectVFX.h"
#include "game/powerups/CoinMagnet.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/effects/CharacterPickupParticles.h"

#include <gtest/gtest.h>

#include <functional>

using namespace presentationtest;

TEST_F(PresentedRunFixture, TheRunStartsOnTheDriversModelWithoutErrors) {
    // Opened before the start so that errors logged while the run is being set up are counted too.
    engine::ScopedLogCapture log;
    StartPresentedRun();
    ASSERT_NE(driver->GetCharacterModel(), nullptr);
    EXPECT_EQ(RunPresentation::instance()->CharacterAnimation(), RunnerAnimation());
    EXPECT_EQ(driver->animations.RUN, std::vector<std::string>{"run"});
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
    for (int i = 0; i < 120; ++i)
        Frame();
    EXPECT_TRUE(RunnerAnimation()->IsPlaying("run"));
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

TEST_F(PresentedRunFixture, AScriptedJumpLaneChangeAndRollPlayTheirClipsInOrder) {
    engine::ScopedLogCapture log;
    StartPresentedRun();
    runtest::Finger finger(*this);
    auto step = [&] { Frame(); };
    // Drops the calls made by the start, so the copy taken after the jump holds nothing else.
    calls.calls.clear();
    finger.Swipe(0, 300, step); // up: a jump
    // These frames must cover the whole jump. A landing that came later would be recorded in the
    // lane change's list instead, and both exact comparisons would fail.
    for (int i = 0; i < 90; ++i)
        Frame();
    const std::vector<std::string> jump = calls.calls;
    calls.calls.clear();
    finger.Swipe(300, 0, step); // right: a lane change
    for (int i = 0; i < 30; ++i)
        Frame();
    const std::vector<std::string> lane = calls.calls;
    calls.calls.clear();
    finger.Swipe(0, -300, step); // down: a roll
    for (int i = 0; i < 30; ++i)
        Frame();
    const std::vector<std::string> roll = calls.calls;

    // Take-off, the top of the jump, a small landing back into the run.
    EXPECT_EQ(jump, (std::vector<std::string>{"CrossFade() jump , 0.15", "CrossFade() hangtime , 0.3",
                                              "CrossFade() landing , 0.05", "CrossFadeQueued() run , 0.1"}));
    EXPECT_EQ(roll, (std::vector<std::string>{"CrossFade() roll , 0.1", "CrossFadeQueued() run , 0.1"}));
    // The lists are compared whole, so an extra clip or a changed fade time fails as well as a
    // missing one. The number after the comma is the fade, here 0.2 into the dodge and 0.02 back
    // to the run.
    EXPECT_EQ(lane, (std::vector<std::string>{"CrossFade() dodgeRight , 0.2", "CrossFadeQueued() run , 0.02"}));
    EXPECT_EQ(character->TrackIndexCurrent(), 2);
    EXPECT_TRUE(RunnerAnimation()->IsPlaying("run"));
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

TEST_F(PresentedRunFixture, FlightAndPogostickStatesSwitchTheClipSets) {
    StartPresentedRun();
    ASSERT_TRUE(game->Megaheadstart());
    EXPECT_EQ(driver->animations.RUN, std::vector<std::string>{"jetpack"});
    EXPECT_TRUE(driver->GetCharacterModel()->MeshJetpack()->enabled());
    // Only the newest call is compared, because the record still holds those of the start.
    EXPECT_EQ(calls.calls.back(), "CrossFade() jetpack");
    // Stops at the first frame outside state 3. The limit of 60 * 30 = 1800 frames turns a flight
    // that never ends into a failure at the assertion below instead of an endless loop.
    for (int i = 0; i < 60 * 30 && Machine().CurrentState()->Id == 3; ++i)
        Frame();
    ASSERT_NE(StateId(), 3) << "the headstart lands";
    EXPECT_EQ(driver->animations.RUN, std::vector<std::string>{"run"});
    EXPECT_FALSE(driver->GetCharacterModel()->MeshJetpack()->enabled());
    game->PickupPogostick();
    Frame();
    EXPECT_EQ(driver->animations.RUN, std::vector<std::string>{"pogoRun"});
}

TEST_F(PresentedRunFixture, TheCoinMagnetShowsTheModelsMagnetMeshAndPullsAimAtItAndAtTheSneakers) {
    StartPresentedRun();
    IRunPresentation* hook = RunPresentation::instance();
    CharacterModel* model = driver->GetCharacterModel();
    ASSERT_NE(model->MeshCoinMagnet(), nullptr);
    ASSERT_NE(model->MeshSuperSneaker(), nullptr);
    // The hook must hand out the transforms of the meshes on the current model, so that the pull
    // ends where the mesh is drawn.
    EXPECT_EQ(hook->CoinMagnetMesh(), model->MeshCoinMagnet()->transform());
    EXPECT_EQ(hook->SuperSneakerMesh(), model->MeshSuperSneaker()->transform());
    EXPECT_FALSE(model->MeshCoinMagnet()->enabled());
    collection->Add(*CoinMagnet::Instance());
    Frame();
    EXPECT_TRUE(model->MeshCoinMagnet()->enabled()) << "the power-up shows the magnet in the hand";
    // Hiding goes through the hook while the power-up is still in the collection, so visibility
    // can be switched apart from the power-up itself.
    hook->SetCoinMagnetMeshVisible(false);
    EXPECT_FALSE(model->MeshCoinMagnet()->enabled());
}

TEST_F(PresentedRunFixture, CoinsCollectedThroughTheRunClimbTheFeedbackStairway) {
    // The order of the cases matters because the step carries over from coin to coin: heights 20,
    // 21 and 22 give 1, 2 and 3, height 10 drops back to 0, and the next coin at 20 starts again
    // at 1.
    struct Case {
        float y;
        int32_t step;
    };
    // Arc coins climb one step each; a coin at a standard height starts again.
    const Case cases[] = {{20.0f, 1}, {21.0f, 2}, {22.0f, 3}, {10.0f, 0}, {20.0f, 1}, {0.0f, 0}};
    StartPresentedRun();
    auto* pickups = driver->gameObject()->GetComponent<CharacterPickupParticles>();
    ASSERT_NE(pickups, nullptr);
    engine::GameObject* coin = engine::GameObject::Create("Coin");
    for (const Case& c : cases) {
        // One coin object is moved and picked up again and again; only its height changes between
        // pickups.
        coin->transform()->SetPosition({0, c.y, 100});
        RunPresentation::instance()->PickedUpCoin(*coin->transform());
        EXPECT_EQ(pickups->CoinStairway(), c.step) << c.y;
    }
}

TEST_F(PresentedRunFixture, AHuntTokenPlaysTheRunnersBurst) {
    StartPresentedRun();
    engine::GameObject* burst = engine::GameObject::Find("HuntTokenCollectVFX");
    ASSERT_NE(burst, nullptr);
    auto* particles = burst->GetComponent<engine::ParticleSystem>();
    // Stopped first, so that playing afterwards can only come from the pickup.
    particles->Stop();
    engine::ScopedLogCapture log;
    RunPresentation::instance()->PickedUpHuntToken();
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

TEST_F(PresentedRunFixture, AHuntTokenWithoutItsEffectLogsAnErrorInsteadOfEndingTheRun) {
    StartPresentedRun();
    engine::Destroy(driver->gameObject()->GetComponent<HuntTokenCollectVFXManager>());
    // A frame runs between the destruction and the pickup, and the capture opens after it, so the
    // single expected error is the pickup's own.
    Frame();
    engine::ScopedLogCapture log;
    EXPECT_NO_THROW(RunPresentation::instance()->PickedUpHuntToken());
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
}

TEST_F(PresentedRunFixture, TheMagnetsHoldMovesTheShoulderDownOnItsOwnLayerOnEveryModel) {
    StartPresentedRun();
    // Looks up the model and the animation state afresh on each call, since pointers taken before
    // the rebuild would belong to the old model. A failed ASSERT leaves only the lambda, so the
    // test still goes on to the rebuilt model.
    auto checkHold = [&](const char* when) {
        CharacterModel* model = driver->GetCharacterModel();
        ASSERT_NE(model->ShoulderTransform(), nullptr) << when;
        engine::AnimationState* hold = RunnerAnimation()->GetState(CoinMagnet::AnimationNameHoldMagnet);
        ASSERT_NE(hold, nullptr) << when;
        EXPECT_EQ(hold->layer(), CoinMagnet::CoinMagnetAnimationLayer) << when;
        EXPECT_FLOAT_EQ(hold->weight(), CoinMagnet::CoinMagnetAnimationWeight) << when;
        // Without a magnet the state is set up with its layer and weight but stays disabled.
        EXPECT_FALSE(hold->enabled()) << when;
        // With one mixing transform, the shoulder, the hold can play above the run clip without
        // taking over the spine.
        EXPECT_EQ(hold->mixingTransformCount(), 1u) << when;
        EXPECT_TRUE(hold->Affects(*model->ShoulderTransform())) << when;
        EXPECT_FALSE(hold->Affects(*model->SpineTransform())) << when << ": the legs and body run on";
    };
    checkHold("first model");
    game->RecreateCharacterModel();
    Frame();
    checkHold("rebuilt model");
}

TEST_F(PresentedRunFixture, TheMagnetsHoldComesBackAfterEveryTeleportReset) {
    // Each reset takes both the runner and the driver, so one table can hold an event raised by
    // the runner and methods called on the driver.
    struct Case {
        const char* name;
        std::function<void(Character&, CharacterRendering&)> reset;
    };
    const Case cases[] = {
        {"the runner's reset", [](Character& runner, CharacterRendering&) { runner.OnResetTeleportFX.Invoke(); }},
        {"the effect's reset", [](Character&, CharacterRendering& d) { d.ResetCharacterTeleportFX(); }},
        {"the extra effect's end", [](Character&, CharacterRendering& d) { d.HandleOnExtraTeleboardEffectEnd(); }},
    };
    StartPresentedRun();
    collection->Add(*CoinMagnet::Instance());
    Frame();
    ASSERT_TRUE(CoinMagnet::Instance()->IsActive());
    engine::AnimationState* hold = RunnerAnimation()->GetState(CoinMagnet::AnimationNameHoldMagnet);
    ASSERT_NE(hold, nullptr);
    for (const Case& c : cases) {
        // Switched off by hand before each reset, so an enabled hold proves that this reset
        // brought it back and not the one before.
        hold->SetEnabled(false);
        c.reset(*character, *driver);
        EXPECT_TRUE(hold->enabled()) << c.name;
        EXPECT_TRUE(RunnerAnimation()->IsPlaying(CoinMagnet::AnimationNameHoldMagnet)) << c.name;
    }
    // Once the magnet has ended a reset leaves the hold off.
    CoinMagnet::Instance()->Reset();
    // The last case above left the hold enabled and the test does not switch it off here, so
    // ending the magnet has to have done so by the first check.
    for (const Case& c : cases) {
        c.reset(*character, *driver);
        EXPECT_FALSE(hold->enabled()) << c.name;
    }
}
