#pragma once
#include "engine/loop/Clock.h"

#include <cstdint>
#include <string>

// The frame loop. One Step runs a frame:
//   input and native messages, pending scene loads, Start of new behaviours,
//   the widget toolkit's pass (layout, then touches; engine/ui/core/Toolkit.h),
//   fixed steps (FixedUpdate, then routines waiting for the fixed step) with
//   catch-up, Update, routines, LateUpdate, end-of-frame routines, destroys.
// Real time comes from the process clock (engine/loop/Clock.h); tests and the
// headless game install a ManualClock and advance it between frames.
namespace engine {

class Engine {
public:
    // Runs one frame with the time the clock advanced since the last frame.
    static void Step();
    // Advances a ManualClock by `seconds` and runs one frame.
    static void Step(ManualClock& clock, double seconds);
    // Runs `frames` frames of `seconds` each on a ManualClock.
    static void Run(ManualClock& clock, int32_t frames, double seconds);

    static bool quitRequested();

    // Destroys every object and scene and resets time, routines and settings,
    // keeping registered scenes. For tests and the headless game's exit.
    static void Shutdown();
};

} // namespace engine
