/*
 * Checks how a character model builds and shows its rig, props, shadow, items, idle animations and
 * hoverboards. The fixture prepares one model template plus items for two characters, and a test
 * clones the template to get the live model it works on. The saved character, outfit and board
 * live in PlayerSave, outside the model, so a test sets them before the call that reads them. A
 * derived fixture adds board templates to the shared engine::Resources registry and needs them
 * taken out again on teardown. Replaced items and boards are destroyed at the end of a frame, so
 * tests hold engine::Ref handles and step a frame before expecting them gone.
 */
#include "presentation/character/CharacterModel.h"

#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/character/JetpackModel.h"
#include "presentation/effects/PointConstraint.h"
#include "presentation/menu/AvatarAnimations.h"
#include "presentation/menu/AvatarEyeAnimation.h"
#include "storage/save/facades/PlayerSave.h"

#include "support/PresentationTestSupport.h"

#include <gtest/gtest.h>

using namespace presentationtest;
using Id = Characters::CharacterId;

// Keeps a template rather than a live model, so a test can still swap prefabs or add components
// before it clones one.
class CharacterModelTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        CharacterModel* model = CharacterModelTemplate("runner");
        modelTemplate = model->gameObject();

        // The magnet's renderer sits on a child object while the pogostick's below sits on its
        // root, so reading the two props covers both places a renderer can be found.
        engine::GameObject* magnet = engine::GameObject::CreateAsset("magnet");
        Child(magnet, "mesh")->AddComponent<engine::MeshRenderer>();
        model->_coinMagnetPrefab = magnet;

        engine::GameObject* jetpack = engine::GameObject::CreateAsset("jetpack");
        // The jetpack is wired through the fields of JetpackModel. The names cloudL and cloudR and
        // the single thruster matter, because a test reads the left cloud's name and the thruster
        // count back through the character model.
        auto* jetpackModel = jetpack->AddComponent<JetpackModel>();
        jetpackModel->mesh = Child(jetpack, "body")->AddComponent<engine::MeshRenderer>();
        jetpackModel->jetpackCloudPositionL = Child(jetpack, "cloudL")->transform();
        jetpackModel->jetpackCloudPositionR = Child(jetpack, "cloudR")->transform();
        jetpackModel->jetpackThrusters.emplace_back(Child(jetpack, "thruster")->transform());
        model->_jetpackPrefab = jetpack;

        engine::GameObject* pogo = engine::GameObject::CreateAsset("pogostick");
        pogo->AddComponent<engine::MeshRenderer>();
        model->_pogostickPrefab = pogo;

        AddCharacterItems("slick");
        AddCharacterItems("vidoza");
    }
    void TearDown() override {
        // CharacterModelBoardTest registers both "normal" and "bouncer" but removes just "bouncer"
        // itself, so it depends on this call for the other. Without it the template would stay in
        // the registry for later tests.
        engine::Resources::UnregisterTemplate("Prefabs/HoverboardAssets/normal");
        PresentationTest::TearDown();
    }
    // Puts three entries into bundles.items for one character. For "vidoza" these are "vidoza"
    // with the body and head meshes, and "vidoza_0" and "vidoza_1" for its two outfits. The mesh
    // names carry the character's name so that a test can tell whose mesh a renderer holds.
    void AddCharacterItems(const std::string& name) {
        engine::GameObject* item = engine::GameObject::CreateAsset(name);
        auto* assets = item->AddComponent<CharacterAssetsBundle>();
        assets->MainMesh = std::make_shared<engine::Mesh>(name + " body");
        assets->HeadMesh = std::make_shared<engine::Mesh>(name + " head", 2);
        bundles.items[name] = item;
        // Both outfit objects get the same object name, such as "vidoza_outfit", so the key is
        // what tells them apart. The chain ends in gameObject() because the map stores objects,
        // not components.
        for (int outfit = 0; outfit < 2; ++outfit)
            bundles.items[name + "_" + std::to_string(outfit)] = engine::GameObject::CreateAsset(name + "_outfit")
                                                                     ->AddComponent<CharacterCustomizationBundle>()
                                                                     ->gameObject();
    }
    // Each call gives a separate clone. Changes to the template have to be made before it, since a
    // clone that already exists does not pick them up.
    CharacterModel* Make() { return engine::Instantiate(modelTemplate)->GetComponent<CharacterModel>(); }
    // Sets the character first and then the outfit, and reads the index back so that a case cannot
    // go on unnoticed with another outfit than it names. A failed ASSERT_EQ returns from this
    // helper alone, so the calling test still runs on.
    static void Select(Id id, int32_t outfit) {
        PlayerSave::SetCurrentCharacterId(id);
        PlayerSave::SetCurrentOutfitIndex(outfit);
        ASSERT_EQ(PlayerSave::currentOutfitIndex(), outfit);
    }
    static int ChildCount(engine::Transform* t) { return t->childCount(); }

    engine::GameObject* modelTemplate = nullptr;
};

