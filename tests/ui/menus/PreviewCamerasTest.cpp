/*
 * Checks the menus' preview cameras from three sides: the settings put on a camera, the placement
 * of a model per screen, and the pool that lends cameras to widgets showing a render texture. The
 * settings and placement tests work on objects they build themselves. The pool tests share a
 * fixture that builds a manager from a camera prefab, a root and a template texture. Setups are
 * not handed that manager and depend on the current instance, so it must exist before a setup
 * runs. From there a setup borrows a camera, puts copies of its objects under the camera's anchor
 * and shows the texture in the widget, until a release or a hidden widget gives the camera back.
 */
#include "engine/animation/Animation.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "foundation/utilities/text/Layers.h"
#include "presentation/boards/HoverboardBundle.h"
#include "ui/menus/models/CameraSettings.h"
#include "ui/menus/models/FirstPurchaseBonusBannerPreview.h"
#include "ui/menus/models/ModelScreenData.h"
#include "ui/menus/models/ModelScreenSetup.h"
#include "ui/menus/models/RenderTextureCamera.h"
#include "ui/menus/models/RenderTextureManager.h"
#include "ui/menus/models/RenderTextureSetups.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace Menus;
using engine::GameObject;
using engine::Vector3;

namespace {

// Compares axis by axis with a tolerance of 0.001, since rotated or scaled floats rarely match
// exactly. A miss is reported at these lines, not at the caller, so loops set a SCOPED_TRACE to
// tell which case failed.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// Makes a new object on every call, so a test that calls it once per case starts without settings
// left by the previous case.
engine::Camera* MakeCamera() {
    return GameObject::Create("camera")->AddComponent<engine::Camera>();
}

} // namespace

class PreviewCameraSettingsTest : public EngineTest {
protected:
    // The layer table is reset before it is read, so the number kept for the test belongs to the
    // fresh table.
    void SetUp() override {
        EngineTest::SetUp();
        Layers::ResetForTests();
        renderLayer = Layers::Instance()._RENDERTEXTURE;
        // Rejects 0, which is also the field's initial value, and negative numbers, for which 1 <<
        // renderLayer would be undefined. A fatal failure in SetUp keeps the test body from
        // running.
        ASSERT_GT(renderLayer, 0);
    }
    int32_t renderLayer = 0;
};

TEST_F(PreviewCameraSettingsTest, AnEmptyOverrideLeavesThePreviewDefaults) {
    engine::Camera* camera = MakeCamera();
    CameraSettings none;
    // A null pointer and an override with nothing set must give the same result, so a caller
    // without special settings may pass either.
    for (const CameraSettings* override : std::vector<const CameraSettings*>{nullptr, &none}) {
        // Moves the field of view away from 35 before each call. On the second pass the camera
        // would otherwise still hold 35 from the first, and the check could pass without the call
        // writing anything.
        camera->SetFieldOfView(60);
        CameraSettings::ApplyRenderTextureCameraSettings(*camera, override);
        EXPECT_EQ(camera->clearFlags(), engine::CameraClearFlags::Skybox);
        EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.3f);
        EXPECT_FLOAT_EQ(camera->farClipPlane(), 15.0f);
        EXPECT_FLOAT_EQ(camera->fieldOfView(), 35.0f);
        EXPECT_FLOAT_EQ(camera->depth(), 20.0f);
        EXPECT_EQ(camera->backgroundColor(), engine::Color(0, 0, 0, 0));
        EXPECT_EQ(camera->gameObject()->layer(), renderLayer);
        // The culling mask has one bit per layer, while the object's layer is a plain index: layer
        // 8 would give a mask of 256. Equality, rather than a bit test, proves that the camera
        // draws no other layer.
        EXPECT_EQ(camera->cullingMask(), 1 << renderLayer);
    }
}

