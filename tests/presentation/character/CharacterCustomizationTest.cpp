/*
 * Tests how an outfit, found by character name and version, is put on a rig: body, head and extra
 * materials, meshes, and an optional special prop. AddOutfit registers a bundle under a key such
 * as "kim_2", the test adjusts the returned outfit, and Customize("kim", 2) then applies it and
 * counts the completion callbacks. The fake bundles log each request and can hold deliveries back,
 * so tests check what was asked for as well as what the rig shows. Later tests cover which
 * materials and props the next outfit removes, and how per-outfit clips are looked up.
 */
#include "presentation/character/CharacterCustomization.h"

#include "engine/resources/Resources.h"
#include "presentation/character/CharacterCustomizationProp.h"

#include "support/PresentationTestSupport.h"

#include <gtest/gtest.h>

using namespace presentationtest;
using Shader = CharacterMaterial::CharacterMaterialShaderType;

namespace {

// Notes every initialisation with the rig's name and the alternate set-up flag.
class RecordingProp : public CharacterCustomizationProp {
public:
    // The log is static because the engine creates the component from a template, so a test has no
    // instance to ask. It outlives a single test and must be cleared before each use.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    void Initialize(CharacterRig* characterRig, bool alternateSetup) override {
        Calls().push_back(gameObject()->name() + (characterRig ? " on rig" : " on nothing") +
                          (alternateSetup ? " alternate" : ""));
    }
};

} // namespace

class CharacterCustomizationTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        RecordingProp::Calls().clear();
        rig = engine::Instantiate(RigTemplate())->GetComponent<CharacterRig>();
        // The second argument gives the head two sub-meshes, which is why the head renderer is
        // expected to show two materials.
        rig->HeadModel()->SetSharedMesh(std::make_shared<engine::Mesh>("head", 2));
        customization = rig->GetCharacterCustomization();
        for (const char* texture : {"skin", "jacket", "lining", "patch"})
            bundles.textures[texture] = Texture();
    }
    // RegisterCards puts this template into a static registry, so it is taken out again here to
    // keep it from later tests.
    void TearDown() override {
        engine::Resources::UnregisterTemplate("Prefabs/CharacterSpecialProps/cards");
        PresentationTest::TearDown();
    }
    // Returns a reference into the registered bundle, so changes made before Customize are part of
    // what it loads. The main material defaults to "skin", which accounts for one texture request
    // per outfit.
    OutfitInfo& AddOutfit(const std::string& item) {
        auto* bundle = engine::GameObject::CreateAsset(item)->AddComponent<CharacterCustomizationBundle>();
        bundles.items[item] = bundle->gameObject();
        bundle->_outfit.MainMaterialInfo = {"skin", Shader::Default};
        return bundle->_outfit;
    }
    // Returns the total of completions so far, not a result for this call: a request that never
    // completes leaves the number unchanged. With asynchronous set, the callback may still be due
    // when this returns.
    int Customize(const std::string& name, int32_t version, bool useSpecialAsset = false,
                  bool deleteSpecialAsset = true, bool asynchronous = false) {
        ++requested;
        customization->Customize(name, version, rig->Model(), rig->OutfitModel(), rig->HeadModel(), rig,
                                 useSpecialAsset, deleteSpecialAsset, true, asynchronous, [this] { ++finished; });
        return finished;
    }
    // Null stands alike for a slot out of range, an empty slot and a material without a texture.
    std::shared_ptr<engine::Texture2D> MainTexture(engine::SkinnedMeshRenderer* renderer, size_t slot) const {
        const auto& materials = renderer->sharedMaterials();
        return slot < materials.size() && materials[slot] ? materials[slot]->mainTexture() : nullptr;
    }

    CharacterRig* rig = nullptr;
    CharacterCustomization* customization = nullptr;
    int requested = 0;
    int finished = 0;
};

