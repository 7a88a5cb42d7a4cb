#pragma once
#include "engine/scene/Behaviour.h"

class UIScreenController;

// On the close button of the video-ad overlay: below a notch or status bar the
// button moves down by the top inset, so a finger can reach it.
class VideoAdsOverlayCloseButton : public engine::Behaviour {
public:
    void Start() override;
};

// Marks the debug label object of the ad overlay; it has no behaviour of its own.
class AdSystemDebugLabel : public engine::Behaviour {};

// The ad system's parts of the screen controller's overlays, put on once the
// controller's scene is made: the close button's component on the video overlay's
// close button, the marker on the ad system's indicator label.
class AdOverlayComponents {
public:
    static void Attach(UIScreenController& screens);
};