TEST_F(PreviewCameraSettingsTest, AnOverrideChangesOnlyTheFieldsItSets) {
    struct Case {
        const char* what;
        CameraSettings override;
        engine::Color background;
        float nearPlane;
        float farPlane;
    };
    // Each override leaves the other's fields unset, so each case proves both that a set field
    // wins and that an unset one falls back: white keeps the planes at 0.3 and 15, while planes
    // keeps the transparent black background.
    CameraSettings white;
    white.backgroundColor = engine::Color::white();
    CameraSettings planes;
    planes.nearClipPlane = 1;
    planes.farClipPlane = 100;
    const std::vector<Case> cases{
        {"colour only", white, engine::Color::white(), 0.3f, 15.0f},
        {"planes only", planes, engine::Color(0, 0, 0, 0), 1.0f, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Camera* camera = MakeCamera();
        CameraSettings::ApplyRenderTextureCameraSettings(*camera, &c.override);
        EXPECT_EQ(camera->backgroundColor(), c.background);
        EXPECT_FLOAT_EQ(camera->nearClipPlane(), c.nearPlane);
        EXPECT_FLOAT_EQ(camera->farClipPlane(), c.farPlane);
        // The remaining values are not touched by either override and must equal the defaults of
        // the previous test.
        EXPECT_EQ(camera->clearFlags(), engine::CameraClearFlags::Skybox);
        EXPECT_FLOAT_EQ(camera->fieldOfView(), 35.0f);
        EXPECT_FLOAT_EQ(camera->depth(), 20.0f);
        EXPECT_EQ(camera->cullingMask(), 1 << renderLayer);
    }
}

TEST(ModelScreenSetupTest, ScaleOnAllAxesCountsZeroAsSetAndMinusOneAsUnset) {
    struct Case {
        int32_t onAllAxes;
        Vector3 expected;
    };
    // Zero is a real scale and collapses the model to {0, 0, 0}. Only -1 among these falls back to
    // localScale, giving {2, 3, 4}, and 21 replaces it with {21, 21, 21}. A check such as "greater
    // than zero" in SetLocalScale would break the first case.
    for (const Case& c : {Case{0, {0, 0, 0}}, Case{-1, {2, 3, 4}}, Case{21, {21, 21, 21}}}) {
        SCOPED_TRACE(c.onAllAxes);
        ModelScreenSetup setup;
        // Three different numbers, so a mixed-up axis shows as well as a wrong choice between the
        // two fields.
        setup.localScale = {2, 3, 4};
        setup.localScaleOnAllAxes = c.onAllAxes;
        engine::Transform* t = GameObject::CreateAsset("model")->transform();
        setup.SetLocalScale(t);
        ExpectNear(t->localScale(), c.expected);
    }
}

TEST(ModelScreenSetupTest, EveryShowingPlacesTheModelAndPutsTheMenuCameraAtItsOriginUnturnedAtZeroScale) {
    struct Case {
        ModelScreen screen;
        Vector3 position;
        float scale;
    };
    // Pins the placement table as the menus use it. A deliberate change to a screen's position or
    // scale has to be made here too.
    const std::vector<Case> cases{
        {ModelScreen::Character, {0, 0, 0}, 21},
        {ModelScreen::GameOver, {0, 0, 0}, 18},
        {ModelScreen::Boards, {-30, 0, 100}, 21},
        {ModelScreen::FirstPurchaseBonusBigCharacter, {26, -64, 0}, 18},
        {ModelScreen::ShopScreenPromotion, {0, 0, 0}, 15},
        {ModelScreen::WeeklyChallengeRewardScreen, {-3, -110, -12}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.screen));
        const ModelScreenSetup* setup = ModelScreenSetups::GetScreenSetup(c.screen);
        // The lookup can return null, as the end of this test shows, so the pointer is checked
        // before it is used.
        ASSERT_NE(setup, nullptr);
        GameObject* model = GameObject::CreateAsset("model");
        GameObject* child = GameObject::CreateAsset("part");
        child->transform()->SetParent(model->transform(), false);
        engine::Transform* camera = GameObject::CreateAsset("camera3d")->transform();
        // Starts the camera with a position, rotation and scale that all differ from the expected
        // result, so the checks below fail if SetupScreen leaves one of them alone.
        camera->SetLocalPosition({5, 6, 7});
        camera->SetLocalRotation(engine::Quaternion::Euler({10, 20, 30}));
        camera->SetLocalScale({1, 1, 1});
        setup->SetupScreen(model->transform(), camera, 9);
        ExpectNear(model->transform()->localPosition(), c.position);
        ExpectNear(model->transform()->localScale(), {c.scale, c.scale, c.scale});
        // The layer is checked on the child, not the model, to show that SetupScreen carries the 9
        // it was given down the hierarchy.
        EXPECT_EQ(child->layer(), 9);
        ExpectNear(camera->localScale(), {0, 0, 0});
        ExpectNear(camera->localPosition(), {0, 0, 0});
        // A quaternion and its negative describe the same turn, hence the absolute value. The
        // limit of 0.9999 allows about 1.6 degrees of error, while the starting rotation gives
        // roughly 0.95 and would fail.
        EXPECT_GT(std::abs(engine::Quaternion::Dot(camera->localRotation(), engine::Quaternion::identity())), 0.9999f);
    }
    // These screens have no setup and the lookup answers null, so code that handles an arbitrary
    // screen must test the result before calling SetupScreen.
    for (ModelScreen none : {ModelScreen::TutorialPopup, ModelScreen::Popup, ModelScreen::DuelResultPopup,
                             ModelScreen::CurrencyPackPromotionPopup})
        EXPECT_EQ(ModelScreenSetups::GetScreenSetup(none), nullptr);
}

