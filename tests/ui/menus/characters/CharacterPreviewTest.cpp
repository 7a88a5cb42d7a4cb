/*
 * Checks what the preview factory hands to its callers, and what becomes of a model once its
 * requester moves on or closes. The first fixture edits the registered items or the prefab, asks
 * for a model and inspects the copy that the callback receives, so every change must be made
 * before the request. Two tests stand apart from the factory and check panel depths and anchor
 * placement. The second fixture adds an anchor and a real age gate popup, then follows the gate's
 * model through showing, loss of focus, hiding and destruction, with frames stepped by hand
 * because placement and destruction can take effect later.
 */
#include "CharacterListTestSupport.h"

#include "engine/resources/Resources.h"
#include "engine/ui/core/Panel.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "presentation/character/CharacterRig.h"
#include "presentation/menu/AvatarEyeAnimation.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/characters/CharacterScreenController.h"
#include "ui/menus/characters/LogoCharacterHelper.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/menus/settings/AgeRestrictionPopup.h"
#include "ui/menus/settings/SettingsPopups.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace characterstest;
using Menus::CharacterModelPreviewFactory;
using VARNOK::Common::Utilities::HierarchyPathType;
using VARNOK::Common::Utilities::HierarchyUtility;

class CharacterPreviewTest : public CharacterListTest {
protected:
    // Returns the registered item itself, not a copy, so a change made through it is what the
    // factory reads at the next request.
    CharacterAssetsBundle* Item(const std::string& name) {
        return bundles.items.at(name)->GetComponent<CharacterAssetsBundle>();
    }
    engine::GameObject* BuildScrollPreview(const std::string& name) {
        engine::GameObject* built = nullptr;
        // The callback writes to a local variable, so this helper suits only delivery within the
        // call. With bundles.deferred set, it would return null and the callback would run after
        // the local is gone.
        factory->GetCharacterModelPreview(
            name, 0, [&](engine::GameObject* model) { built = model; }, false);
        return built;
    }
    static size_t FocusPoints() {
        size_t n = 0;
        // The folder is shared with whatever else lives there, so callers compare counts taken
        // before and after rather than expect a fixed number.
        engine::Transform* folder =
            HierarchyUtility::GetGameObjectByHierarchyPathType(HierarchyPathType::Dynamic)->transform();
        for (int32_t i = 0; i < folder->childCount(); ++i) {
            engine::GameObject* child = folder->GetChild(i)->gameObject();
            // An object can stay in the hierarchy for a while after its destruction is requested,
            // so such points are not counted.
            if (child->name() == CharacterModelPreviewFactory::kFocusPointName && !child->IsDestroyRequested()) ++n;
        }
        return n;
    }
};

TEST_F(CharacterPreviewTest, ABundleWithoutAHeadMeshDisablesTheHeadAndIsStillDelivered) {
    // Only the head mesh is missing; the main mesh stays, so the body renderer has to remain on
    // and show it.
    Item("slick")->HeadMesh = nullptr;
    engine::GameObject* built = BuildScrollPreview("slick");
    ASSERT_NE(built, nullptr);
    CharacterRig* rig = built->GetComponentInChildren<CharacterRig>(true);
    EXPECT_FALSE(rig->HeadModel()->enabled());
    EXPECT_TRUE(rig->Model()->enabled());
    EXPECT_EQ(rig->Model()->sharedMesh(), Item("slick")->MainMesh);
    // For outfit 0 the outfit and gear renderers are off as well, so the body is the only one of
    // these parts left visible.
    for (engine::SkinnedMeshRenderer* r :
         {rig->OutfitModel(), rig->RocketSkates(), rig->MeshSuperSneaker(), rig->DoubleJumpers()})
        EXPECT_FALSE(r->enabled());
}

