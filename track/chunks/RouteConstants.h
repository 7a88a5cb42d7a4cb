/*
 * Numbers the lanes 0 to 2 from left to right, each lane's x being its index minus one, times the
 * width of 20.
 */
#pragma once
#include <cstdint>

// The three lanes across a route's centre line.
struct RouteConstants {
    static constexpr int32_t WIDTH_PER_LANE = 20;
    static constexpr int32_t NUMBER_OF_TRACKS = 3;
    static constexpr int32_t TRACK_INDEX_LEFT = 0;
    static constexpr int32_t TRACK_INDEX_CENTER = 1;
    static constexpr int32_t TRACK_INDEX_RIGHT = 2;
    static constexpr int32_t TRACK_X_LEFT = -20;
    static constexpr int32_t TRACK_X_CENTER = 0;
    static constexpr int32_t TRACK_X_RIGHT = 20;
    // Lies below every lane index, so test for it before computing with an index.
    static constexpr int32_t TRACK_INDEX_UNKNOWN = -1;
};
