#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

// 32-bit counts and balances of the save grow and shrink without limits in the
// game's rules; in C++ an overflow is undefined, so they stop at the limits.
inline int32_t SaturatingAdd(int32_t value, int32_t delta) {
    const int64_t sum = static_cast<int64_t>(value) + delta;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

inline int32_t SaturatingSubtract(int32_t value, int32_t delta) {
    const int64_t difference = static_cast<int64_t>(value) - delta;
    return static_cast<int32_t>(
        std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