TEST_F(PreviewCameraSettingsTest, APreviewCameraStartsFreeAndAnEntryWithoutCameraIsInactive) {
    GameObject* go = GameObject::Create("preview camera");
    auto* camera = go->AddComponent<engine::Camera>();
    RenderTextureCamera pooled(camera, go);
    // Wrapping a camera must leave its object switched off and the entry marked as not in use, so
    // it does not render before it is lent.
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(pooled.isActive);
    // The entry is built with a model but a null camera. Asking for the camera's state must then
    // answer false instead of following the null pointer, and must not affect the model's answer.
    ModelScreenData entry(GameObject::Create("model"), nullptr, Characters::CharacterId::slick, 0);
    EXPECT_FALSE(entry.isCameraActive());
    EXPECT_TRUE(entry.isModelActive());
}

// ---- the pool

class PreviewPoolTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Layers::ResetForTests();
        cameraPrefab = GameObject::CreateAsset("PreviewCamera");
        cameraPrefab->AddComponent<engine::Camera>();
        // The anchor is a child of the prefab, so each camera copied from it brings its own anchor
        // and the objects of two previews stay apart.
        GameObject::CreateAsset("Anchor")->transform()->SetParent(cameraPrefab->transform(), false);
        GameObject* scene = GameObject::Create("RenderTextureManager");
        manager = scene->AddComponent<RenderTextureManager>();
        manager->_cameraPrefab = engine::Ref<GameObject>(cameraPrefab);
        manager->_renderTextureCamerasRoot = engine::Ref<engine::Transform>(scene->transform());
        // The template's 128 by 64 size and its antialiasing of 4 differ from what the tests
        // expect of a texture made without copied settings, so a test can tell which values came
        // from the template.
        manager->_renderTexturePrefab = std::make_shared<engine::RenderTexture>(128, 64, 16);
        manager->_renderTexturePrefab->SetAntiAliasing(4);
        objectPrefab = GameObject::CreateAsset("Coin");
    }
    engine::ui::TextureWidget* Widget(int32_t width, int32_t height) {
        auto* widget = GameObject::Create("Preview")->AddComponent<engine::ui::TextureWidget>();
        widget->SetDimensions(width, height);
        return widget;
    }
    // Returns a new one-element list per call, but every list refers to the same prefab. The
    // position differs on each axis so that a swapped coordinate is noticed.
    std::vector<RenderTextureObject> Objects() {
        RenderTextureObject object;
        object.name = "coin";
        object.prefab = engine::Ref<GameObject>(objectPrefab);
        object.position = {1, 2, 3};
        return {object};
    }
    // Gives null both when the widget shows nothing and when its texture is of another kind, so
    // tests assert on the result before reading from it.
    engine::RenderTexture* Shown(engine::ui::TextureWidget* widget) {
        return dynamic_cast<engine::RenderTexture*>(widget->mainTexture().get());
    }
    // Skips children that are switched off, so the number tells how many objects can be seen
    // rather than how many are still attached.
    static int ActiveChildren(engine::Transform* anchor) {
        int n = 0;
        for (int32_t i = 0; i < anchor->childCount(); ++i)
            n += anchor->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }

    GameObject* cameraPrefab = nullptr;
    GameObject* objectPrefab = nullptr;
    RenderTextureManager* manager = nullptr;
};

