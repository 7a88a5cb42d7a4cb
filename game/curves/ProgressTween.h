#pragma once
#include "engine/loop/Routine.h"

#include <functional>

// A routine that calls `step` with the progress over `duration` game seconds: 0 at
// once, then once a frame, and exactly 1 last; a zero duration calls it once with 1.
engine::Routine ProgressTween(float duration, std::function<void(float)> step);
