/*
 * Checks the snow that FallingSnowThemeEffect copies from a template: where the copy hangs, how it
 * follows the runner along z, and that it plays between the start and the end of a run. The effect
 * is a plain object, so the tests call Initialize() and UpdateEffect() themselves, after setting
 * its fields. Start and end reach it through game events.
 */
#include "game/effects/RunVisuals.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/character/Character.h"
#include "support/PowerupTestSupport.h"

#include <gtest/gtest.h>

using namespace runtest;
using engine::Vector3;

class FallingSnowThemeEffectTest : public PowerupFixture {
protected:
    // The theme's snow template, inactive as templates are, at a world position.
    engine::ParticleSystem* NewSnowTemplate(Vector3 world) {
        engine::GameObject* go = engine::GameObject::Create("Snow");
        go->SetActive(false);
        go->transform()->SetPosition(world);
        return go->AddComponent<engine::ParticleSystem>();
    }
};

TEST_F(FallingSnowThemeEffectTest, TheCopyHangsUnderTheRootAndFollowsTheRunnerAlongZ) {
    StartRun();
    Character* runner = Character::Instance();
    ASSERT_NE(runner, nullptr);
    engine::Transform* root = engine::GameObject::Create("Root")->transform();
    // Away from the origin, so that a position wrongly taken as local would show: (0, 30, 0) would
    // end up at (7, 33, 11).
    root->SetPosition({7, 3, 11});
    const struct {
        Vector3 snowAt;
        float zOffset;
    } cases[] = {{{0, 30, 0}, 0}, {{-12, 45, 500}, 80}, {{4, 20, -9}, -35}};
    for (const auto& c : cases) {
        engine::ParticleSystem* prefab = NewSnowTemplate(c.snowAt);
        FallingSnowThemeEffect effect;
        effect._snowPrefab = prefab;
        effect.zOffset = c.zOffset;
        effect.Initialize(root);
        engine::ParticleSystem* snow = effect.Snow();
        ASSERT_NE(snow, nullptr);
        EXPECT_NE(snow, prefab);
        EXPECT_EQ(snow->transform()->parent(), root);
        EXPECT_TRUE(snow->gameObject()->activeSelf());
        EXPECT_EQ(snow->transform()->position(), c.snowAt); // the world position is kept
        Frames(5);
        // Called right before the runner's z is read, with no frame between, so both use the same
        // position. Only z is replaced; x and y stay those of the template.
        effect.UpdateEffect();
        const float runnerZ = runner->TransformPosition().z;
        EXPECT_EQ(snow->transform()->position(), Vector3(c.snowAt.x, c.snowAt.y, runnerZ + c.zOffset));
        engine::Destroy(snow->gameObject());
        engine::Destroy(prefab->gameObject());
    }
}

TEST_F(FallingSnowThemeEffectTest, ItSnowsFromTheRunsStartUntilItsEnd) {
    StartRun();
    engine::ParticleSystem* prefab = NewSnowTemplate({0, 30, 0});
    FallingSnowThemeEffect effect;
    effect._snowPrefab = prefab;
    effect.Initialize(engine::GameObject::Create("Root")->transform());
    engine::ParticleSystem* snow = effect.Snow();
    ASSERT_NE(snow, nullptr);
    // Stopped first, so that playing afterwards can only come from the start event.
    snow->Stop();
    // Raised by hand, because the run had already started before the effect existed.
    VARNOK::Orvane::Game::OnGameStarted.Invoke();
    EXPECT_TRUE(snow->isPlaying());
    game->InvokeOnGameEnded();
    EXPECT_FALSE(snow->isPlaying());
    // A copy gone with its chunk is not touched by the next run's start.
    engine::Destroy(snow->gameObject());
    // Destruction takes effect with the frame. The event after it has no expectation: the test
    // passes if the effect gets through without using the destroyed copy.
    Frame();
    VARNOK::Orvane::Game::OnGameStarted.Invoke();
}