TEST_F(PreviewPoolTest, TwoPreviewsUseTwoCamerasAndAThirdReusesTheFreedOneWithANewTexture) {
    DefaultRenderTextureSetup first, second, third;
    first.Setup(Widget(10, 10), Objects(), nullptr, false, true);
    second.Setup(Widget(10, 10), Objects(), nullptr, false, true);
    ASSERT_EQ(manager->cameras().size(), 2u);
    EXPECT_FLOAT_EQ(manager->cameras()[0]->cameraGo()->transform()->localPosition().y, 0.0f);
    // Cameras share a layer, so distance has to separate them. With the default far plane of 15, a
    // gap of 10000 keeps one preview's objects out of the other's picture.
    EXPECT_FLOAT_EQ(manager->cameras()[1]->cameraGo()->transform()->localPosition().y, 10000.0f);

    // A weak pointer watches the texture without owning it. A shared pointer here would itself
    // keep the texture alive, and the expiry check below could not succeed.
    std::weak_ptr<engine::RenderTexture> firstTexture = manager->cameras()[0]->renderTexture;
    first.ReleaseRenderTexture();
    EXPECT_FALSE(firstTexture.expired()) << "a freed camera keeps its texture until it is lent again";
    // The counter is static and carries on across tests, so only its growth is compared. It is
    // read after the release to tie the one destruction to the third setup.
    const int64_t destroyed = engine::RenderTexture::destroyedCount();
    third.Setup(Widget(10, 10), Objects(), nullptr, false, true);
    EXPECT_EQ(manager->cameras().size(), 2u);
    // Expiry needs every shared owner to have let go, so this also shows that the first widget no
    // longer holds the texture.
    EXPECT_TRUE(firstTexture.expired());
    EXPECT_EQ(engine::RenderTexture::destroyedCount(), destroyed + 1);
    EXPECT_EQ(manager->cameras()[0]->renderTexture.get(), Shown(third.texture.get()));
}

TEST_F(PreviewPoolTest, ACopiedPoolMakesItsCamerasUnderItsOwnRootAndFromTheSharedPrefab) {
    GameObject* pool = GameObject::CreateAsset("Pool");
    auto* original = pool->AddComponent<RenderTextureManager>();
    // The two references must behave differently when the pool is copied. The prefab lies outside
    // the pool's hierarchy and stays shared, while the root below lies inside it and must be
    // redirected to the copy's own transform.
    original->_cameraPrefab = engine::Ref<GameObject>(cameraPrefab);
    original->_renderTextureCamerasRoot = engine::Ref<engine::Transform>(pool->transform());
    GameObject* copy = engine::Instantiate(pool);
    auto* copied = copy->GetComponent<RenderTextureManager>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->_cameraPrefab.get(), cameraPrefab);
    RenderTextureCamera* camera = copied->CreateNewCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->cameraGo()->transform()->parent(), copy->transform()) << "not under the template";
}

TEST_F(PreviewPoolTest, ATextureIsTwiceTheWidgetAndNamedAfterThePool) {
    DefaultRenderTextureSetup setup;
    setup.Setup(Widget(300, 200), Objects(), nullptr, false, false);
    engine::RenderTexture* texture = Shown(setup.texture.get());
    ASSERT_NE(texture, nullptr);
    // Size comes from the widget, not the template: 300 by 200 doubles to 600 by 400.
    EXPECT_EQ(texture->width(), 600);
    EXPECT_EQ(texture->height(), 400);
    EXPECT_EQ(texture->depth(), 16);
    EXPECT_EQ(texture->name(), "RenderTexture1");
    EXPECT_EQ(texture->antiAliasing(), 1) << "settings are copied only when asked";
}

