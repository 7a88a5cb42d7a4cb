/*
 * Exercises the controller that puts character and board models on the menu screens' anchors,
 * along with the popup, store and render-texture code that works with such models. The fixtures
 * build a bare scene of anchors and a model template; a test then calls the controller and reads
 * the cached entry, the anchor's children and the count of bundle requests, which reveals whether
 * a model was dressed again. Chosen characters and boards are read back from the player save. The
 * timed celebration routines are followed by stepping frames and comparing poses at known moments.
 */
#include "ui/menus/models/UIModelController.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/loop/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "presentation/boards/HoverboardBundle.h"
#include "presentation/character/CharacterAnimationControl.h"
#include "presentation/menu/AvatarAnimations.h"
#include "storage/save/facades/PlayerSave.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/PromotionManager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/menus/boards/HoverboardModelPreviewFactory.h"
#include "ui/menus/models/CelebrationBackgroundHelper.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/menus/models/StoreMenuModelsSource.h"
#include "ui/menus/popups/CharacterPopup.h"

#include "MenuModelTestSupport.h"

#include <gtest/gtest.h>

using namespace menustest;
using Menus::UIModelController;
using Id = Characters::CharacterId;

class ModelControllerTest : public MenuModelTest {
protected:
    // Sets only the three anchors that most tests need. A test for another screen, such as the
    // weekly reward or the character promotion, adds its own anchor beside them.
    void SetUp() override {
        MenuModelTest::SetUp();
        GameObject* scene = engine::GameObject::Create("MenuModels");
        characterAnchor = Child(scene, "CharacterAnchor");
        gameOverAnchor = Child(scene, "GameOverAnchor");
        tutorialAnchor = Child(scene, "TutorialPopupAnchor");
        controller = scene->AddComponent<UIModelController>();
        controller->CharacterAnchor = engine::Ref<GameObject>(characterAnchor);
        controller->GameOverAnchor = engine::Ref<GameObject>(gameOverAnchor);
        controller->TutorialPopupAnchor = engine::Ref<GameObject>(tutorialAnchor);
        controller->ModelPrefab = engine::Ref<GameObject>(modelTemplate);
    }
    using GameObject = engine::GameObject;
    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* child = GameObject::Create(name);
        // Passing false keeps the child's local pose instead of its world pose, so it starts at
        // the parent's origin wherever the parent is.
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
    // The bundle double records a request under "item " and the item's name. The tests take a rise
    // in this count as the sign that a model was dressed again.
    int BodyRequests(const std::string& name) const { return bundles.Count("item " + name); }

    GameObject* characterAnchor = nullptr;
    GameObject* gameOverAnchor = nullptr;
    GameObject* tutorialAnchor = nullptr;
    UIModelController* controller = nullptr;
};

TEST_F(ModelControllerTest, TheSameCharacterTwiceDoesNothingWhileItsModelIsActive) {
    controller->ShowMenuModel(Id::slick, 0, ModelScreen::Character);
    const int built = BodyRequests("slick");
    // Without at least one request here, the equality after the second call would hold trivially
    // as 0 == 0.
    ASSERT_GT(built, 0);
    const GameObject* model = controller->CachedEntry(ModelScreen::Character)->modelGo();
    EXPECT_EQ(model->transform()->parent(), characterAnchor->transform());

    controller->ShowMenuModel(Id::slick, 0, ModelScreen::Character);
    EXPECT_EQ(BodyRequests("slick"), built);

    controller->DeactivateModelScreen(ModelScreen::Character, false);
    EXPECT_FALSE(model->activeSelf());
    // Character and outfit match the cached entry, but its model is inactive, so the call may not
    // return early. It switches the same object on again and requests the items anew.
    controller->ShowMenuModel(Id::slick, 0, ModelScreen::Character);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_GT(BodyRequests("slick"), built) << "shown again after it was hidden";
    EXPECT_EQ(controller->CachedEntry(ModelScreen::Character)->modelGo(), model);
}

