#pragma once
#include "engine/rendering/Camera.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Object.h"
#include "engine/ui/raster/WidgetRaster.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Renders cameras into a target of a set size and writes each render as a PNG
// file: directly in the folder for one camera, in a subfolder per camera for
// several ("Main" for the scene's main camera, tagged "MainCamera", else the
// camera object's name). Each render goes into the off-screen target (the camera
// draws there only for the capture), is read back into a readable texture and
// encoded. This engine draws no geometry: a camera's render is its background
// colour over the whole target with the interface widgets it sees painted on it
// (engine/ui/raster/WidgetRaster.h). Main thread only.
namespace Tessal::Common::Capture {

class ScreenCapture {
public:
    // Creates the folder (and the camera subfolders); throws std::invalid_argument
    // for a size below 1 or no camera and std::filesystem::filesystem_error when a
    // folder cannot be made.
    ScreenCapture(std::filesystem::path folder, int32_t width, int32_t height, std::vector<engine::Camera*> cameras,
                  int32_t antiAliasing);
    virtual ~ScreenCapture() = default;

    static constexpr const char* kMainCameraTag = "MainCamera";
    static constexpr const char* kMainCameraFolder = "Main";
    static constexpr int32_t kDepthBits = 24;

    // Writes name + ".png" per camera, replacing such a file; throws
    // std::runtime_error when a file cannot be written or after Cleanup.
    void SaveScreenshot(const std::string& name);
    // Renders one camera into the target, then each of `over` on top in their order,
    // and reads it back into screenshotTexture().
    void Screenshot(engine::Camera& camera, const std::vector<engine::Camera*>& over = {});
    // Releases the render target.
    virtual void Cleanup();

    const std::filesystem::path& folder() const { return _captureFolder; }
    int32_t antiAliasing() const { return _antiAliasing; }
    const std::shared_ptr<engine::RenderTexture>& renderTexture() const { return _renderTexture; }
    const engine::Texture2D* screenshotTexture() const { return _screenshotTexture.get(); }
    // What painted the last render (the texts it wrote); none after Cleanup.
    const engine::ui::WidgetRaster* raster() const { return _raster.get(); }
    // The subfolder of each camera, in order; empty for a single camera.
    const std::vector<std::string>& cameraFolders() const { return _cameraFolders; }

protected:
    std::filesystem::path FileFor(size_t camera, const std::string& name) const;

    std::filesystem::path _captureFolder;
    int32_t _width;
    int32_t _height;
    std::vector<engine::Ref<engine::Camera>> _cameras;
    std::vector<std::string> _cameraFolders;
    int32_t _antiAliasing;
    std::shared_ptr<engine::RenderTexture> _renderTexture;
    std::unique_ptr<engine::Texture2D> _screenshotTexture;
    std::unique_ptr<engine::ui::WidgetRaster> _raster;
};

} // namespace Tessal::Common::Capture
