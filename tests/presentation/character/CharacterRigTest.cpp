/*
 * Checks how a rig finds its parts by configured object names when it is instantiated, which
 * materials it gives them, and how it makes sure animation events have a receiver. Most tests
 * change the prefab first and then build, because binding happens once at that moment and later
 * changes to names or active states would come too late. The last test drives keyframe actions
 * through the rig's animation with stepped frames.
 */
#include "presentation/character/CharacterRig.h"

#include "engine/rendering/ParticleSystem.h"
#include "presentation/animation/AnimationEventBroadcaster.h"
#include "presentation/animation/KeyframeBehaviour.h"

#include "support/PresentationTestSupport.h"

#include <gtest/gtest.h>

using namespace presentationtest;

class CharacterRigTest : public PresentationTest {
protected:
    CharacterRig* Build(engine::GameObject* prefab) {
        return engine::Instantiate(prefab)->GetComponent<CharacterRig>();
    }
    // Gives "none" for a missing part, so a failed lookup shows up as a readable name mismatch
    // instead of a null dereference.
    static std::string NameOf(const engine::Component* c) { return c ? c->gameObject()->name() : "none"; }
};

TEST_F(CharacterRigTest, PartsAreFoundByTheirConfiguredNamesWhenTheRigIsMade) {
    CharacterRig* rig = Build(RigTemplate());
    struct Case {
        const engine::Component* part;
        std::string name;
    };
    const Case cases[] = {
        {rig->Model(), "body"},
        {rig->OutfitModel(), "outfit"},
        {rig->HeadModel(), "head"},
        {rig->MeshSuperSneaker(), "sneakers"},
        {rig->DoubleJumpers(), "jumpers"},
        {rig->RocketSkates(), "skates"},
        {rig->SpineTransform(), "spine"},
        {rig->ShoulderTransform(), "shoulder"},
        {rig->AttachPoint1(), "attach1"},
        {rig->AttachPoint(3), "attach3"},
        {rig->Hip(), "hip"},
        {rig->LeftFoot(), "footL"},
        {rig->RightFoot(), "footR"},
        {rig->HeadJoint(), "headJoint"},
        {rig->RightHand(), "handR"},
        {rig->CharacterAnimation(), "root"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameOf(c.part), c.name);
    // The template does configure a name for the fourth attach point, but no object carries it, so
    // the part stays null while the rig is still built.
    EXPECT_EQ(rig->AttachPoint(4), nullptr) << "a configured name that matches nothing stays empty";
    EXPECT_EQ(rig->EyeSwitch(), nullptr);
    ASSERT_NE(rig->GetCharacterCustomization(), nullptr);
    EXPECT_EQ(rig->GetCharacterCustomization()->gameObject(), rig->gameObject());
}

// The power-up material replaces the authored one on the sneakers, jumpers and skates, and the
// body, outfit and head keep their own.
TEST_F(CharacterRigTest, OnlyThePowerUpFootwearGetsThePowerUpMaterial) {
    auto powerup = std::make_shared<engine::TexturedMaterial>("powerup");
    CharacterRig* rig = Build(RigTemplate(powerup));
    struct Case {
        engine::SkinnedMeshRenderer* renderer;
        std::string material;
    };
    const Case cases[] = {{rig->Model(), "authored body"},     {rig->OutfitModel(), "authored outfit"},
                          {rig->HeadModel(), "authored head"}, {rig->MeshSuperSneaker(), "powerup"},
                          {rig->DoubleJumpers(), "powerup"},   {rig->RocketSkates(), "powerup"}};
    for (const Case& c : cases) {
        ASSERT_EQ(c.renderer->sharedMaterials().size(), 1u);
        EXPECT_EQ(c.renderer->sharedMaterials()[0]->name(), c.material);
    }
    // Compares pointers, not names: the renderer shares the given material instead of holding a
    // copy.
    EXPECT_EQ(rig->DoubleJumpers()->sharedMaterials()[0], powerup);
}

TEST_F(CharacterRigTest, TheFirstMatchingNameWinsAndALaterObjectOfThatNameReplacesAnEarlierOne) {
    engine::GameObject* prefab = RigTemplate();
    auto* rigConfig = prefab->GetComponent<CharacterRig>();
    // One object name configured for two parts: the earlier part takes it.
    rigConfig->hipName = "spine";
    // This second "head" is added after the template's own and has no materials. The original
    // carries "authored head", so an empty material list shows that the later object was bound.
    engine::GameObject* second = Child(prefab, "head");
    second->AddComponent<engine::SkinnedMeshRenderer>();
    CharacterRig* rig = Build(prefab);
    EXPECT_EQ(NameOf(rig->SpineTransform()), "spine");
    EXPECT_EQ(rig->Hip(), nullptr);
    ASSERT_NE(rig->HeadModel(), nullptr);
    EXPECT_TRUE(rig->HeadModel()->sharedMaterials().empty()) << "the later renderer named head";
}

TEST_F(CharacterRigTest, InactiveObjectsAreNotBound) {
    engine::GameObject* prefab = RigTemplate();
    // Switched off on the prefab, so the object is already inactive when the clone looks for its
    // parts.
    prefab->transform()->Find("outfit")->gameObject()->SetActive(false);
    CharacterRig* rig = Build(prefab);
    EXPECT_EQ(rig->OutfitModel(), nullptr);
    EXPECT_NE(rig->Model(), nullptr);
}

TEST_F(CharacterRigTest, ARigWithoutAnEventBroadcasterGetsOneOnItsAnimatedObject) {
    struct Case {
        const char* what;
        const char* existingOn; // none: the rig has no broadcaster
    };
    // An existing broadcaster counts wherever it sits, on the rig's root or down on a bone. A
    // second one would deliver the animation events twice, so each row must end with exactly one.
    const Case cases[] = {{"none yet", nullptr}, {"one on the rig", "rig"}, {"one on a bone", "spine"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* prefab = RigTemplate();
        if (c.existingOn) {
            engine::Transform* at =
                std::string(c.existingOn) == "rig" ? prefab->transform() : prefab->transform()->Find("root/spine");
            at->gameObject()->AddComponent<AnimationEventBroadcaster>();
        }
        CharacterRig* rig = Build(prefab);
        const auto all = rig->gameObject()->GetComponentsInChildren<AnimationEventBroadcaster>(true);
        ASSERT_EQ(all.size(), 1u);
        if (!c.existingOn) {
            EXPECT_EQ(all.front()->gameObject(), rig->CharacterAnimation()->gameObject());
        }
    }
}

TEST_F(CharacterRigTest, KeyframeActionsStartAndStopTheTargetsOnTheirFramesAndForeignIndexesAreIgnored) {
    engine::GameObject* holder = engine::GameObject::Create("model");
    CharacterRig* rig = Build(RigTemplate());
    // The keyframe component sits on the holder, so the rig has to be placed under it before
    // Initialize for its animation to be found.
    rig->transform()->SetParent(holder->transform(), false);
    engine::Animation* animation = rig->CharacterAnimation();
    auto paint = std::make_shared<engine::AnimationClip>("idlePaint", 2.0f);
    paint->SetFrameRate(10.0f);
    animation->AddClip(paint, "idlePaint");
    auto* particles = engine::GameObject::Create("spray")->AddComponent<engine::ParticleSystem>();
    auto* keyframes = holder->AddComponent<KeyframeBehaviour>();
    keyframes->TargetObjects = {engine::Ref<engine::ParticleSystem>(particles)};
    // At 10 frames per second, frame 5 falls at 0.5 s and frame 15 at 1.5 s, both inside the 2 s
    // clip. The middle action names a clip that the animation does not have, so it adds no event.
    keyframes->Actions = {{"idlePaint", 5, true}, {"missing", 1, true}, {"idlePaint", 15, false}};
    keyframes->Initialize();
    keyframes->Initialize(); // again after a rebuild: the events stay single
    ASSERT_EQ(paint->events().size(), 2u);
    EXPECT_FLOAT_EQ(paint->events()[0].time, 0.5f);
    // The event carries the action's position in the full list, 2 and not 1, because
    // DoKeyframeAnimation uses that number to look the action up again.
    EXPECT_EQ(paint->events()[1].intParameter, 2) << "a skipped action keeps its index";
    animation->Play("idlePaint");
    Frames(36, 1.0 / 60.0); // 0.6 s: past frame 5
    EXPECT_TRUE(particles->isPlaying());
    // With three actions the valid indexes are 0 to 2, so 3 and -1 lie just outside on either side
    // and must leave the particles playing.
    keyframes->DoKeyframeAnimation(3); // another component's index
    keyframes->DoKeyframeAnimation(-1);
    EXPECT_TRUE(particles->isPlaying());
    // Another 60 frames bring the clip to 1.6 s, past the stop at 1.5 s but still before its end.
    Frames(60, 1.0 / 60.0); // past frame 15
    EXPECT_FALSE(particles->isPlaying());
}