TEST_F(CharacterPreviewTest, TheListPoseIsAddedOnceFrozenAndTheHeadPoseLayeredOverIt) {
    auto body = std::make_shared<engine::AnimationClip>("pose", 1.0f);
    auto head = std::make_shared<engine::AnimationClip>("headPose", 1.0f);
    Item("vidoza")->ScrollbarPose = body;
    Item("vidoza")->ScrollbarHeadPose = head;
    // The template's animation already holds a clip of the pose's name.
    engine::Animation* templateAnimation =
        factory->characterModelPreviewPrefab->GetComponentInChildren<engine::Animation>(true);
    // The length tells the two clips named "pose" apart: 2 seconds for the one on the template, 1
    // second for the item's own.
    auto authored = std::make_shared<engine::AnimationClip>("pose", 2.0f);
    templateAnimation->AddClip(authored, "pose");
    engine::GameObject* built = BuildScrollPreview("vidoza");
    ASSERT_NE(built, nullptr);
    engine::Animation* animation = built->GetComponentInChildren<engine::Animation>(true);
    EXPECT_EQ(animation->GetClip("pose")->length(), 2.0f) << "not replaced";
    engine::AnimationState* headState = animation->GetState("headPose");
    ASSERT_NE(headState, nullptr);
    // The head pose sits on a layer of its own, so it can play over the body pose. Speed 0 with
    // the state still enabled means that it holds the head in place without advancing.
    EXPECT_EQ(headState->layer(), 10);
    EXPECT_EQ(headState->speed(), 0.0f);
    EXPECT_TRUE(headState->enabled());
    // The states are frozen, so the pose has to be put on the rig by sampling it during the build.
    EXPECT_GT(animation->sampleCount(), 0);
    // With the name free on the template, the item's own pose can be added. The copy already built
    // keeps its clips, so a second preview is needed to see the difference.
    templateAnimation->RemoveClip("pose");
    built = BuildScrollPreview("vidoza");
    animation = built->GetComponentInChildren<engine::Animation>(true);
    ASSERT_NE(animation->GetState("pose"), nullptr);
    EXPECT_EQ(animation->GetState("pose")->speed(), 0.0f) << "frozen at its first frame";
    EXPECT_TRUE(animation->IsPlaying("pose"));
}

TEST_F(CharacterPreviewTest, AnEventPopupWithoutItsOwnPoseFallsBackToTheDefaultFrozen) {
    factory->defaultEventScreenPose = std::make_shared<engine::AnimationClip>("defaultPose", 1.0f);
    Item("king")->EventScreenPose = nullptr;
    Item("slick")->EventScreenPose = std::make_shared<engine::AnimationClip>("slickEvent", 1.0f);
    // Pairs a character with the name under which its event pose must be found on the built model.
    struct Case {
        const char* name;
        const char* clip;
    };
    // The state's name shows which source was used: king has no pose and must get the default,
    // slick has its own and must get that one.
    for (const Case c : {Case{"king", CharacterModelPreviewFactory::kDefaultEventClip},
                         Case{"slick", CharacterModelPreviewFactory::kEventClip}}) {
        // Starts as null in each round, so a callback that never comes cannot pass with the
        // previous character's model.
        engine::GameObject* built = nullptr;
        factory->GetEventPopupModel(c.name, 0, false, [&](engine::GameObject* m) { built = m; });
        ASSERT_NE(built, nullptr) << c.name;
        engine::AnimationState* state = built->GetComponentInChildren<engine::Animation>(true)->GetState(c.clip);
        ASSERT_NE(state, nullptr) << c.name;
        EXPECT_EQ(state->speed(), 0.0f);
    }
}

TEST_F(CharacterPreviewTest, TheIdleOfTheFreezeControllerFollowsTheItemsFlagOnSimpleScreens) {
    factory->defaultEnventScreenIdle = std::make_shared<engine::AnimationClip>("defaultIdle", 1.0f);
    Item("slick")->NameEventScreenIdle = std::make_shared<engine::AnimationClip>("slickIdle", 1.0f);
    // The item has an idle of its own but the flag is off, which separates the two requests: the
    // simple screen model obeys the flag and takes the default, while the word event model takes
    // slick's idle regardless.
    Item("slick")->UseCustomEventScreenIdle = false;
    CharacterScreenController* simple = nullptr;
    factory->GetSimpleScreenModel(Id::slick, 0, [&](CharacterScreenController* c) { simple = c; });
    CharacterScreenController* word = nullptr;
    factory->GetCharacterWordEventScreenModel("slick", 0, [&](CharacterScreenController* c) { word = c; });
    ASSERT_NE(simple, nullptr);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(simple->idleState()->name(), "defaultIdle");
    EXPECT_EQ(word->idleState()->name(), "slickIdle");
    // Freeze 1 is how the model arrives: its idle is assigned but disabled. SetFreeze(0) below
    // enables that same state.
    EXPECT_EQ(simple->freeze(), 1.0f);
    EXPECT_FALSE(simple->idleState()->enabled()) << "held in its pose";
    simple->SetFreeze(0);
    EXPECT_TRUE(simple->idleState()->enabled());
    // Read after the freeze is lifted, when no material may keep a colour shift.
    for (const auto& material : simple->materials())
        EXPECT_EQ(material->GetFloat("_ShiftColor"), 0.0f);
}

