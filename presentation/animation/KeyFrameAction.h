#pragma once
#include <cstdint>
#include <string>

// A frame of a named clip at which something happens; for particle actions `state`
// tells whether the effects start (true) or stop there. The event time is the frame
// over the clip's frame rate.
struct KeyFrameAction {
    std::string clip;
    int32_t KeyFrame = 0;
    bool state = false;
};
