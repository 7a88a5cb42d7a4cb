/*
 * Gives the menu model tests a character template to build from and fills the bundle double with
 * items for four characters, so that a model can be dressed and the requests for its parts
 * counted.
 */
#pragma once
// A menu character template (rig, shadow and props as the menus build them) and the
// bundle items of a few characters, over the presentation test's doubles.
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/character/JetpackModel.h"
#include "presentation/effects/PointConstraint.h"

#include "support/PresentationTestSupport.h"

#include <string>

namespace menustest {

using namespace presentationtest;

class MenuModelTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        modelTemplate = CharacterModelTemplate("MenuCharacter")->gameObject();
        // A test that shows a character outside this list has to call AddCharacterItems for it
        // first.
        for (const char* name : {"slick", "vidoza", "king", "halloweenCharacter01"})
            AddCharacterItems(name);
    }
    void AddCharacterItems(const std::string& name) {
        engine::GameObject* item = engine::GameObject::CreateAsset(name);
        auto* assets = item->AddComponent<CharacterAssetsBundle>();
        assets->MainMesh = std::make_shared<engine::Mesh>(name + " body");
        assets->HeadMesh = std::make_shared<engine::Mesh>(name + " head", 2);
        bundles.items[name] = item;
        // The keys run from name_0 to name_2, so outfit 1 of vidoza is found under vidoza_1. The
        // three assets share one name, and only the key tells the outfits apart.
        for (int outfit = 0; outfit < 3; ++outfit)
            bundles.items[name + "_" + std::to_string(outfit)] = engine::GameObject::CreateAsset(name + "_outfit")
                                                                     ->AddComponent<CharacterCustomizationBundle>()
                                                                     ->gameObject();
    }

    engine::GameObject* modelTemplate = nullptr;
};

} // namespace menustest