TEST_F(ModelControllerTest, AnotherOutfitReusesTheCachedModel) {
    controller->ShowMenuModel(Id::vidoza, 0, ModelScreen::Character);
    const GameObject* model = controller->CachedEntry(ModelScreen::Character)->modelGo();
    controller->ShowMenuModel(Id::vidoza, 1, ModelScreen::Character);
    const Menus::ModelScreenData* entry = controller->CachedEntry(ModelScreen::Character);
    EXPECT_EQ(entry->modelGo(), model);
    EXPECT_EQ(entry->themeVersion, 1);
    EXPECT_EQ(controller->currentlyShownThemeIndex(), 1);
    EXPECT_EQ(controller->currentlyShownModel(), Id::vidoza);
    // One child shows that the new outfit was put on the existing model and that no second model
    // was left beside it.
    EXPECT_EQ(characterAnchor->transform()->childCount(), 1);
    EXPECT_EQ(bundles.Count("item vidoza_1"), 1);
}

TEST_F(ModelControllerTest, UncachedCelebrationModelsPileUpUntilTheAnchorIsCleared) {
    for (int i = 1; i <= 3; ++i) {
        // With the last argument false the model is not entered in the cache, so the next call
        // cannot find it and adds another: one child, then two, then three.
        controller->ShowCharacterInCelebration(Id::slick, 0, ModelScreen::CelebrationCharacterUnlock, false);
        EXPECT_EQ(tutorialAnchor->transform()->childCount(), i);
    }
    EXPECT_EQ(controller->CachedEntry(ModelScreen::CelebrationCharacterUnlock), nullptr);
    // No cached entry leads to these models, so clearing has to find them through the anchor
    // itself.
    controller->ClearScreenAnchor(ModelScreen::CelebrationCharacterUnlock);
    // The children are counted after a frame step, which gives a deferred destroy time to take
    // effect.
    Frame();
    EXPECT_EQ(tutorialAnchor->transform()->childCount(), 0);
}

TEST_F(ModelControllerTest, TheGameOverModelIsLoweredAndTiltedOnlyOnAScreenWithCutOuts) {
    struct Case {
        bool cutOuts;
        engine::Vector3 position;
        float tilt;
    };
    // The tilt is about x and comes on top of the half turn that faces the model to the viewer.
    // The scale is 18 in both cases, so the cut-outs affect only height and tilt.
    for (const Case& c : {Case{true, {0, -12, 0}, -6}, Case{false, {0, 0, 0}, 0}}) {
        SCOPED_TRACE(c.cutOuts);
        // Cleared first, so that the second case places a fresh model and does not inherit the
        // pose of the first.
        controller->ClearScreenAnchor(ModelScreen::GameOver);
        controller->UseScreenCutOutCheckForTests([&c] { return c.cutOuts; });
        PlayerSave::SetCurrentCharacterId(Id::slick);
        controller->ActivateGameOverModel();
        const engine::Transform* model = controller->CachedEntry(ModelScreen::GameOver)->modelTranform();
        EXPECT_NEAR(model->localPosition().y, c.position.y, 1e-4f);
        const engine::Quaternion expected = engine::Quaternion::Euler(engine::Vector3(c.tilt, 180, 0));
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between the two: a missing tilt of 6 degrees
        // gives about 0.9986 and fails, while differences up to about 1.6 degrees pass.
        EXPECT_GT(std::abs(engine::Quaternion::Dot(model->localRotation(), expected)), 0.9999f);
        EXPECT_FLOAT_EQ(model->localScale().x, 18.0f);
    }
}

TEST_F(ModelControllerTest, GetActiveCharacterIdFallsBackToThePlayersCharacter) {
    PlayerSave::SetCurrentCharacterId(Id::king);
    // Nothing has been shown on the boards screen yet, so the answer comes from the save. Once
    // vidoza is shown there, the screen's own entry takes precedence.
    EXPECT_EQ(controller->GetActiveCharacterId(ModelScreen::Boards), Id::king);
    controller->ShowMenuModel(Id::vidoza, 0, ModelScreen::Boards);
    EXPECT_EQ(controller->GetActiveCharacterId(ModelScreen::Boards), Id::vidoza);
    // Only the id falls back to the save; the model of a screen that has shown nothing is null, so
    // callers have to check it.
    EXPECT_EQ(controller->GetActiveCharacterModel(ModelScreen::GameOver), nullptr);
}

