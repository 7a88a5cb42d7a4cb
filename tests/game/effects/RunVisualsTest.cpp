/*
 * Checks small visual components one at a time: an on/off camera effect, a scrolling cloud, a
 * colour multiplier for materials, particle speed tied to run speed, and a burst with random
 * colours. Most are put together on an inactive object and then activated, so that they wake with
 * their fields already set. Results are read from what a renderer or particle system would use,
 * such as offsets, property blocks and start values.
 */
#include "game/effects/RunVisuals.h"
#include "game/effects/HuntTokenCollectVFX.h"

#include "engine/math/Quaternion.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/components/SwitchDefaultException.h"
#include "support/EngineTest.h"

#include <cmath>
#include <memory>

class RunVisualsTest : public EngineTest {};

TEST_F(RunVisualsTest, CameraEffectShowsOneOfTwoObjects) {
    engine::GameObject* on = engine::GameObject::Create("on");
    engine::GameObject* off = engine::GameObject::Create("off");
    auto* fx = engine::GameObject::Create("fx")->AddComponent<BaseCameraFX>();
    fx->_onGameObject = engine::Ref<engine::GameObject>(on);
    fx->_offGameObject = engine::Ref<engine::GameObject>(off);
    // The component puts itself into the off state without being told to.
    Frame();
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    fx->SetCameraFXState(CameraFXState::On);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    // 5 is no enumerator. The state read afterwards is still On, so a rejected value leaves
    // nothing behind.
    EXPECT_THROW(fx->SetCameraFXState(static_cast<CameraFXState>(5)),
                 VARNOK::Common::Exceptions::SwitchDefaultException);
    EXPECT_EQ(fx->GetCameraFXState(), CameraFXState::On);
}

TEST_F(RunVisualsTest, CloudOffsetScrollsAndWraps) {
    engine::GameObject* go = engine::GameObject::Create("cloud");
    go->SetActive(false);
    auto shared = std::make_shared<engine::Material>("Cloud");
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
    auto* cloud = go->AddComponent<JetPackCloud>();
    // Close enough to 1 that a single frame wraps it: 0.995 + 0.0083 = 1.0033, which becomes
    // 0.0033.
    cloud->startOffset = 0.995f;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(cloud->material->mainTextureOffset().x, 0.995f);
    Frame(); // 1/60 s at 0.5 widths a second: +0.0083, past 1
    EXPECT_NEAR(cloud->material->mainTextureOffset().x, std::fmod(0.995f + 0.5f / 60, 1.0f), 1e-5);
    EXPECT_LT(cloud->material->mainTextureOffset().x, 0.01f);
    Frame();
    EXPECT_NEAR(cloud->material->mainTextureOffset().x, std::fmod(0.995f + 1.0f / 60, 1.0f), 1e-5);
    // Its own copy scrolls; the shared material stays.
    EXPECT_FLOAT_EQ(shared->mainTextureOffset().x, 0);
}

TEST_F(RunVisualsTest, ColourMultiplierReachesEveryRendererOnceSlotsAreFilled) {
    engine::GameObject* root = engine::GameObject::Create("light");
    root->SetActive(false);
    auto light = std::make_shared<engine::Material>("Train/Light");
    // The controller below looks for both the shader and a part of the name, and this material
    // satisfies both.
    light->SetName("lamp_light");
    auto* own = root->AddComponent<engine::MeshRenderer>();
    own->materials() = {light, nullptr};
    engine::GameObject* child = engine::GameObject::Create("child");
    child->transform()->SetParent(root->transform(), false);
    auto* childRenderer = child->AddComponent<engine::MeshRenderer>();
    // Matches neither the shader nor the name, yet its renderer gets the multiplier too, as the
    // loop below shows.
    childRenderer->materials() = {std::make_shared<engine::Material>("Other")};
    auto* controller = root->AddComponent<MaterialAnimationController>();
    controller->_targetShader = "Train/Light";
    controller->_materialNameSubstring = "light";
    controller->_searchChildrenForRenderer = true;
    root->SetActive(true);
    // More than one frame, to show that the controller goes on waiting and does not give up after
    // its first try.
    Frames(2);
    // An empty slot keeps the set-up waiting.
    EXPECT_FALSE(controller->TargetSet());
    EXPECT_FALSE(own->HasPropertyBlock());
    own->materials()[1] = light;
    Frame();
    EXPECT_TRUE(controller->TargetSet());
    // The same material fills both slots and counts twice; the child's material is not a target.
    EXPECT_EQ(controller->TargetMaterials().size(), 2u);
    controller->SetColorMultiplier(2.5f);
    Frame();
    for (engine::Renderer* renderer :
         {static_cast<engine::Renderer*>(own), static_cast<engine::Renderer*>(childRenderer)}) {
        // Starts empty for each renderer, so the value read can only come from that renderer's own
        // block.
        engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        EXPECT_FLOAT_EQ(block.GetFloat("_ColorMultiplier"), 2.5f);
    }
    // The materials themselves are not touched.
    EXPECT_FALSE(light->HasFloat("_ColorMultiplier"));
}