// The special pose belongs to saved character vidoza with outfit 1. The first row shows slick and
// still expects it, and the last row shows vidoza while slick is saved and expects the zero pose,
// so the name passed to ChangeCharacterModel cannot be what decides.
TEST_F(CharacterModelTest, TheSprayCanPoseFollowsTheSavedSelectionNotTheCharacterShown) {
    const engine::Vector3 special(1.56f, -0.4f, 0.2f);
    const engine::Quaternion specialTurn = engine::Quaternion::Euler(engine::Vector3(-8.92f, 5.71f, 70.91f));
    struct Case {
        Id saved;
        int32_t outfit;
        std::string shown;
        bool specialPose;
    };
    const Case cases[] = {{Id::vidoza, 1, "slick", true},
                          {Id::vidoza, 1, "vidoza", true},
                          {Id::vidoza, 0, "vidoza", false},
                          {Id::slick, 1, "vidoza", false}};
    for (const Case& c : cases) {
        Select(c.saved, c.outfit);
        // The first half of each pass covers a model made with the selection already in place,
        // with no character change at all.
        CharacterModel* made = Make();
        engine::Transform* madeCan = made->SprayCanModel()->transform();
        EXPECT_EQ(madeCan->parent(), made->RightHand());
        EXPECT_EQ(madeCan->localPosition(), c.specialPose ? special : engine::Vector3::zero()) << "when made";
        EXPECT_EQ(madeCan->localScale(), engine::Vector3::one());
        EXPECT_FALSE(made->SprayCanModel()->activeSelf());

        // Made under the opposite selection, then the selection changes and a character is shown.
        Select(c.specialPose ? Id::slick : Id::vidoza, c.specialPose ? 0 : 1);
        // Rows that expect the special pose build this model under slick 0, the others under
        // vidoza 1. A pose fixed at construction would therefore be the wrong one below, and the
        // change of character has to read the saved selection again.
        CharacterModel* model = Make();
        Select(c.saved, c.outfit);
        model->ChangeCharacterModel(c.shown, 0, false, true);
        engine::Transform* can = model->SprayCanModel()->transform();
        EXPECT_EQ(can->localPosition(), c.specialPose ? special : engine::Vector3::zero()) << c.shown;
        EXPECT_EQ(can->localRotation(), c.specialPose ? specialTurn : engine::Quaternion::identity());
    }
}

