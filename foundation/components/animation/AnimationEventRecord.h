#pragma once
#include "engine/Forward.h"
#include "foundation/HookSlot.h"

#include <string_view>

// The game's process-wide record of animation events added once, through which the
// animation wrapper adds its events. The game's globals (startup/records) fill it at
// process start; until then the wrapper keeps a record of its own.
class IAnimationEventRecord {
public:
    virtual ~IAnimationEventRecord() = default;
    // False, adding nothing, when this event was added to this clip of this component
    // before; else adds it and plays the clip again if it was playing.
    virtual bool TryAddAnimationEvent(engine::Animation& animation, std::string_view clipName,
                                      const engine::AnimationEvent& animationEvent) = 0;
};
using AnimationEventRecord = HookSlot<IAnimationEventRecord>;
