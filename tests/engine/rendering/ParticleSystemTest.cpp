/*
 * Drives particle systems frame by frame and checks their play state, clock and particle count,
 * then checks that a first play allocates nothing and that renderer bounds follow the transform.
 * The fixture's Make builds a 2 s, non-looping effect that emits 4 particles a second, each living
 * 1 s, and the expected numbers in most tests come from those settings. Time moves only through
 * Frame, Frames or Simulate, so each count can be worked out by hand.
 */
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Renderer.h"

#include "../CountedAllocations.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using engine::ParticleSystem;

namespace {

class ParticleSystemTest : public EngineTest {
protected:
    // A quarter second is exact in binary, so sums of steps carry no rounding error. At 4
    // particles per second, one step is worth one particle.
    static constexpr double kStep = 0.25;

    // Adds the component while its object is inactive and activates it only once the settings are
    // in place, so playOnAwake takes effect with the values given here and not with the defaults.
    // With playOnAwake true the system is already playing on return.
    ParticleSystem* Make(engine::GameObject* parent = nullptr, bool playOnAwake = false) {
        engine::GameObject* go = engine::GameObject::Create("fx");
        if (parent) go->transform()->SetParent(parent->transform());
        go->SetActive(false);
        auto* system = go->AddComponent<ParticleSystem>();
        system->main.playOnAwake = playOnAwake;
        system->main.duration = 2.0f;
        system->main.loop = false;
        system->main.startLifetime = engine::MinMaxCurve(1.0f);
        system->emission.rateOverTime = engine::MinMaxCurve(4.0f);
        go->SetActive(true);
        return system;
    }
};

} // namespace

TEST_F(ParticleSystemTest, EmitsForItsDurationAndStopsWhenTheLastParticleDies) {
    ParticleSystem* system = Make();
    EXPECT_TRUE(system->isStopped());
    system->Play();
    EXPECT_TRUE(system->isPlaying());
    EXPECT_TRUE(system->isEmitting());
    // A frame of zero length leaves the clock at 0, so the four that follow bring it to exactly 1
    // s.
    Frame(0);
    Frames(4, kStep); // 1 s at 4 per second, each living 1 s
    EXPECT_EQ(system->particleCount(), 4);
    EXPECT_FLOAT_EQ(system->time(), 1.0f);
    Frames(4, kStep); // the duration is over: no more emission
    // After 8 steps the clock has reached the 2 s duration. Particles from the last second are
    // still alive, so the system is playing without emitting, and it counts as stopped only once
    // they are gone, 4 steps later.
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying());
    Frames(4, kStep);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleSystemTest, LoopingSystemsWrapTheirTime) {
    ParticleSystem* system = Make();
    system->main.loop = true;
    system->Play();
    Frame(0);
    Frames(10, kStep);
    // Ten steps make 2.5 s, which wraps at the 2 s duration to 0.5.
    EXPECT_FLOAT_EQ(system->time(), 0.5f);
    EXPECT_TRUE(system->isEmitting());
    EXPECT_EQ(system->particleCount(), 4); // steady state: rate x lifetime
}

TEST_F(ParticleSystemTest, StopClearPauseAndTimeScale) {
    ParticleSystem* system = Make();
    system->main.loop = true;
    system->Play();
    Frame(0);
    Frames(2, kStep);
    system->Pause();
    EXPECT_TRUE(system->isPaused());
    Frames(4, kStep);
    // Two steps ran before the pause, 2 x 0.25 = 0.5, and the four frames after it add nothing.
    EXPECT_FLOAT_EQ(system->time(), 0.5f);
    system->Play(); // resumes, does not restart
    EXPECT_FLOAT_EQ(system->time(), 0.5f);

    engine::Time::SetTimeScale(0);
    Frames(4, kStep);
    EXPECT_FLOAT_EQ(system->time(), 0.5f);
    // With unscaled time the system ignores the time scale of 0, so two steps take it from 0.5 to
    // 1.0.
    system->main.useUnscaledTime = true;
    Frames(2, kStep);
    EXPECT_FLOAT_EQ(system->time(), 1.0f);
    // Scaled time must run again before the Stop below: at a scale of 0 the live particles would
    // not age and the system would never become stopped.
    engine::Time::SetTimeScale(1);
    system->main.useUnscaledTime = false;

    system->Stop(); // stops emitting; live particles age out
    EXPECT_FALSE(system->isEmitting());
    EXPECT_GT(system->particleCount(), 0);
    EXPECT_FALSE(system->isStopped());
    // Four steps are 1 s, a full lifetime, so even the youngest particle has died.
    Frames(4, kStep);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());

    system->Play();
    Frames(2, kStep);
    system->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());

    system->Play();
    Frames(2, kStep);
    // Clear removes the particles but leaves the playback state alone, unlike the clearing Stop
    // above.
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isPlaying());
}

