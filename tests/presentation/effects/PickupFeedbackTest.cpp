/*
 * Covers what a runner's pickups trigger: the sound with its pitch, the short flash of a renderer,
 * the hunt token burst and the place of the coin effect. The fixture wires a
 * CharacterPickupParticles to a test sound pool and two flash objects. Coin moves a single coin to
 * a height, reports it as picked up and returns the pitch noted from the pool, so the pitch tests
 * read as series of heights. State carries over from coin to coin, which makes the order of the
 * calls part of such a test.
 */
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/effects/HuntTokenCollectVFX.h"
#include "presentation/effects/CharacterPickupParticles.h"
#include "support/SoundPoolSupport.h"

#include "support/EngineTest.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::shared_ptr<engine::AudioClip> Named(const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, 4410);
}

// What the pickup feedback played through the sound pool: each clip and its pitch.
struct PlayedSounds {
    // Compares the pool's start count with the last one seen and records just the latest sound, so
    // it has to run after each pickup; two starts between calls would leave one entry.
    void Note(const soundtest::SoundPool& pool) {
        if (pool.Starts() == starts) return;
        starts = pool.Starts();
        played.push_back(pool.LatestName());
        pitches.push_back(pool.LatestPitch());
    }
    uint64_t starts = 0;
    std::vector<std::string> played;
    std::vector<float> pitches;
};

class PickupFeedbackTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pool = std::make_unique<soundtest::SoundPool>();
        runner = engine::GameObject::Create("runner");
        pickups = runner->AddComponent<CharacterPickupParticles>();
        pickups->CoinPickup.Clip = Named("coin");
        pickups->PowerUpPickup.Clip = Named("powerup");
        // Rises from 0.5 at 0 to 1.5 at 1, so its value at t is 0.5 + t; the expected air coin
        // pitches are worked out from that.
        pickups->compressCurve = engine::AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.5f);
        coinFlash = Flash(pickups->coinEffect, "coinFlash");
        powerFlash = Flash(pickups->powerupEffect, "powerFlash");
        coin = engine::GameObject::Create("coin")->transform();
    }
    void TearDown() override {
        // The pool goes before the base fixture is torn down, the reverse of the order in SetUp.
        pool.reset();
        EngineTest::TearDown();
    }
    engine::MeshRenderer* Flash(CharacterPickupParticles::EffectDetails& details, const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<engine::Material>(name));
        renderer->SetEnabled(false);
        details.target = engine::Ref<engine::Transform>(object->transform());
        details.duration = 0.05f;
        details.scaleCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f);
        return renderer;
    }
    // Gives the last noted pitch, which belongs to this coin as long as the pickup started a
    // sound.
    float Coin(float y) {
        coin->SetPosition(engine::Vector3(0.0f, y, 10.0f));
        pickups->PickedUpCoin(*coin);
        sounds.Note(*pool);
        return sounds.pitches.back();
    }

    std::unique_ptr<soundtest::SoundPool> pool;
    PlayedSounds sounds;
    engine::GameObject* runner = nullptr;
    CharacterPickupParticles* pickups = nullptr;
    engine::MeshRenderer* coinFlash = nullptr;
    engine::MeshRenderer* powerFlash = nullptr;
    engine::Transform* coin = nullptr;
};

// A height outside the standard bands and below the air height, so a coin here climbs one step
// until the top is reached.
constexpr float kArc = 5.0f;

} // namespace

TEST_F(PickupFeedbackTest, ArcCoinsClimbASemitoneEachAndAStandardHeightCoinStartsAgain) {
    struct Step {
        float y;
        float pitch;
    };
    // Step n has the pitch 2^(n/12): 1.0595, 1.1225 and 1.1892 for the first three. Both 10 and 35
    // are standard heights, so they drop to 1.0 just as 0 does.
    const std::vector<Step> steps = {{0.0f, 1.0f},    {kArc, 1.0595f}, {kArc, 1.1225f}, {kArc, 1.1892f}, {0.0f, 1.0f},
                                     {kArc, 1.0595f}, {10.0f, 1.0f},   {kArc, 1.0595f}, {kArc, 1.1225f}, {35.0f, 1.0f}};
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_NEAR(Coin(steps[i].y), steps[i].pitch, 1e-4f) << "coin " << i;
    EXPECT_EQ(sounds.played, std::vector<std::string>(steps.size(), "coin"));
}

