#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "startup/sound/AudioDescriptions.h"

// The sound of a turning turntable: a loop that fades in with a pitch slide and a
// one-shot reward when it starts, and a fade out with a pitch slide when it stops.
// Every volume, pitch and duration is drawn anew from the authored ranges.
class TurnTableLoopPlayer : public engine::Behaviour {
public:
    AudioLoopInfo audioLoopInfo;
    AudioClipInfo audioRewardInfo;

    void Awake() override;
    void StartLoop();
    void StopLoop();

    engine::AudioSource* loopSource() const { return audioSource.get(); }
    engine::AudioSource* rewardSource() const { return rewardSource_.get(); }
    bool fadingIn() const { return static_cast<bool>(startRoutine); }

private:
    struct Fade {
        float startVolume, startPitch, duration, targetVolume, targetPitch;
    };
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    // Steps the loop source from the start to the target values, one frame a step.
    engine::Routine Run(Fade fade);

    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> rewardSource_;
    engine::RoutineHandle startRoutine;
};
