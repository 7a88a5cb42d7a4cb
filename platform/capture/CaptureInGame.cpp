/*
 * Drives the base class's screenshots from a coroutine on a hidden object, one numbered image per
 * resume. The constructor clears old frames, locks the clock and starts the coroutine. Stop
 * releases the clock and the object, after a failed write or through Cleanup, which also frees the
 * base's textures.
 */
#include "platform/capture/CaptureInGame.h"

#include "engine/loop/Time.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "platform/hooks/CaptureDistortion.h"

#include <exception>
#include <vector>

namespace Tessal::Common::Capture {

namespace {

void RemoveEarlierFrames(const std::filesystem::path& folder) {
    // Paths are collected first, because removing files during a directory iteration leaves it
    // unspecified what the iterator still sees.
    std::vector<std::filesystem::path> frames;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && CaptureInGame::IsFrameFileName(entry.path().filename().string()))
            frames.push_back(entry.path());
    for (const auto& frame : frames)
        std::filesystem::remove(frame);
}

} // namespace

bool CaptureInGame::IsFrameFileName(const std::string& fileName) {
    constexpr std::string_view prefix = "frame_";
    constexpr std::string_view suffix = ".png";
    // At least one digit is required: "frame_.png" fails here, "frame_12.png" passes and
    // "frame_1a.png" fails in the loop.
    if (fileName.size() <= prefix.size() + suffix.size()) return false;
    if (fileName.compare(0, prefix.size(), prefix) != 0) return false;
    if (fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    for (size_t i = prefix.size(); i < fileName.size() - suffix.size(); ++i)
        if (fileName[i] < '0' || fileName[i] > '9') return false;
    return true;
}

CaptureInGame::CaptureInGame(const std::filesystem::path& captureFolder, int32_t width, int32_t height,
                             engine::Camera* camera)
    : ScreenCapture(captureFolder, width, height, {camera}, kAntiAliasing) {
    // Must precede the coroutine, which writes the new frame_0.png at once.
    RemoveEarlierFrames(_captureFolder);
    engine::Time::SetCaptureFramerate(kCaptureFramerate);
    engine::GameObject* object = engine::GameObject::Create("CaptureInGame");
    object->SetHideFlags(engine::HideFlags::HideAndDontSave);
    _coroutineObject = object;
    // Set before the start, since a failing first write calls Stop inside StartCoroutine, and Stop
    // does nothing while this is false.
    _capturing = true;
    object->AddComponent<Utility::NewBehaviour>()->StartCoroutine(Capture());
}

CaptureInGame::~CaptureInGame() {
    Cleanup();
}

engine::Routine CaptureInGame::Capture() {
    for (int32_t frameCount = 0;; ++frameCount) {
        const std::string fileName = "frame_" + std::to_string(frameCount);
        CaptureDistortion::SetDistortionYFlipped(true);
        bool written = true;
        try {
            SaveScreenshot(fileName);
        } catch (const std::exception& error) {
            SDebug::LogError(std::string("The in-game capture stopped: ") + error.what());
            written = false;
        }
        // Reached on success and failure alike, so the flip lasts for the screenshot only.
        CaptureDistortion::SetDistortionYFlipped(false);
        if (!written) {
            Stop();
            co_return;
        }
        co_yield {};
    }
}

void CaptureInGame::Stop() {
    if (!_capturing) return;
    _capturing = false;
    engine::Time::SetCaptureFramerate(0);
    if (engine::GameObject* object = _coroutineObject.get()) engine::Destroy(object);
}

void CaptureInGame::Cleanup() {
    // After a failed write the texture still exists, so Cleanup goes on to free it; a second call
    // finds neither and returns.
    if (!_renderTexture && !_capturing) return;
    ScreenCapture::Cleanup();
    if (engine::GameObject* object = _coroutineObject.get())
        if (auto* runner = object->GetComponent<Utility::NewBehaviour>()) runner->StopAllCoroutines();
    Stop();
}

} // namespace Tessal::Common::Capture