TEST_F(ParticleSystemTest, SimulateRunsAheadOnChildrenToo) {
    engine::GameObject* root = engine::GameObject::Create("effect");
    ParticleSystem* parent = Make(root);
    ParticleSystem* child = Make(parent->gameObject());
    child->gameObject()->SetActive(false);  // inactive children are simulated too
    engine::Time::SetFixedDeltaTime(0.25f); // steps exact in binary

    parent->Simulate(parent->main.duration);
    for (ParticleSystem* system : {parent, child}) {
        EXPECT_EQ(system->simulatedSeconds(), 2.0);
        EXPECT_TRUE(system->isPaused());
        EXPECT_EQ(system->particleCount(), 4); // the last second's particles
    }
    // Passing false leaves the children out, so the parent's total grows from 2 to 3 s while the
    // child's stays at 2.
    parent->Simulate(1.0f, false);
    EXPECT_EQ(parent->simulatedSeconds(), 3.0);
    EXPECT_EQ(child->simulatedSeconds(), 2.0);
}

TEST_F(ParticleSystemTest, StartSettingsAndPlayOnAwake) {
    ParticleSystem* system = Make(nullptr, true);
    EXPECT_TRUE(system->isPlaying());
    system->main.startColor = engine::MinMaxGradient(engine::Color::red(), engine::Color::blue());
    system->main.startSpeed = engine::MinMaxCurve(7.5f);
    EXPECT_EQ(system->main.startColor.mode, engine::MinMaxGradient::Mode::TwoColors);
    // Halfway between red (1, 0, 0) and blue (0, 0, 1) is (0.5, 0, 0.5). A single-value curve
    // ignores its argument, and a two-value one blends: 2 and 4 at 0.5 give 3.
    EXPECT_EQ(system->main.startColor.Evaluate(0.5f), (engine::Color{0.5f, 0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(system->main.startSpeed.Evaluate(0.9f), 7.5f);
    EXPECT_EQ(engine::MinMaxCurve(2.0f, 4.0f).Evaluate(0.5f), 3.0f);
}

// An effect first played mid-run (with its children, or alone) and what it emits
// take nothing from the heap, whether it was built or copied from a template.
TEST_F(ParticleSystemTest, AFirstPlayTakesNothingFromTheHeap) {
    engine::GameObject* effect = engine::GameObject::CreateAsset("effect");
    effect->AddComponent<ParticleSystem>()->main.playOnAwake = false;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* part = engine::GameObject::CreateAsset("part");
        part->transform()->SetParent(effect->transform());
        part->AddComponent<ParticleSystem>()->main.playOnAwake = false;
    }
    engine::GameObject* copy = engine::Instantiate(effect);
    ParticleSystem* built = Make();
    // This frame runs before counting starts, so building and copying the effects is not part of
    // the count.
    Frames(1, kStep);

    const enginetest::AllocationScope scope;
    // Play without arguments starts the children as well, which the check on the third child below
    // confirms, while Play(false) starts the one system alone.
    copy->GetComponent<ParticleSystem>()->Play();
    built->Play(false);
    Frames(2, kStep);
    EXPECT_EQ(scope.Made(), 0);
    // Live particles prove that the effects really ran, so the zero count above does not come from
    // doing nothing.
    EXPECT_GT(copy->transform()->GetChild(2)->gameObject()->GetComponent<ParticleSystem>()->particleCount(), 0);
    EXPECT_GT(built->particleCount(), 0);
}

TEST(Renderer, WorldBoundsFollowTheTransform) {
    engine::GameObject* go = engine::GameObject::CreateAsset("piece");
    auto* renderer = go->AddComponent<engine::Renderer>(engine::Bounds({0, 0, 0}, {2, 4, 6}));
    go->transform()->SetLocalPosition({10, 0, 0});
    go->transform()->SetLocalScale({2, 1, 1});
    engine::Bounds world = renderer->bounds();
    EXPECT_EQ(world.center(), (engine::Vector3{10, 0, 0}));
    // The x scale of 2 turns the local size (2, 4, 6) into (4, 4, 6).
    EXPECT_EQ(world.size(), (engine::Vector3{4, 4, 6}));
    go->transform()->SetLocalEulerAngles({0, 90, 0});
    // A quarter turn about y swaps the x and z extents, so (4, 4, 6) becomes (6, 4, 4) within
    // rounding.
    world = renderer->bounds();
    EXPECT_NEAR(world.size().x, 6.0f, 1e-4f);
    EXPECT_NEAR(world.size().z, 4.0f, 1e-4f);
    engine::DestroyImmediate(go);
}