// Props are created by their getters on first use. The child count of the transform a prop hangs
// from shows whether one was made, without calling the getter that would make it.
TEST_F(CharacterModelTest, PropsAreMadeHiddenOnFirstReadAndKept) {
    CharacterModel* model = Make();
    const int handChildren = ChildCount(model->RightHand());
    const int spineChildren = ChildCount(model->SpineTransform());
    const int mountChildren = ChildCount(model->AttachPoint(1));
    // Hiding comes before any getter has run. If HideAllPowerups went through the creating
    // getters, the three counts below would rise.
    model->HideAllPowerups();
    EXPECT_EQ(ChildCount(model->RightHand()), handChildren) << "hiding makes nothing";
    EXPECT_EQ(ChildCount(model->SpineTransform()), spineChildren);
    EXPECT_EQ(ChildCount(model->AttachPoint(1)), mountChildren);

    struct Case {
        const char* prop;
        // A pointer to member function lets one loop drive all three getters, which share the same
        // signature.
        engine::MeshRenderer* (CharacterModel::*read)();
        engine::Transform* parent;
    };
    const Case cases[] = {{"magnet", &CharacterModel::MeshCoinMagnet, model->RightHand()},
                          {"jetpack", &CharacterModel::MeshJetpack, model->SpineTransform()},
                          {"pogostick", &CharacterModel::MeshPogostick, model->AttachPoint(1)}};
    for (const Case& c : cases) {
        // The count also serves as the index of the prop about to be made, because a new child
        // goes to the end of the list. With 2 children before, the prop is GetChild(2) and the
        // count becomes 3.
        const int before = ChildCount(c.parent);
        engine::MeshRenderer* first = (model->*c.read)();
        ASSERT_NE(first, nullptr) << c.prop;
        // A new prop is hidden by its disabled renderer, not by an inactive object, so showing it
        // means enabling the renderer.
        EXPECT_FALSE(first->enabled()) << c.prop;
        EXPECT_EQ(ChildCount(c.parent), before + 1) << c.prop;
        engine::Transform* placed = c.parent->GetChild(before);
        EXPECT_EQ(placed->localPosition(), engine::Vector3::zero());
        EXPECT_EQ(placed->localScale(), engine::Vector3::one());
        // Enabling the renderer also prepares the end of the test: all three props are showing
        // when HideAllPowerups is called again, so a disabled one has been switched off by that
        // call.
        first->SetEnabled(true);
        EXPECT_EQ((model->*c.read)(), first) << "later reads return the same prop";
        EXPECT_EQ(ChildCount(c.parent), before + 1);
    }
    // The loop has made the jetpack by now, so these values come from the clone's JetpackModel.
    ASSERT_NE(model->JetpackCloudPositionL(), nullptr);
    EXPECT_EQ(model->JetpackCloudPositionL()->gameObject()->name(), "cloudL");
    EXPECT_EQ(model->JetpackThrusters().size(), 1u);

    // The spray can is switched as a whole object, unlike the props with their renderers, so it is
    // made active here to give the hide call something to undo.
    model->SprayCanModel()->SetActive(true);
    model->HideAllPowerups();
    EXPECT_FALSE(model->MeshCoinMagnet()->enabled());
    EXPECT_FALSE(model->MeshJetpack()->enabled());
    EXPECT_TRUE(model->MeshPogostick()->enabled()) << "the pogostick is not a prop HideAllPowerups touches";
    EXPECT_FALSE(model->SprayCanModel()->activeSelf());
    // The can is inactive at this point, so the search asks for inactive objects too.
    for (auto* particles : model->SprayCanModel()->GetComponentsInChildren<engine::ParticleSystem>(true))
        EXPECT_FALSE(particles->emission.enabled);
}

// The rig does not hang directly on the model but under an object named rigController. Of the
// rig's renderers checked here, just the body starts enabled; the outfit, head and power-up
// footwear wait until something shows them.
TEST_F(CharacterModelTest, TheRigHangsUnderItsControllerWithItsExtraRenderersHidden) {
    CharacterModel* model = Make();
    CharacterRig* rig = model->GetCharacterRig();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->transform()->parent()->gameObject()->name(), "rigController");
    EXPECT_EQ(rig->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_TRUE(model->Model()->enabled());
    for (engine::SkinnedMeshRenderer* hidden : {model->OutfitModel(), model->HeadModel(), model->MeshSuperSneaker(),
                                                model->DoubleJumpers(), model->RocketSkates()})
        EXPECT_FALSE(hidden->enabled()) << hidden->gameObject()->name();
    EXPECT_EQ(model->Hip(), rig->Hip());
    EXPECT_EQ(model->ShoulderTransform()->gameObject()->name(), "shoulder");
}

