/*
 * Builds moving trains in a run scene and checks how speed shapes their colliders and places their
 * models, which of them sound, and how a placeholder passes its speed on. The tests assemble a
 * train first and then put it in play through its TrackObject, which is what makes it active and
 * places its model. Trains share static state through MovingTrain: the active count, the autopilot
 * switch and one updater with the audio slots. Slots are handed out during a frame, so the sound
 * tests activate trains, run a frame and only then look at the slots.
 */
#include "track/movers/MovingTrain.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "platform/DeviceInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "support/RunTestSupport.h"
#include "track/TrackObject.h"
#include "track/chunks/RouteChunk.h"
#include "track/content/TrackContent.h"
#include "track/movers/MovingTrainUpdater.h"
#include "track/placeholders/MovingTrainPlaceholder.h"
#include "track/placeholders/PlaceholderLifecycle.h"

#include "engine/loop/Debug.h"
#include "foundation/random/pools/Stowage.h"
#include "storage/save/facades/Settings.h"

#include <memory>
#include <string>
#include <vector>

using namespace runtest;

class MovingTrainTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // The hooks go in after the base set-up but before BuildScene, so they are in place for
        // whatever the scene creates.
        hooks.InstallAll();
        BuildScene();
    }
    // A train anchored at world z on the centre lane, with a 120-unit box.
    MovingTrain* Train(float z, float speed = 1) {
        // The anchor stays inactive while it is assembled, so the box, the model child and the
        // speed are all there when it is switched on at the end. Activating it earlier would let
        // the train meet a half-built object.
        engine::GameObject* anchor = engine::GameObject::Create("MovingTrain");
        anchor->SetActive(false);
        anchor->transform()->SetPosition({0, 0, z});
        engine::GameObject* model = engine::GameObject::Create("Model");
        model->transform()->SetParent(anchor->transform(), false);
        auto* box = anchor->AddComponent<engine::BoxCollider>();
        box->size = {16, 14, 120};
        anchor->AddComponent<TrackObject>();
        auto* train = anchor->AddComponent<MovingTrain>();
        train->SetSpeed(speed);
        anchor->SetActive(true);
        return train;
    }
    // Relies on the model being the anchor's first child. A helper that parented something else
    // before it would make these tests measure the wrong transform.
    static engine::Transform* Model(MovingTrain& train) { return train.transform()->GetChild(0); }
    // Reads the controller's position at the time of the call, so distances built from it are
    // relative to where the runner stands then.
    float RunnerZ() const { return VARNOK::Orvane::Game::Charactercontroller()->transform()->position().z; }
};

TEST_F(MovingTrainTest, TheColliderShrinksWithTheSpeedAndSitsAheadOfTheAnchor) {
    struct Case {
        float speed;
        float depth;
        float centerZ;
    };
    // Depth and centre both shrink by 1 + speed: speed 1 gives 120 / 2 = 60 and 91 / 2 = 45.5,
    // speed 2 gives 120 / 3 = 40 and 91 / 3. A standing train keeps the full 120. The near face is
    // the centre less half the depth, so at speed 1 it lies 45.5 - 30 = 15.5 ahead of the anchor.
    const Case cases[] = {{1, 60, 45.5f}, {2, 40, 91.0f / 3}, {0, 120, 91}};
    for (const Case& c : cases) {
        MovingTrain* train = Train(1000, c.speed);
        auto* box = train->GetComponent<engine::BoxCollider>();
        EXPECT_FLOAT_EQ(box->size.z, c.depth) << c.speed;
        EXPECT_FLOAT_EQ(box->center.z, c.centerZ) << c.speed;
        EXPECT_FLOAT_EQ(box->center.y, 15.2f);
        // This train was never activated through its TrackObject, so its model waits at kHiddenY.
        // One that has been in play ends at kParkedY instead.
        EXPECT_FLOAT_EQ(Model(*train)->localPosition().y, MovingTrain::kHiddenY);
    }
}

