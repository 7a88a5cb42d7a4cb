#include "ui/framework/controller/scene/UIScreenControllerScene.h"

#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/input/EventCamera.h"
#include "engine/ui/widgets/Font.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/utilities/text/Layers.h"
#include "ui/framework/buttons/MessageCenter.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/overlays/OverlayCaptions.h"
#include "ui/framework/resizers/UICameraScreenClipping.h"

#include <string>

namespace {

engine::GameObject* Layer(engine::Transform& parent, std::string name) {
    engine::GameObject* layer = engine::GameObject::Create(std::move(name));
    layer->transform()->SetParent(&parent, false);
    layer->SetLayer(parent.gameObject()->layer());
    return layer;
}

// A switched-off blocker over the whole screen: its widget follows the root and its
// touch area the widget, so that no tap reaches what lies under it.
engine::GameObject* Overlay(engine::Transform& layer, engine::Transform& rootTransform, std::string name) {
    engine::GameObject* overlay = Layer(layer, std::move(name));
    overlay->AddComponent<engine::ui::Panel>()->SetDepth(UIScreenControllerScene::kOverlayDepth);
    auto* cover = overlay->AddComponent<engine::ui::Widget>();
    cover->SetAnchor(&rootTransform);
    cover->autoResizeBoxCollider = true;
    overlay->AddComponent<engine::ui::BoxCollider>();
    cover->UpdateAnchors();
    overlay->SetActive(false);
    return overlay;
}

engine::ui::Label* Caption(engine::GameObject& parent, engine::Vector3 position) {
    engine::GameObject* object = Layer(*parent.transform(), "Caption");
    object->transform()->SetLocalPosition(position);
    auto* label = object->AddComponent<engine::ui::Label>();
    label->SetOverflowMethod(engine::ui::Overflow::ResizeFreely);
    label->SetDepth(1);
    return label;
}

void CloseVideoOverlay(engine::Component& target) {
    static_cast<UIScreenController&>(target).HideVideoAdsOverlay(false);
}

void MakeOverlays(UIScreenController& controller, engine::Transform& rootTransform) {
    engine::Transform& layer = *controller._overlayLayer->transform();
    engine::GameObject* purchase = Overlay(layer, rootTransform, "InAppPurchaseOverlay");
    purchase->AddComponent<InAppPurchaseOverlay>()->titleLabel = Caption(*purchase, {});
    controller.inAppPurchaseOverlay = purchase;
    engine::GameObject* cloud = Overlay(layer, rootTransform, "CloudSaveOverlay");
    cloud->AddComponent<CloudSaveOverlay>()->_titleLabel = Caption(*cloud, {});
    controller.cloudSaveOverlay = cloud;
    controller.adsOverlay = Overlay(layer, rootTransform, "AdsOverlay");
    controller.transitionAdsOverlay = Overlay(layer, rootTransform, "TransitionAdsOverlay");
    engine::GameObject* video = Overlay(layer, rootTransform, "VideoAdsOverlay");
    controller.videoAdsOverlay = video;
    controller.videoAdsOverlayLabel = Caption(*video, {});
    engine::GameObject* close = Layer(*video->transform(), "CloseButton");
    close->transform()->SetLocalPosition({0.0f, -60.0f, 0.0f});
    auto* button = close->AddComponent<engine::ui::Widget>();
    button->SetDimensions(80, 32);
    button->SetDepth(2);
    // Held to the overlay by its edges, 80 × 32 centred 60 below the middle: a
    // cut-out at the top moves it down by shifting the top and bottom offsets.
    engine::Transform* cover = video->transform();
    button->leftAnchor.Set(cover, 0.5f, -40.0f);
    button->rightAnchor.Set(cover, 0.5f, 40.0f);
    button->bottomAnchor.Set(cover, 0.5f, -76.0f);
    button->topAnchor.Set(cover, 0.5f, -44.0f);
    button->UpdateAnchors();
    close->AddComponent<engine::ui::BoxCollider>()->FitToWidget();
    close->AddComponent<engine::ui::ClickEvent>()->Add(controller, CloseVideoOverlay, "HideVideoAdsOverlay");
    close->SetActive(false);
    controller.videoAdsOverlayCloseButton = close;
    engine::GameObject* watermark = Layer(layer, "GeneralDebugLabel");
    watermark->transform()->SetLocalPosition({0.0f, -20.0f, 0.0f});
    watermark->AddComponent<engine::ui::Label>()->SetText("DEBUG");
    watermark->SetActive(false);
    controller.generalDebugLabel = watermark;
    engine::GameObject* adsOff = Layer(layer, "AdsSystemDisableIndicator");
    adsOff->transform()->SetLocalPosition({0.0f, -36.0f, 0.0f});
    adsOff->AddComponent<engine::ui::Label>()->SetText("ADS OFF");
    adsOff->SetActive(false);
    controller._adsSystemDisableIndicator = adsOff;
}

// The menus' cameras beside the interface's own 2D one, each seeing one layer of the
// layer table: the 3D menu models, their clipped copies in lists, the 3D and 2D
// overlays, the clipped 2D overlay and the celebration. The 3D ones sit at the menu
// models' origin, where each model screen's setup puts the model camera.
void MakeCameras(UIScreenController& controller, engine::GameObject& menuElements, engine::Transform& rootTransform) {
    struct Spec {
        engine::Ref<engine::Camera> UIScreenController::*field;
        const char* name;
        const char* layer;
        bool flat; // a 2D camera: orthographic, under the interface root
        float depth;
    };
    static constexpr Spec kCameras[] = {
        {&UIScreenController::Camera3D, "Camera3D", "3DGUI", false, 2.0f},
        {&UIScreenController::Camera3DClip, "Camera3DClip", "3DCLIP", false, 3.0f},
        {&UIScreenController::Camera3DOverlay, "Camera3DOverlay", "3DOverlay", false, 5.0f},
        {&UIScreenController::CameraOverlay2d, "CameraOverlay2d", "2DOVERLAY", true, 4.0f},
        {&UIScreenController::CameraOverlay2dClipping, "CameraOverlay2dClipping", "2DOVERLAYCLIP", true, 4.5f},
        {&UIScreenController::CameraCelebration, "CameraCelebration", "CELEBRATION", false, 6.0f},
    };
    engine::Camera* interfaceCamera = controller.Camera2DNormal.get();
    for (const Spec& spec : kCameras) {
        engine::Transform& parent = spec.flat ? rootTransform : *menuElements.transform();
        engine::GameObject* object = Layer(parent, spec.name);
        const int32_t layer = Layers::NameToLayer(spec.layer);
        if (layer >= 0) object->SetLayer(layer);
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetCullingMask(layer >= 0 ? 1 << layer : 0);
        camera->SetClearFlags(engine::CameraClearFlags::Depth);
        camera->SetDepth(spec.depth);
        controller.*spec.field = camera;
        // The clipped models show within the interface's design width, a popup's when
        // a popup with models asks for it.
        if (spec.field == &UIScreenController::Camera3DClip) object->AddComponent<UICameraScreenClipping>();
        if (!spec.flat) continue;
        // A 2D overlay is drawn and touched through its own camera, over the interface's,
        // which leaves its layer to it; the root sizes it as it sizes the interface's.
        object->AddComponent<engine::ui::EventCamera>();
        if (interfaceCamera && layer >= 0)
            interfaceCamera->SetCullingMask(interfaceCamera->cullingMask() & ~(1 << layer));
    }
    if (const engine::ui::Root* root = rootTransform.gameObject()->GetComponent<engine::ui::Root>())
        root->UpdateCameras();
}

} // namespace