TEST_F(ModelControllerTest, ChoosingForPlaySavesAndAnnouncesWithoutARun) {
    int announced = 0;
    // The event is a static member, so the listener is tied to the class and not to this fixture's
    // controller.
    engine::Connection listening = UIModelController::OnChangedCurrentlyShownCharacter.Subscribe([&] { ++announced; });
    controller->SelectCharacterForPlay(Id::vidoza, 1);
    EXPECT_EQ(PlayerSave::currentCharacterId(), Id::vidoza);
    EXPECT_EQ(PlayerSave::currentOutfitIndex(), 1);
    // The character and the outfit are both saved by the one call, yet listeners hear of it once,
    // not once for each value.
    EXPECT_EQ(announced, 1);

    int boards = 0;
    engine::Connection boardListening =
        UIModelController::OnChangedCurrentlyShownHoverboard.Subscribe([&] { ++boards; });
    controller->SelectCurrentlyShownBoard(Info::Boards::BoardId::starboard);
    EXPECT_EQ(PlayerSave::currentBoardId(), Info::Boards::BoardId::starboard);
    EXPECT_EQ(boards, 1);
}

TEST_F(ModelControllerTest, PopupsOverTheMenuSwitchTheMenuAnchors) {
    UIScreenController::OnModelAnchorsActivated.Invoke(false);
    EXPECT_FALSE(characterAnchor->activeSelf());
    EXPECT_FALSE(gameOverAnchor->activeSelf());
    // The tutorial anchor stays on because popups hang their own models under it; switching it off
    // with the others would hide the character of the very popup that is open.
    EXPECT_TRUE(tutorialAnchor->activeSelf());
    UIScreenController::OnModelAnchorsActivated.Invoke(true);
    EXPECT_TRUE(characterAnchor->activeSelf());
}

TEST_F(ModelControllerTest, TheWeeklyRewardModelIsSmallerOnWideScreens) {
    GameObject* weekly = Child(characterAnchor->transform()->parent()->gameObject(), "WeeklyHuntRewardAnchor");
    controller->WeeklyHuntRewardAnchor = engine::Ref<GameObject>(weekly);
    // Pins the cut-out check to false, so that the two cases differ only in the shape of the
    // screen.
    controller->UseScreenCutOutCheckForTests([] { return false; });
    // The resolution is global state, so it is saved here and put back after the loop for the
    // tests that follow.
    const int32_t width = engine::Screen::width(), height = engine::Screen::height();
    struct Case {
        int32_t width, height;
        float y, scale;
    };
    // The first screen has a width-to-height ratio of 0.75 and the second of about 0.56. The wider
    // one gets the smaller scale and a position 4 units lower.
    for (const Case& c : {Case{768, 1024, -114, 7.5f}, Case{1080, 1920, -110, 8}}) {
        SCOPED_TRACE(c.width);
        engine::Screen::SetResolution(c.width, c.height);
        // The models here are cached, so without clearing, the second case could meet the model
        // already placed for the first resolution.
        controller->ClearScreenAnchor(ModelScreen::WeeklyChallengeRewardScreen);
        controller->ShowCharacterInCelebration(Id::slick, 0, ModelScreen::WeeklyChallengeRewardScreen, true);
        const engine::Transform* model =
            controller->CachedEntry(ModelScreen::WeeklyChallengeRewardScreen)->modelTranform();
        EXPECT_EQ(model->parent(), weekly->transform());
        EXPECT_NEAR(model->localPosition().y, c.y, 1e-4f);
        EXPECT_NEAR(model->localScale().x, c.scale, 1e-4f);
    }
    engine::Screen::SetResolution(width, height);
}

