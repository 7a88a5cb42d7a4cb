#pragma once

// What the outfit props need of the runner's animation sounds: the switch for the
// spray-paint sound of the menu idles. The sound player installs itself here;
// until then there is no paint sound to switch.
class IPaintSound {
public:
    virtual ~IPaintSound() = default;
    virtual void SetPlayPaintSound(bool play) = 0;
};

class PaintSound {
public:
    static IPaintSound* instance() { return Slot(); }
    // The object is not owned; whoever installs it removes it before it goes.
    static void SetInstance(IPaintSound* sound) { Slot() = sound; }

private:
    static IPaintSound*& Slot() {
        static IPaintSound* installed = nullptr;
        return installed;
    }
};
