#pragma once

// What the in-game capture needs of the themes: the vertical component of the
// world-bending distortion inverted while a frame is rendered into the capture
// target. The theme manager installs itself at start-up; until then nothing flips.
class ICaptureDistortion {
public:
    virtual ~ICaptureDistortion() = default;
    virtual void SetDistortionYFlipped(bool flipped) = 0;
};

class CaptureDistortion {
public:
    static ICaptureDistortion* instance() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetInstance(ICaptureDistortion* distortion) { Slot() = distortion; }
    static void SetDistortionYFlipped(bool flipped) {
        if (Slot()) Slot()->SetDistortionYFlipped(flipped);
    }

private:
    static ICaptureDistortion*& Slot() {
        static ICaptureDistortion* installed = nullptr;
        return installed;
    }
};
