#pragma once
#include <cstdint>
#include <span>
#include <string>

// The range a number lies in among ascending bounds, as a short label: with the
// bounds 5 and 10, "<5", "5-10" or "10>". A value equal to a bound belongs to the
// range that starts there. The bounds' order is the caller's to keep.
namespace Diagnostics {

class Bucket {
public:
    // Empty, with an error logged, for fewer than two bounds.
    static std::string BucketThis(int32_t value, std::span<const int32_t> bounds);
    // Rounded to the nearest integer first.
    static std::string BucketThis(float value, std::span<const int32_t> bounds);
};

} // namespace Diagnostics
