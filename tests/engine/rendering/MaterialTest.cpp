/*
 * Checks how materials store named values, how renderers decide between a shared material and one
 * of their own, and how Animator booleans are looked up. A Material is a set of values that a copy
 * duplicates in full. A Renderer starts on the shared material and replaces it with a private copy
 * when its own is first read, so later edits do not reach other renderers. Comparing pointers, not
 * values, is what shows whether a copy was made.
 */
#include "engine/rendering/Material.h"
#include "engine/animation/Animator.h"
#include "engine/loop/Debug.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <memory>

using namespace engine;

class MaterialTest : public EngineTest {};

TEST_F(MaterialTest, NamedValuesAreKeptByPropertyIdAndUnsetOnesReadZero) {
    Material material("Stripes");
    EXPECT_EQ(Material::PropertyToID("_MainColor"), Material::PropertyToID(std::string("_MainColor")));
    EXPECT_NE(Material::PropertyToID("_MainColor"), Material::PropertyToID("_Color"));
    // The main colour starts white, but a colour never set by name reads as clear, so HasColor is
    // needed to tell an unset name from one set to clear.
    EXPECT_EQ(material.color(), Color::white());
    EXPECT_FALSE(material.HasColor("_MainColor"));
    EXPECT_EQ(material.GetColor("_MainColor"), Color::clear());
    EXPECT_EQ(material.GetFloat("_ColorMultiplier"), 0.0f);
    EXPECT_EQ(material.mainTextureOffset(), Vector2::zero());

    material.SetColor("_MainColor", Color{0.2f, 0.4f, 0.6f, 1});
    // Writing by id reaches the same entry as the write by name above, so this later value is the
    // one read back.
    material.SetColor(Material::PropertyToID("_MainColor"), Color{0.1f, 0.2f, 0.3f, 1});
    material.SetFloat("_ColorMultiplier", 2.5f);
    material.SetMainTextureOffset({0.25f, 0});
    material.SetTextureOffset("_DetailTex", {0, 0.5f});
    EXPECT_TRUE(material.HasColor("_MainColor"));
    EXPECT_EQ(material.GetColor("_MainColor"), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(material.GetFloat("_ColorMultiplier"), 2.5f);
    EXPECT_EQ(material.mainTextureOffset(), (Vector2{0.25f, 0}));
    EXPECT_EQ(material.GetTextureOffset("_DetailTex"), (Vector2{0, 0.5f}));
    EXPECT_EQ(material.renderQueue(), Material::kGeometryQueue);
    EXPECT_EQ(material.shaderName(), "Stripes");
}

TEST_F(MaterialTest, ACopyTakesEveryValueAndThenGoesItsOwnWay) {
    Material original("Sky");
    original.SetName("SkyPlane");
    original.SetRenderQueue(1500);
    original.SetColor(Color::red());
    original.SetFloat("_Fade", 1);
    Material copy(original);
    EXPECT_EQ(copy.name(), "SkyPlane");
    EXPECT_EQ(copy.renderQueue(), 1500);
    EXPECT_EQ(copy.color(), Color::red());
    EXPECT_EQ(copy.GetFloat("_Fade"), 1);
    // Changing the copy after the checks above would show up in the original if the two shared any
    // storage for these values.
    copy.SetColor(Color::blue());
    copy.SetFloat("_Fade", 0);
    EXPECT_EQ(original.color(), Color::red());
    EXPECT_EQ(original.GetFloat("_Fade"), 1);
}

TEST_F(MaterialTest, ARendererCopiesItsSharedMaterialOnTheFirstReadOfItsOwn) {
    auto shared = std::make_shared<Material>("Stripes");
    shared->SetName("Stripes");
    shared->SetColor("_MainColor", Color::white());
    auto* first = GameObject::Create("A")->AddComponent<Renderer>();
    auto* second = GameObject::Create("B")->AddComponent<Renderer>();
    // With no shared material there is nothing to copy, so the read gives null instead of making a
    // material.
    EXPECT_EQ(first->material(), nullptr);
    first->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);

    // This read makes the copy. It has a new address and " (Instance)" added to its name, and the
    // second renderer still points to the shared material because it never asked for its own.
    Material* own = first->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(own->name(), "Stripes (Instance)");
    EXPECT_EQ(first->material(), own); // made once
    own->SetColor("_MainColor", Color::black());
    EXPECT_EQ(shared->GetColor("_MainColor"), Color::white());
    EXPECT_EQ(second->sharedMaterial(), shared);

    // An assigned material is used as it is, also by several renderers.
    auto assigned = std::make_shared<Material>(*shared);
    first->SetMaterial(assigned);
    second->SetMaterial(assigned);
    EXPECT_EQ(first->material(), assigned.get());
    EXPECT_EQ(second->material(), assigned.get());

    // A clone of the object shares the material until it reads its own.
    GameObject* clone = Instantiate(first->gameObject());
    auto* cloned = clone->GetComponent<Renderer>();
    EXPECT_EQ(cloned->sharedMaterial(), assigned);
    // Being a renderer's own does not carry over to a clone: the same pointer that the first
    // renderer returns as it is counts as shared here, so this read makes a copy.
    EXPECT_NE(cloned->material(), assigned.get());
}

