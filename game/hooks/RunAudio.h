#pragma once
#include "foundation/HookSlot.h"

#include <cstdint>
#include <string_view>

// The sounds of the run: a clip played at the player and the music loop. Installed
// at start-up by the composition root (the run's sound player RunSoundPlayer,
// startup/sound/); until then the run is silent.
class IRunAudio {
public:
    enum class AudioState : int32_t { Menu = 0, Ingame = 1, Magnet = 4, MagnetStop = 5 };

    virtual ~IRunAudio() = default;
    // Nothing for an empty clip name.
    virtual void PlaySound(std::string_view clip) = 0;
    virtual void ChangeLoop(AudioState state) = 0;
    virtual void PlayReviveSound() = 0;
};

using RunAudio = HookSlot<IRunAudio>;
