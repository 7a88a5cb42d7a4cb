/*
 * Turns one animation clip into a numbered series of screenshots. The constructor checks its
 * arguments, prepares an emptied folder, fixes the clock to the frame rate, plays the clip and
 * starts a coroutine on a hidden runner object. That coroutine saves one image per pass until the
 * clip has ended, then ends the capture. Finish is the single way out, shared by the coroutine,
 * Cleanup and the destructor, and its flag lets only the first call act.
 */
#include "presentation/capture/CaptureAnimation.h"

#include "engine/loop/Time.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

bool CaptureAnimation::IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0' || c == ':') return false;
    return true;
}

// Wraps the camera in a one-element list, so a null camera is refused by the same check as a null
// entry in a list.
CaptureAnimation::CaptureAnimation(engine::Animation* animation, const std::filesystem::path& captureFolder,
                                   const std::string& animationName, int32_t width, int32_t height, int32_t fps,
                                   engine::Camera* camera, std::function<void()> onDone)
    : CaptureAnimation(animation, captureFolder, animationName, width, height, fps,
                       std::vector<engine::Camera*>{camera}, std::move(onDone)) {}

CaptureAnimation::CaptureAnimation(engine::Animation* animation, const std::filesystem::path& captureFolder,
                                   const std::string& animationName, int32_t width, int32_t height, int32_t fps,
                                   std::vector<engine::Camera*> cameras, std::function<void()> onDone)
    : _animation(animation), _animationName(animationName), _onDone(std::move(onDone)) {
    // The name is a folder that gets emptied: it must stay inside captureFolder.
    if (!IsPlainName(animationName))
        throw std::invalid_argument("animationName must be a plain file name: '" + animationName + "'");
    if (!animation) throw std::invalid_argument("animation is missing");
    if (cameras.empty() || std::find(cameras.begin(), cameras.end(), nullptr) != cameras.end())
        throw std::invalid_argument("cameras must hold at least one camera and no empty entry");
    if (width <= 0 || height <= 0) throw std::invalid_argument("width and height must be above 0");
    if (fps <= 0) throw std::invalid_argument("fps must be above 0");

    _folder = captureFolder / animationName;
    std::filesystem::create_directories(_folder);
    _capture = std::make_unique<Tessal::Common::Capture::ScreenCapture>(_folder, width, height, cameras, kAntiAliasing);
    // Set only after the checks and the folder creation have passed, so refused arguments leave
    // the game clock untouched.
    engine::Time::SetCaptureFramerate(fps);

    // Images of an earlier one-camera capture go; camera subfolders stay.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error)) {
        std::error_code entryError;
        if (!entry.is_directory(entryError)) std::filesystem::remove(entry.path(), entryError);
    }

    engine::GameObject* runner = engine::GameObject::Create("CaptureAnimation");
    runner->SetHideFlags(engine::HideFlags::HideAndDontSave);
    _runner = engine::Ref<Runner>(runner->AddComponent<Runner>());

    if (animation->IsPlaying(animationName)) {
        animation->Stop();
        animation->Rewind();
    }
    animation->Play(animationName, engine::PlayMode::StopAll);
    _runner->StartCoroutine(Capture());
}

// The coroutine works on this object's members, so it has to be stopped before they go.
CaptureAnimation::~CaptureAnimation() {
    Cleanup();
}

engine::Routine CaptureAnimation::Capture() {
    co_yield {};
    int32_t counter = 1;
    co_yield {};
    for (;;) {
        // Saving comes before the end test, so the frame on which the clip ends is kept, and even
        // a clip that ends at once leaves one image.
        _capture->SaveScreenshot(_animationName + "_" + std::to_string(counter));
        ++counter;
        engine::Animation* animation = _animation.get();
        const engine::AnimationState* state = animation ? animation->GetState(_animationName) : nullptr;
        // A clip that played once to its end stops and rewinds: that is its end too.
        if (!state || !state->enabled() || state->time() >= state->length()) {
            Finish(false);
            co_return;
        }
        co_yield {};
    }
}

void CaptureAnimation::Cleanup() {
    Finish(true);
}

void CaptureAnimation::Finish(bool stopRoutine) {
    if (_finished) return;
    // Set before the callback runs, so a Cleanup call made from _onDone returns at once.
    _finished = true;
    if (_capture) _capture->Cleanup();
    if (Runner* runner = _runner.get()) {
        // The routine ending the capture itself must not be stopped from inside.
        if (stopRoutine) runner->StopAllCoroutines();
        engine::Destroy(runner->gameObject());
    }
    _runner = nullptr;
    engine::Time::SetCaptureFramerate(0);
    // Runs last, with the clock already restored, and also when the capture is cut short by
    // Cleanup or the destructor.
    if (_onDone) _onDone();
}
