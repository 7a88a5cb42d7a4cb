/*
 * Builds the interface's root object around the scene's 2D camera and finds it again by name, with
 * no pointer kept between calls.
 */
#include "ui/framework/InterfaceRoot.h"

#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/input/EventCamera.h"
#include "ui/framework/resizers/RootScaler.h"

namespace UI {

engine::ui::Root* InterfaceRoot::Create() {
    engine::GameObject* rootObject = engine::GameObject::Create(kRootName);
    auto* root = rootObject->AddComponent<engine::ui::Root>();
    engine::GameObject* cameraObject = engine::GameObject::Find(kCameraName);
    if (!cameraObject) cameraObject = engine::GameObject::Create(kCameraName);
    // A found camera is moved out of its old place in the hierarchy to sit at the root's origin;
    // its local rotation and scale are not reset here.
    cameraObject->transform()->SetParent(rootObject->transform(), false);
    cameraObject->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Checked one by one, so a camera that came with the scene keeps its existing components and
    // gains just the missing ones.
    if (!cameraObject->GetComponent<engine::Camera>()) cameraObject->AddComponent<engine::Camera>();
    if (!cameraObject->GetComponent<engine::ui::EventCamera>()) cameraObject->AddComponent<engine::ui::EventCamera>();
    // Last: the height it sets sizes the camera at once.
    rootObject->AddComponent<RootScaler>();
    return root;
}

engine::ui::Root* InterfaceRoot::Find() {
    engine::GameObject* rootObject = engine::GameObject::Find(kRootName);
    // Null also when an object of that name exists but carries no root component.
    return rootObject ? rootObject->GetComponent<engine::ui::Root>() : nullptr;
}

} // namespace UI
