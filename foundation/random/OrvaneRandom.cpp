/*
 * Makes each id from one clock reading and one engine random draw, keeping no state between calls.
 */
#include "foundation/random/OrvaneRandom.h"

#include "engine/math/Random.h"
#include "foundation/utilities/time/CDateTime.h"

#include <limits>

int64_t OrvaneRandom::DateTimeTicksRandomOffset() {
    return Tessal::CDateTime::Now().Ticks() + engine::Random::Range(0, std::numeric_limits<int32_t>::max());
}
