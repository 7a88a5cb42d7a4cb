#pragma once
#include "engine/Forward.h"

namespace uitemplate {

// The television icon a video button clones into its container: a sprite fitted to
// the container whose screen flickers, a small looping wobble on real time (the
// buttons also show over a paused run). Made switched off under the parent, as the
// prefab the clones copy.
engine::GameObject* MakeAnimatedTVIconPrefab(engine::GameObject& parent);

} // namespace uitemplate
