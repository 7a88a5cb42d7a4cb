/*
 * Lends preview cameras from a growing pool and takes them back by texture. GetRenderTextureFor
 * finds or makes a camera, gives it a new render texture, activates it and moves the objects under
 * it; the texture it returns is the handle that ReleaseTexture later matches to free the camera.
 * Whether a camera is lent is recorded in its isActive flag. The pool owns the cameras, so the raw
 * camera pointers passed around here own nothing.
 */
#include "ui/menus/models/RenderTextureManager.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "ui/framework/helpers/Utility.h"
#include "ui/menus/models/RenderTextureCamera.h"

#include <string>

namespace Menus {

namespace {
// Awake sets it, so the latest manager to wake is the instance.
RenderTextureManager* g_instance = nullptr;
}

RenderTextureManager::RenderTextureManager() = default;

ENGINE_REMAP_REFERENCES(RenderTextureManager, engine::Behaviour)

RenderTextureManager::RenderTextureManager(const RenderTextureManager&) = default;
RenderTextureManager::~RenderTextureManager() {
    // Another manager may have woken since, and its registration must not be wiped.
    if (g_instance == this) g_instance = nullptr;
}

RenderTextureManager* RenderTextureManager::instance() {
    return g_instance;
}

void RenderTextureManager::Awake() {
    g_instance = this;
}

void RenderTextureManager::OnDestroy() {
    // A destroyed manager must not be lent from: setups made later find none.
    if (g_instance == this) g_instance = nullptr;
}

std::shared_ptr<engine::RenderTexture>
RenderTextureManager::GetRenderTextureFor(const std::vector<engine::GameObject*>& renderTextureGos,
                                          const engine::ui::Widget* targetWidget,
                                          const CameraSettings* overrideCameraSettings, bool copySettings) {
    RenderTextureCamera* camera = GetAvailableCamera(copySettings, targetWidget);
    // There was no free camera and no prefab to make one from; the objects stay where they were.
    if (!camera) return nullptr;
    // Marks the camera as lent; until this runs, GetAvailableCamera would hand out the same one
    // again.
    camera->Activate(overrideCameraSettings);
    engine::Transform* anchor = camera->GetAnchor();
    for (engine::GameObject* go : renderTextureGos) {
        if (!go) continue;
        engine::Transform* t = go->transform();
        // The local pose is saved before SetParent and written back after it, so each object has
        // the same offsets under its new parent.
        const engine::Vector3 position = t->localPosition();
        const engine::Quaternion rotation = t->localRotation();
        const engine::Vector3 scale = t->localScale();
        t->SetParent(anchor ? anchor : camera->cameraGo()->transform());
        Utility::SetLayerRecursively(t, camera->cameraLayer());
        t->SetLocalPosition(position);
        t->SetLocalRotation(rotation);
        t->SetLocalScale(scale);
    }
    return camera->renderTexture;
}

void RenderTextureManager::ReleaseTexture(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) return;
    for (auto& camera : _cameras._renderTextureCameras) {
        // Compared by address. A freed camera keeps its texture until it is lent again, after
        // which the old texture matches no camera.
        if (camera->renderTexture && camera->renderTexture.get() == texture.get()) {
            camera->Deactivate();
            return;
        }
    }
}

RenderTextureCamera* RenderTextureManager::GetAvailableCamera(bool copySettings,
                                                              const engine::ui::Widget* targetWidget) {
    RenderTextureCamera* camera = nullptr;
    for (auto& c : _cameras._renderTextureCameras) {
        if (!c->isActive) {
            camera = c.get();
            break;
        }
    }
    if (!camera) camera = CreateNewCamera();
    if (!camera) return nullptr;
    // Detached before the old texture is dropped, so the engine camera doesn't keep it as its
    // target.
    if (engine::Camera* c = camera->camera()) c->SetTargetTexture(nullptr);
    camera->renderTexture.reset();
    camera->renderTexture = CreateRenderTexture(copySettings, targetWidget);
    if (engine::Camera* c = camera->camera()) c->SetTargetTexture(camera->renderTexture);
    return camera;
}

RenderTextureCamera* RenderTextureManager::CreateNewCamera() {
    const engine::GameObject* prefab = _cameraPrefab.get();
    if (!prefab) return nullptr;
    engine::GameObject* go = engine::Instantiate(prefab, _renderTextureCamerasRoot.get(), false);
    engine::Camera* camera = go->GetComponent<engine::Camera>();
    engine::Vector3 position = go->transform()->localPosition();
    // The count is read before the new camera is added: the first stands at y 0, the third at
    // 20000.
    position.y = static_cast<float>(_cameras._renderTextureCameras.size()) * CAMERA_Y_OFFSET;
    go->transform()->SetLocalPosition(position);
    // Held through unique_ptr, so the returned pointer stays valid when the vector grows.
    _cameras._renderTextureCameras.push_back(std::make_unique<RenderTextureCamera>(camera, go));
    return _cameras._renderTextureCameras.back().get();
}

std::shared_ptr<engine::RenderTexture>
RenderTextureManager::CreateRenderTexture(bool copySettings, const engine::ui::Widget* targetWidget) const {
    const engine::RenderTexture* prefab = _renderTexturePrefab.get();
    int32_t width = prefab ? prefab->width() : 256;
    int32_t height = prefab ? prefab->height() : 256;
    // A widget's size overrides the prefab's: 120 by 80 gives a texture of 240 by 160. With
    // neither, it is 256 by 256.
    if (targetWidget) {
        width = targetWidget->width() * 2;
        height = targetWidget->height() * 2;
    }
    auto texture = std::make_shared<engine::RenderTexture>(
        width, height, prefab ? prefab->depth() : 24, prefab ? prefab->format() : engine::RenderTextureFormat::Default);
    texture->SetName("RenderTexture" + std::to_string(_cameras._renderTextureCameras.size()));
    // Without copySettings the prefab still supplies depth and format.
    if (copySettings && prefab) CopyRenderTextureSettings(*texture, *prefab);
    return texture;
}

// Size, depth and format aren't copied here, as CreateRenderTexture passes them to the
// constructor.
void RenderTextureManager::CopyRenderTextureSettings(engine::RenderTexture& dst, const engine::RenderTexture& src) {
    dst.SetDimension(src.dimension());
    dst.SetAntiAliasing(src.antiAliasing());
    dst.SetMipMapBias(src.mipMapBias());
    dst.SetWrapMode(src.wrapMode());
    dst.SetFilterMode(src.filterMode());
    dst.SetAnisoLevel(src.anisoLevel());
    dst.SetAutoGenerateMips(src.autoGenerateMips());
    dst.SetVolumeDepth(src.volumeDepth());
}

int32_t RenderTextureManager::lentCount() const {
    int32_t n = 0;
    for (const auto& c : _cameras._renderTextureCameras)
        n += c->isActive ? 1 : 0;
    return n;
}

} // namespace Menus