TEST_F(ModelControllerTest, TheBoardUnlockCelebrationPutsTheWonBoardUnderItsRider) {
    // Puts a stand-alone board bundle under the asset path of starboard, so that loading that path
    // gives an object which reports this board id.
    engine::Resources::RegisterTemplate("Prefabs/HoverboardAssets/starboard", [](GameObject& root) {
        root.AddComponent<HoverboardBundle>()->_serializedBoardId = "starboard";
    });
    GameObject* previews = GameObject::Create("BoardPreviews");
    // The object stays inactive while the list is filled, because a component wakes only once its
    // object is active. Were it active from the start, the factory would wake with an empty list.
    previews->SetActive(false);
    auto* factory = previews->AddComponent<Menus::HoverboardModelPreviewFactory>();
    Menus::HoverboardModelPreviewFactory::HoverboardModelSetup setup;
    setup.name = "Starboard"; // the board's model name in the catalogue
    factory->hoverboards.push_back(setup);
    previews->SetActive(true);
    // Set before the celebration starts, and to a value other than the default layer, so that a
    // board which never took over the layer is noticed.
    tutorialAnchor->SetLayer(21);

    controller->ActivateCelebrationBoardWithStripes(Info::Boards::BoardId::starboard,
                                                    ModelScreen::CelebrationBoardUnlock);
    const Menus::ModelScreenData* entry = controller->CachedEntry(ModelScreen::CelebrationBoardUnlock);
    ASSERT_NE(entry, nullptr);
    HoverboardBundle* board = factory->hoverboardBundle();
    ASSERT_NE(board, nullptr) << "the won board rides under the celebration's character";
    EXPECT_EQ(board->boardId(), Info::Boards::BoardId::starboard);
    // The board hangs somewhere below the rider's model, not necessarily as a direct child, so it
    // moves with the rider through the celebration's poses.
    EXPECT_TRUE(board->transform()->IsChildOf(entry->modelTranform()));
    EXPECT_EQ(board->gameObject()->layer(), 21) << "the board takes the popup's layer with its rider";

    // The high-score celebration shows the rider without changing the board.
    controller->ActivateCelebrationBoardWithStripes(Info::Boards::BoardId::normal, ModelScreen::CelebrationHighScore);
    // The same bundle object must still be there, although this celebration was asked for with
    // another board id.
    EXPECT_EQ(factory->hoverboardBundle(), board);
    // Templates are registered globally, so this one is removed lest later tests load it.
    engine::Resources::UnregisterTemplate("Prefabs/HoverboardAssets/starboard");
}

// The character promotion popup shows the current promotion's clips on its model; with
// another promotion current (or none) it changes nothing and keeps nothing.
class CharacterPromotionModelTest : public ModelControllerTest {
protected:
    void SetUp() override {
        ModelControllerTest::SetUp();
        promotionAnchor = Child(characterAnchor->transform()->parent()->gameObject(), "CharacterPromotionAnchor");
        controller->CharacterPromotionAnchor = engine::Ref<GameObject>(promotionAnchor);
        // The promotion JSON names its type as a string, so the types have to be known before
        // Promotion loads a file.
        VARNOK::Orvane::Promotion::RegisterPromotionTypes();
        // The manager's state outlives a single test. It is reset here and again in TearDown, so
        // that no promotion carries over in either direction.
        UI::Screens::PromotionManager::ResetForTests();
        auto* model = modelTemplate->GetComponent<CharacterModel>();
        model->_rigPrefab->AddComponent<AvatarAnimations>();
        // The clip goes onto the rig prefab before any model is shown, so that models built from
        // the template have it too.
        rigAnimation = model->_rigPrefab->transform()->Find("root")->gameObject()->GetComponent<engine::Animation>();
        rigAnimation->AddClip(std::make_shared<engine::AnimationClip>("wave", 2.0f), "wave");
    }
    void TearDown() override {
        UI::Screens::PromotionManager::ResetForTests();
        ModelControllerTest::TearDown();
    }
    // Writes a promotion file, loads it and puts it in force. The members are raw JSON pairs
    // placed after a comma, so there must be at least one, without a trailing comma.
    void Promotion(const std::string& type, const std::string& members) {
        resources.Write("Promotions/offer.json", "{\"type\": \"" + type + "\", \"_isEnabled\": true, " + members + "}");
        auto promotion = std::dynamic_pointer_cast<VARNOK::Orvane::Promotion::PromotionDefinition>(
            engine::Resources::LoadAsset("Promotions/offer"));
        ASSERT_TRUE(promotion);
        // A window from 2000 to 2100 keeps the promotion current whatever the clock says when the
        // test runs.
        promotion->SetDynamicStartTime(DateTime(2000, 1, 1));
        promotion->SetDynamicExpireTime(DateTime(2100, 1, 1));
    }
    // Gives null when the popup has no cached entry or the entry has no character model, so a test
    // has to check the result before using it.
    engine::Animation* ShownAnimation() {
        const Menus::ModelScreenData* entry = controller->CachedEntry(ModelScreen::CharacterPromotionPopup);
        return entry && entry->characterModel ? entry->characterModel->CharacterAnimation() : nullptr;
    }

