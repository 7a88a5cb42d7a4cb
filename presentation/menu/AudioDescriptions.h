#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <memory>
#include <vector>

// A sound with the ranges its volume and pitch are drawn from on each play.
struct AudioClipInfo {
    std::shared_ptr<engine::AudioClip> Clip;
    float minPitch = 1, maxPitch = 1;
    float minVolume = 1, maxVolume = 1;
    engine::AudioRolloffMode Rollof = engine::AudioRolloffMode::Logarithmic;
};

// A looping sound: its clips, and the ranges of its fade in (from start to target
// values over the start time) and its fade out (to silence and the stop pitch).
struct AudioLoopInfo {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    float minStartTime = 0, maxStartTime = 0;
    float minStartPitch = 1, maxStartPitch = 1;
    float minStartVolume = 0, maxStartVolume = 0;
    float minTargetPitch = 1, maxTargetPitch = 1;
    float minTargetVolume = 1, maxTargatVolume = 1;
    float minStopTime = 0, maxStopTime = 0;
    float minStopPitch = 1, maxStopPitch = 1;
    engine::AudioRolloffMode Rollof = engine::AudioRolloffMode::Logarithmic;
};
