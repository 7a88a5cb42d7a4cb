#pragma once
#include <cstdint>

// Render orders the run gives its materials.
struct RenderQueues {
    // Effects drawn over the scene: the board crash and the revive burst.
    static constexpr int32_t TransparentOverlay = 3100;
};