TEST_F(CharacterModelTest, TheShadowShowsAndStaysUnderTheHip) {
    CharacterModel* model = Make();
    ASSERT_NE(model->MeshBlobShadow(), nullptr);
    EXPECT_TRUE(model->IsVisibleShadow());
    engine::Transform* shadow = model->MeshBlobShadow()->transform();
    EXPECT_EQ(shadow->parent(), model->transform());
    // The shadow copies the hip's x and z and keeps its own height at 0, so a hip at (2, 5, -1)
    // puts it at (2, 0, -1). A jump therefore leaves the shadow on the ground.
    model->Hip()->SetLocalPosition(engine::Vector3(2, 5, -1));
    // Moving the hip does not move the shadow by itself; the position is carried over during the
    // frame step.
    Frame();
    EXPECT_EQ(shadow->localPosition(), engine::Vector3(2, 0, -1));
    model->HideBlobShadow();
    EXPECT_FALSE(model->IsVisibleShadow());
}

TEST_F(CharacterModelTest, TheSavedCharacterIsBuiltFromItsModelAndOutfitItems) {
    Select(Id::vidoza, 1);
    CharacterModel* model = Make();
    // InitializeCharacter takes no name. It reads the saved character and outfit, and from vidoza
    // and 1 it requests the items "vidoza" and "vidoza_1", each exactly once.
    model->InitializeCharacter();
    EXPECT_EQ(bundles.Count("item vidoza"), 1);
    EXPECT_EQ(bundles.Count("item vidoza_1"), 1);
    ASSERT_NE(model->CurrentModelBundle(), nullptr);
    EXPECT_EQ(model->CurrentModelBundle()->gameObject()->name(), "vidoza");
    EXPECT_EQ(model->CurrentModelBundle()->transform()->parent(), model->transform());
    EXPECT_EQ(model->Model()->sharedMesh()->name(), "vidoza body");
    EXPECT_EQ(model->HeadModel()->sharedMesh()->name(), "vidoza head");
    // The head renderer starts disabled on a fresh model, so building the character is what turns
    // it on.
    EXPECT_TRUE(model->HeadModel()->enabled());
}

TEST_F(CharacterModelTest, MenuAnimationsRunOnTheRigAndTheModelItemOnceAModelIsBuilt) {
    // Three pieces are needed before idles can run: the animation component on the rig prefab, the
    // eye component on the character's item, and a clip bundle under the character's name plus
    // "_idles". All are set up before the clone is made.
    modelTemplate->GetComponent<CharacterModel>()->_rigPrefab->AddComponent<AvatarAnimations>();
    bundles.items["vidoza"]->AddComponent<AvatarEyeAnimation>();
    engine::GameObject* idles = engine::GameObject::CreateAsset("vidoza_idles");
    idles->AddComponent<CharacterIdlesBundle>()->Idles = {std::make_shared<engine::AnimationClip>("wave", 1.0f)};
    bundles.items["vidoza_idles"] = idles;
    Select(Id::vidoza, 0);
    CharacterModel* model = Make();
    // The rig and its AvatarAnimations already exist here, but with no character built the call
    // must leave PlayIdleAnimations off instead of starting anything.
    model->StartIdleAnimations(ModelScreen::Character); // nothing built yet
    ASSERT_NE(model->GetCharacterRig()->GetAvatarAnimations(), nullptr);
    EXPECT_FALSE(model->GetCharacterRig()->GetAvatarAnimations()->PlayIdleAnimations);
    model->InitializeCharacter();
    ASSERT_NE(model->IdleAnimations(), nullptr);
    ASSERT_NE(model->EyeAnimation(), nullptr);
    // The same call that did nothing earlier now starts the clip from the idles bundle on the
    // rig's animation and also sets the eyes moving.
    model->StartIdleAnimations(ModelScreen::Character);
    EXPECT_TRUE(model->CharacterAnimation()->IsPlaying("wave"));
    EXPECT_TRUE(model->EyeAnimation()->animate);
    model->StopIdleAnimations();
    EXPECT_FALSE(model->IdleAnimations()->PlayIdleAnimations);
    EXPECT_FALSE(model->EyeAnimation()->animate);
}

