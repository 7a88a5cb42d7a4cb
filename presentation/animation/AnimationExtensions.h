#pragma once
#include "engine/animation/Animation.h"
#include "engine/loop/Routine.h"

#include <functional>
#include <string>

namespace AnimationExtensions {

// Plays the clip. With useTimeScale the animation plays it on game time and the
// routine ends at once (onComplete is not called). Otherwise the routine drives the
// clip on unscaled time, so it moves while the game's time scale is 0: a looping
// clip goes round until the routine is stopped, any other ends at its length and
// onComplete runs one frame later. The caller runs the routine.
engine::Routine Play(engine::Ref<engine::Animation> animation, std::string clipName, bool useTimeScale,
                     std::function<void()> onComplete = {});

} // namespace AnimationExtensions
