/*
 * Checks how CharacterRenderingEffects switches scene objects, clips and particle systems on and
 * off. The fixture builds the component afresh for each test and assigns the pogostick object and
 * its cloud, while the score boost and dust parts are assigned in the tests that use them. The
 * tests call the component's methods and then read active, enabled and playing states back from
 * the engine objects. Frames are stepped just where a change takes time, as with the fading cloud.
 */
#include "presentation/effects/CharacterRenderingEffects.h"

#include "engine/animation/Animation.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class CharacterRenderingEffectsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        effects = engine::GameObject::Create("effects")->AddComponent<CharacterRenderingEffects>();
        pogostick = engine::GameObject::Create("pogostick");
        // Starts inactive so that a later activeSelf of true can only come from
        // SetPogostickParticlesActive.
        pogostick->SetActive(false);
        effects->pogostickParticles = engine::Ref<engine::GameObject>(pogostick);
        cloud = engine::GameObject::Create("cloud")->AddComponent<ParticleFollow>();
        effects->pogostickParticleCloud = engine::Ref<ParticleFollow>(cloud);
    }

    CharacterRenderingEffects* effects = nullptr;
    engine::GameObject* pogostick = nullptr;
    ParticleFollow* cloud = nullptr;
};

TEST_F(CharacterRenderingEffectsTest, APogostickCloudBeforeAnyModelShowsAndFadesWithoutATarget) {
    engine::GameObject* anchor = engine::GameObject::Create("anchor");
    struct Case {
        const char* name;
        engine::Transform* target;
    };
    // Both passes share one pogostick and cloud, so the second also proves that the effect can be
    // shown again after a full fade.
    for (const Case& c : {Case{"no target", nullptr}, Case{"its own target", anchor->transform()}}) {
        cloud->Target = engine::Ref<engine::Transform>(c.target);
        effects->SetPogostickParticlesActive(true);
        EXPECT_EQ(cloud->Target.get(), c.target) << c.name;
        EXPECT_TRUE(pogostick->activeSelf()) << c.name;
        EXPECT_TRUE(cloud->gameObject()->activeSelf()) << c.name;
        EXPECT_TRUE(cloud->enabled()) << c.name;

        effects->SetPogostickParticlesActive(false);
        // Following ends at once, but the two objects are checked only after ten frames of 0.05 s,
        // half a second that gives the fade time to finish.
        EXPECT_FALSE(cloud->enabled()) << c.name;
        Frames(10, 0.05);
        EXPECT_FALSE(pogostick->activeSelf()) << c.name;
        EXPECT_FALSE(cloud->gameObject()->activeSelf()) << c.name;
    }
}

TEST_F(CharacterRenderingEffectsTest, EachScoreBoosterLevelPlaysItsClipAndOnlyTheThirdBursts) {
    struct Case {
        int32_t version;
        const char* clip; // none: nothing plays
        bool burst;
    };
    // Versions 0 and 4 sit just outside the range that plays; 2 and 3 share a clip, so the burst
    // is what tells them apart.
    for (const Case& c : {Case{0, nullptr, false}, Case{1, "ScoreBoosterFirst", false}, Case{2, "ScoreBooster", false},
                          Case{3, "ScoreBooster", true}, Case{4, nullptr, false}}) {
        engine::GameObject* booster = engine::GameObject::Create("booster");
        auto* animation = booster->AddComponent<engine::Animation>();
        // Autoplay is off here and on the burst below, so whatever plays afterwards was started by
        // PlayScoreboostFX.
        animation->SetPlayAutomatically(false);
        for (const char* name : {"ScoreBoosterFirst", "ScoreBooster"})
            animation->AddClip(std::make_shared<engine::AnimationClip>(name, 1.0f), name);
        auto* burst = engine::GameObject::Create("burst")->AddComponent<engine::ParticleSystem>();
        burst->main.playOnAwake = false;
        burst->Stop();
        effects->_scoreBoostAnimation = engine::Ref<engine::Animation>(animation);
        effects->_scoreBoostParticle = engine::Ref<engine::ParticleSystem>(burst);

        effects->PlayScoreboostFX(c.version);
        for (const char* name : {"ScoreBoosterFirst", "ScoreBooster"}) {
            // A null clip makes this false for both names, and the null check comes first because
            // a std::string must not be built from a null pointer.
            const bool expected = c.clip && std::string(c.clip) == name;
            EXPECT_EQ(animation->IsPlaying(name), expected) << c.version << " " << name;
        }
        EXPECT_EQ(burst->isPlaying(), c.burst) << c.version;
    }
}

TEST_F(CharacterRenderingEffectsTest, TheDustIsMadeOnceOnFirstUseAndFollowsTheToggle) {
    engine::GameObject* dust = engine::GameObject::CreateAsset("Dust");
    engine::GameObject* puff = engine::GameObject::CreateAsset("puff");
    puff->transform()->SetParent(dust->transform(), false);
    // The particle system hangs on a child of the asset, so it is found only by a search below the
    // root.
    puff->AddComponent<engine::ParticleSystem>()->main.playOnAwake = false;
    effects->dustPrefab = engine::Ref<engine::GameObject>(dust);

    effects->ToggleDust(false);
    engine::ParticleSystem* made = effects->DustParticles();
    ASSERT_NE(made, nullptr) << "a first switch-off still makes the dust";
    EXPECT_FALSE(made->isPlaying());
    for (bool on : {true, false, true}) {
        effects->ToggleDust(on);
        EXPECT_EQ(effects->DustParticles(), made) << "made once, then reused";
        EXPECT_EQ(made->isPlaying(), on);
    }
}

} // namespace
