/*
 * Adapts the engine's global random source to the generator interface and holds no state of its
 * own.
 */
#include "foundation/random/EngineRandomGen.h"

#include "engine/math/Random.h"

#include <limits>

namespace VARNOK::Common::Utilities {

uint32_t EngineRandomGen::NextUint() {
    // The cast wraps modulo 2^32, so -1 becomes 4294967295.
    return static_cast<uint32_t>(
        engine::Random::Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

float EngineRandomGen::NextFloat() {
    return engine::Random::value();
}

} // namespace VARNOK::Common::Utilities
