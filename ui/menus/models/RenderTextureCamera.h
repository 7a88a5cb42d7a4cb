#pragma once
#include "engine/Forward.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <memory>

// One pooled preview camera: lent out (active) while a widget shows what it draws
// into its render texture, free otherwise. What it draws sits under its anchor, the
// camera object's first child; freeing it destroys those objects.
namespace Menus {

class CameraSettings;

class RenderTextureCamera {
public:
    // Starts free: the camera object is switched off at once.
    RenderTextureCamera(engine::Camera* camera, engine::GameObject* cameraGo);
    ~RenderTextureCamera();
    RenderTextureCamera(const RenderTextureCamera&) = delete;
    RenderTextureCamera& operator=(const RenderTextureCamera&) = delete;

    void Activate(const CameraSettings* overrideCameraSettings);
    void Deactivate();
    // The first child of the camera object, or none.
    engine::Transform* GetAnchor() const;
    int32_t cameraLayer() const;
    engine::Camera* camera() const { return _camera.get(); }
    engine::GameObject* cameraGo() const { return _cameraGo.get(); }
    bool isActive = false;
    std::shared_ptr<engine::RenderTexture> renderTexture;

    static void ClearRenderTexture(const std::shared_ptr<engine::RenderTexture>& renderTextureToClear);
    // Preview cameras alive in the process.
    static int64_t liveCount();

private:
    engine::Ref<engine::GameObject> _cameraGo;
    engine::Ref<engine::Camera> _camera;
};

} // namespace Menus