// A caller starts the new character's idles after the change; the old ones stop first.
TEST_F(CharacterModelTest, AChangeStopsTheIdlesAndEyesOfTheCharacterShownBefore) {
    modelTemplate->GetComponent<CharacterModel>()->_rigPrefab->AddComponent<AvatarAnimations>();
    bundles.items["vidoza"]->AddComponent<AvatarEyeAnimation>();
    engine::GameObject* idles = engine::GameObject::CreateAsset("vidoza_idles");
    idles->AddComponent<CharacterIdlesBundle>()->Idles = {std::make_shared<engine::AnimationClip>("wave", 1.0f)};
    bundles.items["vidoza_idles"] = idles;
    Select(Id::vidoza, 0);
    CharacterModel* model = Make();
    model->ChangeCharacterModel("vidoza", 0, false, true);
    model->StartIdleAnimations(ModelScreen::Character);
    ASSERT_TRUE(model->CharacterAnimation()->IsPlaying("wave"));
    // The eye component belongs to vidoza's item, so after the change the model no longer leads to
    // it. The handle keeps it reachable and turns false once it is destroyed, which a raw pointer
    // could not show.
    engine::Ref<AvatarEyeAnimation> eyes(model->EyeAnimation());
    ASSERT_TRUE(eyes && eyes->animate);

    // No frame is stepped after this call. The old item is still there, so the checks see that its
    // eyes were stopped by the change itself and not merely removed with the item.
    model->ChangeCharacterModel("slick", 0, false, true);
    // The idle component sits on the rig, which outlives a change of character. It has to be
    // switched off explicitly, or it would go on with the previous character's clips.
    EXPECT_FALSE(model->IdleAnimations()->PlayIdleAnimations);
    EXPECT_FALSE(model->CharacterAnimation()->IsPlaying("wave"));
    ASSERT_TRUE(eyes) << "destroyed with its item at the end of the frame";
    EXPECT_FALSE(eyes->animate);
}

// A template without the renderer it should carry is still made once, not on every read.
TEST_F(CharacterModelTest, APropWithoutItsRendererIsMadeOnceAndKept) {
    // The bare prefabs go onto the template's component, so the clone made afterwards starts out
    // with them. The bare jetpack has no JetpackModel either.
    CharacterModel* source = modelTemplate->GetComponent<CharacterModel>();
    source->_coinMagnetPrefab = engine::GameObject::CreateAsset("bareMagnet");
    source->_jetpackPrefab = engine::GameObject::CreateAsset("bareJetpack");
    source->_pogostickPrefab = engine::GameObject::CreateAsset("barePogostick");
    CharacterModel* model = Make();
    engine::ScopedLogCapture log;
    struct Case {
        const char* prop;
        engine::MeshRenderer* (CharacterModel::*read)();
        engine::Transform* parent;
    };
    const Case cases[] = {{"magnet", &CharacterModel::MeshCoinMagnet, model->RightHand()},
                          {"jetpack", &CharacterModel::MeshJetpack, model->SpineTransform()},
                          {"pogostick", &CharacterModel::MeshPogostick, model->AttachPoint(1)}};
    for (const Case& c : cases) {
        const int before = ChildCount(c.parent);
        // The getter returns null each time, so a null renderer cannot stand for "not made yet".
        // If it did, three reads would add three children instead of one.
        for (int read = 0; read < 3; ++read)
            EXPECT_EQ((model->*c.read)(), nullptr) << c.prop;
        EXPECT_EQ(ChildCount(c.parent), before + 1) << c.prop;
    }
}

