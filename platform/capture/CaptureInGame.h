#pragma once
#include "engine/loop/Routine.h"
#include "engine/scene/GameObject.h"
#include "platform/capture/ScreenCapture.h"

#include <cstdint>
#include <filesystem>
#include <string>

// Records what one camera shows as frame_0.png, frame_1.png, ... one image per
// frame, with the game clock locked to 1/60 s a frame while it records. Starting
// removes the images of an earlier capture in the folder (only files named
// frame_<digits>.png directly in it; anything else stays). A write that fails
// ends the capture at once: the clock follows real time again and the distortion
// is back upright. Cleanup stops it otherwise. Main thread only.
namespace Tessal::Common::Capture {

class CaptureInGame : public ScreenCapture {
public:
    static constexpr int32_t kCaptureFramerate = 60;
    static constexpr int32_t kAntiAliasing = 8;

    // The first image is written before the constructor returns. Throws as the
    // base does, and std::filesystem::filesystem_error when an old image cannot be removed.
    CaptureInGame(const std::filesystem::path& captureFolder, int32_t width, int32_t height, engine::Camera* camera);
    ~CaptureInGame() override;
    CaptureInGame(const CaptureInGame&) = delete;
    CaptureInGame& operator=(const CaptureInGame&) = delete;

    // Only the first call acts.
    void Cleanup() override;
    bool IsCapturing() const { return _capturing; }

    static bool IsFrameFileName(const std::string& fileName);

private:
    engine::Routine Capture();
    void Stop();

    engine::Ref<engine::GameObject> _coroutineObject;
    bool _capturing = false;
};

} // namespace Tessal::Common::Capture
