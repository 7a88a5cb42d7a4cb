/*
 * Builds the screen controller and the objects it works on under a given UI root. A small helper
 * makes each child layer, and Create hands the layers, the top bar's band and the 2D camera to the
 * controller. The order matters: the controller's object is off while its fields are filled and is
 * switched on at the very end.
 */
#include "ui/framework/controller/UIScreenControllerScene.h"

#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/input/EventCamera.h"
#include "ui/framework/controller/UIScreenController.h"

#include <string>

namespace {

// The false keeps the new object's local transform as it is under the parent. Taking over the
// parent's layer lets the cameras that draw the parent draw this object too.
engine::GameObject* Layer(engine::Transform& parent, std::string name) {
    engine::GameObject* layer = engine::GameObject::Create(std::move(name));
    layer->transform()->SetParent(&parent, false);
    layer->SetLayer(parent.gameObject()->layer());
    return layer;
}

} // namespace

UIScreenController* UIScreenControllerScene::Create(engine::ui::Root& root) {
    engine::Transform& rootTransform = *root.transform();
    engine::GameObject* object = Layer(rootTransform, kControllerName);
    // Its values first: the controller wakes with them.
    object->SetActive(false);
    auto* controller = object->AddComponent<UIScreenController>();
    controller->root = &root;
    controller->_backgroundLayer = Layer(rootTransform, "Background");
    controller->_screenLayer = Layer(rootTransform, "Screens");
    controller->_popupLayer = Layer(rootTransform, "Popups");
    controller->_topLayer = Layer(rootTransform, "Top");
    // Along the top edge: banners hang down from it.
    engine::GameObject* overlay = Layer(rootTransform, "Overlay");
    // Half the active height above the root's origin: a root 1000 units high puts the layer at y =
    // 500.
    overlay->transform()->SetLocalPosition({0.0f, static_cast<float>(root.activeHeight()) * 0.5f, 0.0f});
    controller->_overlayLayer = overlay;
    engine::GameObject* container = Layer(rootTransform, "TopBarContainer");
    auto* band = container->AddComponent<engine::ui::Widget>();
    // The band spans the root's full width. Its top sits on the root's top edge and its bottom
    // kTopBarHeight below that same edge, so its height does not change with the screen.
    band->leftAnchor.Set(&rootTransform, 0.0f, 0.0f);
    band->rightAnchor.Set(&rootTransform, 1.0f, 0.0f);
    band->topAnchor.Set(&rootTransform, 1.0f, 0.0f);
    band->bottomAnchor.Set(&rootTransform, 1.0f, -static_cast<float>(kTopBarHeight));
    band->UpdateAnchors();
    controller->_topBarContainer = container->transform();
    // Without an event camera under the root, Camera2DNormal keeps the value it had.
    if (const engine::ui::EventCamera* camera = root.gameObject()->GetComponentInChildren<engine::ui::EventCamera>())
        controller->Camera2DNormal = camera->camera();
    // Made without a parent, so the 3D menu elements do not take on the UI root's transform.
    controller->MenuElements3D = engine::GameObject::Create(kMenuElementsName);
    object->SetActive(true);
    return controller;
}
