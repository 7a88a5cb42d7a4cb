/*
 * Runs a teleboard hop in a presented run and checks what it does to the character model's
 * materials, parent and scale, and that they are put back. SetUp gives every part a material with
 * its own name, a test starts a hop through Hop or a runner event, and Frames moves time on.
 * Looks, BoardLook and ModelHome then read the state back, materials by name. The dressing has to
 * come before the hop, because the restored names are compared with kOwn.
 */
#include "support/RunPresentationTestSupport.h"

#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "engine/rendering/TexturedMaterial.h"
#include "game/powerups/Hoverboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace presentationtest;

namespace {

using Skin = std::shared_ptr<engine::TexturedMaterial>;

class TeleportEffectTest : public PresentedRunFixture {
protected:
    // The base set-up and the started run come first, since the character model is fetched from
    // the driver right after them.
    void SetUp() override {
        PresentedRunFixture::SetUp();
        StartPresentedRun();
        model = driver->GetCharacterModel();
        ASSERT_NE(model, nullptr);
        // Shares the driver's own material object, so a value set on it during a hop can be read
        // here.
        effect = driver->teleboardFXMaterial;
        // Each part gets a material of its own, so a restore is seen per part.
        Dress(model->Model(), "body");
        Dress(model->OutfitModel(), "outfit");
        Dress(model->MeshSuperSneaker(), "sneakers");
        Dress(model->DoubleJumpers(), "jumpers");
        ASSERT_NE(model->HeadModel(), nullptr);
        // Two materials on one renderer show whether a restore covers every slot and keeps their
        // order, not just the first.
        model->HeadModel()->SetSharedMaterials({Material("head0"), Material("head1")});
        engine::GameObject* base = engine::GameObject::Create("boardBase");
        baseRenderer = base->AddComponent<engine::MeshRenderer>();
        boardMaterial = Material("board");
        baseRenderer->SetSharedMaterial(boardMaterial);
        model->SetCurrentHoverboadBasemodel(baseRenderer);
    }
    // The fixture's list holds a reference too, so a material lives on while a hop has it off its
    // renderer.
    Skin Material(const std::string& name) {
        Skin material = std::make_shared<engine::TexturedMaterial>(name);
        materials.push_back(material);
        return material;
    }
    // Returns void because gtest's ASSERT macros may only be used in void functions.
    void Dress(engine::SkinnedMeshRenderer* renderer, const std::string& name) {
        ASSERT_NE(renderer, nullptr) << name;
        renderer->SetSharedMaterials({Material(name)});
    }
    // An empty list or a null slot gives an empty name, which matches nothing in kOwn or kEffect
    // and so fails the comparison instead of crashing.
    static std::string First(const engine::SkinnedMeshRenderer* renderer) {
        const auto& list = renderer->sharedMaterials();
        return list.empty() || !list.front() ? std::string() : list.front()->name();
    }
    // The first material of every dressed part, by name.
    std::vector<std::string> Looks() const {
        std::vector<std::string> names = {First(model->Model()), First(model->OutfitModel()),
                                          First(model->MeshSuperSneaker()), First(model->DoubleJumpers())};
        // The head adds each of its slots, so four parts and two head materials make the six names
        // that kOwn and kEffect hold.
        for (const auto& head : model->HeadModel()->sharedMaterials())
            names.push_back(head ? head->name() : std::string());
        return names;
    }
    std::string BoardLook() const {
        const auto material = baseRenderer->sharedMaterial();
        return material ? material->name() : std::string();
    }
    void Hop() { driver->HandleOnTeleboardStart(0.5f, engine::Vector3::zero(), 34.0f); }
    // Both conditions are needed: once the shrink is over the model is already back under the
    // driver, but its scale is still zero, so it does not count as home.
    bool ModelHome() const {
        return model->transform()->parent() == driver->transform() &&
               model->transform()->localScale() == engine::Vector3::one();
    }

