/*
 * Builds the object tree that the menus' model controller works with: its anchors, the model
 * template, the celebration backdrop and, beside it, a pool of preview cameras. Create drives
 * everything and the helpers above it each build one branch. Order matters throughout: the layer
 * is set before children copy it, and the controller's fields are filled while its object is
 * inactive, so that activation finds them complete.
 */
#include "ui/menus/models/UIModelControllerScene.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/utilities/text/Layers.h"
#include "presentation/animation/AnimationSpeedRandomizer.h"
#include "presentation/character/CharacterAnimationControl.h"
#include "presentation/menu/BoardAnimation.h"
#include "presentation/run/PresentationScene.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/effects/menu/CelebrationCircularCloner.h"
#include "ui/framework/effects/menu/ScrollUV.h"
#include "ui/framework/effects/rendering/ParticleSystemSizeScaler.h"
#include "ui/menus/characters/LogoCharacterHelper.h"
#include "ui/menus/models/CelebrationBackgroundHelper.h"
#include "ui/menus/models/RenderTextureManager.h"
#include "ui/menus/models/UIModelController.h"

#include <memory>
#include <string>
#include <utility>

namespace Menus {

namespace {

// The layer is copied once, at creation. Nothing here passes on a later change, so a parent must
// have its final layer before its children are made.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform()->SetParent(parent.transform(), false);
    child->SetLayer(parent.layer());
    return child;
}

// Gives a clip a name, a length and looping, and adds no curves to it.
std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float seconds) {
    return std::make_shared<engine::AnimationClip>(name, seconds, engine::WrapMode::Loop);
}

// The stripes behind a celebrated model, hidden until a celebration shows them.
CelebrationBackgroundHelper* Backdrop(engine::GameObject& parent) {
    engine::GameObject* object = Child(parent, UIModelControllerScene::kBackdropName);
    // Switched off before any component is added, so the ones below get their fields before they
    // first wake, just as the controller does in Create.
    object->SetActive(false);
    engine::GameObject* root = Child(*object, "Stripes");
    root->AddComponent<engine::MeshRenderer>();
    engine::GameObject* cloner = Child(*root, "Cloner");
    engine::GameObject* stripe = Child(*cloner, "Stripe");
    stripe->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Stripe"));
    // Light runs out along each stripe; its particles come out as large as the
    // stripe is drawn.
    stripe->AddComponent<UI::Effects::ScrollUV>()->_uvSpeed = {0.0f, 0.5f};
    engine::GameObject* particles = Child(*stripe, "Particles");
    particles->AddComponent<engine::ParticleSystem>();
    particles->AddComponent<UI::Effects::ParticleSystemSizeScaler>();
    // Each copy shimmers from its own point of the loop and at its own pace.
    auto* shimmer = stripe->AddComponent<engine::Animation>();
    const std::shared_ptr<engine::AnimationClip> clip = Clip("stripeShimmer", 3.0f);
    // Registered under its own name and then made the default clip, so it can be reached by name
    // or played without one.
    shimmer->AddClip(clip, clip->name());
    shimmer->SetClip(clip);
    stripe->AddComponent<OffsetAnimation>();
    auto* pace = stripe->AddComponent<AnimationSpeedRandomizer>();
    pace->_animation = engine::Ref<engine::Animation>(shimmer);
    // With the 3 second clip these limits give loops between 3 / 1.2 = 2.5 and 3 / 0.8 = 3.75
    // seconds, so neighbouring stripes drift apart instead of pulsing together.
    pace->_minAnimationSpeed = 0.8f;
    pace->_maxAnimationSpeed = 1.2f;
    // The stripe is the pattern for the copies. Its scrolling, particles and shimmer are all
    // attached by now, so a copy has them too; add further parts above this line.
    cloner->AddComponent<UI::Effects::CelebrationCircularCloner>()->_targetObject = stripe;
    auto* backdrop = object->AddComponent<CelebrationBackgroundHelper>();
    // The cloner is nested under this root, so turning the root turns the whole ring, while
    // turning the cloner leaves the root as it is.
    backdrop->backgroundRoot = root->transform();
    backdrop->celebrationCloner = cloner->transform();
    // The brag celebration's run-in eases in and out over its course.
    backdrop->_bragCelebrationAnimationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    return backdrop;
}