TEST_F(CharacterModelTest, AChangeReplacesTheModelItemAndAMissingItemKeepsTheModelAsItWas) {
    CharacterModel* model = Make();
    model->ChangeCharacterModel("slick", 0, false, true);
    // A handle is needed because the bundle it refers to is destroyed by the next change.
    // Comparing raw pointers would not tell whether the old item is gone.
    engine::Ref<CharacterAssetsBundle> first(model->CurrentModelBundle());
    model->ChangeCharacterModel("vidoza", 1, false, true);
    Frame();
    EXPECT_FALSE(first) << "the previous model item is destroyed";
    EXPECT_EQ(model->Model()->sharedMesh()->name(), "vidoza body");

    // No item is registered under "nobody". The change drops the current bundle but leaves
    // vidoza's mesh on the renderer, so the character does not vanish, and the outfit "nobody_0"
    // is not even requested.
    model->ChangeCharacterModel("nobody", 0, false, true);
    EXPECT_EQ(model->CurrentModelBundle(), nullptr);
    EXPECT_EQ(model->Model()->sharedMesh()->name(), "vidoza body");
    EXPECT_EQ(bundles.Count("item nobody_0"), 0) << "no outfit without a model";
}

// Adds the two board templates that the hoverboard calls load by path, "Prefabs/HoverboardAssets/"
// followed by the board's name.
class CharacterModelBoardTest : public CharacterModelTest {
protected:
    void SetUp() override {
        CharacterModelTest::SetUp();
        for (const char* name : {"normal", "bouncer"})
            engine::Resources::RegisterTemplate(std::string("Prefabs/HoverboardAssets/") + name,
                                                [name](engine::GameObject& root) {
                                                    // Runs when a template is built, after the loop in
                                                    // SetUp has ended. The name is captured by value,
                                                    // and it points to a string literal, so it is still
                                                    // valid then.
                                                    auto* bundle = root.AddComponent<HoverboardBundle>();
                                                    // The id has to match the name in the path, because
                                                    // boardId() is later compared with the selected
                                                    // board to tell "normal" from "bouncer".
                                                    bundle->_serializedBoardId = name;
                                                    engine::GameObject* board = engine::GameObject::CreateAsset("deck");
                                                    board->AddComponent<engine::MeshRenderer>();
                                                    bundle->modelPrefab = board;
                                                });
    }
    void TearDown() override {
        engine::Resources::UnregisterTemplate("Prefabs/HoverboardAssets/bouncer");
        CharacterModelTest::TearDown();
    }
};

