#pragma once

// Process-wide settings of the widget toolkit that code outside the UI sets.
class UIToolkit {
public:
    // Volume of the interface sounds (button clicks and the like), 0 to 1.
    static float soundVolume() { return Volume(); }
    static void SetSoundVolume(float volume) { Volume() = volume; }

private:
    static float& Volume() {
        static float volume = 1.0f;
        return volume;
    }
};
