#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Object.h"

#include <functional>

// The slide of a mission cell when a set replaces another (the missions page and the
// pause screen): after the delay, local x goes from start to end over the duration
// along a bounce that is damped to an eighth after its first impact, on real time;
// then x is the end exactly and onArrived runs. A cell destroyed on the way ends it.

namespace challenges {

// The slide's share of the way at p (0..1 of the duration).
float SlidePlot(float p);
engine::Routine SlideCell(engine::Ref<engine::Transform> cell, float delay, float duration, float startX, float endX,
                          std::function<void()> onArrived);

} // namespace challenges
