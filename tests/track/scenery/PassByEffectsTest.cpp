#include "track/scenery/PassByEffects.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "game/effects/RunVisuals.h"
#include "support/ThemeTestSupport.h"
#include "track/CharacterCollisionTrigger.h"
#include "track/CharacterPassTrigger.h"
#include "track/meshes/MeshMorpher.h"

using namespace themetest;

class PassByEffectsTest : public ThemeTest {};

TEST_F(PassByEffectsTest, BirdRestsUntilTheRunnerEntersAndRestsAgainWhenReused) {
    engine::GameObject* chunk = engine::GameObject::Create("chunk");
    chunk->transform()->SetEulerAngles({0, 90, 0});
    engine::GameObject* go = engine::GameObject::Create("bird");
    go->transform()->SetParent(chunk->transform(), false);
    go->SetActive(false);
    auto* trigger = go->AddComponent<CharacterCollisionTrigger>();
    auto* filter = go->AddComponent<engine::MeshFilter>();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto* morpher = go->AddComponent<MeshMorpher>();
    morpher->_targetMeshFilter = filter;
    for (float x : {0.0f, 10.0f}) {
        auto target = MakeMesh("wing", 3);
        target->SetVertices(std::vector<engine::Vector3>(3, engine::Vector3(x, 0, 0)));
        morpher->_morphTargets.push_back(target);
    }
    auto* bird = go->AddComponent<FlyingBirdCharacterTrigger>();
    bird->_renderer = renderer;
    bird->_meshMorpher = morpher;
    go->SetActive(true);
    for (int use = 0; use < 2; ++use) {
        EXPECT_FALSE(renderer->enabled());
        EXPECT_FALSE(morpher->Animate());
        Frame();
        EXPECT_EQ(go->transform()->rotation(), engine::Quaternion::identity());
        trigger->OnCharacterEnter.Invoke(trigger);
        EXPECT_TRUE(renderer->enabled());
        EXPECT_TRUE(morpher->Animate());
        Frames(3, 0.25);
        EXPECT_GT(filter->sharedMesh()->vertices()[0].x, 0);
        go->SetActive(false);
        go->SetActive(true);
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
    controller->SetColorMultiplier(3);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(animation->enabled());
    EXPECT_FLOAT_EQ(controller->ColorMultiplier(), 1);
}
