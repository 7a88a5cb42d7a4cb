/*
 * Renders cameras into one shared off-screen target and writes the pixels as PNG files. The
 * constructor validates its input, prepares the folders and creates the target, the raster and the
 * readable texture. SaveScreenshot then takes each camera in turn through Screenshot, encoding and
 * FileFor. Cleanup drops the images, after which both screenshot methods throw.
 */
#include "platform/capture/ScreenCapture.h"

#include "engine/scene/GameObject.h"

#include <fstream>
#include <stdexcept>

namespace Tessal::Common::Capture {

ScreenCapture::ScreenCapture(std::filesystem::path folder, int32_t width, int32_t height,
                             std::vector<engine::Camera*> cameras, int32_t antiAliasing)
    : _captureFolder(std::move(folder)), _width(width), _height(height), _antiAliasing(antiAliasing) {
    // Size and cameras are checked before any folder is created, so rejected arguments leave
    // nothing on disk.
    if (width < 1 || height < 1) throw std::invalid_argument("a capture needs a size of at least 1 x 1");
    for (engine::Camera* camera : cameras)
        if (camera) _cameras.emplace_back(camera);
    if (_cameras.empty()) throw std::invalid_argument("a capture needs a camera");
    std::filesystem::create_directories(_captureFolder);
    // A single camera writes straight into the capture folder; _cameraFolders then stays empty,
    // which is what FileFor tests.
    if (_cameras.size() > 1) {
        for (const auto& camera : _cameras) {
            // One component of the object's name: no separators or parent steps leave the folder.
            const engine::GameObject* object = camera->gameObject();
            std::string name = !object                              ? std::string()
                               : object->CompareTag(kMainCameraTag) ? std::string(kMainCameraFolder)
                                                                    : object->name();
            for (char& c : name)
                if (c == '/' || c == '\\') c = '_';
            // "UI/Top" has become "UI_Top" by now, while an empty name or ".." turns into
            // "camera".
            if (name.empty() || name == "." || name == "..") name = "camera";
            // Added once per camera in the same order, so an index into _cameras also fits
            // _cameraFolders.
            _cameraFolders.push_back(name);
            std::filesystem::create_directories(_captureFolder / name);
        }
    }
    _renderTexture =
        std::make_shared<engine::RenderTexture>(width, height, kDepthBits, engine::RenderTextureFormat::ARGB32);
    // Other sample counts, such as 3, are not passed on, and the texture keeps its own setting.
    if (antiAliasing == 1 || antiAliasing == 2 || antiAliasing == 4 || antiAliasing == 8)
        _renderTexture->SetAntiAliasing(antiAliasing);
    _renderTexture->Create();
    _screenshotTexture = std::make_unique<engine::Texture2D>(width, height);
    _raster = std::make_unique<engine::ui::WidgetRaster>(width, height);
}

void ScreenCapture::Screenshot(engine::Camera& camera, const std::vector<engine::Camera*>& over) {
    if (!_renderTexture) throw std::runtime_error("the capture was cleaned up");
    // Cleared once, with the main camera's background; the cameras in over are then drawn on top
    // in their order, marked by the true flag in DrawCamera.
    _raster->Clear(camera.backgroundColor());
    auto draw = [&](engine::Camera& each) {
        // The camera draws into the target for this one render only.
        std::shared_ptr<engine::RenderTexture> previousTarget = each.targetTexture();
        // The previous target is put back right after the draw, so the camera's normal output is
        // unaffected between screenshots.
        each.SetTargetTexture(_renderTexture);
        _raster->DrawCamera(each, &each != &camera);
        each.SetTargetTexture(std::move(previousTarget));
    };
    draw(camera);
    for (engine::Camera* drawing : over)
        if (drawing) draw(*drawing);
    std::shared_ptr<engine::RenderTexture> previousActive = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(_renderTexture);
    _screenshotTexture->LoadRawTextureData(_raster->pixels());
    engine::RenderTexture::SetActive(std::move(previousActive));
}

std::filesystem::path ScreenCapture::FileFor(size_t camera, const std::string& name) const {
    const std::filesystem::path folder =
        _cameraFolders.empty() ? _captureFolder : _captureFolder / _cameraFolders[camera];
    return folder / (name + ".png");
}

void ScreenCapture::SaveScreenshot(const std::string& name) {
    if (!_renderTexture) throw std::runtime_error("the capture was cleaned up");
    for (size_t i = 0; i < _cameras.size(); ++i) {
        engine::Camera* camera = _cameras[i].get();
        // A camera that no longer exists is skipped, but the index still advances, so the others
        // keep their folders.
        if (!camera) continue;
        Screenshot(*camera);
        const std::vector<uint8_t> png = _screenshotTexture->EncodeToPNG();
        const std::filesystem::path file = FileFor(i, name);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Closing flushes the buffer, so the test below sees late write errors as well as a failed
        // open. The throw also ends the loop, leaving the remaining cameras without an image for
        // this name.
        out.close();
        if (png.empty() || !out) throw std::runtime_error("could not write " + file.string());
    }
}

void ScreenCapture::Cleanup() {
    if (_renderTexture) _renderTexture->Release();
    // The empty pointer is the mark of a cleaned-up capture that the screenshot methods test.
    // Calling Cleanup again does nothing.
    _renderTexture.reset();
    _screenshotTexture.reset();
    _raster.reset();
}

} // namespace Tessal::Common::Capture