    // The order has to match the order in which Looks gathers the names.
    const std::vector<std::string> kOwn = {"body", "outfit", "sneakers", "jumpers", "head0", "head1"};
    const std::vector<std::string> kEffect = std::vector<std::string>(6, "teleboardFX");
    CharacterModel* model = nullptr;
    Skin effect;
    Skin boardMaterial;
    engine::MeshRenderer* baseRenderer = nullptr;
    std::vector<Skin> materials;
};

} // namespace

TEST_F(TeleportEffectTest, AHopWearsTheEffectMaterialAndTheModelComesBackWithItsOwn) {
    int resets = 0;
    Connection reset = driver->OnResetCharacterTeleportFX.Subscribe([&] { ++resets; });
    Hop();
    EXPECT_TRUE(driver->IsTeleportFxActive());
    EXPECT_EQ(Looks(), kEffect);
    EXPECT_EQ(BoardLook(), "teleboardFX");
    EXPECT_NE(model->transform()->parent(), driver->transform()) << "the model leaves the runner";
    Frames(10, 0.02);
    const engine::Vector3 scale = model->transform()->localScale();
    EXPECT_LT(scale.x, 1.0f);
    EXPECT_GT(scale.y, 1.0f);
    // The offset is checked against the scale reached, not against the time passed. A scale y of
    // 1.1 means t = 0.2, and both 0.2 t and 0.4 * 0.1 give 0.04.
    EXPECT_NEAR(effect->GetFloat("Offset"), 0.4f * (scale.y - 1.0f), 1e-4f) << "offset 0.2 t with scale y 1 + t/2";
    Frames(20, 0.02); // the shrink is over: hidden at the runner, the warp plays backwards
    EXPECT_EQ(model->transform()->parent(), driver->transform());
    EXPECT_EQ(model->transform()->localScale(), engine::Vector3::zero());
    engine::AnimationState* warp = driver->WarpObject()->GetComponent<engine::Animation>()->GetState("teleboardWarp");
    EXPECT_TRUE(warp->enabled());
    EXPECT_FLOAT_EQ(warp->speed(), -0.34f);
    // The reset event belongs to the end of the whole effect, not to the end of the shrink, so
    // nothing has been counted yet.
    EXPECT_EQ(resets, 0);
    Frames(30, 0.02);
    EXPECT_FALSE(driver->IsTeleportFxActive());
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(ModelHome());
    EXPECT_EQ(Looks(), kOwn);
    EXPECT_EQ(BoardLook(), "teleboardFX") << "the board is not active: its material stays";
}

TEST_F(TeleportEffectTest, BoardMaterialsComeBackOnlyWhileTheBoardIsActive) {
    struct Case {
        bool boardActive;
        std::string boardAfter;
    };
    // The inactive case has to run first, as nothing in the loop switches the hoverboard off
    // again.
    for (const Case& c : {Case{false, "teleboardFX"}, Case{true, "board"}}) {
        if (c.boardActive) {
            collection->Add(*collection->Hoverboard());
            Frame();
            ASSERT_TRUE(collection->Hoverboard()->isActive());
            // Set again after the activation, so that the hop works on this renderer whatever the
            // activation made the current base.
            model->SetCurrentHoverboadBasemodel(baseRenderer);
        }
        // The inactive case leaves the effect material on the base, so each case starts by putting
        // the board's own one back.
        baseRenderer->SetSharedMaterial(boardMaterial);
        Hop();
        Frames(3);
        driver->ResetTeleportFx();
        EXPECT_FALSE(driver->IsTeleportFxActive()) << c.boardActive;
        EXPECT_EQ(Looks(), kOwn) << c.boardActive;
        EXPECT_EQ(BoardLook(), c.boardAfter) << c.boardActive;
    }
}