TEST_F(PreviewPoolTest, ObjectsGoUnderTheAnchorKeepingTheirPlacementAndAClipGetsAnAnimationAnchor) {
    std::vector<RenderTextureObject> objects = Objects();
    RenderTextureObject animated = objects[0];
    animated.animationClip = std::make_shared<engine::AnimationClip>("spin", 1.0f);
    objects.push_back(animated);
    DefaultRenderTextureSetup setup;
    setup.Setup(Widget(10, 10), objects, nullptr, false, true);
    engine::Transform* anchor = manager->cameras()[0]->GetAnchor();
    // The animated object gets a holder between itself and the anchor, so the anchor still has one
    // direct child per entry, in list order. Code that walks the anchor's children meets the
    // holder, not the instance.
    ASSERT_EQ(anchor->childCount(), 2);
    ExpectNear(anchor->GetChild(0)->localPosition(), {1, 2, 3});
    EXPECT_EQ(anchor->GetChild(0)->gameObject()->layer(), Layers::Instance()._RENDERTEXTURE);
    EXPECT_EQ(anchor->GetChild(1)->gameObject()->name(), setup.objectInstances()[1]->name() + "_AnimationAnchor");
    EXPECT_EQ(setup.objectInstances()[1]->transform()->parent(), anchor->GetChild(1));
}

TEST_F(PreviewPoolTest, DisablingTheWidgetFreesTheCameraAndEnablingItBuildsAnew) {
    engine::ui::TextureWidget* widget = Widget(10, 10);
    DefaultRenderTextureSetup setup;
    setup.Setup(widget, Objects(), nullptr, false, true);
    engine::RenderTexture* before = Shown(widget);
    ASSERT_NE(before, nullptr);

    // From here on the test does not call the setup again; switching the widget's object off and
    // on is enough to drive the release and the rebuild.
    widget->gameObject()->SetActive(false);
    EXPECT_EQ(manager->lentCount(), 0);
    EXPECT_EQ(widget->mainTexture(), nullptr);
    EXPECT_FALSE(widget->enabled());
    // The camera and texture are given up at once, but the copied objects are only checked for
    // after a frame, because destruction is deferred.
    Frame();
    EXPECT_EQ(manager->cameras()[0]->GetAnchor()->childCount(), 0);

    widget->gameObject()->SetActive(true);
    // No frame passes between enabling and these checks, so the rebuild must happen inside
    // SetActive, or the widget would have nothing to show at first.
    EXPECT_EQ(manager->lentCount(), 1);
    EXPECT_TRUE(widget->enabled());
    ASSERT_NE(Shown(widget), nullptr);
    EXPECT_EQ(ActiveChildren(manager->cameras()[0]->GetAnchor()), 1);
    EXPECT_EQ(Shown(widget)->antiAliasing(), 4) << "a rebuild copies the template's settings";
}

// A popup sets its preview up while it is still hidden: the first showing shows that
// build, not a second one beside it on a second camera; a later hide and show builds anew.
TEST_F(PreviewPoolTest, ASetupMadeWhileTheWidgetIsHiddenIsBuiltOnceWhenItShows) {
    engine::ui::TextureWidget* widget = Widget(10, 10);
    widget->gameObject()->SetActive(false);
    DefaultRenderTextureSetup setup;
    setup.Setup(widget, Objects(), nullptr, false, true);
    ASSERT_EQ(setup.objectInstances().size(), 1u);
    // Kept only to compare identity: the same address after showing proves that the first build
    // was used and not replaced by an equal one.
    engine::GameObject* built = setup.objectInstances()[0].get();

    widget->gameObject()->SetActive(true);
    // Lets deferred work run before counting, so a second build or a late destruction would be
    // seen.
    Frame();
    EXPECT_EQ(manager->lentCount(), 1);
    ASSERT_EQ(setup.objectInstances().size(), 1u);
    EXPECT_EQ(setup.objectInstances()[0].get(), built);
    EXPECT_EQ(ActiveChildren(manager->cameras()[0]->GetAnchor()), 1);

    widget->gameObject()->SetActive(false);
    Frame();
    widget->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(manager->lentCount(), 1);
    // Still one after a second build, so the list of instances must be emptied on hiding rather
    // than appended to.
    EXPECT_EQ(setup.objectInstances().size(), 1u);
    EXPECT_EQ(ActiveChildren(manager->cameras()[0]->GetAnchor()), 1);
}