// The selected board made before the run is the one every ride of the run mounts; a
// removal puts it away, a lent board leaves it kept, and a board selected since
// replaces it at the next run.
TEST_F(CharacterModelBoardTest, TheSelectedBoardIsMadeBeforeTheRunAndKeptUntilAnotherIsSelected) {
    // The selection must be saved before the board is prepared, since PrepareEquippedHoverboard
    // takes no argument and works from the save.
    PlayerSave::SetCurrentBoardId(Info::Boards::BoardId::normal);
    CharacterModel* model = Make();
    model->PrepareEquippedHoverboard();
    HoverboardBundle* kept = model->KeptHoverboard();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->transform()->parent(), model->AttachPoint(1));
    EXPECT_EQ(model->MountedHoverboard(), nullptr) << "made, not mounted";
    EXPECT_EQ(model->CurrentHoverboadBasemodel(), nullptr);
    // The deck is the board's model and its first child. This raw pointer is used for all the
    // rides below, which works because the kept board is put away between them and not rebuilt.
    const engine::GameObject* deck = kept->transform()->GetChild(0)->gameObject();
    EXPECT_FALSE(deck->activeInHierarchy());

    // A second ride is needed to show reuse: the bundle must be the same one again, and a child
    // count still at 1 shows that no second deck was added on remounting.
    for (int ride = 0; ride < 2; ++ride) {
        SCOPED_TRACE(ride);
        EXPECT_EQ(model->AddEquippedHoverboard(), kept);
        EXPECT_EQ(model->MountedHoverboard(), kept->gameObject());
        EXPECT_TRUE(deck->activeInHierarchy());
        ASSERT_NE(model->CurrentHoverboadBasemodel(), nullptr);
        EXPECT_EQ(model->CurrentHoverboadBasemodel()->gameObject(), deck);
        EXPECT_EQ(kept->transform()->childCount(), 1);
        model->RemoveCurrentHoverboard();
        // Steps a frame so that a pending destruction would take effect before the kept board is
        // checked.
        Frame();
        ASSERT_EQ(model->KeptHoverboard(), kept) << "put away, not destroyed";
        EXPECT_FALSE(deck->activeInHierarchy());
        EXPECT_EQ(model->MountedHoverboard(), nullptr);
        EXPECT_EQ(model->CurrentHoverboadBasemodel(), nullptr);
    }
    // A board hidden while mounted shows on its next mount, as a new board would.
    model->AddEquippedHoverboard();
    // Hiding leaves the board mounted but switched off. The next mount finds the same kept board
    // and has to switch it on again.
    model->HideCurrentHoverboard();
    model->AddEquippedHoverboard();
    EXPECT_TRUE(deck->activeInHierarchy());

    // A lent board replaces it for its ride and is destroyed after.
    engine::Ref<HoverboardBundle> lent(model->AddHoverboard("bouncer", false));
    ASSERT_TRUE(lent);
    // The kept board is put away while the lent one is ridden, so two decks do not show at the
    // attach point at once.
    EXPECT_FALSE(deck->activeInHierarchy());
    model->RemoveCurrentHoverboard();
    Frame();
    EXPECT_FALSE(lent);
    EXPECT_EQ(model->KeptHoverboard(), kept);

    // Another board selected: the ride before the next run makes its own, the next run keeps it.
    PlayerSave::SetCurrentBoardId(Info::Boards::BoardId::bouncer);
    // The kept board is still "normal" here, so it does not fit the new selection and a separate
    // "bouncer" is made for this ride.
    engine::Ref<HoverboardBundle> made(model->AddEquippedHoverboard());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->boardId(), Info::Boards::BoardId::bouncer);
    EXPECT_NE(made.get(), kept);
    // Wraps the old pointer while the board still exists. After the next call and a frame, using
    // the raw pointer would be a use of freed memory.
    engine::Ref<HoverboardBundle> old(kept);
    model->PrepareEquippedHoverboard();
    Frame();
    EXPECT_FALSE(old) << "the board no longer selected is gone";
    ASSERT_NE(model->KeptHoverboard(), nullptr);
    EXPECT_EQ(model->KeptHoverboard()->boardId(), Info::Boards::BoardId::bouncer);
    // For a while there are two "bouncer" boards, the mounted one and the newly kept one.
    // Preparing does not touch the ride in progress; the next mount switches to the kept board,
    // and the other is then destroyed because nothing keeps it.
    EXPECT_EQ(model->MountedHoverboard(), made->gameObject()) << "the board mounted stays";
    EXPECT_EQ(model->AddEquippedHoverboard(), model->KeptHoverboard());
    Frame();
    EXPECT_FALSE(made);
}