// The pool of preview cameras that draws 3D models into the widgets of store cells,
// offers and headers: each camera on the render-texture layer, its first child the
// anchor the drawn objects hang under.
void RenderTexturePool(engine::GameObject& parent) {
    const int32_t layer = Layers::NameToLayer("RENDERTEXTURE");
    // Created as an asset because it serves as the pool's camera prefab, a template and not an
    // object of the scene. Child would make a scene object, so the anchor below is also built by
    // hand, layer included.
    engine::GameObject* camera = engine::GameObject::CreateAsset("RenderTextureCamera");
    camera->SetLayer(layer);
    // The mask has a single bit set, so the camera draws just this layer: index 8 would give 1 <<
    // 8 = 256. The shift needs an index from 0 to 31, so the layer name must be a known one.
    camera->AddComponent<engine::Camera>()->SetCullingMask(1 << layer);
    engine::GameObject* anchor = engine::GameObject::CreateAsset("Anchor");
    // Has to remain the first child attached to the camera, because the anchor is found by that
    // position.
    anchor->transform()->SetParent(camera->transform(), false);
    anchor->SetLayer(layer);
    engine::GameObject* object = Child(parent, UIModelControllerScene::kRenderTexturesName);
    auto* pool = object->AddComponent<RenderTextureManager>();
    pool->_cameraPrefab = engine::Ref<engine::GameObject>(camera);
    pool->_renderTextureCamerasRoot = engine::Ref<engine::Transform>(object->transform());
    pool->_renderTexturePrefab = std::make_shared<engine::RenderTexture>(256, 256, 16);
}

} // namespace

// Returns null, with nothing created, when the screens have no 3D menu elements. Otherwise the new
// tree hangs under those elements and the returned pointer is only a way to reach the controller.
UIModelController* UIModelControllerScene::Create(UIScreenController& screens) {
    engine::GameObject* elements = screens.MenuElements3D.get();
    if (!elements) return nullptr;
    engine::GameObject* object = engine::GameObject::Create(kControllerName);
    object->transform()->SetParent(elements->transform(), false);
    // The models go onto the 3D menu camera's layer; the anchors start there too.
    if (const engine::Camera* camera = screens.Camera3D.get()) object->SetLayer(camera->gameObject()->layer());
    // Its values first: the controller wakes with them.
    object->SetActive(false);
    auto* controller = object->AddComponent<UIModelController>();
    // Pairs each anchor field with the name of its object, so a further anchor of this kind takes
    // one more row. The names follow the fields, except that the masked anchor's object drops the
    // leading underscore.
    const std::pair<engine::Ref<engine::GameObject> UIModelController::*, const char*> anchors[] = {
        {&UIModelController::CharacterAnchor, "CharacterAnchor"},
        {&UIModelController::GameOverAnchor, "GameOverAnchor"},
        {&UIModelController::CelebrationPopupAnchor, "CelebrationPopupAnchor"},
        {&UIModelController::TutorialPopupAnchor, "TutorialPopupAnchor"},
        {&UIModelController::HuntPrizeAnchor, "HuntPrizeAnchor"},
        {&UIModelController::PauseScreenAnchor, "PauseScreenAnchor"},
        {&UIModelController::WeeklyHuntRewardAnchor, "WeeklyHuntRewardAnchor"},
        {&UIModelController::DailyChallengeRewardAnchor, "DailyChallengeRewardAnchor"},
        {&UIModelController::FirstPurchaseBonusAnchor, "FirstPurchaseBonusAnchor"},
        {&UIModelController::CharacterPromotionAnchor, "CharacterPromotionAnchor"},
        {&UIModelController::_maskedCharacterAnchor, "MaskedCharacterAnchor"},
    };
    // Each row makes one child and stores it through the member pointer: the HuntPrizeAnchor row
    // creates an object of that name and assigns it to controller->HuntPrizeAnchor. The layer was
    // set above, so the anchors receive it.
    for (const auto& [field, name] : anchors)
        controller->*field = Child(*object, name);
    using Fit = UIScaleDown3dModels::ScaleAnchorType;
    // Must follow the loop above, which creates these anchors. The three pairs need one common
    // type for the list to compile, hence get() on every anchor.
    for (const auto& [anchor, type] : {std::pair{controller->CharacterAnchor.get(), Fit::CharacterAnchor},
                                       std::pair{controller->GameOverAnchor.get(), Fit::GameOverAnchor},
                                       std::pair{controller->TutorialPopupAnchor.get(), Fit::TutorialPupupAnchor}})
        anchor->AddComponent<UIScaleDown3dModels>()->anchorType = type;
    engine::GameObject* model = PresentationScene::CreateCharacterModelTemplate();
    // The high-score celebration's run-in runs the model with it.
    model->AddComponent<CharacterAnimationControl>()->_runAnimation = Clip("run", 0.5f);
    // Assigned once the run clip is in place, so models made from the template carry it.
    controller->ModelPrefab = model;
    controller->celebrationBackgroundHelper = Backdrop(*object);
    controller->_firstPurchaseBonusIdleAnimation = Clip("firstPurchaseBonusIdle", 2.0f);
    controller->_firstPurchaseBonusBreakDanceAnimation = Clip("firstPurchaseBonusBreakDance", 3.0f);
    controller->_firstPurchaseBonusBreakDanceAnimation2 = Clip("firstPurchaseBonusBreakDance2", 3.0f);
    controller->_festiveDuskBreathAnimation = Clip("festiveDuskBreath", 2.5f);
    // The controller wakes here. Any field it needs on waking has to be assigned above this line.
    object->SetActive(true);
    // Hung under the menu elements and not under the controller's object, so hiding that object
    // leaves the preview cameras alone.
    RenderTexturePool(*elements);
    return controller;
}

} // namespace Menus