TEST_F(MovingTrainTest, TheModelStandsTheRunnersDistanceTimesItsSpeedBeyondTheAnchorSoBothMeetThere) {
    struct Case {
        float ahead;
        float speed;
    };
    // The expected offset is distance times speed: 300 at speed 1.5 puts the model 450 beyond the
    // anchor. While the runner covers 300 units the train covers 450, so both arrive at the anchor
    // together.
    const Case cases[] = {{300, 1}, {300, 1.5f}, {50, 2}};
    for (const Case& c : cases) {
        MovingTrain* train = Train(RunnerZ() + c.ahead, c.speed);
        train->GetComponent<TrackObject>()->Activate();
        EXPECT_TRUE(train->Active());
        EXPECT_NEAR(Model(*train)->localPosition().z, c.ahead * c.speed, 1e-3);
        // Passing the anchor's own z as the second argument stands in for the runner having
        // reached it. The distance left is then 0, and so is the model's offset at whatever speed.
        train->UpdateMovingTrain(30, train->transform()->position().z, 0);
        EXPECT_NEAR(Model(*train)->localPosition().z, 0, 1e-3) << "runner at the anchor";
        train->GetComponent<TrackObject>()->Deactivate();
        EXPECT_FLOAT_EQ(Model(*train)->localPosition().y, MovingTrain::kParkedY);
    }
    // The count is static and shared by all trains, so it returns to 0 only because each case
    // deactivated its train.
    EXPECT_EQ(MovingTrain::GetActiveTrainCount(), 0);
}

TEST_F(MovingTrainTest, AtDeathOnlyTrainsWhoseColliderStartsWithinTwoHundredUnitsGoOnAutopilot) {
    struct Case {
        float colliderStartAhead;
        bool autopilot;
    };
    // The distance is taken to the collider's near face, not to the anchor: 199 ahead is still
    // inside the limit although 250 is not. A box that starts behind the runner, at -20, counts as
    // near too.
    const Case cases[] = {{150, true}, {250, false}, {199, true}, {-20, true}};
    std::vector<MovingTrain*> trains;
    for (const Case& c : cases) {
        // Speed 1: the 60-deep box starts 15.5 units ahead of the anchor.
        MovingTrain* train = Train(RunnerZ() + c.colliderStartAhead - 15.5f);
        train->GetComponent<TrackObject>()->Activate();
        trains.push_back(train);
    }
    // One static call judges every active train, so all four have to be in play before it.
    MovingTrain::ActivateAutoPilot();
    for (size_t i = 0; i < trains.size(); ++i) {
        EXPECT_EQ(trains[i]->AutoPilot(), cases[i].autopilot) << cases[i].colliderStartAhead;
        // Going on autopilot switches the collider off, while a train left out keeps its collider
        // enabled.
        EXPECT_EQ(trains[i]->GetComponent<engine::BoxCollider>()->enabled(), !cases[i].autopilot);
    }
    // World position is compared here, not local, because the point is that the model itself moves
    // toward lower z.
    const float before = Model(*trains[0])->position().z;
    trains[0]->UpdateMovingTrain(60, 0, 0);
    EXPECT_LT(Model(*trains[0])->position().z, before) << "an autopilot train drives on";
}

TEST_F(MovingTrainTest, OnlyTheThreeNearestTrainsSoundAndAFreedSlotGoesToTheNextTrain) {
    std::vector<MovingTrain*> trains;
    for (float ahead : {40.0f, 80.0f, 120.0f, 160.0f}) {
        MovingTrain* train = Train(RunnerZ() + ahead);
        train->GetComponent<TrackObject>()->Activate();
        trains.push_back(train);
    }
    Frame();
    MovingTrainUpdater* updater = MovingTrain::Updater();
    ASSERT_NE(updater, nullptr);
    // Searches the slots by train, since which slot a train gets is not part of the rule.
    auto sounding = [&](const MovingTrain* train) {
        for (int32_t i = 0; i < MovingTrainUpdater::MaxNumberOfTrainAudios; ++i)
            if (updater->SlotTrain(i) == train) return true;
        return false;
    };
    EXPECT_TRUE(sounding(trains[0]) && sounding(trains[1]) && sounding(trains[2]));
    EXPECT_FALSE(sounding(trains[3]));
    // The play count tells a sound that simply runs on from one that is started again; an
    // assignment that restarted its slots each frame would raise it.
    const int32_t plays = updater->AudioSlots()[0].source->playCount();
    Frame();
    EXPECT_EQ(updater->AudioSlots()[0].source->playCount(), plays) << "a slot that keeps its train is not restarted";
    trains[0]->GetComponent<TrackObject>()->Deactivate();
    // Leaving play empties the slot at once, before another frame. The fourth train gets it only
    // in the frame that follows.
    EXPECT_FALSE(sounding(trains[0]));
    Frame();
    EXPECT_TRUE(sounding(trains[3]));
}

TEST_F(MovingTrainTest, ASpeedWrittenBeforeTheRunStartsStillFitsTheCollider) {
    MovingTrain* train = Train(1000);
    VARNOK::Orvane::Game::Instance()->IsInGame.SetValue(false);
    // The box was already fitted to 60 for speed 1. Reaching 40 shows that the new fit starts from
    // the authored 120, since shrinking the fitted box again would give 60 / 3 = 20.
    train->SetSpeed(2);
    auto* box = train->GetComponent<engine::BoxCollider>();
    EXPECT_FLOAT_EQ(box->size.z, 40) << "the menu's track is laid before the run";
    EXPECT_FLOAT_EQ(box->center.z, 91.0f / 3);
}

