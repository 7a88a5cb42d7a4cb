/*
 * Checks two users of the character rig: the preview, which exposes the rig's renderers in a fixed
 * order, and the run control, which picks the run clip. The clip choice depends on the outfit, so
 * that test customizes the rig before it plays anything.
 */
#include "presentation/character/CharacterAnimationControl.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/character/CharacterModelPreview.h"

#include "support/PresentationTestSupport.h"

#include <gtest/gtest.h>

using namespace presentationtest;

class CharacterPreviewTest : public PresentationTest {};

// Callers address these renderers by position, so 0, 1 and 2 must stay body, outfit and head.
TEST_F(CharacterPreviewTest, APreviewKeepsTheBodyOutfitAndHeadRenderersInOrder) {
    engine::GameObject* prefab = engine::GameObject::CreateAsset("preview");
    prefab->AddComponent<CharacterModelPreview>()->_rigPrefab = engine::Ref<engine::GameObject>(RigTemplate());
    const auto* preview = engine::Instantiate(prefab)->GetComponent<CharacterModelPreview>();
    const auto& renderers = preview->Renderes();
    ASSERT_TRUE(renderers[0] && renderers[1] && renderers[2]);
    EXPECT_EQ(renderers[0]->gameObject()->name(), "body");
    EXPECT_EQ(renderers[1]->gameObject()->name(), "outfit");
    EXPECT_EQ(renderers[2]->gameObject()->name(), "head");
    // The body's parent is the rig and the rig's parent is the preview itself, with no controller
    // object in between as there is under CharacterModel.
    EXPECT_EQ(renderers[0]->transform()->parent()->parent(), preview->transform());
}

// The outfit's clip name is looked up among the alternates by exact, case-sensitive match.
// "run_highscore" finds its clip, while "Run_Highscore" and an empty name fall back to the plain
// run clip.
TEST_F(CharacterPreviewTest, TheRunControlPlaysTheOutfitsHighScoreClipWhenItIsAnAlternate) {
    struct Case {
        const char* what;
        std::string outfitClip;
        const char* played;
    };
    const Case cases[] = {{"no outfit clip", "", "run"},
                          {"a matching alternate", "run_highscore", "run_highscore"},
                          {"no alternate of that name", "Run_Highscore", "run"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* outfitPrefab = engine::GameObject::CreateAsset("outfit item");
        auto* item = outfitPrefab->AddComponent<CharacterCustomizationBundle>();
        item->_outfit.HighscoreAnimationName.Value = c.outfitClip;
        // Customizing "slick" with outfit 0 asks for this key, and each pass replaces the entry
        // with its own outfit.
        bundles.items["slick_0"] = outfitPrefab;
        engine::GameObject* modelPrefab = engine::GameObject::CreateAsset("model");
        modelPrefab->AddComponent<CharacterModel>()->_rigPrefab = engine::Ref<engine::GameObject>(RigTemplate());
        auto* model = engine::Instantiate(modelPrefab)->GetComponent<CharacterModel>();
        CharacterRig* rig = model->GetCharacterRig();
        engine::GameObject* rigObject = rig->gameObject();
        rig->GetCharacterCustomization()->Customize("slick", 0, rig->Model(), rig->OutfitModel(), rig->HeadModel(), rig,
                                                    false, true, false, false, nullptr);
        auto* control = rigObject->AddComponent<CharacterAnimationControl>();
        control->_runAnimation = std::make_shared<engine::AnimationClip>("run", 1.0f);
        control->_alternateRunAnimations = {std::make_shared<engine::AnimationClip>("run_other", 1.0f),
                                            std::make_shared<engine::AnimationClip>("run_highscore", 1.0f)};
        control->Play();
        control->Play(); // the clip is added once
        engine::Animation* animation = rig->CharacterAnimation();
        EXPECT_TRUE(animation->IsPlaying(c.played));
        // Just the chosen clip is added to the animation, and the second Play does not add it
        // again, so the count is 1 although three clips are configured.
        EXPECT_EQ(animation->GetClipCount(), 1);
        control->Speed(1.5f);
        EXPECT_FLOAT_EQ(animation->GetState(c.played)->speed(), 1.5f);
    }
}