TEST_F(CharacterCustomizationTest, AnOutfitWithoutAnExtraMeshAsksForOneMaterialAndKeepsTheOutfitRendererOff) {
    // Switched on first, so that the renderer being off at the end is the work of Customize.
    rig->OutfitModel()->SetEnabled(true);
    AddOutfit("kim_2");
    EXPECT_EQ(Customize("kim", 2), 1) << "the outfit is in place and the caller told";
    EXPECT_EQ(bundles.Count("item kim_2"), 1);
    // One request serves body and head: the head's copies show the same texture without asking for
    // it again.
    EXPECT_EQ(bundles.TextureRequests(), 1);
    EXPECT_FALSE(rig->OutfitModel()->enabled());

    ASSERT_EQ(rig->Model()->sharedMaterials().size(), 1u);
    const auto body = rig->Model()->sharedMaterials()[0];
    EXPECT_EQ(body->name(), "avatar_default_LOD0") << "a forced request takes LOD0";
    EXPECT_EQ(body->mainTexture(), bundles.textures["skin"]);
    // The head draws its own copy per sub-mesh; all of them are kept for disposal.
    const auto& head = rig->HeadModel()->sharedMaterials();
    ASSERT_EQ(head.size(), 2u);
    EXPECT_NE(head[0], body);
    EXPECT_NE(head[0], head[1]);
    EXPECT_EQ(head[1]->mainTexture(), bundles.textures["skin"]);
    EXPECT_EQ(customization->HeadMaterials().size(), 4u);
    EXPECT_EQ(customization->CachedMaterials().size(), 1u);
}

// A third extra material is ignored completely. For jacket, lining and patch the count is 1 + 2 =
// 3 texture requests, one for the skin and two for the extras, and "patch" is never asked for.
TEST_F(CharacterCustomizationTest, TheOutfitMeshTakesTheFirstTwoExtraMaterialsOnly) {
    struct Case {
        std::vector<std::string> extra;
        std::vector<std::string> shown;
    };
    const Case cases[] = {{{}, {}},
                          {{"jacket"}, {"jacket"}},
                          {{"jacket", "lining"}, {"jacket", "lining"}},
                          {{"jacket", "lining", "patch"}, {"jacket", "lining"}}};
    int version = 0;
    for (const Case& c : cases) {
        OutfitInfo& outfit = AddOutfit("kim_" + std::to_string(version));
        outfit.ExtraMesh = std::make_shared<engine::Mesh>("coat");
        for (const auto& texture : c.extra)
            outfit.ExtraMaterialInfo.push_back({texture, Shader::Additive});
        // Requests add up across cases on the same fixture, so the log is emptied before each one
        // is counted.
        bundles.requests.clear();
        const int before = finished;
        // The version moves on only here, after AddOutfit has used the same number, so each case
        // loads its own item from kim_0 to kim_3.
        Customize("kim", version++);
        EXPECT_EQ(finished, before + 1);
        EXPECT_TRUE(rig->OutfitModel()->enabled());
        EXPECT_EQ(rig->OutfitModel()->sharedMesh()->name(), "coat");
        EXPECT_EQ(bundles.TextureRequests(), 1 + static_cast<int>(c.shown.size()));
        EXPECT_EQ(bundles.Count("texture patch"), 0);
        if (c.shown.empty()) continue; // no materials asked for: the renderer keeps what it had
        ASSERT_EQ(rig->OutfitModel()->sharedMaterials().size(), c.shown.size());
        for (size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(MainTexture(rig->OutfitModel(), i), bundles.textures[c.shown[i]]);
            EXPECT_EQ(rig->OutfitModel()->sharedMaterials()[i]->name(), "avatar_additive_LOD0");
        }
    }
}

// The first outfit has no main mesh and must leave "plain" in place; only the second, which brings
// "suit", may replace it.
TEST_F(CharacterCustomizationTest, AnOutfitsMainMeshReplacesTheBodyMesh) {
    rig->Model()->SetSharedMesh(std::make_shared<engine::Mesh>("plain"));
    AddOutfit("kim_0");
    Customize("kim", 0);
    EXPECT_EQ(rig->Model()->sharedMesh()->name(), "plain");
    AddOutfit("kim_1").MainMesh = std::make_shared<engine::Mesh>("suit");
    Customize("kim", 1);
    EXPECT_EQ(rig->Model()->sharedMesh()->name(), "suit");
}

