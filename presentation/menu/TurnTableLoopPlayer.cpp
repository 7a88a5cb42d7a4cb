/*
 * Plays a loop and a reward sound on two audio sources that Awake creates, so Awake has to run
 * before StartLoop. FadeIn and FadeOut each draw their values into a Fade and hand it to Run,
 * which moves the loop source's volume and pitch. startRoutine holds the fade-in so that StopLoop
 * can cancel it.
 */
#include "presentation/menu/TurnTableLoopPlayer.h"

#include "engine/loop/Time.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"

void TurnTableLoopPlayer::Awake() {
    audioSource = engine::Ref<engine::AudioSource>(gameObject()->AddComponent<engine::AudioSource>());
    rewardSource_ = engine::Ref<engine::AudioSource>(gameObject()->AddComponent<engine::AudioSource>());
}

void TurnTableLoopPlayer::StartLoop() {
    startRoutine = StartCoroutine(FadeIn());
    if (engine::AudioSource* reward = rewardSource_.get()) {
        reward->SetClip(audioRewardInfo.Clip);
        reward->SetPitch(engine::Random::Range(audioRewardInfo.minPitch, audioRewardInfo.maxPitch));
        reward->SetVolume(engine::Random::Range(audioRewardInfo.minVolume, audioRewardInfo.maxVolume));
        reward->Play();
    }
}

void TurnTableLoopPlayer::StopLoop() {
    // A fade-in still running would write volume and pitch to the same source as the fade-out, so
    // it is stopped first.
    if (startRoutine) {
        StopCoroutine(startRoutine);
        startRoutine = {};
    }
    StartCoroutine(FadeOut());
}

engine::Routine TurnTableLoopPlayer::FadeIn() {
    engine::AudioSource* source = audioSource.get();
    if (!source) co_return;
    const auto& clips = audioLoopInfo.clips;
    // An empty list clears the clip; otherwise the upper bound of the integer draw is exclusive,
    // so the index stays inside the list.
    source->SetClip(clips.empty()
                        ? nullptr
                        : clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(clips.size())))]);
    source->SetLoop(true);
    source->Play();
    const AudioLoopInfo& info = audioLoopInfo;
    const Fade fade{engine::Random::Range(info.minStartVolume, info.maxStartVolume),
                    engine::Random::Range(info.minStartPitch, info.maxStartPitch),
                    engine::Random::Range(info.minStartTime, info.maxStartTime),
                    engine::Random::Range(info.minTargetVolume, info.maxTargatVolume),
                    engine::Random::Range(info.minTargetPitch, info.maxTargetPitch)};
    co_await Run(fade);
    startRoutine = {};
}

engine::Routine TurnTableLoopPlayer::FadeOut() {
    engine::AudioSource* source = audioSource.get();
    if (!source) co_return;
    source->Stop();
    source->Play();
    // Starts from the current volume and pitch, so a fade-in cut off halfway continues from there
    // without a jump.
    const Fade fade{source->volume(), source->pitch(),
                    engine::Random::Range(audioLoopInfo.minStopTime, audioLoopInfo.maxStopTime), 0.0f,
                    engine::Random::Range(audioLoopInfo.minStopPitch, audioLoopInfo.maxStopPitch)};
    co_await Run(fade);
    if (engine::AudioSource* s = audioSource.get()) s->Stop();
}

engine::Routine TurnTableLoopPlayer::Run(Fade fade) {
    float p = 0;
    while (p < 1) {
        engine::AudioSource* source = audioSource.get();
        if (!source) co_return;
        source->SetVolume(fade.startVolume + (fade.targetVolume - fade.startVolume) * p);
        source->SetPitch(fade.startPitch + (fade.targetPitch - fade.startPitch) * p);
        // A fade of no length ends at the next step.
        p = fade.duration > 0 ? p + engine::Time::deltaTime() / fade.duration : 1.0f;
        co_yield {};
    }
    if (engine::AudioSource* source = audioSource.get()) {
        source->SetVolume(fade.targetVolume);
        source->SetPitch(fade.targetPitch);
    }
}