TEST_F(CharacterPreviewTest, AnAnimatedEyesPreviewTakesItsFocusPointWithItWhenDestroyed) {
    // Added to the prefab so that the built copy carries it. The focus point is created under the
    // shared Dynamic folder and not under the model, so destroying the model does not remove it
    // through the hierarchy.
    factory->characterModelPreviewPrefab->AddComponent<AvatarEyeAnimation>();
    const size_t before = FocusPoints();
    engine::GameObject* built = nullptr;
    factory->GetEventPopupModel("slick", 0, false, [&](engine::GameObject* m) { built = m; });
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(FocusPoints(), before + 1);
    engine::Destroy(built);
    // Destroy is only a request; the frame lets it take effect along with the clean-up that
    // follows from it.
    Frame();
    EXPECT_EQ(FocusPoints(), before);
}

TEST_F(CharacterPreviewTest, APreviewArrivingAfterItsOwnerMovedOnIsDestroyedNotHandedOver) {
    // Keeps the request pending, which leaves room to change the generation between asking and
    // delivery.
    bundles.deferred = true;
    auto generation = std::make_shared<uint64_t>(0);
    int handed = 0;
    // The request is tied to generation 0. By the time the model arrives the counter stands at 1,
    // so the request is stale and its callback must not run.
    factory->GetCharacterModelPreview(
        "slick", 0, [&](engine::GameObject*) { ++handed; }, true, Menus::PreviewOwner::Of(generation));
    ++*generation; // the screen asked for something else meanwhile
    DeliverAll();
    Frame();
    EXPECT_EQ(handed, 0);
    int live = 0;
    // Inactive rigs are searched too, so a copy that was built, switched off and left behind would
    // still be found. Those already marked for destruction count as gone.
    for (CharacterRig* rig : engine::FindObjectsOfType<CharacterRig>(true))
        live += rig->gameObject()->IsDestroyRequested() ? 0 : 1;
    EXPECT_EQ(live, 0);
}

TEST_F(CharacterPreviewTest, ACharacterWithoutAnItemHandsOverNothing) {
    int calls = 0;
    // A marker that is never dereferenced: it differs from null, so the null checked below must
    // have come from the callback.
    engine::GameObject* built = reinterpret_cast<engine::GameObject*>(1);
    factory->GetCharacterModelPreview(
        "nobody", 0, [&](engine::GameObject* m) { built = m, ++calls; }, false);
    // The callback still runs, exactly once, so a requester is told that there is no model instead
    // of waiting for one.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(built, nullptr);
}

TEST_F(CharacterPreviewTest, TheLogoRaisesPanelsUpTo99ByItsOffsetAndKeepsHigherOnes) {
    engine::GameObject* logo = engine::GameObject::Create("Logo");
    auto* helper = logo->AddComponent<LogoCharacterHelper>();
    std::vector<engine::ui::Panel*> panels;
    // 99 and 100 lie on either side of the limit; 0 and 10 are ordinary low panels.
    for (int depth : {0, 10, 99, 100}) {
        engine::GameObject* go = engine::GameObject::Create("panel" + std::to_string(depth));
        go->transform()->SetParent(logo->transform(), false);
        panels.push_back(go->AddComponent<engine::ui::Panel>());
        panels.back()->SetDepth(depth);
    }
    helper->Init({50});
    std::vector<int> depths;
    for (auto* p : panels)
        depths.push_back(p->depth());
    // With an offset of 50, 0 becomes 50, 10 becomes 60 and 99 becomes 149, while 100 is above the
    // limit and stays. The limit is tested against the depth before the offset is added.
    EXPECT_EQ(depths, (std::vector<int>{50, 60, 149, 100}));
}

