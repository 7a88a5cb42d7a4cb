/*
 * Silences an audio source with a coroutine that steps its volume down once per frame.
 */
#include "startup/sound/AudioSourceExtensions.h"

#include "engine/loop/Time.h"

namespace AudioSourceExtensions {

engine::Routine fadeOut(engine::Ref<engine::AudioSource> audioSource, float duration,
                        std::function<void()> onComplete) {
    engine::AudioSource* source = audioSource.get();
    if (source == nullptr) co_return;
    const float start = source->volume();
    while (source->volume() > 0) {
        // The fall is linear: from 0.6 over 2 seconds, a 0.5 second frame takes off 0.15.
        float step = duration > 0 ? engine::Time::deltaTime() * start / duration : start;
        source->SetVolume(source->volume() - step);
        if (source->volume() <= 0) break;
        co_yield engine::NextFrame{};
        // A pointer kept across the yield could dangle.
        source = audioSource.get();
        if (source == nullptr) co_return;
    }
    if (onComplete) onComplete();
}

} // namespace AudioSourceExtensions
