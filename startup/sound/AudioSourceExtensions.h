#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Object.h"

#include <functional>

namespace AudioSourceExtensions {

// Lowers the source's volume to 0 over duration seconds of frame time, from the
// volume it has now, then calls onComplete. A source that goes meanwhile ends the
// fade without the call; a duration of 0 or less silences at once.
engine::Routine fadeOut(engine::Ref<engine::AudioSource> audioSource, float duration, std::function<void()> onComplete);

} // namespace AudioSourceExtensions