TEST_F(CharacterPreviewTest, TheModelAnchorScalesAndMovesByFormFactor) {
    using FF = DeviceInfo::FormFactor;
    using Anchor = UIScaleDown3dModels::ScaleAnchorType;
    struct Case {
        FF formFactor;
        Anchor anchor;
        engine::Vector3 position;
        float scale;
    };
    const engine::Vector3 start{1, 2, 3};
    // Three kinds of result occur: iPad and iPhone5 only scale, large, small and medium also get a
    // new position, and iPhone6 changes nothing. A row that expects start must leave the position
    // alone.
    const Case cases[] = {
        {FF::iPad, Anchor::CharacterAnchor, start, 0.9f},
        {FF::iPhone5, Anchor::GameOverAnchor, start, 0.75f},
        {FF::large, Anchor::TutorialPupupAnchor, {75, 10, 30}, 0.85f},
        {FF::small, Anchor::CharacterAnchor, {-80, -39, 20}, 0.85f},
        {FF::medium, Anchor::GameOverAnchor, {-75, 10, 30}, 0.85f},
        {FF::iPhone6, Anchor::CharacterAnchor, start, 1.0f},
    };
    for (const Case& c : cases) {
        engine::GameObject* anchor = engine::GameObject::Create("anchor");
        anchor->transform()->SetLocalPosition(start);
        // Applying twice must give the same result as once. If the scale were multiplied onto the
        // current one, the iPad row would end at 0.9 * 0.9 = 0.81 instead of 0.9.
        for (int twice = 0; twice < 2; ++twice)
            UIScaleDown3dModels::Apply(c.formFactor, c.anchor, *anchor->transform());
        EXPECT_EQ(anchor->transform()->localPosition(), c.position) << static_cast<int>(c.formFactor);
        EXPECT_EQ(anchor->transform()->localScale(), (engine::Vector3{c.scale, c.scale, c.scale}));
    }
}

} // namespace

namespace {

// Runs the popup built from its real template, with the model controller and its anchor in the
// scene, so the gate makes its own request to the factory.
class AgeGateCharacterTest : public CharacterPreviewTest {
protected:
    void SetUp() override {
        CharacterPreviewTest::SetUp();
        // The simple screen model that the gate asks for uses this idle when the item's flag does
        // not select its own.
        factory->defaultEnventScreenIdle = std::make_shared<engine::AnimationClip>("defaultIdle", 1.0f);
        auto* models = engine::GameObject::Create("Models")->AddComponent<Menus::UIModelController>();
        anchor = engine::GameObject::Create("TutorialPopupAnchor");
        models->TutorialPopupAnchor = engine::Ref<engine::GameObject>(anchor);
        SettingsPopups::Register();
        const engine::GameObject* gateTemplate = engine::Resources::LoadTemplate(
            std::string(UIScreenController::POPUP_RESOURCE_PATH) + std::string(UIScreens::AGE_RESTRICTION_POPUP));
        // A fatal failure in SetUp skips the test body but not TearDown, so TearDown must not rely
        // on gate being set.
        ASSERT_NE(gateTemplate, nullptr);
        gate = engine::Instantiate(gateTemplate)->GetComponent<AgeRestrictionPopup>();
        ASSERT_NE(gate, nullptr);
        gate->Init();
    }
    void TearDown() override {
        SettingsPopups::Unregister();
        CharacterPreviewTest::TearDown();
    }
    // The model's game object, held as the engine lets a non-owner hold one: it reads
    // empty once the object is gone.
    engine::Ref<engine::GameObject> Model() const {
        // A gate that is not showing has no character; the handle is then empty, and callers can
        // compare it with null.
        CharacterScreenController* character = gate->character();
        return engine::Ref<engine::GameObject>(character ? character->gameObject() : nullptr);
    }

