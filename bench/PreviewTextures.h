#pragma once
// The menus' preview-texture manager as the scenes set it up: over a camera template
// with its anchor, its cameras under its own object, 256 × 256 textures.
#include "engine/rendering/Camera.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/menus/models/RenderTextureManager.h"

#include <memory>

// Gives the camera template its camera and anchor, then makes the manager.
inline Menus::RenderTextureManager* CreatePreviewTextureManager(engine::GameObject& cameraPrefab) {
    cameraPrefab.AddComponent<engine::Camera>();
    engine::GameObject::CreateAsset("Anchor")->transform()->SetParent(cameraPrefab.transform(), false);
    engine::GameObject* root = engine::GameObject::Create("RenderTextureManager");
    auto* manager = root->AddComponent<Menus::RenderTextureManager>();
    manager->_cameraPrefab = engine::Ref<engine::GameObject>(&cameraPrefab);
    manager->_renderTextureCamerasRoot = engine::Ref<engine::Transform>(root->transform());
    manager->_renderTexturePrefab = std::make_shared<engine::RenderTexture>(256, 256, 16);
    return manager;
}
