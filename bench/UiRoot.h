#pragma once
// The interface benchmarks' root: the screen at the given size, a root 480 units
// high and its event camera under it; and the start of a drag across it.
#include "EngineScope.h"

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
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

// After three frames of settling, a finger down at (480, 960) for a frame; the touch
// comes back moving, for the drag's next frames.
inline engine::Touch BeginDrag(EngineScope& scope) {
    engine::Engine::Run(scope.clock, 3, 1.0 / 60);
    engine::Touch touch;
    touch.position = {480, 960};
    engine::Input::InjectTouch(touch);
    scope.Frame();
    touch.phase = engine::TouchPhase::Moved;
    return touch;
}
