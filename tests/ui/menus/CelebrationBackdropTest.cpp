/*
 * Checks the striped, turning backdrop behind celebrations, first on a hand-built object with a
 * bare root and cloner, then on the one the menu models' scene builds. The hand-built tests call
 * the backdrop's methods directly and read the outcome from transforms, active flags and particle
 * modules. The scene test looks at the stripes laid out as children of the cloner, with their
 * scrolling materials and particles. Motion comes from stepping frames, so the number of frames,
 * their length and the time scale decide how far things turn or scroll.
 */
#include "ui/menus/models/CelebrationBackgroundHelper.h"

#include "engine/loop/Time.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include "support/EngineTest.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/effects/menu/ScrollUV.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/menus/models/UIModelControllerScene.h"

#include <gtest/gtest.h>

#include <vector>

using engine::GameObject;
using Menus::CelebrationBackgroundHelper;

class CelebrationBackdropTest : public EngineTest {
protected:
    // Root and cloner are siblings under the backdrop's object, so the root can turn without
    // carrying the cloner round with it.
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
    // The second argument switches the cloner's stripes and the third the turning. The next Show
    // swaps both flags, so a setting left over from this call would show up in the checks after
    // it.
    backdrop->Show(engine::Quaternion::Euler({0, 0, 10}), false, true);
    EXPECT_TRUE(backdrop->visible());
    EXPECT_FALSE(cloner->activeSelf());
    backdrop->Show(engine::Quaternion::Euler({0, 0, 20}), true, false);
    EXPECT_TRUE(backdrop->visible());
    EXPECT_TRUE(cloner->activeSelf());
    // The second rotation replaces the first: 10 and then 20 gives 20, not 30.
    EXPECT_NEAR(RootZ(), 20, 1e-3f);
    // SetUp never moves the cloner, so this height comes from the backdrop. It is the same -20
    // that the upright cases of the invert test expect.
    EXPECT_NEAR(cloner->transform()->localPosition().y, -20, 1e-4f);
}

TEST_F(CelebrationBackdropTest, TurnsAtFortyFiveDegreesPerSecondOfGameTimeOnly) {
    backdrop->Show(engine::Quaternion::identity(), false, true);
    // Sixty frames of 1/60 s make one second, hence 45 degrees. One frame turns the root 0.75
    // degrees, so the 0.5 tolerance catches even a single missed or extra frame.
    Frames(60, 1.0 / 60);
    EXPECT_NEAR(RootZ(), 45, 0.5f);
    // Frames go on running at scale zero while game time stands still. A turn driven by unscaled
    // time would reach 90 here.
    engine::Time::SetTimeScale(0);
    Frames(60, 1.0 / 60);
    EXPECT_NEAR(RootZ(), 45, 0.5f);
}

TEST_F(CelebrationBackdropTest, ParticleSpeedReachesOnlyActiveEmitters) {
    auto* active = cloner->AddComponent<engine::ParticleSystem>();
    GameObject* off = GameObject::Create("Off");
    off->transform()->SetParent(root->transform(), false);
    auto* hidden = off->AddComponent<engine::ParticleSystem>();
    // Switched off before the speed is set, because the call picks emitters by whether they are
    // active at that moment. This one keeps its starting speed of 1.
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
    // One unit off the cloner's centre, since an emitter at the centre would not move when the
    // cloner turns.
    emitter->transform()->SetLocalPosition({1, 0, 0});
    struct Case {
        bool invert;
        float backdropTurn; // degrees about z
        float y;
        engine::Vector3 emitter; // relative to the cloner, in the world
    };
    // The cases share one cloner, and upright cases follow an inverted one, so going back must
    // undo the earlier half turn. In the last case the offset (1, 0, 0) becomes (-1, 0, 0) by the
    // half turn and (0, -1, 0) by the backdrop's quarter turn.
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
        // The height is read in local space, so the backdrop's own turn does not affect it; the
        // emitter's offset below is taken in world space, where that turn does count.
        EXPECT_NEAR(cloner->transform()->localPosition().y, c.y, 1e-4f);
        const engine::Vector3 offset = emitter->transform()->position() - cloner->transform()->position();
        EXPECT_NEAR(offset.x, c.emitter.x, 1e-4f);
        EXPECT_NEAR(offset.y, c.emitter.y, 1e-4f);
        EXPECT_NEAR(offset.z, c.emitter.z, 1e-4f);
    }
}

// The backdrop as the menu models' scene builds it.
class SceneBackdropTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        // Has to come before the scene is created, which takes the controller by reference.
        Controller();
        models = Menus::UIModelControllerScene::Create(*controller);
        ASSERT_NE(models, nullptr);
        backdrop = models->celebrationBackgroundHelper.get();
        ASSERT_NE(backdrop, nullptr);
    }
    // The stripes the cloner laid out, once shown.
    std::vector<GameObject*> Stripes() const {
        std::vector<GameObject*> stripes;
        engine::Transform* cloner = backdrop->celebrationCloner.get();
        for (int32_t i = 0; i < cloner->childCount(); ++i)
            stripes.push_back(cloner->GetChild(i)->gameObject());
        return stripes;
    }

    Menus::UIModelController* models = nullptr;
    CelebrationBackgroundHelper* backdrop = nullptr;
};

// Shown with its stripes, light runs out along each of them at half a texture a
// second of game time, each on a material of its own; their particles come out as
// large as the stripes are drawn.
TEST_F(SceneBackdropTest, LightRunsAlongEachStripeAndItsParticlesTakeItsSize) {
    // Scaled before Show so that the stripes are drawn larger than 1. Otherwise a particle size
    // left at 1 could pass for one taken from the stripe.
    backdrop->transform()->SetLocalScale({20.0f, 20.0f, 20.0f});
    backdrop->Show(engine::Quaternion::identity(), true, false);
    Frames(60, 1.0 / 60);
    const std::vector<GameObject*> stripes = Stripes();
    // With fewer than two stripes, the front and back compared below would be the same one.
    ASSERT_GE(stripes.size(), 2u);
    std::vector<engine::Material*> seen;
    for (GameObject* stripe : stripes) {
        auto* scroll = stripe->GetComponent<UI::Effects::ScrollUV>();
        ASSERT_NE(scroll, nullptr);
        ASSERT_NE(scroll->material(), nullptr);
        // Half a texture a second for one second gives 0.5. A frame adds about 0.008, so the
        // tolerance allows roughly two frames of drift.
        EXPECT_NEAR(scroll->material()->mainTextureOffset().y, 0.5f, 0.02f);
        seen.push_back(scroll->material());
        const engine::Transform* particles = stripe->transform()->Find("Particles");
        ASSERT_NE(particles, nullptr);
        EXPECT_NEAR(particles->gameObject()->GetComponent<engine::ParticleSystem>()->main.startSizeMultiplier,
                    particles->lossyScale().x, 1e-4f);
        EXPECT_GT(particles->lossyScale().x, 1.0f);
    }
    EXPECT_NE(seen.front(), seen.back()) << "each stripe scrolls its own copy";
    engine::Time::SetTimeScale(0);
    const float before = seen.front()->mainTextureOffset().y;
    Frames(30, 1.0 / 60);
    // Exact equality is meant: at scale zero not even a rounding-sized step may be added.
    EXPECT_EQ(seen.front()->mainTextureOffset().y, before) << "game time only";
}