TEST_F(PreviewPoolTest, SettingUpAgainWithoutChangeStillShowsTheObjects) {
    engine::ui::TextureWidget* widget = Widget(10, 10);
    DefaultRenderTextureSetup setup;
    setup.Setup(widget, Objects(), nullptr, false, true);
    // Whether the second call rebuilds or keeps the first build is left open. What counts is the
    // state after a frame: one camera lent and one visible object, with nothing removed late by
    // the repeated call.
    setup.Setup(widget, Objects(), nullptr, false, true);
    Frame();
    EXPECT_EQ(manager->lentCount(), 1);
    ASSERT_NE(Shown(widget), nullptr);
    EXPECT_EQ(ActiveChildren(manager->cameras()[0]->GetAnchor()), 1);
}

TEST_F(PreviewPoolTest, ADestroyedManagerIsNoLongerTheInstance) {
    EXPECT_EQ(RenderTextureManager::instance(), manager);
    engine::Destroy(manager->gameObject());
    // Destroy takes effect with the frame, so the instance is checked afterwards.
    Frame();
    EXPECT_EQ(RenderTextureManager::instance(), nullptr);
    DefaultRenderTextureSetup setup;
    engine::ui::TextureWidget* widget = Widget(10, 10);
    // Without a manager a setup must return quietly and leave the widget empty, as can happen when
    // a menu outlives the pool.
    setup.Setup(widget, Objects(), nullptr, false, true);
    EXPECT_EQ(widget->mainTexture(), nullptr);
}

TEST_F(PreviewPoolTest, ReleasingATextureNoCameraHoldsDoesNothing) {
    DefaultRenderTextureSetup setup;
    setup.Setup(Widget(10, 10), Objects(), nullptr, false, true);
    // No camera owns this texture, so the release must find no match and leave the one lent camera
    // alone.
    manager->ReleaseTexture(std::make_shared<engine::RenderTexture>(4, 4, 0));
    EXPECT_EQ(manager->lentCount(), 1);
}

TEST_F(PreviewPoolTest, TheFirstPurchaseBannerDrawsItsPreviewOnceWhateverTheNumberOfShowings) {
    GameObject* banner = GameObject::Create("FirstPurchaseBanner");
    auto* preview = banner->AddComponent<Menus::FirstPurchaseBonusBannerPreview>();
    preview->texture = engine::Ref<engine::ui::TextureWidget>(Widget(100, 50));
    preview->renderTextureObjects = Objects();
    // The banner is reached through the interface, so the lookup must find a component by its
    // IPreviewSetup base as well as by its own class.
    IPreviewSetup* asBanner = banner->GetComponent<IPreviewSetup>();
    ASSERT_NE(asBanner, nullptr);
    for (int showing = 0; showing < 3; ++showing)
        asBanner->Setup();
    // Three calls to Setup must leave one lent camera and one visible object; a build per showing
    // would raise both to three.
    EXPECT_EQ(manager->lentCount(), 1);
    ASSERT_NE(Shown(preview->texture.get()), nullptr);
    EXPECT_EQ(Shown(preview->texture.get())->width(), 200);
    EXPECT_EQ(ActiveChildren(manager->cameras()[0]->GetAnchor()), 1);
}