// Each case ends with the model at home in its own materials, which is the starting state the next
// case relies on.
TEST_F(TeleportEffectTest, EarlyEndsPutTheModelBackAtOnce) {
    struct Case {
        const char* name;
        void (*end)(CharacterRendering&);
    };
    const Case cases[] = {
        {"reset", [](CharacterRendering& d) { d.ResetTeleportFx(); }},
        {"pause", [](CharacterRendering& d) { d.OnApplicationPause(true); }},
        {"menu stage", [](CharacterRendering& d) { d.OnStageMenuSequence(); }},
        {"pogostick", [](CharacterRendering& d) { d.PogostickOnStart(); }},
    };
    for (const Case& c : cases) {
        Hop();
        Frames(5, 0.02);
        // Proves that the hop really moved the model; without it the checks after the early end
        // could pass with nothing restored.
        ASSERT_FALSE(ModelHome()) << c.name;
        c.end(*driver);
        EXPECT_FALSE(driver->IsTeleportFxActive()) << c.name;
        EXPECT_TRUE(ModelHome()) << c.name;
        EXPECT_EQ(Looks(), kOwn) << c.name;
        // 60 frames of 0.02 are as long as the full hop in the first test (10 + 20 + 30), so a
        // routine still running would have time to disturb the model.
        Frames(60, 0.02);
        EXPECT_TRUE(ModelHome()) << c.name << ": no routine goes on";
    }
    // Unpausing ends nothing.
    Hop();
    driver->OnApplicationPause(false);
    EXPECT_TRUE(driver->IsTeleportFxActive());
}

// If the second hop saved what the model wears in mid-effect, it would take the effect material
// for the own one and the last Looks check would fail.
TEST_F(TeleportEffectTest, ASecondHopResetsTheFirstAndCachesAfresh) {
    Hop();
    Frames(5, 0.02);
    Hop(); // the first is reset, so the caches are the own materials again
    EXPECT_EQ(Looks(), kEffect);
    Frames(80, 0.02);
    EXPECT_FALSE(driver->IsTeleportFxActive());
    EXPECT_EQ(Looks(), kOwn);
    EXPECT_TRUE(ModelHome());
}

TEST_F(TeleportEffectTest, AnEffectMaterialAlreadyOnIsNotSavedAsTheOwnOne) {
    model->OutfitModel()->SetSharedMaterials({effect});
    Hop();
    driver->ResetTeleportFx();
    std::vector<std::string> expected = kOwn;
    // Index 1 is the outfit in the order of Looks.
    expected[1] = "teleboardFX";
    EXPECT_EQ(Looks(), expected) << "the outfit keeps what it wore; the others get their own back";
}

TEST_F(TeleportEffectTest, TheRunnersResetEventRestoresTheModelEvenWithoutAHop) {
    int resets = 0;
    Connection reset = driver->OnResetCharacterTeleportFX.Subscribe([&] { ++resets; });
    // A scale other than one makes ModelHome false beforehand, so the restore has something to
    // show.
    model->transform()->SetLocalScale(engine::Vector3(0.3f, 0.3f, 0.3f));
    // Drops what was recorded during set-up, so the front entry is the first call the event
    // causes.
    calls.calls.clear();
    character->OnResetTeleportFX.Invoke();
    EXPECT_TRUE(ModelHome());
    EXPECT_EQ(resets, 1);
    ASSERT_FALSE(calls.calls.empty());
    EXPECT_EQ(calls.calls.front(), "Play() ") << "the default clip plays";
    EXPECT_EQ(Looks(), kOwn);
}

// Passes the same arguments as Hop, but through the runner's event, so the driver's subscription
// is covered as well.
TEST_F(TeleportEffectTest, TheRunnersHopEventStartsTheEffect) {
    character->OnTeleboardStart.Invoke(0.5f, engine::Vector3::zero(), 34.0f);
    EXPECT_TRUE(driver->IsTeleportFxActive());
    EXPECT_EQ(Looks(), kEffect);
}
