/*
 * Checks the two menu effects that play when a board or character is swapped: puffs shown in turn,
 * renderers hidden and shown again, and for the colour effect a texture offset that steps through
 * the columns of a sheet. The fixture builds a board and an inactive effect object; Add then puts
 * the chosen effect on it, hands over the puffs and activates it. Tests call Initialize where
 * needed, then start or end the effect and read the state from the renderers and puffs.
 */
#include "engine/loop/Debug.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/effects/EffectPlayer.h"
#include "support/EngineTest.h"
#include "ui/framework/effects/teleboard/BatTeleboardMenuEffect.h"
#include "ui/framework/effects/teleboard/ColorTeleboardMenuEffect.h"

#include <memory>
#include <vector>

using namespace engine;
using UI::Effects::BatTeleboardMenuEffect;
using UI::Effects::ColorTeleboardMenuEffect;

// A board model with two mesh renderers sharing one sheet material, and an effect
// with two puffs; the effect is added (and enabled) by each test.
class TeleboardMenuEffectTest : public EngineTest {
protected:
    // Both parts hold the same material pointer, so a change to the sheet itself would show on
    // both and in sheet. The effect object is left inactive for Add to finish.
    void SetUp() override {
        EngineTest::SetUp();
        sheet = std::make_shared<Material>("Board");
        board = GameObject::Create("Board");
        for (const char* part : {"Deck", "Fins"}) {
            GameObject* go = GameObject::Create(part);
            go->transform()->SetParent(board->transform(), false);
            go->AddComponent<MeshRenderer>()->materials().push_back(sheet);
        }
        effect = GameObject::Create("Effect");
        for (const char* name : {"Poof 1", "Poof 2"}) {
            GameObject* poof = GameObject::Create(name);
            poof->transform()->SetParent(effect->transform(), false);
            poofs.push_back(poof->AddComponent<EffectPlayer>());
        }
        effect->SetActive(false);
    }
    // The component goes onto the inactive object and gets its puffs before activation, so it does
    // not wake without them. Fields such as colorNumber are set by the test afterwards, before
    // Initialize.
    template <class T>
    T* Add() {
        auto* added = effect->AddComponent<T>();
        added->_poof1 = poofs[0];
        added->_poof2 = poofs[1];
        effect->SetActive(true);
        return added;
    }
    // Looks at each puff object's own active flag, first puff first, whatever the state of its
    // parent.
    std::vector<bool> Shown() const {
        return {poofs[0]->gameObject()->activeSelf(), poofs[1]->gameObject()->activeSelf()};
    }
    // Goes through the renderer each time instead of keeping a material pointer, because the
    // effect may have swapped the shared sheet for a copy.
    float Offset(int part) const {
        return board->transform()
            ->GetChild(part)
            ->gameObject()
            ->GetComponent<MeshRenderer>()
            ->materials()[0]
            ->mainTextureOffset()
            .x;
    }

    std::shared_ptr<Material> sheet;
    GameObject* board = nullptr;
    GameObject* effect = nullptr;
    // Kept in creation order: index 0 becomes _poof1 and index 1 becomes _poof2.
    std::vector<EffectPlayer*> poofs;
};

TEST_F(TeleboardMenuEffectTest, FourColoursStartedFourTimesComeBackToTheFirstColumn) {
    auto* colour = Add<ColorTeleboardMenuEffect>();
    colour->colorNumber = 4;
    colour->Initialize(board->transform(), true);
    std::vector<float> offsets;
    // Each start moves one column, 1/4 of the sheet: 0.25, 0.5, 0.75, and the fourth wraps to 0
    // instead of 1. Quarters are exact in binary floating point, so the offsets can be compared
    // with ==.
    for (int i = 0; i < 4; ++i) {
        colour->StartTeleboardEffect(0.4f, nullptr);
        offsets.push_back(Offset(0));
        EXPECT_EQ(Offset(1), Offset(0)) << "every part moves with the first";
    }
    EXPECT_EQ(offsets, (std::vector<float>{0.25f, 0.5f, 0.75f, 0}));
    EXPECT_EQ(colour->materials.size(), 2u);
    EXPECT_EQ(sheet->mainTextureOffset().x, 0) << "the parts' own copies move, not the shared sheet";

    // The loop ended on column 0, where a reset could not be seen. One more start moves to 0.25
    // first, and the ASSERT confirms it before the effect is switched off.
    colour->StartTeleboardEffect(0.4f, nullptr);
    ASSERT_EQ(Offset(0), 0.25f);
    colour->SetEnabled(false);
    EXPECT_EQ(Offset(0), 0) << "switched off, the first column again";
    EXPECT_EQ(Offset(1), 0);
}

