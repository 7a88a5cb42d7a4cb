#include "presentation/effects/CharacterRenderingEffects.h"

#include "engine/scene/GameObject.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

class CharacterRenderingEffectsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        effects = engine::GameObject::Create("effects")->AddComponent<CharacterRenderingEffects>();
        pogostick = engine::GameObject::Create("pogostick");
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
    for (const Case& c : {Case{"no target", nullptr}, Case{"its own target", anchor->transform()}}) {
        cloud->Target = engine::Ref<engine::Transform>(c.target);
        effects->SetPogostickParticlesActive(true);
        EXPECT_EQ(cloud->Target.get(), c.target) << c.name;
        EXPECT_TRUE(pogostick->activeSelf()) << c.name;
        EXPECT_TRUE(cloud->gameObject()->activeSelf()) << c.name;
        EXPECT_TRUE(cloud->enabled()) << c.name;

        effects->SetPogostickParticlesActive(false);
        EXPECT_FALSE(cloud->enabled()) << c.name;
        Frames(10, 0.05);
        EXPECT_FALSE(pogostick->activeSelf()) << c.name;
        EXPECT_FALSE(cloud->gameObject()->activeSelf()) << c.name;
    }
}

} // namespace
