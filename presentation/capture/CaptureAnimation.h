#pragma once
#include "engine/animation/Animation.h"
#include "engine/loop/Routine.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "platform/capture/ScreenCapture.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Records one clip frame by frame into numbered PNG images: it fixes the game clock
// to a frame rate, plays the clip from its beginning and saves one image of the
// cameras per frame until the clip has reached its end, into captureFolder/clip as
// clip_1.png, clip_2.png and so on. The clip name becomes a folder whose files are
// cleared first, so it must be a plain file-name component: anything else (empty,
// ".", "..", separators) is refused before a file is touched.
class CaptureAnimation {
public:
    static constexpr int32_t kAntiAliasing = 8;

    // Throws std::invalid_argument for a clip name that is no plain file-name
    // component, a missing animation, no camera, a size or rate of 0 or less, and
    // std::filesystem::filesystem_error when the folder cannot be made. The capture
    // starts at once.
    CaptureAnimation(engine::Animation* animation, const std::filesystem::path& captureFolder,
                     const std::string& animationName, int32_t width, int32_t height, int32_t fps,
                     engine::Camera* camera, std::function<void()> onDone = nullptr);
    CaptureAnimation(engine::Animation* animation, const std::filesystem::path& captureFolder,
                     const std::string& animationName, int32_t width, int32_t height, int32_t fps,
                     std::vector<engine::Camera*> cameras, std::function<void()> onDone = nullptr);
    // Ends a capture still running, as Cleanup does.
    ~CaptureAnimation();
    CaptureAnimation(const CaptureAnimation&) = delete;
    CaptureAnimation& operator=(const CaptureAnimation&) = delete;

    // Ends the capture: releases the render target and the runner, puts the clock
    // back on real time and reports completion. Only the first call acts.
    void Cleanup();

    static bool IsPlainName(const std::string& name);
    const std::filesystem::path& folder() const { return _folder; }
    bool finished() const { return _finished; }

private:
    class Runner : public engine::Behaviour {};

    engine::Routine Capture();
    void Finish(bool stopRoutine);

    engine::Ref<engine::Animation> _animation;
    std::string _animationName;
    std::function<void()> _onDone;
    std::filesystem::path _folder;
    std::unique_ptr<Tessal::Common::Capture::ScreenCapture> _capture;
    engine::Ref<Runner> _runner;
    bool _finished = false;
};

// Holds the authored size of an in-game capture.
class InGameCaptureWrapper : public engine::Behaviour {
public:
    int32_t Width() const { return _width; }
    void SetWidth(int32_t value) { _width = value; }
    int32_t Height() const { return _height; }
    void SetHeight(int32_t value) { _height = value; }

private:
    int32_t _width = 0;
    int32_t _height = 0;
};
