#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <memory>
#include <string>
#include <vector>

// The sound descriptions every part of the game hands to the sound pool: a clip
// with the ranges its volume and pitch are drawn from on each play, and its
// distance roll-off.
struct AudioClipInfo {
    std::shared_ptr<engine::AudioClip> Clip;
    float minPitch = 0.8f;
    float maxPitch = 1.1f;
    float minVolume = 0.5f;
    float maxVolume = 0.7f;
    engine::AudioRolloffMode Rollof = engine::AudioRolloffMode::Linear;
    std::string ToString() const { return "[AudioClipInfo (Clip=" + (Clip ? Clip->name() : std::string()) + ")]"; }
};

// A looping sound: its clips, and the ranges of its fade in (from start to target
// values over the start time) and its fade out (to silence and the stop pitch).
struct AudioLoopInfo {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    float minStartTime = 0.4f, maxStartTime = 3;
    float minStartPitch = 0, maxStartPitch = 0.5f;
    float minStartVolume = 0, maxStartVolume = 0;
    float minTargetPitch = 0.8f, maxTargetPitch = 1.1f;
    float minTargetVolume = 0.5f, maxTargatVolume = 0.7f;
    float minStopTime = 0.4f, maxStopTime = 3;
    float minStopPitch = 0, maxStopPitch = 0.5f;
    engine::AudioRolloffMode Rollof = engine::AudioRolloffMode::Linear;
};