TEST_F(RunVisualsTest, ParticleStartSpeedFollowsTheRunSpeed) {
    // 1.5 x 200 gives 300. A multiplier of 0 is not multiplied through, which would give 0, but
    // leaves a start speed of 5. A run speed of 0 does give 0.
    const struct {
        float multiplier;
        float runSpeed;
        float startSpeed;
    } cases[] = {{1.5f, 200, 300}, {0, 200, 5}, {2, 0, 0}};
    for (const auto& c : cases) {
        engine::GameObject* go = engine::GameObject::Create("streaks");
        go->SetActive(false);
        auto* particles = go->AddComponent<engine::ParticleSystem>();
        auto* velo = go->AddComponent<SetParticleZVelo>();
        velo->_speedMultiplier = c.multiplier;
        go->SetActive(true);
        // Turned on purpose, so that the identity rotation below has to come from Apply().
        go->transform()->SetEulerAngles({0, 45, 0});
        velo->Apply(c.runSpeed);
        EXPECT_FLOAT_EQ(particles->main.startSpeed.constant, c.startSpeed) << c.multiplier << " x " << c.runSpeed;
        EXPECT_EQ(go->transform()->rotation(), engine::Quaternion::identity());
    }
}

TEST_F(RunVisualsTest, HuntTokenBurstPicksColourEntriesEvenly) {
    engine::GameObject* go = engine::GameObject::Create("burst");
    go->SetActive(false);
    auto* particles = go->AddComponent<engine::ParticleSystem>();
    auto* cycle = go->AddComponent<HuntTokenCollectVFXColorCycle>();
    // A fixed seed makes the count of red bursts the same on each run.
    cycle->_randomSeed = 11;
    // Each entry holds one colour twice, so colorMin alone tells which entry was picked.
    cycle->_colorEntries = {{engine::Color::red(), engine::Color::red()},
                            {engine::Color::black(), engine::Color::black()}};
    auto* manager = go->AddComponent<HuntTokenCollectVFXManager>();
    manager->_effect = cycle;
    go->SetActive(true);
    // Stopped and cleared, so that it is PlayEffect() that has it playing at the end.
    particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    int red = 0;
    for (int i = 0; i < 2000; ++i) {
        manager->PlayEffect();
        red += particles->main.startColor.colorMin == engine::Color::red();
    }
    EXPECT_TRUE(particles->isPlaying());
    // For 2000 even picks the standard deviation is about 22, so 100 leaves more than four of them
    // on either side.
    EXPECT_NEAR(red, 1000, 100);

    // Without entries nothing plays.
    engine::GameObject* empty = engine::GameObject::Create("empty");
    empty->SetActive(false);
    auto* quiet = empty->AddComponent<engine::ParticleSystem>();
    auto* none = empty->AddComponent<HuntTokenCollectVFXColorCycle>();
    empty->SetActive(true);
    // As above, stopped first so that a system already playing cannot hide the result.
    quiet->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    auto* quietManager = engine::GameObject::Create("m")->AddComponent<HuntTokenCollectVFXManager>();
    quietManager->_effect = none;
    quietManager->PlayEffect();
    EXPECT_FALSE(quiet->isPlaying());
}