    GameObject* promotionAnchor = nullptr;
    engine::Animation* rigAnimation = nullptr;
    engine::ScopedLogCapture logs;
};

TEST_F(CharacterPromotionModelTest, TheCurrentCharacterPromotionsClipsPlayOnTheCachedModel) {
    // SetUp adds the clip wave but none called missing. The unknown name is logged and passed
    // over, and it must not keep the known clip from playing.
    Promotion("CharacterPromotion", R"("_characterIdStr": "king", "_characterAnimations": ["wave", "missing"])");
    controller->ShowCharacterInCelebration(Id::king, 0, ModelScreen::CharacterPromotionPopup, true);
    engine::Animation* animation = ShownAnimation();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(controller->CachedEntry(ModelScreen::CharacterPromotionPopup)->modelTranform()->parent(),
              promotionAnchor->transform());
    EXPECT_TRUE(animation->IsPlaying("wave"));
    EXPECT_TRUE(logs->Contains("clip missing is not on the model"));
}

TEST_F(CharacterPromotionModelTest, AnotherKindOfPromotionLeavesTheModelUnchangedAndUncached) {
    Promotion("BoardPromotion", R"("_boardId": "hongKongBoard01")");
    // Caching is asked for, but the mismatch prevents it. The caller still gets a model object
    // back, only not dressed as king.
    GameObject* model = controller->ShowCharacterInCelebration(Id::king, 0, ModelScreen::CharacterPromotionPopup, true);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(logs->Contains("Current promotion isn't a character promotion"));
    EXPECT_EQ(controller->CachedEntry(ModelScreen::CharacterPromotionPopup), nullptr);
    EXPECT_EQ(bundles.Count("item king"), 0) << "the character was not built on the model";
}

// The store reads the promotion cell's placement and shows a bought board through
// the menus' models.
TEST_F(ModelControllerTest, TheStoreSeesThePromotionPlacementAndSelectsBoardsThroughTheController) {
    Menus::StoreMenuModelsSource source;
    const std::optional<IStoreMenuModels::ScreenSetup> shop = source.GetScreenSetup(ModelScreen::ShopScreenPromotion);
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->localPosition, engine::Vector3(0, 0, 0));
    // The rotation is given as Euler angles in degrees, so this is a half turn about y.
    EXPECT_EQ(shop->localRotation, engine::Vector3(0, 180, 0));
    EXPECT_EQ(shop->scale, 15);
    EXPECT_FALSE(source.GetScreenSetup(ModelScreen::Popup)) << "a screen without a placement gives none";

    source.SelectCurrentlyShownBoard(Info::Boards::BoardId::starboard);
    EXPECT_EQ(PlayerSave::currentBoardId(), Info::Boards::BoardId::starboard);
    // Destroyed at once and not at the end of the frame, so the source has no controller left when
    // the next line calls it.
    engine::DestroyImmediate(controller->gameObject());
    // A different board from the one already saved, since choosing starboard again would hide an
    // unwanted write.
    source.SelectCurrentlyShownBoard(Info::Boards::BoardId::hongKongBoard01);
    EXPECT_EQ(PlayerSave::currentBoardId(), Info::Boards::BoardId::starboard) << "no controller, nothing chosen";
}

