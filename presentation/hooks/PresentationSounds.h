#pragma once
#include "foundation/HookSlot.h"

struct AudioClipInfo;

// The shared sound pool as the presentation plays through it: a sound description
// played once or looping, its pitch and volume drawn from the description's ranges.
// The audio subsystem installs itself here; until then the presentation is silent.
class IPresentationSounds {
public:
    virtual ~IPresentationSounds() = default;
    virtual void PlaySound(const AudioClipInfo& sound, bool loop) = 0;
};

using PresentationSounds = HookSlot<IPresentationSounds>;

inline void PlayPresentationSound(const AudioClipInfo& sound, bool loop = false) {
    if (IPresentationSounds* sounds = PresentationSounds::instance()) sounds->PlaySound(sound, loop);
}