TEST_F(MovingTrainTest, AMovingTrainPlaceholderGivesItsSpeedToTheFirstTrainItSpawns) {
    struct Case {
        int trains;
        const char* logged;
    };
    // One train is the normal case and logs neither message. Two or none each log their own text,
    // matched as a substring, so it has to agree with the logged text letter for letter.
    const Case cases[] = {
        {1, nullptr},
        {2, "Moving train placeholder loaded multiple MovingTrain chidren - "},
        {0, "Utils could not find moving train in children of "},
    };
    for (const Case& c : cases) {
        // A template of that many trains side by side, each with its model and box.
        engine::GameObject* prefab = engine::GameObject::CreateAsset("Trains");
        for (int i = 0; i < c.trains; ++i) {
            engine::GameObject* anchor = engine::GameObject::CreateAsset("MovingTrain");
            anchor->transform()->SetParent(prefab->transform(), false);
            engine::GameObject::CreateAsset("Model")->transform()->SetParent(anchor->transform(), false);
            anchor->AddComponent<engine::BoxCollider>()->size = {16, 14, 120};
            anchor->AddComponent<TrackObject>();
            anchor->AddComponent<MovingTrain>();
        }
        engine::GameObject* spot = engine::GameObject::Create("TrainSpot");
        auto* placeholder = spot->AddComponent<MovingTrainPlaceholder>();
        placeholder->SetSpeed(2);
        // The capture begins after the template is built and lives for one case, so messages from
        // an earlier case cannot satisfy or spoil the check.
        engine::ScopedLogCapture log;
        engine::GameObject* instance = placeholder->SpawnInstance(prefab->transform());
        ASSERT_NE(instance, nullptr);
        std::vector<MovingTrain*> trains = instance->GetComponentsInChildren<MovingTrain>(true);
        ASSERT_EQ(trains.size(), static_cast<size_t>(c.trains));
        if (c.trains > 0) {
            EXPECT_FLOAT_EQ(trains[0]->Speed(), 2) << c.trains;
            // The box has to follow the handed-over speed as well: 120 / 3 = 40 at speed 2.
            EXPECT_FLOAT_EQ(trains[0]->GetComponent<engine::BoxCollider>()->size.z, 40) << c.trains;
        }
        if (c.trains > 1) {
            EXPECT_FLOAT_EQ(trains[1]->Speed(), 1) << "only the first";
        }
        if (c.logged) {
            EXPECT_TRUE(log->Contains(c.logged)) << c.trains;
        } else {
            EXPECT_FALSE(log->Contains("Moving train placeholder") || log->Contains("could not find moving train"));
        }
    }
}

TEST_F(MovingTrainTest, SoundEffectsOffSilenceTheSlotsAndOnRestoresTheirVolume) {
    // Sound effects are switched on first, so the volume read below is a playing one whatever the
    // setting was before.
    Info::Settings::SetOptionSfx(true);
    MovingTrain* train = Train(RunnerZ() + 60);
    train->GetComponent<TrackObject>()->Activate();
    Frame();
    MovingTrainUpdater* updater = MovingTrain::Updater();
    ASSERT_NE(updater, nullptr);
    engine::AudioSource* source = nullptr;
    for (int32_t i = 0; i < MovingTrainUpdater::MaxNumberOfTrainAudios; ++i)
        if (updater->SlotTrain(i) == train) source = updater->AudioSlots()[static_cast<size_t>(i)].source.get();
    ASSERT_NE(source, nullptr);
    const float playing = source->volume();
    EXPECT_GE(playing, 0.1f);
    EXPECT_LE(playing, 0.6f);
    struct Case {
        bool sfx;
        float volume;
    };
    // Twice each way: a repeated setting must not lose the remembered volume.
    const Case cases[] = {{false, 0}, {false, 0}, {true, playing}, {true, playing}};
    // If a second "off" stored the current volume again, it would remember 0 and the later "on"
    // would stay silent.
    for (const Case& c : cases) {
        Info::Settings::SetOptionSfx(c.sfx);
        EXPECT_FLOAT_EQ(source->volume(), c.volume) << c.sfx;
    }
}

