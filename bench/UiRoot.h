#pragma once
// The interface benchmarks' root: the screen at the given size, a root 480 units
// high and its event camera under it.
#include "engine/rendering/Camera.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/input/EventCamera.h"

#include <cstdint>

inline engine::ui::Root* CreateUiRoot(int32_t width, int32_t height) {
    engine::Screen::SetResolution(width, height);
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    auto* uiRoot = root->AddComponent<engine::ui::Root>();
    uiRoot->SetManualHeight(480);
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->transform()->SetParent(root->transform(), false);
    camera->AddComponent<engine::Camera>();
    camera->AddComponent<engine::ui::EventCamera>();
    return uiRoot;
}