TEST_F(PickupFeedbackTest, SixteenArcCoinsReachTheTopStepAndStayThere) {
    Coin(0.0f);
    for (int i = 1; i <= 16; ++i)
        EXPECT_NEAR(Coin(kArc), std::pow(2.0f, i / 12.0f), 1e-4f) << i;
    EXPECT_NEAR(sounds.pitches.back(), 2.5198f, 1e-4f);
    // Index 0 holds the standard coin, so index 12 is the twelfth arc coin: 2^(12/12) = 2.
    EXPECT_NEAR(sounds.pitches[12], 2.0f, 1e-4f) << "an octave on step 12";
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(Coin(kArc), 2.5198f, 1e-4f);
    // 21 arc coins have been taken, yet the step stops at 16, whose pitch is 2^(16/12) = 2.5198.
    EXPECT_EQ(pickups->CoinStairway(), 16);
}

TEST_F(PickupFeedbackTest, StandardHeightBandsHaveExclusiveBounds) {
    struct Case {
        float y;
        bool standard;
    };
    // Values come close together around the bounds: 0.09 passes and 0.1 fails, 8.8 passes between
    // 8.795 and 8.805, and 10 passes between 9.95 and 10.05. The list ends at 80 because a coin
    // above that follows the air curve instead of the stairway.
    const std::vector<Case> cases = {{-3.0f, true},   {0.0f, true},    {0.09f, true},  {0.1f, false},   {8.795f, false},
                                     {8.8f, true},    {8.805f, false}, {8.81f, false}, {9.9f, false},   {9.95f, false},
                                     {10.0f, true},   {10.05f, false}, {29.0f, true},  {28.95f, false}, {35.0f, true},
                                     {35.05f, false}, {50.0f, false},  {80.0f, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(CharacterPickupParticles::IsStandardHeight(c.y), c.standard) << c.y;
        // After two arc coins: a standard coin drops to 1.0, any other climbs to step 3.
        Coin(0.0f);
        Coin(kArc);
        Coin(kArc);
        EXPECT_NEAR(Coin(c.y), c.standard ? 1.0f : 1.1892f, 1e-4f) << c.y;
    }
}

TEST_F(PickupFeedbackTest, AirCoinsFollowTheirOwnCurveUntilTheFlightEnds) {
    // The exponent is compressCurve read at (n - 1) / 48: the first air coin gets 2^0.5 = 1.4142,
    // the second 2^(0.5 + 1/48), about 1.4348.
    const auto air = [&](int n) { return std::pow(2.0f, 0.5f + static_cast<float>(n - 1) / 48.0f); };
    Coin(kArc);
    EXPECT_NEAR(Coin(80.0f), 1.1225f, 1e-4f) << "80 itself is no air coin";
    for (int n = 1; n <= 4; ++n)
        EXPECT_NEAR(Coin(81.0f), air(n), 1e-4f) << n;
    EXPECT_EQ(pickups->FlyWay(), 4);
    EXPECT_EQ(pickups->CoinStairway(), 0);
    EXPECT_NEAR(Coin(kArc), 1.0595f, 1e-4f) << "an air coin leaves the stairway at the bottom";
    EXPECT_NEAR(Coin(90.0f), air(1), 1e-4f) << "a coin below the air height restarts the count";
    EXPECT_NEAR(Coin(90.0f), air(2), 1e-4f);
    // Without this call the next coin would be the third in the count, air(3).
    pickups->OnJetpackStop();
    EXPECT_NEAR(Coin(90.0f), air(1), 1e-4f) << "the end of the flight restarts the count";
}

TEST_F(PickupFeedbackTest, PickupSoundsPlayThroughTheGamesSoundPool) {
    Coin(0.0f);
    const Sound* sound = pool->Latest();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->name(), "coin");
    EXPECT_TRUE(sound->audioSource()->isPlaying());
    EXPECT_FALSE(sound->isLooping());
    // The description's own volume range, the sound pool's defaults.
    EXPECT_GE(sound->audioSource()->volume(), 0.5f);
    EXPECT_LE(sound->audioSource()->volume(), 0.7f);

    // Without a pool the feedback is silent and goes on.
    engine::Destroy(pool->pool->gameObject());
    // The destroyed object is gone once a frame has run, which the assertion below confirms before
    // the silent pickup.
    Frame();
    ASSERT_EQ(So::Instance, nullptr);
    EXPECT_NO_THROW(pickups->PickedUpPowerUp());
}