TEST_F(CharacterModelBoardTest, AMountedBoardHangsOnTheFirstAttachPointAndASecondMountReplacesIt) {
    CharacterModel* model = Make();
    HoverboardBundle* first = model->AddHoverboard("normal", false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), model->AttachPoint(1));
    EXPECT_EQ(first->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_EQ(first->Charactermodel(), model);
    ASSERT_NE(model->CurrentHoverboadBasemodel(), nullptr);
    EXPECT_EQ(model->CurrentHoverboadBasemodel()->transform()->parent(), first->transform());
    EXPECT_EQ(model->GetHoverboardGameObject(), model->AttachPoint(1)->gameObject());

    engine::Ref<HoverboardBundle> replaced(first);
    // Nothing has been prepared in this test, so there is no kept board to reuse and mounting the
    // selected board has to make one.
    HoverboardBundle* second = model->AddEquippedHoverboard();
    Frame();
    EXPECT_FALSE(replaced);
    EXPECT_EQ(model->MountedHoverboard(), second->gameObject());

    // Hiding and showing toggle the board's own object and leave it mounted, so no new board is
    // made in between.
    model->HideCurrentHoverboard();
    EXPECT_FALSE(second->gameObject()->activeSelf());
    model->ShowCurrentHoverboard();
    EXPECT_TRUE(second->gameObject()->activeSelf());
}

TEST_F(CharacterModelBoardTest, WithoutABundleTheCharacterIsLeftWithoutABoard) {
    CharacterModel* model = Make();
    engine::Ref<HoverboardBundle> mounted(model->AddHoverboard("normal", false));
    // Capturing has to start before the failing call, as the error is logged inside it. The
    // previous board is removed even though no new one can take its place.
    engine::ScopedLogCapture log;
    EXPECT_EQ(model->AddHoverboard("unknownBoard", false), nullptr);
    Frame();
    EXPECT_FALSE(mounted) << "the previous board is gone";
    EXPECT_EQ(model->MountedHoverboard(), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "Failed to load board bundle from: Prefabs/HoverboardAssets/unknownBoard for "
                              "name:unknownBoard"));
}

TEST_F(CharacterModelBoardTest, PreviewBoardsGoOnTheMenuLayerAndReplaceTheirCustomModels) {
    CharacterModel* model = Make();
    const int32_t menu = Layers::Instance()._3DGUI;
    // The layer index is compared with object layers below, so a negative one, which no object
    // could have, stops the test here.
    ASSERT_GE(menu, 0);
    engine::GameObject* stage = engine::GameObject::Create("stage");
    EXPECT_EQ(model->AddCustomHoverboardModel(nullptr, true, stage->transform()), nullptr);
    EXPECT_TRUE(model->CurrentCustomBoardModels().empty()) << "no template changes no list";

    engine::GameObject* fin = engine::GameObject::CreateAsset("fin");
    Child(fin, "finMesh")->AddComponent<engine::MeshRenderer>();
    // The renderer is on the child finMesh. Getting it back with the menu layer set shows that
    // both the search and the layer change reach below the root of the clone.
    engine::Renderer* finRenderer = model->AddCustomHoverboardModel(fin, true, stage->transform());
    ASSERT_NE(finRenderer, nullptr);
    EXPECT_EQ(finRenderer->gameObject()->layer(), menu);
    // Vanity effects join the list of custom models but not the list of renderers, which gives
    // sizes 2 and 1. They come second in the list, hence index 1 below.
    model->AddCustomHoverboardVanityMenuFX(fin, stage->transform());
    EXPECT_EQ(model->CurrentCustomBoardModels().size(), 2u);
    EXPECT_EQ(model->CurrentCustomBoardModelsRenderes().size(), 1u);
    EXPECT_EQ(model->CurrentCustomBoardModels()[1]->layer(), 0) << "vanity effects keep their layer";

    engine::GameObject* deck = engine::GameObject::CreateAsset("deck");
    Child(deck, "wheels")->AddComponent<engine::MeshRenderer>();
    engine::GameObject* board = model->SetNewHoverboard(stage->transform(), deck, "preview");
    EXPECT_EQ(board->name(), "preview");
    EXPECT_EQ(board->transform()->Find("wheels")->gameObject()->layer(), menu);
    EXPECT_TRUE(model->CurrentCustomBoardModels().empty()) << "a new preview board clears the custom models";
    // The preview board hangs under the stage and not under the character, yet hiding the
    // power-ups switches it off too.
    model->HideAllPowerups();
    EXPECT_FALSE(board->activeSelf());
}
