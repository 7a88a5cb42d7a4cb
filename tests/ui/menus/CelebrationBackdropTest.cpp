#include "ui/menus/models/CelebrationBackgroundHelper.h"

#include "engine/loop/Time.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

using engine::GameObject;
using Menus::CelebrationBackgroundHelper;

class CelebrationBackdropTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("Backdrop");
        root = GameObject::Create("Root");
        root->transform()->SetParent(go->transform(), false);
        cloner = GameObject::Create("Cloner");
        cloner->transform()->SetParent(go->transform(), false);
        backdrop = go->AddComponent<CelebrationBackgroundHelper>();
        backdrop->backgroundRoot = engine::Ref<engine::Transform>(root->transform());
        backdrop->celebrationCloner = engine::Ref<engine::Transform>(cloner->transform());
    }
    float RootZ() const { return root->transform()->eulerAngles().z; }

    GameObject* root = nullptr;
    GameObject* cloner = nullptr;
    CelebrationBackgroundHelper* backdrop = nullptr;
};

TEST_F(CelebrationBackdropTest, ShowingAgainOnlyResetsRotationStripesAndTurning) {
    backdrop->Hide();
    backdrop->Show(engine::Quaternion::Euler({0, 0, 10}), false, true);
    EXPECT_TRUE(backdrop->visible());
    EXPECT_FALSE(cloner->activeSelf());
    backdrop->Show(engine::Quaternion::Euler({0, 0, 20}), true, false);
    EXPECT_TRUE(backdrop->visible());
    EXPECT_TRUE(cloner->activeSelf());
    EXPECT_NEAR(RootZ(), 20, 1e-3f);
    EXPECT_NEAR(cloner->transform()->localPosition().y, -20, 1e-4f);
}

TEST_F(CelebrationBackdropTest, TurnsAtFortyFiveDegreesPerSecondOfGameTimeOnly) {
    backdrop->Show(engine::Quaternion::identity(), false, true);
    Frames(60, 1.0 / 60);
    EXPECT_NEAR(RootZ(), 45, 0.5f);
    engine::Time::SetTimeScale(0);
    Frames(60, 1.0 / 60);
    EXPECT_NEAR(RootZ(), 45, 0.5f);
}

TEST_F(CelebrationBackdropTest, ParticleSpeedReachesOnlyActiveEmitters) {
    auto* active = cloner->AddComponent<engine::ParticleSystem>();
    GameObject* off = GameObject::Create("Off");
    off->transform()->SetParent(root->transform(), false);
    auto* hidden = off->AddComponent<engine::ParticleSystem>();
    off->SetActive(false);
    backdrop->SetParticleAnimationSpeed(3.5f);
    EXPECT_FLOAT_EQ(active->main.simulationSpeed, 3.5f);
    EXPECT_FLOAT_EQ(hidden->main.simulationSpeed, 1.0f);
}

// The emitters under the cloner: turned half about z when inverted, unturned else,
// and no farther from it than they were.
TEST_F(CelebrationBackdropTest, InvertedParticlesStartAboveTurnedHalfAboutZ) {
    GameObject* emitter = GameObject::Create("Emitter");
    emitter->transform()->SetParent(cloner->transform(), false);
    emitter->transform()->SetLocalPosition({1, 0, 0});
    struct Case {
        bool invert;
        float backdropTurn; // degrees about z
        float y;
        engine::Vector3 emitter; // relative to the cloner, in the world
    };
    const Case cases[] = {
        {true, 0, 100, {-1, 0, 0}},
        {false, 0, -20, {1, 0, 0}},
        {false, 90, -20, {0, 1, 0}},
        {true, 90, 100, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.invert << " " << c.backdropTurn);
        backdrop->transform()->SetRotation(engine::Quaternion::Euler({0, 0, c.backdropTurn}));
        backdrop->InvertParticlesDirection(c.invert);
        EXPECT_NEAR(cloner->transform()->localPosition().x, 0, 1e-4f);
        EXPECT_NEAR(cloner->transform()->localPosition().y, c.y, 1e-4f);
        const engine::Vector3 offset = emitter->transform()->position() - cloner->transform()->position();
        EXPECT_NEAR(offset.x, c.emitter.x, 1e-4f);
        EXPECT_NEAR(offset.y, c.emitter.y, 1e-4f);
        EXPECT_NEAR(offset.z, c.emitter.z, 1e-4f);
    }
}
