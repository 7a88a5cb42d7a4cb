#pragma once
#include "foundation/Event.h"

#include <cstdint>

// Raised by the in-run UI when a score booster level (1, 2 or 3) is reached; the
// runner's presentation plays the booster burst. Subscribers hold the connection.
class ScoreBoostEvents {
public:
    static inline Event<int32_t> OnScoreBoostActivated;
};
