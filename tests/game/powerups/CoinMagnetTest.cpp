/*
 * Checks which coins the magnet may pull and what its run changes in the scene. The level rule is
 * tested as a plain function; the other tests add the magnet to the game's powerups, step frames,
 * then stop it early and look for everything to be back at rest.
 */
#include "game/powerups/CoinMagnet.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "support/RunTestSupport.h"

using namespace runtest;

TEST(CoinMagnetLevelTest, TheMagnetPullsOnlyCoinsOnTheRunnersOwnLevel) {
    struct Case {
        float runnerY;
        float coinY;
        bool pulls;
    };
    // The border lies at 70, which belongs to the upper level. From 0 a coin at 69.9 is pulled and
    // one at 70 is not, while a runner at 70 reaches the coin at 70.
    const Case cases[] = {{80, 75, true}, {80, 10, false}, {0, 70, false}, {0, 69.9f, true}, {70, 70, true}};
    for (const Case& c : cases)
        EXPECT_EQ(CoinMagnet::OnSameLevel(c.runnerY, c.coinY), c.pulls) << c.runnerY << " / " << c.coinY;
}

class CoinMagnetTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        fullScene = true;
        hooks.InstallAll();
        BuildScene(true);
    }
};

TEST_F(CoinMagnetTest, RunningSwitchesTheTriggerAndLoopOnAndAnEarlyStopSwitchesThemOffWithoutThePowerDownSound) {
    CoinMagnet* magnet = CoinMagnet::Instance();
    ASSERT_NE(magnet, nullptr);
    // The sound gets a name so that the count at the end can tell whether it was played.
    magnet->powerDownSound = "magnet_down";
    StartRunning();
    engine::Collider* trigger = character->CoinMagnetCollider->Collider();
    ASSERT_NE(trigger, nullptr);
    // Bound before the run: the first magnet subscribes nothing, and the trigger waits off.
    EXPECT_EQ(character->CoinMagnetCollider->TriggerEnter.SubscriberCount(), 1u);
    EXPECT_FALSE(trigger->enabled());
    game->Modifiers()->Add(*magnet);
    Frame();
    // Still one subscriber: starting the magnet must not bind the trigger a second time.
    EXPECT_EQ(character->CoinMagnetCollider->TriggerEnter.SubscriberCount(), 1u);
    EXPECT_TRUE(magnet->IsActive());
    EXPECT_TRUE(trigger->enabled());
    ASSERT_FALSE(hooks.audio.loops.empty());
    EXPECT_EQ(hooks.audio.loops.back(), IRunAudio::AudioState::Magnet);

    game->Modifiers()->Stop();
    Frames(2);
    EXPECT_FALSE(magnet->IsActive());
    EXPECT_FALSE(trigger->enabled());
    EXPECT_EQ(hooks.audio.loops.back(), IRunAudio::AudioState::MagnetStop);
    EXPECT_EQ(hooks.audio.Count("magnet_down"), 0);
}

TEST_F(CoinMagnetTest, TheCoinEffectFollowsTheMagnetWhileItRunsAndGoesBackToRestWhenItEnds) {
    engine::GameObject* mesh = engine::GameObject::Create("CoinMagnetMesh");
    hooks.presentation.magnetMeshTransform = engine::Ref<engine::Transform>(mesh->transform());
    engine::GameObject* effect = engine::GameObject::Create("CoinEFX");
    hooks.presentation.coinEffect = engine::Ref<engine::Transform>(effect->transform());
    CoinMagnet* magnet = CoinMagnet::Instance();
    ASSERT_NE(magnet, nullptr);
    StartRunning();
    game->Modifiers()->Add(*magnet);
    // Moved after the add and before the frame, so the effect has to pick up the position during
    // the step. The second move shows that it keeps following instead of copying once.
    mesh->transform()->SetPosition(engine::Vector3(5.0f, 12.0f, 40.0f));
    Frame();
    EXPECT_EQ(effect->transform()->position(), mesh->transform()->position());
    mesh->transform()->SetPosition(engine::Vector3(-3.0f, 20.0f, 90.0f));
    Frame();
    EXPECT_EQ(effect->transform()->position(), mesh->transform()->position());

    game->Modifiers()->Stop();
    Frame();
    EXPECT_FALSE(magnet->IsActive());
    // Rest is a local position, unlike the world positions compared while the magnet runs.
    EXPECT_EQ(effect->transform()->localPosition(), FakePresentation::coinEffectRest);
}
