/*
 * Moves one preview camera between lent and free. Activate applies camera settings and switches
 * the object on; Deactivate switches it off and destroys what hangs under the anchor. The render
 * texture pointer survives Deactivate, so the owner replaces it at the next lending.
 */
#include "ui/menus/models/RenderTextureCamera.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/extensions/GameObjectExtensions.h"
#include "ui/menus/models/CameraSettings.h"

namespace Menus {

namespace {
// Raised in the constructor and lowered in the destructor; copying is deleted, so the two stay in
// balance.
int64_t g_liveCameras = 0;
}

RenderTextureCamera::RenderTextureCamera(engine::Camera* cam, engine::GameObject* cameraGo)
    : _cameraGo(cameraGo), _camera(cam) {
    ++g_liveCameras;
    // No texture is set yet, so the clearing step inside returns at once.
    Deactivate();
}

RenderTextureCamera::~RenderTextureCamera() {
    --g_liveCameras;
}

int64_t RenderTextureCamera::liveCount() {
    return g_liveCameras;
}

void RenderTextureCamera::Activate(const CameraSettings* overrideCameraSettings) {
    // Settings go in before the object is switched on, so it starts out with them.
    if (engine::Camera* c = _camera.get()) CameraSettings::ApplyRenderTextureCameraSettings(*c, overrideCameraSettings);
    isActive = true;
    if (engine::GameObject* go = _cameraGo.get()) go->SetActive(true);
}

void RenderTextureCamera::Deactivate() {
    isActive = false;
    if (engine::GameObject* go = _cameraGo.get()) go->SetActive(false);
    if (engine::Transform* anchor = GetAnchor()) Tessal::Common::Extensions::KillChildren(anchor);
    ClearRenderTexture(renderTexture);
}

engine::Transform* RenderTextureCamera::GetAnchor() const {
    engine::GameObject* go = _cameraGo.get();
    // Without a child there is no anchor, and Deactivate then destroys nothing.
    if (!go || go->transform()->childCount() == 0) return nullptr;
    return go->transform()->GetChild(0);
}

int32_t RenderTextureCamera::cameraLayer() const {
    engine::GameObject* go = _cameraGo.get();
    return go ? go->layer() : 0;
}

void RenderTextureCamera::ClearRenderTexture(const std::shared_ptr<engine::RenderTexture>& renderTextureToClear) {
    if (!renderTextureToClear) return;
    // Nothing holds pixels here; the target is switched as a clear would, and back.
    std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(renderTextureToClear);
    engine::RenderTexture::SetActive(std::move(previous));
}

} // namespace Menus
