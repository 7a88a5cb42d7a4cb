/*
 * Walks the bounds until one exceeds the value and joins it with the bound before it; an empty
 * side marks an open end.
 */
#include "foundation/utilities/text/Bucket.h"

#include "foundation/extensions/NumberExtensions.h"
#include "foundation/logging/SDebug.h"

namespace Diagnostics {

std::string Bucket::BucketThis(int32_t value, std::span<const int32_t> bounds) {
    if (bounds.size() < 2) {
        SDebug::LogError("Can't bucket value with this few buckets.");
        return {};
    }
    std::string lower;
    std::string upper;
    bool below = false;
    // For 7 with bounds 5 and 10, 5 becomes lower and 10 stops the loop, giving "5-10".
    for (int32_t bound : bounds) {
        upper = std::to_string(bound);
        if (value < bound) {
            below = true;
            break;
        }
        lower = upper;
    }
    // With no stop, upper still equals the last bound; clearing it turns 12 into "10>".
    if (!below) upper.clear();
    const char* join = lower.empty() ? "<" : upper.empty() ? ">" : "-";
    return lower + join + upper;
}

std::string Bucket::BucketThis(float value, std::span<const int32_t> bounds) {
    return BucketThis(Tessal::Common::Extensions::NumberExtensions::RoundToInt(value), bounds);
}

} // namespace Diagnostics