// The character preview's entry hands its two flags on crossed: what the caller calls
// new content decides whether the template's sampling is copied.
TEST_F(PreviewPoolTest, TheCharacterPreviewCopiesTheTemplatesSettingsWhenAskedForNewContent) {
    struct Case {
        const char* name;
        bool willChangeContent;
        bool copySettings;
        // 4 is the template's value from the fixture, 1 that of a texture whose settings were not
        // copied.
        int32_t antiAliasing;
    };
    const std::vector<Case> cases = {
        {"new content, no copy asked", true, false, 4},
        {"a copy asked, same content", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterRenderTextureSetup setup;
        engine::ui::TextureWidget* widget = Widget(10, 10);
        setup.Setup(Characters::CharacterId::slick, 0, widget, Objects(), nullptr, c.willChangeContent, c.copySettings,
                    true);
        ASSERT_NE(Shown(widget), nullptr);
        EXPECT_EQ(Shown(widget)->antiAliasing(), c.antiAliasing);
        // Gives the camera back before the next case, so each case begins with none lent.
        setup.ReleaseRenderTexture();
    }
}

// The board preview puts the board's template (the last set's base model when a set has
// one) under the board object, and with abilities shown each set's parts: its model, and
// the menu effects whose in-run effects the set has.
TEST_F(PreviewPoolTest, TheBoardPreviewAddsTheBaseModelAndWithAbilitiesEachSetsParts) {
    // Each asset's name serves as its identity, since the test later recognises copies by the name
    // of their template.
    auto asset = [](const char* name) { return engine::Ref<GameObject>(GameObject::CreateAsset(name)); };
    HoverboardBundle::CustomSet plain;
    HoverboardBundle::CustomSet fins;
    fins.baseModelPrefab = asset("finsBase");
    fins.modelPrefab = asset("fins");
    fins.ExtraFXPrefab = asset("trail");
    fins.ExtraMenuFXPrefab = asset("menuTrail");
    fins.VanityMenuFxPrefab = asset("menuSparks"); // no in-run sparks: not added
    // This set has no model of its own, so with abilities shown it adds just menuWings, which is
    // allowed because its in-run counterpart VanityFxPrefab is set.
    HoverboardBundle::CustomSet wings;
    wings.baseModelPrefab = asset("wingsBase");
    wings.VanityFxPrefab = asset("sparks");
    wings.VanityMenuFxPrefab = asset("menuWings");
    struct Case {
        const char* name;
        std::vector<HoverboardBundle::CustomSet> sets;
        bool showAbilities;
        std::string parent;
        std::vector<std::string> parts;
    };
    // With fins then wings, the last base model wins and the parent is wingsBase. The parts follow
    // set by set: fins and menuTrail from the first, menuWings from the second. Hiding abilities
    // drops the parts but not the base model, and without one the bundle's own deck is used.
    const std::vector<Case> cases = {
        {"sets without a base model", {plain, plain}, true, "deck", {}},
        {"abilities hidden", {fins, wings}, false, "wingsBase", {}},
        {"abilities shown", {fins, wings}, true, "wingsBase", {"fins", "menuTrail", "menuWings"}},
        {"no sets", {}, true, "deck", {}},
    };
    // A copy's name without the engine's "(Clone)" mark: the template it came from.
    auto from = [](const GameObject* copy) {
        std::string name = copy->name();
        // Cuts from the mark to the end, so "fins(Clone)" becomes "fins"; a name without the mark
        // is returned unchanged.
        if (const size_t mark = name.find("(Clone)"); mark != std::string::npos) name.erase(mark);
        return name;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* boardObject = GameObject::CreateAsset("Board");
        auto* bundle = boardObject->AddComponent<HoverboardBundle>();
        bundle->modelPrefab = asset("deck");
        bundle->_customSets = c.sets;
        RenderTextureObject object;
        object.prefab = engine::Ref<GameObject>(boardObject);
        BoardRenderTextureSetup setup;
        setup.Setup(c.showAbilities, Widget(10, 10), {object}, nullptr, false, true);
        GameObject* parent = setup._boardParent.get();
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(from(parent), c.parent);
        ASSERT_EQ(setup.objectInstances().size(), 1u);
        EXPECT_EQ(parent->transform()->parent(), setup.objectInstances()[0]->transform());
        std::vector<std::string> parts;
        for (int32_t i = 0; i < parent->transform()->childCount(); ++i)
            parts.push_back(from(parent->transform()->GetChild(i)->gameObject()));
        // Comparing whole lists checks order and count too, so an unexpected extra such as
        // menuSparks fails the case. The templates have no children of their own, so whatever
        // hangs here was added by the setup.
        EXPECT_EQ(parts, c.parts);
        setup.ReleaseRenderTexture();
    }
}