// A guide or prompt popup keeps its own model under the tutorial-popup anchor: placed
// once, rebuilt for each character it shows, and never taken for the menu's character.
struct GuidePopup : CharacterPopup {};

TEST_F(ModelControllerTest, APopupsCharacterIsItsOwnModelPlacedOnceAndRebuiltPerCharacter) {
    tutorialAnchor->SetLayer(21);
    // Vidoza is neither of the popup's characters, so if the popup replaced the menu's character,
    // the check in the loop would notice.
    controller->ShowMenuModel(Id::vidoza, 0, ModelScreen::Character);
    auto* popup = GameObject::Create("Guide")->AddComponent<GuidePopup>();
    struct Case {
        Id character;
        const char* modelName;
        engine::Vector2 offset;
    };
    // The second offset differs on purpose: the model must stay at (42, -3), where the first call
    // placed it, and not move to (39, -5).
    const Case cases[] = {{Id::king, "king", {42, -3}}, {Id::slick, "slick", {39, -5}}};
    const GameObject* first = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modelName);
        // Read afresh for each character, because the requests are counted by name.
        const int built = BodyRequests(c.modelName);
        popup->SetCharacter(c.character, c.offset);
        const GameObject* model = popup->characterModel();
        ASSERT_NE(model, nullptr);
        if (!first) first = model;
        EXPECT_EQ(model, first) << "one model per popup";
        EXPECT_GT(BodyRequests(c.modelName), built) << "rebuilt for the character shown";
        EXPECT_EQ(model->transform()->parent(), tutorialAnchor->transform());
        EXPECT_TRUE(model->activeInHierarchy());
        EXPECT_EQ(model->layer(), 21);
        // The first placement stays.
        EXPECT_EQ(model->transform()->localPosition(), engine::Vector3(42, -3, 50));
        EXPECT_FLOAT_EQ(model->transform()->localScale().x, 19.0f);
        const auto* character = model->GetComponent<CharacterModel>();
        EXPECT_FALSE(character->IsVisibleShadow());
        EXPECT_EQ(controller->currentlyShownModel(), Id::vidoza) << "the menu's character stays the menu's";
        // The popup holds its model itself, so the controller has no entry for this screen. Code
        // that wants the model has to ask the popup.
        EXPECT_EQ(controller->CachedEntry(ModelScreen::TutorialPopup), nullptr);
    }
    popup->HideCharacter();
    EXPECT_FALSE(first->activeSelf());
    // Hiding switches off the anchor as well as the model, so showing again must switch on both.
    // That is why the check after the next call looks at the whole hierarchy.
    EXPECT_FALSE(tutorialAnchor->activeSelf());
    // Called without an offset, which is enough here because the model was already placed.
    popup->SetCharacter(Id::king);
    EXPECT_TRUE(first->activeInHierarchy()) << "shown again after a hide";
    // Three SetCharacter calls have left a single model under the anchor.
    EXPECT_EQ(tutorialAnchor->transform()->childCount(), 1);
}

// The celebration's backdrop and its two routines on the celebration models.
class CelebrationRoutinesTest : public ModelControllerTest {
protected:
    void SetUp() override {
        ModelControllerTest::SetUp();
        GameObject* backdropObject = GameObject::Create("Backdrop");
        backdrop = backdropObject->AddComponent<Menus::CelebrationBackgroundHelper>();
        backdrop->backgroundRoot = engine::Ref<engine::Transform>(Child(backdropObject, "Root")->transform());
        // A straight line from (0, 0) to (1, 1) makes the eased progress equal to the share of
        // time elapsed, so the expected positions can be worked out by plain interpolation.
        backdrop->_bragCelebrationAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        particles = Child(backdropObject, "Sparkles")->AddComponent<engine::ParticleSystem>();
        controller->celebrationBackgroundHelper = engine::Ref<Menus::CelebrationBackgroundHelper>(backdrop);
    }
    static void ExpectRotation(const engine::Quaternion& actual, engine::Vector3 euler) {
        // Compared as quaternions, because the same rotation can be written as more than one set
        // of Euler angles.
        EXPECT_GT(std::abs(engine::Quaternion::Dot(actual, engine::Quaternion::Euler(euler))), 0.9999f)
            << euler.x << ", " << euler.y << ", " << euler.z;
    }
    static void ExpectPosition(engine::Vector3 actual, engine::Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    }

