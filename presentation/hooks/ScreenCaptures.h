#pragma once
#include "engine/rendering/Camera.h"
#include "foundation/HookSlot.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// What the animation capture needs of the developer tools' screen capture: renders
// of one or more cameras written as PNG images into a folder (with two or more
// cameras, each into a subfolder of its own), and the release of its render target.
class IScreenCapture {
public:
    virtual ~IScreenCapture() = default;
    // Writes [camera subfolder/]name + ".png" for each camera, replacing such a file.
    virtual void SaveScreenshot(const std::string& name) = 0;
    virtual void Cleanup() = 0;
};

class IScreenCaptures {
public:
    virtual ~IScreenCaptures() = default;
    // Creates the folder and a render target of width x height.
    virtual std::unique_ptr<IScreenCapture> Create(const std::filesystem::path& folder, int32_t width, int32_t height,
                                                   const std::vector<engine::Camera*>& cameras,
                                                   int32_t antiAliasing) = 0;
};

// The developer tools install their screen capture here; until then nothing can be
// captured.
using ScreenCaptures = HookSlot<IScreenCaptures>;