    engine::GameObject* anchor = nullptr;
    AgeRestrictionPopup* gate = nullptr;
};

// The age gate asks for slick as a simple screen model each time it shows: the model
// goes under the tutorial-popup anchor on the popup's layer, moving (unfrozen), and is
// placed over its guide a frame later; it hides while another popup covers the gate
// and goes when the gate closes.
TEST_F(AgeGateCharacterTest, TheGateShowsAFreshCharacterBesideItsWheelsAndLetsItGoWhenItCloses) {
    // Keeps the instance id of each showing's model, since the model itself is gone by the time
    // the two are compared.
    std::vector<int32_t> shown;
    for (int showing = 0; showing < 2; ++showing) {
        gate->Show();
        // One frame for the placement step to come due and one to spare; the scale checked below
        // is set by that step.
        Frames(2);
        const engine::Ref<engine::GameObject> held = Model();
        // Good only until Hide: after that the object is freed and only held may be asked.
        engine::GameObject* model = held.get();
        ASSERT_NE(model, nullptr) << "showing " << showing;
        EXPECT_EQ(model->transform()->parent(), anchor->transform());
        EXPECT_EQ(model->layer(), AgeRestrictionPopup::CHARACTER_LAYER);
        for (int32_t i = 0; i < model->transform()->childCount(); ++i)
            EXPECT_EQ(model->transform()->GetChild(i)->gameObject()->layer(), AgeRestrictionPopup::CHARACTER_LAYER);
        EXPECT_EQ(gate->character()->freeze(), 0.0f);
        EXPECT_FLOAT_EQ(model->transform()->localScale().x, 13.0f) << "placed over the guide";
        // Losing focus only deactivates the model. The same object comes back when focus returns,
        // without a new request.
        gate->LoseFocus();
        EXPECT_FALSE(model->activeSelf());
        gate->GainFocus();
        EXPECT_TRUE(model->activeSelf());
        shown.push_back(model->GetInstanceID());
        gate->Hide();
        Frames(1);
        EXPECT_EQ(gate->character(), nullptr);
        // The model is freed by now: only the handle may still be asked about it.
        EXPECT_EQ(held.get(), nullptr) << "the closed gate's character goes";
    }
    // Different ids show that the second showing got a new model and did not reuse the first.
    EXPECT_NE(shown[0], shown[1]);
}

// The placement waits a frame on the shared runner, which outlives the gate and its
// character: whatever goes within that frame, the step finds nothing to place.
TEST_F(AgeGateCharacterTest, APlacementStepDueAfterTheGateOrItsCharacterWentTouchesNothing) {
    // Each case names something that happens between Show and the pending placement step;
    // gateStays tells whether the popup itself survives it.
    struct Case {
        const char* name;
        std::function<void(AgeRestrictionPopup&)> meanwhile;
        bool gateStays;
    };
    const Case cases[] = {
        {"the gate closes at once", [](AgeRestrictionPopup& g) { g.Hide(); }, true},
        {"the character is destroyed by another hand",
         [](AgeRestrictionPopup& g) { engine::DestroyImmediate(g.character()->gameObject()); }, true},
        {"the gate is destroyed without closing",
         [](AgeRestrictionPopup& g) { engine::DestroyImmediate(g.gameObject()); }, false},
    };
    // The gate's own destruction comes last.
    for (const Case& c : cases) {
        gate->Show();
        const engine::Ref<engine::GameObject> held = Model();
        ASSERT_NE(held.get(), nullptr) << c.name << ": the model arrives within the showing";
        // Lets the test ask whether the gate still exists without touching a raw pointer that may
        // dangle.
        const engine::Ref<AgeRestrictionPopup> gateHeld(gate);
        // No frame has passed since Show, so the placement step is still waiting when this runs.
        c.meanwhile(*gate);
        // More than the single frame the step waits for, so it has come due before anything is
        // checked.
        Frames(3);
        EXPECT_EQ(held.get(), nullptr) << c.name << ": no character is left standing";
        EXPECT_EQ(gateHeld.get() != nullptr, c.gateStays) << c.name;
        // The raw pointer dangles once the gate is destroyed, so it is cleared.
        if (!c.gateStays) gate = nullptr;
    }
}

} // namespace
