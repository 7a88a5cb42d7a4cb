/*
 * Assembles the loading scene in code: a controller object, a UI root with its widgets below it,
 * and a splash picture under its own camera. Build keeps the controller's object inactive while it
 * creates the children and stores their pointers, and activates it as the last step. Child does
 * the create, parent and add-component work for the widgets, the splash camera and the splash
 * renderer.
 */
#include "startup/LoadingScene.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/TexturedMaterial.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "startup/SplashScaler.h"

#include <memory>

namespace LoadLevel {

namespace {

// Back and front of the bar share this size, so a full foreground covers the background.
constexpr int32_t kBarWidth = 600;
constexpr int32_t kBarHeight = 24;
constexpr float kSplashCameraSize = 5.0f;

// Returns the new component, not its object; callers reach the object through gameObject(). The
// parent is set before the component is added, so under an inactive parent the component is added
// to an object already inactive in the hierarchy.
template <typename T>
T* Child(engine::GameObject& parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    return go->AddComponent<T>();
}

engine::GameObject* Splash(engine::GameObject& parent) {
    auto* camera = Child<engine::Camera>(parent, "SplashCamera");
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kSplashCameraSize);
    auto* renderer = Child<engine::MeshRenderer>(*camera->gameObject(), "Splash");
    auto material = std::make_shared<engine::TexturedMaterial>("Splash");
    // A 1x1 texture holds the main texture slot until a real picture is set.
    material->SetMainTexture(std::make_shared<engine::Texture2D>(1, 1));
    renderer->SetSharedMaterial(std::move(material));
    // The scaler's camera is set here while the controller's object is still inactive.
    renderer->gameObject()->AddComponent<SplashScaler>()->cam = camera;
    return renderer->gameObject();
}

} // namespace

LoadLevelCtrl* LoadingScene::Build(const std::function<void(engine::GameObject& uiRoot)>& scaleRoot) {
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    // Its references are set before it wakes, as a scene's are.
    object->SetActive(false);
    LoadLevelCtrl* ctrl = object->AddComponent<LoadLevelCtrl>();

    engine::GameObject* rootObject = engine::GameObject::Create("LoadingUIRoot");
    auto* root = rootObject->AddComponent<engine::ui::Root>();
    // An empty function is skipped. A given one sees the root object with its Root component but
    // without a panel, parent or widgets.
    if (scaleRoot) scaleRoot(*rootObject);
    rootObject->AddComponent<engine::ui::Panel>();
    rootObject->transform()->SetParent(object->transform(), false);

    ctrl->_background = Child<engine::ui::Sprite>(*rootObject, "Background");
    ctrl->_titleTipLabel = Child<engine::ui::Label>(*rootObject, "TitleTip");
    ctrl->_tipLabel = Child<engine::ui::Label>(*rootObject, "Tip");
    ctrl->_userNameLabel = Child<engine::ui::Label>(*rootObject, "UserName");
    ctrl->_loadingLabel = Child<engine::ui::Label>(*rootObject, "Loading");
    auto* bar = Child<engine::ui::ProgressBar>(*rootObject, "LoadingBar");
    auto* back = Child<engine::ui::Sprite>(*bar->gameObject(), "Background");
    back->SetDimensions(kBarWidth, kBarHeight);
    auto* front = Child<engine::ui::Sprite>(*bar->gameObject(), "Foreground");
    front->SetDimensions(kBarWidth, kBarHeight);
    bar->backgroundWidget = back;
    bar->foregroundWidget = front;
    ctrl->_slider = bar;
    ctrl->_uiRoot = root;
    ctrl->_splashObject = Splash(*object);

    object->SetActive(true);
    return ctrl;
}

} // namespace LoadLevel
