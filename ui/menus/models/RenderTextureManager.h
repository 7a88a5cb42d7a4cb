#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"

#include <cstdint>
#include <memory>
#include <vector>

// Lends pooled preview cameras: each lending takes the first free camera (a new one
// when all are out, 10000 units above the last), gives it a fresh texture twice the
// widget's size (the one it drew into before is destroyed then) and parents the
// objects to draw under its anchor on its layer. Releasing a texture frees its
// camera and destroys what it drew. Cameras are never destroyed. The scene's
// manager is the instance while it exists.
namespace Menus {

class CameraSettings;
class RenderTextureCamera;

class RenderTextureManager : public engine::Behaviour {
public:
    static constexpr float CAMERA_Y_OFFSET = 10000.0f;

    RenderTextureManager();
    // Defined where the cameras' type is complete; a copy starts without cameras.
    RenderTextureManager(const RenderTextureManager&);
    ~RenderTextureManager() override;

    // None before one is created and after it is destroyed.
    static RenderTextureManager* instance();

    engine::Ref<engine::GameObject> _cameraPrefab;
    engine::Ref<engine::Transform> _renderTextureCamerasRoot;
    std::shared_ptr<engine::RenderTexture> _renderTexturePrefab;

    std::shared_ptr<engine::RenderTexture> GetRenderTextureFor(const std::vector<engine::GameObject*>& renderTextureGos,
                                                               const engine::ui::Widget* targetWidget,
                                                               const CameraSettings* overrideCameraSettings,
                                                               bool copySettings);
    void ReleaseTexture(const std::shared_ptr<engine::Texture>& texture);

    RenderTextureCamera* GetAvailableCamera(bool copySettings, const engine::ui::Widget* targetWidget);
    RenderTextureCamera* CreateNewCamera();
    std::shared_ptr<engine::RenderTexture> CreateRenderTexture(bool copySettings,
                                                               const engine::ui::Widget* targetWidget) const;
    static void CopyRenderTextureSettings(engine::RenderTexture& dst, const engine::RenderTexture& src);

    const std::vector<std::unique_ptr<RenderTextureCamera>>& cameras() const { return _cameras._renderTextureCameras; }
    int32_t lentCount() const;

    void Awake() override;
    void OnDestroy() override;

protected:
    // The cameras' root is mostly the manager's own object; the prefabs stay shared.
    ENGINE_REFERENCES(RenderTextureManager, _renderTextureCamerasRoot);

private:
    // The cameras it made; a copy makes its own.
    struct Cameras {
        std::vector<std::unique_ptr<RenderTextureCamera>> _renderTextureCameras;
    };
    engine::FreshInCopies<Cameras> _cameras;
};

} // namespace Menus
