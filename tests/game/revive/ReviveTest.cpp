/*
 * Checks what happens between a player's death and the run going on, or ending when the revive is
 * skipped. Die brings the fixture to the death state; a test then sends or skips the revive and
 * steps frames. A revive doesn't take effect at once: a particle wait of 0.144 s comes first, so
 * the frame counts in these tests are placed around it.
 */
#include "game/revive/Revive.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "game/camera/CharacterCamera.h"
#include "game/revive/ReviveFX.h"
#include "game/run/RenderQueues.h"
#include "support/PowerupTestSupport.h"

#include <gtest/gtest.h>

using namespace runtest;
using VARNOK::Orvane::Game;

class ReviveTest : public PowerupFixture {
protected:
    // A run that has ended in the death state.
    void Die() {
        // ASSERT failures in here return from Die only, not from the test that called it.
        StartRun();
        revive = Revive::Instance();
        ASSERT_NE(revive, nullptr);
        game->Die();
        // Gives the death up to 120 frames to reach state 8 and stops on the frame it does, so a
        // test starts right at the beginning of that state.
        for (int i = 0; i < 120 && StateId() != 8; ++i)
            Frame();
        ASSERT_EQ(StateId(), 8);
        // Drops what the run and the death logged, leaving only calls made after this point.
        log.calls.clear();
    }
    Revive* revive = nullptr;
};

TEST_F(ReviveTest, TheReviveRaisesItsEventsAroundTheRunControllersRevive) {
    Die();
    std::vector<std::string> order;
    std::vector<Connection> c;
    c.push_back(revive->OnRevive.Subscribe([&] { order.push_back("revive.OnRevive"); }));
    c.push_back(character->OnRevive.Subscribe([&] { order.push_back("character.OnRevive"); }));
    c.push_back(Game::OnGameRevived.Subscribe([&] { order.push_back("Game.OnGameRevived"); }));
    c.push_back(Game::OnRunStarted.Subscribe([&](bool revived, bool ads, bool, bool) {
        order.push_back(std::string("Game.OnRunStarted") + (revived ? " revived" : "") + (ads ? " ads" : ""));
    }));
    float hop = 0;
    c.push_back(revive->OnSwitchToRunning.Subscribe([&] {
        order.push_back("revive.OnSwitchToRunning");
        // Read inside the handler, because later frames may already have changed the vertical
        // speed.
        hop = character->verticalSpeed;
    }));
    revive->SendRevive(true, true, false);
    EXPECT_EQ(hooks.audio.reviveSounds, 1);
    // Stops after the frame that raises the first event, so the full list below also proves that
    // all five come within that one frame.
    for (int i = 0; i < 30 && order.empty(); ++i)
        Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"revive.OnRevive", "character.OnRevive", "Game.OnGameRevived",
                                               "Game.OnRunStarted revived ads", "revive.OnSwitchToRunning"}));
    EXPECT_NEAR(hop, 77.46f, 0.01f);
    EXPECT_EQ(character->LastDeathCause, DeathCause::None);
    EXPECT_FALSE(game->isDead);
    EXPECT_EQ(StateId(), 2);
}

TEST_F(ReviveTest, TheObstaclesAheadAreHiddenAfterTheParticleWaitOverASpeedScaledStretch) {
    struct Case {
        float speed;
        float stretch;
    };
    // The stretch grows in proportion to the speed: 165 is 1.5 times 110, and 375 is 1.5 times
    // 250.
    const Case cases[] = {{110.0f, 250.0f}, {165.0f, 375.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        TearDown();
        SetUp();
        Die();
        game->LockGameSpeedTo(c.speed);
        revive->SendRevive(false, false, false);
        // Eight frames are 0.133 s, just short of the wait; the ninth reaches 0.15 s and hides the
        // obstacles.
        Frames(8); // 0.144 s of particles first
        EXPECT_TRUE(hooks.track.hidden.empty());
        Frame();
        ASSERT_EQ(hooks.track.hidden.size(), 1u);
        EXPECT_NEAR(hooks.track.hidden[0].first, character->GamePosition().z, 1.0f);
        EXPECT_FLOAT_EQ(hooks.track.hidden[0].second, c.stretch);
    }
}

TEST_F(ReviveTest, TheReviveEffectShowsForTheLengthOfItsClip) {
    Die();
    ReviveFX* fx = character->ReviveFX.get();
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    revive->SendRevive(false, false, false);
    // Nine frames pass the wait, so the clip has just begun. It must still show at frame 67 and be
    // gone by frame 70, about a second in all.
    Frames(9);
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    EXPECT_TRUE(fx->ReviveAnimation->isPlaying());
    Frames(58);
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    Frames(3);
    EXPECT_FALSE(fx->gameObject()->activeSelf());
}

TEST_F(ReviveTest, AReviveEndsAStumble) {
    Die();
    // Set after the death, so only the revive can be what clears it.
    character->SetIsStumbling(true);
    revive->SendRevive(false, false, false);
    Frames(10);
    EXPECT_FALSE(character->IsStumbling());
}

TEST_F(ReviveTest, SkippingEndsTheRunWithoutTheRevivesEffects) {
    Die();
    int revives = 0;
    Connection r = revive->OnRevive.Subscribe([&] { ++revives; });
    revive->SendSkipRevive();
    // Long enough for a revive to have come through, which gives the zero counts below their
    // meaning.
    Frames(10);
    EXPECT_TRUE(log.Has("ui.GameOver"));
    EXPECT_EQ(StateId(), 0);
    EXPECT_EQ(revives, 0);
    EXPECT_EQ(hooks.audio.reviveSounds, 0);
    EXPECT_FALSE(character->ReviveFX->gameObject()->activeSelf());
}

TEST_F(ReviveTest, TheReviveBurstIsDrawnOverTheScene) {
    Die();
    ASSERT_NE(CharacterCamera::Instance(), nullptr);
    engine::Transform* effect = CharacterCamera::Instance()->ReviveEffectTransform();
    ASSERT_NE(effect, nullptr);
    // Each link from the camera to the material is asserted before it is followed, since a null
    // would crash the test instead of failing it.
    const auto* particles = effect->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_NE(particles, nullptr);
    const auto* renderer = particles->GetComponent<engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->renderQueue(), RenderQueues::TransparentOverlay);
}
