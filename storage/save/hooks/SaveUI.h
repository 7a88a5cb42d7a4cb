#pragma once
#include "foundation/Event.h"

// What the options code exchanges with the UI, which sits above the save: the
// screen controller raises its wake-up at start-up and each application pause
// here, and the widget toolkit reads the interface sound volume (button clicks and
// the like, 0 to 1) that the options set.
class SaveUI {
public:
    static inline Event<> OnAwake;
    static inline Event<> OnApplicationPaused;

    static float soundVolume() { return Volume(); }
    static void SetSoundVolume(float volume) { Volume() = volume; }

private:
    static float& Volume() {
        static float volume = 1.0f;
        return volume;
    }
};