TEST_F(CharacterCustomizationTest, TheNextOutfitDisposesOfTheMaterialsMadeForThePreviousOne) {
    OutfitInfo& first = AddOutfit("kim_0");
    first.ExtraMesh = std::make_shared<engine::Mesh>("coat");
    first.ExtraMaterialInfo = {{"jacket", Shader::Default}, {"lining", Shader::Default}};
    Customize("kim", 0);
    // Weak pointers, so that the test does not itself keep alive the materials whose release it
    // checks.
    std::vector<std::weak_ptr<engine::TexturedMaterial>> made;
    for (const auto* list :
         {&customization->CachedMaterials(), &customization->HeadMaterials(), &customization->CustomMaterials()})
        made.insert(made.end(), list->begin(), list->end());
    // Eight in total across the three lists. An outfit without extras leaves one cached, four head
    // and no custom materials, so the coat with its two materials adds three.
    ASSERT_EQ(made.size(), 1u + 1u + 4u + 2u);

    AddOutfit("kim_1");
    Customize("kim", 1);
    for (const auto& weak : made) {
        const auto material = weak.lock();
        EXPECT_TRUE(!material || !material->mainTexture()) << "released, or at least stripped of its texture";
    }
    EXPECT_EQ(customization->CustomMaterials().size(), 0u);
    // The new body shares the "skin" texture with the disposed materials, so this shows that
    // stripping them did not touch the new material.
    EXPECT_EQ(MainTexture(rig->Model(), 0), bundles.textures["skin"]);
}

TEST_F(CharacterCustomizationTest, AMissingOutfitItemLeavesTheOutfitAsItWasAndTellsNobody) {
    AddOutfit("kim_0");
    Customize("kim", 0);
    const auto body = rig->Model()->sharedMaterials();
    rig->OutfitModel()->SetEnabled(true);
    // No item kim_7 is registered, so the callback does not run and the total stays at the 1 from
    // the first outfit. The outfit renderer is still switched off, while the body keeps its
    // materials.
    EXPECT_EQ(Customize("kim", 7), 1);
    EXPECT_FALSE(rig->OutfitModel()->enabled());
    EXPECT_EQ(rig->Model()->sharedMaterials(), body);
}

TEST_F(CharacterCustomizationTest, AnOutfitAskedForEarlierDoesNotOverrideALaterOneThatArrivesFirst) {
    // From here on deliveries wait in bundles.pending until DeliverPending is called, which lets
    // both requests be open at once.
    bundles.deferred = true;
    AddOutfit("kim_0").MainMaterialInfo = {"jacket", Shader::Default};
    AddOutfit("kim_1").MainMaterialInfo = {"lining", Shader::Default};
    Customize("kim", 0, false, true, true);
    Customize("kim", 1, false, true, true);
    // One round is not enough, because an item that arrives leads to a texture request that is
    // queued in turn. The limit of four rounds keeps the loop finite.
    for (int i = 0; i < 4 && !bundles.pending.empty(); ++i)
        bundles.DeliverPending();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(MainTexture(rig->Model(), 0), bundles.textures["lining"]);
    // The outdated request is dropped before it asks for its texture, and its callback never runs.
    EXPECT_EQ(bundles.Count("texture jacket"), 0);
}

class CharacterCustomizationPropTest : public CharacterCustomizationTest {
protected:
    // A prop template "cards": with the prop on its root, or on a child "deck".
    static void RegisterCards(bool propOnRoot) {
        // Removes an earlier registration first, so that a test can switch between the two layouts
        // within one run.
        engine::Resources::UnregisterTemplate("Prefabs/CharacterSpecialProps/cards");
        engine::Resources::RegisterTemplate("Prefabs/CharacterSpecialProps/cards",
                                            [propOnRoot](engine::GameObject& root) {
                                                engine::GameObject* deck = engine::GameObject::CreateAsset("deck");
                                                deck->transform()->SetParent(root.transform(), false);
                                                (propOnRoot ? &root : deck)->AddComponent<RecordingProp>();
                                            });
    }
};

// A prop on the root hangs the object on the mount "attach1" and records one object. A prop on the
// child "deck" leaves the root under the rig itself and records two, with the root last. The
// alternate set-up is passed on only while the popup is CharacterNameEventPopup.
TEST_F(CharacterCustomizationPropTest, ThePropHangsOnTheBoardMountWhenItsRootIsAProp) {
    struct Case {
        bool propOnRoot;
        std::string popup;
        std::string parent;
        std::string call;
        size_t recorded;
    };
    const Case cases[] = {{true, "", "attach1", "cards(Clone) on rig", 1},
                          {false, "", "rig(Clone)", "deck on rig", 2},
                          {true, "CharacterNameEventPopup", "attach1", "cards(Clone) on rig alternate", 1},
                          {false, "OtherPopup", "rig(Clone)", "deck on rig", 2}};
    int version = 0;
    for (const Case& c : cases) {
        RegisterCards(c.propOnRoot);
        screens.popup = c.popup;
        // The log is shared by all cases, and the size check below expects exactly one call from
        // this one.
        RecordingProp::Calls().clear();
        AddOutfit("kim_" + std::to_string(version)).SpecialAssetsName = "cards";
        Customize("kim", version++, true, true);
        ASSERT_EQ(RecordingProp::Calls().size(), 1u);
        EXPECT_EQ(RecordingProp::Calls()[0], c.call);
        ASSERT_EQ(customization->SpecialAssets().size(), c.recorded);
        engine::GameObject* root = customization->SpecialAssets().back().get();
        EXPECT_EQ(root->transform()->parent()->gameObject()->name(), c.parent);
        EXPECT_EQ(root->layer(), rig->gameObject()->layer());
        Frame();
    }
}

