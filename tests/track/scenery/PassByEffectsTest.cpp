/*
 * Tests effects that wait beside the track until the runner comes by: a bird that appears and
 * flaps, and train lights that flash. The first tests wire the components by hand and fire the
 * trigger events directly. The later ones load the shipped chunks and check that the same wiring
 * is present there, down to the placement of the trigger boxes. Both effects have to return to
 * rest when their object is switched off and on again, because that is how an object is reused.
 */
#include "track/scenery/PassByEffects.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "game/effects/RunVisuals.h"
#include "game/run/Game.h"
#include "support/RunTestSupport.h"
#include "support/ThemeTestSupport.h"
#include "track/CharacterCollisionTrigger.h"
#include "track/CharacterPassTrigger.h"
#include "track/chunks/RouteChunk.h"
#include "track/content/TrackContent.h"
#include "track/meshes/MeshMorpher.h"

#include <memory>
#include <string>
#include <vector>

using namespace themetest;

class PassByEffectsTest : public ThemeTest {};

TEST_F(PassByEffectsTest, BirdRestsUntilTheRunnerEntersAndRestsAgainWhenReused) {
    engine::GameObject* chunk = engine::GameObject::Create("chunk");
    chunk->transform()->SetEulerAngles({0, 90, 0});
    engine::GameObject* go = engine::GameObject::Create("bird");
    go->transform()->SetParent(chunk->transform(), false);
    // The components are added and linked while the object is off, so the bird first wakes with
    // its renderer and morpher set.
    go->SetActive(false);
    auto* trigger = go->AddComponent<CharacterCollisionTrigger>();
    auto* filter = go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto* morpher = go->AddComponent<MeshMorpher>();
    morpher->_targetMeshFilter = engine::Ref<engine::MeshFilter>(filter);
    // The two wing shapes differ only in x, 0 and 10, so the x of a vertex tells how far the morph
    // has moved from the resting shape.
    for (float x : {0.0f, 10.0f}) {
        auto target = MakeMesh("wing", 3);
        target->SetVertices(std::vector<engine::Vector3>(3, engine::Vector3(x, 0, 0)));
        morpher->_morphTargets.push_back(target);
    }
    auto* bird = go->AddComponent<FlyingBirdCharacterTrigger>();
    bird->_renderer = engine::Ref<engine::Renderer>(renderer);
    bird->_meshMorpher = engine::Ref<MeshMorpher>(morpher);
    go->SetActive(true);
    // The second pass starts from the object as the first left it, so the resting checks at the
    // top also prove that switching off and on hid the renderer and stopped the morpher.
    for (int use = 0; use < 2; ++use) {
        EXPECT_FALSE(renderer->enabled());
        EXPECT_FALSE(morpher->Animate());
        Frame();
        // The parent chunk is turned by 90 degrees and the bird was attached with its local pose
        // kept, so it would inherit that turn. After a frame it has to face the world direction
        // instead.
        EXPECT_EQ(go->transform()->rotation(), engine::Quaternion::identity());
        trigger->OnCharacterEnter.Invoke(trigger);
        EXPECT_TRUE(renderer->enabled());
        EXPECT_TRUE(morpher->Animate());
        Frames(3, 0.25);
        EXPECT_GT(filter->sharedMesh()->vertices()[0].x, 0);
        go->SetActive(false);
        go->SetActive(true);
        // Reuse must also put the mesh back to the first shape; otherwise the next bird would
        // start with half-raised wings.
        EXPECT_FLOAT_EQ(filter->sharedMesh()->vertices()[0].x, 0) << "use " << use;
    }
}

TEST_F(PassByEffectsTest, TrainLightPlaysOnPassAndIsBackAtRestWhenReEnabled) {
    engine::GameObject* go = engine::GameObject::Create("lights");
    go->SetActive(false);
    auto* trigger = go->AddComponent<CharacterPassTrigger>();
    auto* controller = go->AddComponent<MaterialAnimationController>();
    auto* animation = go->AddComponent<engine::Animation>();
    go->AddComponent<TrainLightTrigger>();
    go->SetActive(true);
    EXPECT_FALSE(animation->enabled());
    EXPECT_FLOAT_EQ(controller->ColorMultiplier(), 1);
    trigger->Triggered.Invoke(trigger);
    EXPECT_TRUE(animation->enabled());
    // Stands in for a flash broken off half way: the multiplier is left at 3, and switching the
    // object on again has to restore 1.
    controller->SetColorMultiplier(3);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(animation->enabled());
    EXPECT_FLOAT_EQ(controller->ColorMultiplier(), 1);
}

