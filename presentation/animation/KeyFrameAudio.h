#pragma once
#include "presentation/animation/KeyFrameAction.h"

#include <cstdint>
#include <functional>
#include <string>

// A sound as authored on a model: the clip, the ranges its pitch and volume are
// drawn from, and how it fades with distance.
struct AudioClipInfo {
    enum class RolloffMode : int32_t { Logarithmic = 0, Linear = 1, Custom = 2 };

    std::string Clip;
    float minPitch = 1.0f;
    float maxPitch = 1.0f;
    float minVolume = 1.0f;
    float maxVolume = 1.0f;
    RolloffMode Rollof = RolloffMode::Logarithmic;
};

// A sound on a frame of a clip. A callback, when set, plays in the sound's place
// (it decides what, if anything, is heard).
struct KeyFrameAudio : KeyFrameAction {
    enum class AudioKeyFrameType : int32_t { oneShot = 0, loopStart = 1, loopStop = 2 };
    using ExtraKeyframeCall = std::function<void(const KeyFrameAudio&)>;

    AudioKeyFrameType audioKeyFrameType = AudioKeyFrameType::oneShot;
    AudioClipInfo Audio;
    ExtraKeyframeCall Callback;
};