    Menus::CelebrationBackgroundHelper* backdrop = nullptr;
    engine::ParticleSystem* particles = nullptr;
};

// The run-in lasts 3.5 seconds along the backdrop's curve; the run slows from 3 to 1
// over its first 2 seconds and the sparkles from 3.5 to 0.5 over the whole of it.
TEST_F(CelebrationRoutinesTest, TheHighScoreRunInLastsThreeAndAHalfSecondsAndItsRunSettlesAfterTwo) {
    // Added to the template before the celebration is shown, so that the model made from it has a
    // run to play.
    auto* run = modelTemplate->AddComponent<CharacterAnimationControl>();
    run->_runAnimation = std::make_shared<engine::AnimationClip>("run", 1.0f, engine::WrapMode::Loop);
    Frame(0.25); // the routine's first step reads this frame's time
    PlayerSave::SetCurrentCharacterId(Id::slick);
    controller->ActivateCelebrationBoardWithStripes(Info::Boards::BoardId::normal, ModelScreen::CelebrationHighScore);
    const Menus::ModelScreenData* entry = controller->CachedEntry(ModelScreen::CelebrationHighScore);
    ASSERT_NE(entry, nullptr);
    engine::Transform* model = entry->modelTranform();
    auto* control = model->gameObject()->GetComponentInChildren<CharacterAnimationControl>(true);
    ASSERT_NE(control, nullptr);
    engine::Animation* animation = control->gameObject()->GetComponentInChildren<engine::Animation>(true);
    ASSERT_NE(animation, nullptr);
    struct Case {
        float seconds, runSpeed, sparkleSpeed;
    };
    // At 1 second the run has slowed from 3 to 3 - 2 * 1/2 = 2, and the sparkles from 3.5 to 3.5 -
    // 3 * 1/3.5 = 2.6429. From 2 seconds on the run holds at 1 while the sparkles go on slowing.
    const Case cases[] = {{0.25f, 2.75f, 3.2857f},
                          {1.0f, 2.0f, 2.6429f},
                          {2.0f, 1.0f, 1.7857f},
                          {3.0f, 1.0f, 0.9286f},
                          {3.5f, 1.0f, 0.5f}};
    // Starts at 0.25 because the routine has already counted the frame stepped before the
    // celebration, so the first case needs no further frames.
    float elapsed = 0.25f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The time carries over between cases: reaching 1.0 from 0.25 takes three frames. The
        // small margin keeps a rounding error from adding one more.
        for (; elapsed < c.seconds - 1e-4f; elapsed += 0.25f)
            Frame(0.25);
        ASSERT_NE(animation->GetState("run"), nullptr);
        EXPECT_TRUE(animation->IsPlaying("run"));
        EXPECT_NEAR(animation->GetState("run")->speed(), c.runSpeed, 1e-3f);
        EXPECT_NEAR(particles->main.simulationSpeed, c.sparkleSpeed, 1e-3f);
        const float t = c.seconds / UIModelController::DURATION;
        ExpectPosition(model->localPosition(),
                       UIModelController::CHAR_FROM_POS +
                           (UIModelController::CHAR_TO_POS - UIModelController::CHAR_FROM_POS) * t);
    }
    // A spot off the path of the run-in, so a routine that was still running would pull the model
    // away from it.
    model->SetLocalPosition(engine::Vector3(1, 1, 1));
    Frames(3, 0.25);
    ExpectPosition(model->localPosition(), {1, 1, 1}); // over: the routine no longer moves it
}