TEST_F(MaterialTest, OwnMaterialsCopyEverySharedSlotOnceAndLeaveTheSharedOnesAlone) {
    auto a = std::make_shared<Material>("Board");
    auto b = std::make_shared<Material>("Glow");
    auto* renderer = GameObject::Create("Board")->AddComponent<Renderer>();
    renderer->materials() = {a, b, nullptr};
    // Reading the single material first makes slot 0 private, so the call below has to keep that
    // copy and only replace slot 1.
    Material* first = renderer->material();
    const auto& own = renderer->ownMaterials();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(own[0].get(), first) << "the first slot was its own already";
    EXPECT_NE(own[1], b);
    EXPECT_EQ(own[2], nullptr) << "an empty slot stays empty";
    const Material* second = own[1].get();
    EXPECT_EQ(renderer->ownMaterials()[1].get(), second) << "copied once";
    // The offset goes to the private copy in slot 1, so b must still read zero.
    renderer->ownMaterials()[1]->SetMainTextureOffset({0.5f, 0});
    EXPECT_EQ(b->mainTextureOffset(), Vector2::zero());

    // Given materials are its own as they are; a slot replaced by hand is shared again.
    renderer->SetOwnMaterials({a});
    EXPECT_EQ(renderer->ownMaterials()[0], a);
    // This writes to the slot directly and not through SetOwnMaterials, so b counts as shared and
    // the next read returns a copy of it.
    renderer->materials()[0] = b;
    EXPECT_NE(renderer->ownMaterials()[0], b);

    Material swapped(*a);
    // The queue is set before the shader name, so that the check below can show the swap leaves it
    // at 2450.
    swapped.SetRenderQueue(2450);
    swapped.SetShaderName("Mobile/Unlit");
    EXPECT_EQ(swapped.shaderName(), "Mobile/Unlit");
    EXPECT_EQ(swapped.renderQueue(), 2450) << "a shader swap keeps the values";
    EXPECT_EQ(a->shaderName(), "Board");
}

TEST_F(MaterialTest, AnimatorBooleansAreReadAndWrittenByNameOrHash) {
    EXPECT_EQ(Animator::StringToHash("Active"), Animator::StringToHash(std::string("Active")));
    EXPECT_NE(Animator::StringToHash("Active"), Animator::StringToHash("active"));
    // The constant is above the int32_t maximum of 2147483647, so the cast gives a negative
    // number: a hash may be negative and its sign means nothing.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int32_t>(2166136261u));
    auto* animator = GameObject::Create("Stripes")->AddComponent<Animator>();
    animator->AddBool("Active");
    animator->AddBool("Boost", true);
    animator->AddBool("Active", true); // already named: keeps its value
    const int32_t active = Animator::StringToHash("Active");
    EXPECT_TRUE(animator->HasParameter(active));
    EXPECT_FALSE(animator->GetBool(active));
    EXPECT_TRUE(animator->GetBool("Boost"));
    animator->SetBool(active, true);
    EXPECT_TRUE(animator->GetBool("Active"));
    animator->SetBool("Active", false);
    EXPECT_FALSE(animator->GetBool(active));
    EXPECT_EQ(animator->parameters().size(), 2u);

    ScopedLogCapture log;
    animator->SetBool("Missing", true);
    EXPECT_FALSE(animator->GetBool("Missing"));
    // The write and the read of the unknown name each log one warning. Neither adds the parameter,
    // so the list stays at 2.
    EXPECT_EQ(log->Count(LogType::Warning), 2u);
    EXPECT_TRUE(log->Contains(LogType::Warning, "does not exist"));
    EXPECT_EQ(animator->parameters().size(), 2u);
}