TEST_F(CharacterCustomizationPropTest, PropsAttachedWithoutDeletionStayThroughTheNextOutfit) {
    RegisterCards(true);
    AddOutfit("kim_0").SpecialAssetsName = "cards";
    AddOutfit("kim_1");
    // The last argument turns off deletion: the prop is attached but not entered in SpecialAssets,
    // the list the next outfit clears.
    Customize("kim", 0, true, false);
    EXPECT_TRUE(customization->SpecialAssets().empty()) << "not recorded: nothing to delete later";
    ASSERT_EQ(rig->AttachPoint1()->childCount(), 1);
    engine::Ref<engine::GameObject> kept(rig->AttachPoint1()->GetChild(0)->gameObject());
    Customize("kim", 1, false, true);
    Frame();
    EXPECT_TRUE(kept);

    // The same prop again, now with deletion on. Both copies hang on the rig together, and the
    // next outfit may remove only the recorded one.
    Customize("kim", 0, true, true);
    ASSERT_EQ(customization->SpecialAssets().size(), 1u);
    engine::Ref<engine::GameObject> recorded(customization->SpecialAssets()[0]);
    Customize("kim", 1, false, true);
    Frame();
    EXPECT_FALSE(recorded);
    EXPECT_TRUE(kept);
}

TEST_F(CharacterCustomizationPropTest, NoPropWithoutTheFlagAndAMissingPropResourceLeavesTheOutfitComplete) {
    RegisterCards(true);
    AddOutfit("kim_0").SpecialAssetsName = "cards";
    Customize("kim", 0, false, true);
    EXPECT_TRUE(RecordingProp::Calls().empty());

    AddOutfit("kim_1").SpecialAssetsName = "missing";
    engine::ScopedLogCapture log;
    // The total reaches 2 although the prop cannot be loaded: the failure is logged as an error
    // with its path, and the outfit still completes.
    EXPECT_EQ(Customize("kim", 1, true, true), 2);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Prefabs/CharacterSpecialProps/missing"));
    EXPECT_TRUE(RecordingProp::Calls().empty());
}

// Outfit 1 matches entries "a" and "b", and the first wins, giving "start1" and one idle. Outfit 2
// has an entry whose start clip is null but which still supplies two idles. Outfit 3 matches
// nothing and gets null clips and an empty list.
TEST(CharacterBundlesTest, PerOutfitClipsComeFromTheFirstMatchingEntry) {
    auto clip = [](const char* name) { return std::make_shared<engine::AnimationClip>(name, 1.0f); };
    CharacterIdlesBundle idles;
    idles._outfitIdles = {{"a", 1, clip("start1"), {clip("idle1")}},
                          {"b", 1, clip("start1b"), {}},
                          {"c", 2, nullptr, {clip("idle2a"), clip("idle2b")}}};
    CharacterAssetsBundle assets;
    assets._outfitBreathAnimations = {{"a", 2, clip("breath2")}, {"b", 2, clip("breath2b")}};
    struct Case {
        int32_t outfit;
        std::string start;
        size_t idles;
        std::string breath;
    };
    for (const Case& c : {Case{1, "start1", 1, ""}, Case{2, "", 2, "breath2"}, Case{3, "", 0, ""}}) {
        const auto start = idles.GetOutfitStartClip(c.outfit);
        // A null clip is compared as an empty name, so a missing entry and an entry without a clip
        // look the same here.
        EXPECT_EQ(start ? start->name() : "", c.start);
        EXPECT_EQ(idles.GetOutfitIdles(c.outfit).size(), c.idles);
        const auto breath = assets.GetOutfitBreatheOrNull(c.outfit);
        EXPECT_EQ(breath ? breath->name() : "", c.breath);
    }
}
