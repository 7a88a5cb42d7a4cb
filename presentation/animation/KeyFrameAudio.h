#pragma once
#include "presentation/animation/KeyFrameAction.h"
#include "startup/sound/AudioDescriptions.h"

#include <cstdint>
#include <functional>
#include <string>

// A sound on a frame of a clip. A callback, when set, plays in the sound's place
// (it decides what, if anything, is heard).
struct KeyFrameAudio : KeyFrameAction {
    enum class AudioKeyFrameType : int32_t { oneShot = 0, loopStart = 1, loopStop = 2 };
    using ExtraKeyframeCall = std::function<void(const KeyFrameAudio&)>;

    AudioKeyFrameType audioKeyFrameType = AudioKeyFrameType::oneShot;
    AudioClipInfo Audio;
    ExtraKeyframeCall Callback;
};