TEST_F(TeleboardMenuEffectTest, ABoardOnItsOwnIsLeftWhereItIsAndWithoutColumnsNothingMoves) {
    auto* colour = Add<ColorTeleboardMenuEffect>();
    // With no columns there is no step to work out, so the offset has to stay at 0. The puff still
    // plays, and a null character model is accepted.
    colour->colorNumber = 0;
    colour->Initialize(board->transform(), true);
    colour->StartTeleboardEffect(0.4f, nullptr);
    EXPECT_EQ(Offset(0), 0);
    EXPECT_EQ(effect->transform()->parent(), nullptr);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));
    EXPECT_EQ(poofs[0]->transform()->position(), Vector3::zero()) << "not moved for a board on its own";
}

// The character model is a plain object with renderers (no rig): what the effect hides
// and shows again.
TEST_F(TeleboardMenuEffectTest, TheBatEffectAlternatesItsPuffsAndShowsTheCharacterAgainAfterTheDelay) {
    GameObject* character = GameObject::Create("Character");
    character->SetActive(false);
    auto* model = character->AddComponent<CharacterModel>();
    std::vector<MeshRenderer*> parts;
    for (const char* part : {"Body", "Cap"}) {
        GameObject* go = GameObject::Create(part);
        go->transform()->SetParent(character->transform(), false);
        parts.push_back(go->AddComponent<MeshRenderer>());
    }
    // This renderer is off before the effect starts. The effect must remember which renderers it
    // hid, or it would switch this one on at the end.
    GameObject* hidden = GameObject::Create("Spare");
    hidden->transform()->SetParent(character->transform(), false);
    auto* spare = hidden->AddComponent<MeshRenderer>();
    spare->SetEnabled(false);
    {
        ScopedLogCapture quiet; // the model has no rig
        character->SetActive(true);
    }
    // The character stands at the origin and the camera at z = -10, so one unit towards the camera
    // puts the puff at (0, 0, -1).
    GameObject* camera = GameObject::Create("3D Camera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<Camera>();

    auto* bat = Add<BatTeleboardMenuEffect>();
    bat->StartTeleboardEffect(1, model);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));
    EXPECT_FALSE(parts[0]->enabled());
    EXPECT_FALSE(parts[1]->enabled());
    EXPECT_NEAR((poofs[0]->transform()->position() - Vector3{0, 0, -1}).magnitude(), 0, 1e-5f)
        << "one unit from the character towards the camera";
    bat->StartTeleboardEffect(1, model);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true})) << "the other puff";

    // Ending continues the alternation with the first puff and does not hide the second, so both
    // are active.
    bat->EndTeleboardEffect(1, model);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true}));
    // The delay runs out between the 11th and the 13th frame after the end call; checking on both
    // sides catches a character shown too early or too late.
    Frames(11);
    EXPECT_FALSE(parts[0]->enabled()) << "not before 0.2 s";
    Frames(2);
    EXPECT_TRUE(parts[0]->enabled());
    EXPECT_TRUE(parts[1]->enabled());
    EXPECT_FALSE(spare->enabled()) << "only what showed before";

    // No frame runs between these calls, so the delay is still pending when the effect is
    // disabled. Disabling must show the character itself, or it would stay hidden.
    bat->StartTeleboardEffect(1, model);
    bat->EndTeleboardEffect(1, model);
    bat->SetEnabled(false);
    EXPECT_TRUE(parts[0]->enabled()) << "switched off mid-way: shown at once";
}

TEST_F(TeleboardMenuEffectTest, SwitchingTheColourEffectOffShowsTheCharacterAsTheBatOneDoes) {
    GameObject* character = GameObject::Create("Character");
    character->SetActive(false);
    auto* model = character->AddComponent<CharacterModel>();
    auto* body = character->AddComponent<MeshRenderer>();
    {
        ScopedLogCapture quiet;
        character->SetActive(true);
    }
    // Here the second argument of Initialize is false, for a character instead of a board on its
    // own: the effect ends up without a parent and scaled to 0.9.
    auto* colour = Add<ColorTeleboardMenuEffect>();
    colour->colorNumber = 2;
    colour->Initialize(character->transform(), false);
    EXPECT_EQ(effect->transform()->parent(), nullptr) << "placed at the root, then let go";
    EXPECT_EQ(effect->transform()->localScale(), (Vector3{0.9f, 0.9f, 0.9f}));
    colour->StartTeleboardEffect(1, model);
    EXPECT_FALSE(body->enabled());
    colour->SetEnabled(false);
    EXPECT_TRUE(body->enabled());
}