TEST_F(MovingTrainTest, ResumingTheGameResumesOnlySlotsThatStillHaveATrain) {
    MovingTrain* first = Train(RunnerZ() + 60);
    MovingTrain* second = Train(RunnerZ() + 90);
    first->GetComponent<TrackObject>()->Activate();
    second->GetComponent<TrackObject>()->Activate();
    MovingTrainUpdater* updater = MovingTrain::Updater();
    ASSERT_NE(updater, nullptr);
    // The clip is given before the first frame, so it is there when the slots take their trains
    // and start to play.
    updater->SetAudioClip(std::make_shared<engine::AudioClip>("passing", 44100));
    Frame();
    auto sourceOf = [&](const MovingTrain* train) -> engine::AudioSource* {
        for (int32_t i = 0; i < MovingTrainUpdater::MaxNumberOfTrainAudios; ++i)
            if (updater->SlotTrain(i) == train) return updater->AudioSlots()[static_cast<size_t>(i)].source.get();
        return nullptr;
    };
    // Both sources are looked up while their trains still hold slots; after the deactivation
    // below, the second could no longer be found by its train.
    engine::AudioSource* kept = sourceOf(first);
    engine::AudioSource* freed = sourceOf(second);
    ASSERT_TRUE(kept && freed);
    ASSERT_TRUE(kept->isPlaying() && freed->isPlaying());
    game->TriggerPause(true);
    EXPECT_FALSE(kept->isPlaying());
    EXPECT_FALSE(freed->isPlaying());
    // The train leaves during the pause, so resuming has to check each slot for a train and not
    // just restart whatever was paused.
    second->GetComponent<TrackObject>()->Deactivate();
    game->TriggerPause(false);
    EXPECT_TRUE(kept->isPlaying());
    EXPECT_FALSE(freed->isPlaying()) << "its train left play while paused";
}

// The shipped trains chunk holds a moving-train placeholder: laid in a run, it spawns
// a train that takes the placeholder's speed and meets the runner from its anchor on.
TEST_F(MovingTrainTest, TheShippedTrainsChunkSpawnsATrainThatDrivesTowardTheRunner) {
    VARNOK::Components::Utilities::Stowage::ResetForTests();
    // The providers read the device's level, as on the simulated phone of the game.
    Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
    // The device information is reset after the simulated device is switched on, so that what is
    // read next belongs to that device.
    DeviceInfo::ResetForTests();
    std::string error;
    std::unique_ptr<TrackContent> content = TrackContent::Load(error);
    ASSERT_TRUE(content) << error;
    engine::GameObject* chunk = engine::Instantiate(content->Chunk("trains_6")->gameObject());
    chunk->transform()->SetPosition({0, 0, RunnerZ() + 400});
    std::vector<MovingTrainPlaceholder*> placeholders = chunk->GetComponentsInChildren<MovingTrainPlaceholder>(true);
    ASSERT_EQ(placeholders.size(), 1u);
    EXPECT_FLOAT_EQ(placeholders[0]->Speed(), 1);
    auto* lifecycle = placeholders[0]->GetComponent<PlaceholderLifecycle>();
    ASSERT_NE(lifecycle, nullptr);
    // Spawn creates the train under the placeholder and Activate puts it in play, so the train's
    // set-up is checked between the two calls.
    lifecycle->Spawn();
    std::vector<MovingTrain*> trains = placeholders[0]->gameObject()->GetComponentsInChildren<MovingTrain>(true);
    ASSERT_EQ(trains.size(), 1u);
    MovingTrain* train = trains[0];
    EXPECT_FLOAT_EQ(train->Speed(), 1);
    EXPECT_TRUE(train->gameObject()->CompareTag("HitMovingTrain"));
    const auto* box = train->GetComponent<engine::BoxCollider>();
    // The near face is the centre less half the depth. The shipped box starts 0.5 ahead of its
    // anchor, where the box from the Train helper starts 15.5 ahead at the same speed.
    EXPECT_NEAR(box->center.z - box->size.z / 2, 0.5f, 1e-3) << "the box starts at the anchor";
    EXPECT_NEAR(box->center.y - box->size.y / 2, 0, 1e-3) << "and stands on the ground";
    EXPECT_NE(MovingTrain::Updater(), nullptr);
    lifecycle->Activate();
    EXPECT_TRUE(train->Active());
    const float ahead = train->transform()->position().z - RunnerZ();
    EXPECT_NEAR(Model(*train)->localPosition().z, ahead, 1e-2) << "the model as far beyond as the runner is before";
    lifecycle->Deactivate();
    // The instance is destroyed before the content that holds its template, and the static pool
    // and device state are reset last so that later tests start fresh.
    engine::DestroyImmediate(chunk);
    content.reset();
    VARNOK::Components::Utilities::Stowage::ResetForTests();
    DeviceInfo::ResetForTests();
    Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
}
