#pragma once
#include "engine/rendering/Camera.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Renders cameras into a target of a set size and writes each render as a PNG
// file: directly in the folder for one camera, in a subfolder named after each
// camera's object for several. This engine draws no geometry: a camera's render
// is its background colour over the whole target. Main thread only.
namespace Tessal::Common::Capture {

class ScreenCapture {
public:
    // Creates the folder (and the camera subfolders); throws std::invalid_argument
    // for a size below 1 or no camera and std::filesystem::filesystem_error when a
    // folder cannot be made.
    ScreenCapture(std::filesystem::path folder, int32_t width, int32_t height, std::vector<engine::Camera*> cameras,
                  int32_t antiAliasing);
    virtual ~ScreenCapture() = default;

    // Writes name + ".png" per camera, replacing such a file; throws
    // std::runtime_error when a file cannot be written or after Cleanup.
    void SaveScreenshot(const std::string& name);
    // Releases the render target.
    virtual void Cleanup();

    const std::filesystem::path& folder() const { return _captureFolder; }
    int32_t antiAliasing() const { return _antiAliasing; }

protected:
    std::filesystem::path FileFor(size_t camera, const std::string& name) const;

    std::filesystem::path _captureFolder;
    int32_t _width;
    int32_t _height;
    std::vector<engine::Ref<engine::Camera>> _cameras;
    std::vector<std::string> _cameraFolders;
    int32_t _antiAliasing;
    std::unique_ptr<engine::Texture2D> _renderTexture;
};

} // namespace Tessal::Common::Capture
