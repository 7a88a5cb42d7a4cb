#pragma once
#include "engine/scene/Behaviour.h"

// On the close button of the video-ad overlay: below a notch or status bar the
// button moves down by the top inset, so a finger can reach it.
class VideoAdsOverlayCloseButton : public engine::Behaviour {
public:
    void Start() override;
};

// Marks the debug label object of the ad overlay; it has no behaviour of its own.
class AdSystemDebugLabel : public engine::Behaviour {};