UIScreenController* UIScreenControllerScene::Create(engine::ui::Root& root) {
    engine::Transform& rootTransform = *root.transform();
    engine::GameObject* object = Layer(rootTransform, kControllerName);
    // Its values first: the controller wakes with them.
    object->SetActive(false);
    auto* controller = object->AddComponent<UIScreenController>();
    controller->root = &root;
    // The menu buttons' scene marker.
    object->AddComponent<MessageCenter>();
    controller->_backgroundLayer = Layer(rootTransform, "Background");
    controller->_screenLayer = Layer(rootTransform, "Screens");
    controller->_popupLayer = Layer(rootTransform, "Popups");
    controller->_topLayer = Layer(rootTransform, "Top");
    // Along the top edge: banners hang down from it.
    engine::GameObject* overlay = Layer(rootTransform, "Overlay");
    overlay->transform()->SetLocalPosition({0.0f, static_cast<float>(root.activeHeight()) * 0.5f, 0.0f});
    controller->_overlayLayer = overlay;
    engine::GameObject* container = Layer(rootTransform, "TopBarContainer");
    auto* band = container->AddComponent<engine::ui::Widget>();
    band->leftAnchor.Set(&rootTransform, 0.0f, 0.0f);
    band->rightAnchor.Set(&rootTransform, 1.0f, 0.0f);
    band->topAnchor.Set(&rootTransform, 1.0f, 0.0f);
    band->bottomAnchor.Set(&rootTransform, 1.0f, -static_cast<float>(kTopBarHeight));
    band->UpdateAnchors();
    controller->_topBarContainer = container->transform();
    if (const engine::ui::EventCamera* camera = root.gameObject()->GetComponentInChildren<engine::ui::EventCamera>())
        controller->Camera2DNormal = camera->camera();
    MakeOverlays(*controller, rootTransform);
    engine::GameObject* menuElements = engine::GameObject::Create(kMenuElementsName);
    controller->MenuElements3D = menuElements;
    MakeCameras(*controller, *menuElements, rootTransform);
    controller->FloatingTextFont = engine::ui::Font::Default();
    object->SetActive(true);
    return controller;
}
