#pragma once
#include "platform/hooks/CaptureDistortion.h"

// The capture's flip of the world-bending distortion, on the scene's theme
// manager when there is one. Installed in CaptureDistortion at start-up.
class ThemeCaptureDistortion final : public ICaptureDistortion {
public:
    void SetDistortionYFlipped(bool flipped) override;
};
