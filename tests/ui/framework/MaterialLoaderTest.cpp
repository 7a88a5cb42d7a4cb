/*
 * Runs a component that dresses renderers in a material made around a named texture, with a fake
 * bundle source supplying that texture. Decoration() builds the object, and its waking starts the
 * request. The tests decide through the bundle source whether the answer comes at once or later,
 * then compare the renderers' shared materials with the loader's.
 */
#include "ui/framework/effects/rendering/AssignTextureAndMaterial.h"

#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/TexturedMaterial.h"
#include "engine/scene/GameObject.h"

#include "support/PresentationTestSupport.h"

#include <gtest/gtest.h>

using namespace presentationtest;
using engine::GameObject;
using UI::Effects::AssignTextureAndMaterial;

class MaterialLoaderTest : public PresentationTest {
protected:
    // A decoration with a renderer of its own and one on a child, woken with the
    // texture answered later.
    AssignTextureAndMaterial* Decoration(bool replaceInChildren) {
        GameObject* go = GameObject::Create("Sign");
        // The object stays inactive until the texture name and the flag are set, because waking it
        // is what starts the request.
        go->SetActive(false);
        own = go->AddComponent<engine::MeshRenderer>();
        GameObject* child = GameObject::Create("board");
        child->transform()->SetParent(go->transform(), false);
        below = child->AddComponent<engine::MeshRenderer>();
        auto* loader = go->AddComponent<AssignTextureAndMaterial>();
        loader->_textureName = "signTexture";
        loader->_replaceInChildren = replaceInChildren;
        go->SetActive(true);
        return loader;
    }
    engine::MeshRenderer* own = nullptr;
    engine::MeshRenderer* below = nullptr;
};

TEST_F(MaterialLoaderTest, TheArrivedMaterialDressesTheRenderersItIsMeantFor) {
    bundles.textures["signTexture"] = Texture();
    // Deferred answers stay queued until DeliverPending(), which makes the state before the
    // arrival observable.
    bundles.deferred = true;
    for (bool children : {true, false}) {
        SCOPED_TRACE(children);
        AssignTextureAndMaterial* loader = Decoration(children);
        EXPECT_EQ(loader->material(), nullptr) << "not before the texture came";
        bundles.DeliverPending();
        ASSERT_NE(loader->material(), nullptr);
        EXPECT_EQ(loader->material()->mainTexture(), bundles.textures["signTexture"]);
        EXPECT_EQ(loader->material()->name().rfind("avatar_default_", 0), 0u) << "the plain character material";
        EXPECT_EQ(own->sharedMaterial(), loader->material());
        // One comparison covers both rounds: the child must share the material when the flag is
        // set and must not when it is clear.
        EXPECT_EQ(below->sharedMaterial() == loader->material(), children);
    }
}

TEST_F(MaterialLoaderTest, DestroyingTheDecorationLetsGoOfItsMaterialAndTexture) {
    bundles.textures["signTexture"] = Texture();
    AssignTextureAndMaterial* loader = Decoration(true);
    ASSERT_NE(loader->material(), nullptr);
    // A weak pointer, so that the test itself does not keep the material alive and distort the
    // check below.
    std::weak_ptr<engine::TexturedMaterial> material = loader->material();
    engine::Destroy(loader);
    Frame();
    ASSERT_FALSE(material.expired()) << "the renderers still hold it";
    EXPECT_EQ(material.lock()->mainTexture(), nullptr);
}
