#include "presentation/character/CharacterRig.h"

#include "support/PresentationTestSupport.h"

#include <gtest/gtest.h>

using namespace presentationtest;

class CharacterRigTest : public PresentationTest {
protected:
    CharacterRig* Build(engine::GameObject* prefab) {
        return engine::Instantiate(prefab)->GetComponent<CharacterRig>();
    }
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
    EXPECT_EQ(rig->AttachPoint(4), nullptr) << "a configured name that matches nothing stays empty";
    EXPECT_EQ(rig->EyeSwitch(), nullptr);
    ASSERT_NE(rig->GetCharacterCustomization(), nullptr);
    EXPECT_EQ(rig->GetCharacterCustomization()->gameObject(), rig->gameObject());
}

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
    EXPECT_EQ(rig->DoubleJumpers()->sharedMaterials()[0], powerup);
}

TEST_F(CharacterRigTest, TheFirstMatchingNameWinsAndALaterObjectOfThatNameReplacesAnEarlierOne) {
    engine::GameObject* prefab = RigTemplate();
    auto* rigConfig = prefab->GetComponent<CharacterRig>();
    // One object name configured for two parts: the earlier part takes it.
    rigConfig->hipName = "spine";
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
    prefab->transform()->Find("outfit")->gameObject()->SetActive(false);
    CharacterRig* rig = Build(prefab);
    EXPECT_EQ(rig->OutfitModel(), nullptr);
    EXPECT_NE(rig->Model(), nullptr);
}