// The shipped trains carry lights: the runner passing the front of one, in any lane,
// plays its flash, and the controller drives the lights' own renderer.
TEST_F(PassByEffectsTest, TheShippedTrainsLightUpAsTheRunnerPassesTheirFront) {
    std::string error;
    std::unique_ptr<TrackContent> content = TrackContent::Load(error);
    ASSERT_TRUE(content) << error;
    // Works on an instance, so the loaded content itself keeps its state. The instance is
    // destroyed at the end of the test, before content goes out of scope.
    engine::GameObject* chunk = engine::Instantiate(content->Chunk("trains_6")->gameObject());
    std::vector<TrainLightTrigger*> lights = chunk->GetComponentsInChildren<TrainLightTrigger>(true);
    ASSERT_EQ(lights.size(), 2u) << "one on each standing train";
    engine::GameObject* runner = engine::GameObject::Create("Runner");
    runner->SetTag("Player");
    auto* body = runner->AddComponent<engine::BoxCollider>();
    body->SetIsTrigger(true);
    for (TrainLightTrigger* light : lights) {
        auto* animation = light->GetComponent<engine::Animation>();
        auto* box = light->GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(animation && box);
        // A train may stand in a side lane while the runner passes in another. The box therefore
        // has to be at least 60 wide, and its centre offset has to cancel the light's own x, so
        // that it sits in the middle of the track.
        EXPECT_GE(box->size.x, 60.0f);
        EXPECT_NEAR(light->transform()->position().x + box->center.x, 0, 1e-3) << "across the track";
        EXPECT_FALSE(animation->enabled()) << "at rest";
        // Calls the collision callback directly with the runner's tagged collider, so no physics
        // step or movement is needed.
        light->GetComponent<CharacterPassTrigger>()->OnTriggerEnter(*body);
        EXPECT_TRUE(animation->enabled());
        EXPECT_TRUE(animation->isPlaying()) << "its flash";
    }
    // Gives the controller a frame to pick up its target before TargetSet is asked.
    Frame();
    auto* controller = lights[0]->GetComponent<MaterialAnimationController>();
    ASSERT_TRUE(controller->TargetSet());
    ASSERT_EQ(controller->TargetMaterials().size(), 1u) << "the lights' own material";
    EXPECT_EQ(controller->TargetMaterials()[0]->name(), "TrainLights");
    engine::DestroyImmediate(chunk);
}

// In a run: the shipped open chunk's bird rests until the runner comes near, then
// shows, flaps its wings and takes off with a flutter heard near the runner.
class PassByEffectsRunTest : public runtest::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        hooks.InstallAll();
        BuildScene();
    }
};

TEST_F(PassByEffectsRunTest, TheShippedOpenChunksBirdTakesOffWithAFlutterAsTheRunnerNears) {
    std::string error;
    std::unique_ptr<TrackContent> content = TrackContent::Load(error);
    ASSERT_TRUE(content) << error;
    engine::GameObject* chunk = engine::Instantiate(content->Chunk("open_4")->gameObject());
    const float runnerZ = VARNOK::Orvane::Game::Charactercontroller()->transform()->position().z;
    // Places the chunk relative to the runner so that the bird ends up 50 units ahead, near enough
    // for its flutter to play. The runner itself does not move in this test.
    chunk->transform()->SetPosition({0, 0, runnerZ - 250});
    std::vector<FlyingBirdCharacterTrigger*> birds = chunk->GetComponentsInChildren<FlyingBirdCharacterTrigger>(true);
    ASSERT_EQ(birds.size(), 1u);
    FlyingBirdCharacterTrigger* bird = birds[0];
    Frame();
    ASSERT_NE(bird->_renderer.get(), nullptr);
    EXPECT_FALSE(bird->_renderer->enabled()) << "at rest";
    EXPECT_FALSE(bird->_meshMorpher->Animate());
    const auto* box = bird->GetComponent<engine::BoxCollider>();
    EXPECT_NEAR(bird->transform()->position().x + box->center.x, 0, 1e-3) << "its trigger spans the track";
    auto* trigger = bird->GetComponent<CharacterCollisionTrigger>();
    // Fires the event by hand, as a runner entering the box would. Renderer, morpher and animation
    // have to react within this call, before another frame runs.
    trigger->OnCharacterEnter.Invoke(trigger);
    EXPECT_TRUE(bird->_renderer->enabled());
    EXPECT_TRUE(bird->_meshMorpher->Animate());
    EXPECT_TRUE(bird->_animation->isPlaying());
    // Copies the vertex by value; a reference would follow the morphing mesh and the comparison
    // after five frames would mean nothing.
    const engine::Vector3 wing = bird->_meshMorpher->MorphedMesh()->vertices()[0];
    Frames(5);
    EXPECT_NE(bird->_meshMorpher->MorphedMesh()->vertices()[0], wing) << "it flaps";
    auto* flutter = bird->GetComponent<engine::AudioSource>();
    ASSERT_NE(flutter, nullptr);
    EXPECT_EQ(flutter->playCount(), 1) << "the take-off's flutter, 50 units ahead of the runner";
    engine::DestroyImmediate(chunk);
}