TEST_F(PickupFeedbackTest, AFlashLightsScalesAndFadesThenHides) {
    Coin(0.0f);
    engine::Material* material = coinFlash->material();
    EXPECT_TRUE(coinFlash->enabled()) << "the first step runs at once";
    EXPECT_EQ(material->GetColor(CharacterPickupParticles::kMainColor), engine::Color::white());
    // Ten frames cover the 0.05 s duration. By then the colour has run from white to black and the
    // scale stands at 3, the last value of scaleCurve.
    Frames(10);
    EXPECT_FALSE(coinFlash->enabled());
    EXPECT_EQ(material->GetColor(CharacterPickupParticles::kMainColor), engine::Color::black());
    EXPECT_EQ(coinFlash->transform()->localScale(), engine::Vector3(3.0f, 3.0f, 3.0f));
    EXPECT_FALSE(powerFlash->enabled());

    // The power-up flash plays with its sound; the default power-up flashes silently.
    sounds.played.clear();
    const uint64_t before = pool->Starts();
    pickups->PickedUpPowerUp();
    pickups->PickedUpDefaultPowerUp();
    EXPECT_TRUE(powerFlash->enabled());
    EXPECT_EQ(pool->Starts(), before + 1) << "one sound for the two";
    EXPECT_EQ(pool->LatestName(), "powerup");
    Frames(10);
    EXPECT_FALSE(powerFlash->enabled());
}

TEST_F(PickupFeedbackTest, HuntTokensNeedTheirEffectFoundAtStartAndPlayItsBurst) {
    // The runner has no manager yet, so there is no effect to play and the call throws.
    EXPECT_THROW(pickups->PickedUpHuntToken(), std::logic_error);
    engine::GameObject* burst = engine::GameObject::Create("burst");
    auto* particles = burst->AddComponent<engine::ParticleSystem>();
    auto* colours = burst->AddComponent<HuntTokenCollectVFXColorCycle>();
    colours->_colorEntries = {{engine::Color(1, 0, 0), engine::Color(1, 0.5f, 0)}};
    runner->AddComponent<HuntTokenCollectVFXManager>()->_effect = colours;
    Frame(); // the feedback starts and finds the manager
    // Stopped first, so that playing afterwards can only come from the pickup.
    particles->Stop();
    pickups->PickedUpHuntToken();
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_EQ(particles->main.startColor.colorMin, engine::Color(1, 0, 0));
}

TEST_F(PickupFeedbackTest, TheCoinEffectGoesBackInFrontOfTheRunner) {
    pickups->CoinEFX = pickups->coinEffect.target;
    // Moved off on all three axes: the reset must put x and y back to 0 and z to 1.2.
    pickups->CoinEFX->SetLocalPosition(engine::Vector3(3.0f, 4.0f, 5.0f));
    pickups->ResetCoinEffect();
    EXPECT_EQ(pickups->CoinEFX->localPosition(), engine::Vector3(0.0f, 0.0f, 1.2f));
}