// The board unlock cycles through the board poses every 2.5 seconds; a character
// celebration shown meanwhile switches the running cycle to the character poses, and
// closing the celebration stops it and hides the backdrop.
TEST_F(CelebrationRoutinesTest, TheUnlockBackdropCyclesItsPosesAndFollowsALaterCharacterCelebration) {
    controller->ActivateCelebrationBoardWithStripes(Info::Boards::BoardId::normal, ModelScreen::CelebrationBoardUnlock);
    const Menus::ModelScreenData* entry = controller->CachedEntry(ModelScreen::CelebrationBoardUnlock);
    ASSERT_NE(entry, nullptr);
    engine::Transform* model = entry->modelTranform();
    engine::Transform* backdropRoot = backdrop->backgroundRoot.get();
    EXPECT_TRUE(backdrop->visible());
    ExpectRotation(model->localRotation(), {27, 205, 16});
    ExpectPosition(model->localPosition(), {-80, -100, -30});
    // At the start the backdrop's root has the same rotation as the model, so the two begin the
    // cycle aligned.
    ExpectRotation(backdropRoot->rotation(), {27, 205, 16});

    // Twelve frames make 3 seconds, half a second past the first change of pose.
    Frames(12, 0.25);
    ExpectRotation(model->localRotation(), {350, 140, 10});
    ExpectPosition(model->localPosition(), {-80, -100, -170});

    controller->ShowCharacterInCelebration(Id::slick, 0, ModelScreen::CelebrationCharacterUnlock, true);
    // Brings the total to 5.5 seconds, past the second change, due at about 5. The model checked
    // is still the one taken from the board celebration, and it now takes a character pose, so the
    // cycle goes on with the object it began with.
    Frames(10, 0.25);
    ExpectRotation(model->localRotation(), {0, 240, 0});
    ExpectPosition(model->localPosition(), {-80, -110, -200});
    EXPECT_TRUE(backdrop->shouldRotate) << "the character celebration turns the backdrop";

    controller->DeactivateCelebrationPopupModels();
    EXPECT_FALSE(backdrop->visible());
    EXPECT_FALSE(model->gameObject()->activeSelf());
    // The following 3 seconds are longer than one interval of the cycle, so if it had survived the
    // closing, it would have moved the model away from here.
    model->SetLocalPosition(engine::Vector3(1, 1, 1));
    Frames(12, 0.25);
    ExpectPosition(model->localPosition(), {1, 1, 1});
}

// The bundle preview dresses its character objects in turn with its character list; a
// board object takes no entry of the list and gets its board template as a child.
TEST_F(ModelControllerTest, TheBundlePreviewDressesOnlyItsCharacterObjectsInTurn) {
    GameObject* boardObject = GameObject::CreateAsset("Board");
    boardObject->AddComponent<HoverboardBundle>()->modelPrefab =
        engine::Ref<GameObject>(GameObject::CreateAsset("deck"));
    Menus::RenderTextureObject board;
    board.prefab = engine::Ref<GameObject>(boardObject);
    Menus::RenderTextureObject character;
    character.prefab = engine::Ref<GameObject>(modelTemplate);
    Menus::CharacterBoardBundleRenderTextureSetup setup;
    // The board comes first on purpose. The first character object takes vidoza and the second
    // king; had the board used up an entry, king would go to the first character object and outfit
    // 1 of vidoza would never be requested.
    setup.SetupWithOutfit({{Id::vidoza, 1, true}, {Id::king, 2, true}}, nullptr, {board, character, character}, nullptr,
                          false);
    EXPECT_EQ(bundles.Count("item vidoza_1"), 1) << "the first character object";
    EXPECT_EQ(bundles.Count("item king_2"), 1) << "the second character object";
    // Has to stop the test on failure, because the next line indexes into the list.
    ASSERT_EQ(setup.objectInstances().size(), 3u);
    const engine::Transform* boardInstance = setup.objectInstances()[0]->transform();
    ASSERT_EQ(boardInstance->childCount(), 1);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and allows a copy's name to carry a suffix.
    EXPECT_EQ(boardInstance->GetChild(0)->gameObject()->name().rfind("deck", 0), 0u) << "a copy of the board template";
}
