#pragma once
#include "foundation/HookSlot.h"

// What the in-game capture needs of the themes: the vertical component of the
// world-bending distortion inverted while a frame is rendered into the capture
// target. Installed at start-up by the composition root (the theme manager's
// distortion, track/themes/); until then nothing flips.
class ICaptureDistortion {
public:
    virtual ~ICaptureDistortion() = default;
    virtual void SetDistortionYFlipped(bool flipped) = 0;
};

class CaptureDistortion : public HookSlot<ICaptureDistortion> {
public:
    static void SetDistortionYFlipped(bool flipped) { Call<&ICaptureDistortion::SetDistortionYFlipped>(flipped); }
};
