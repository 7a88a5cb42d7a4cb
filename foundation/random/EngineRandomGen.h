#pragma once
#include "foundation/random/IRandomGen.h"

namespace VARNOK::Common::Utilities {

// Draws from the engine's global random source; nothing can replay it.
class EngineRandomGen final : public IRandomGen {
public:
    // A signed value in [-2^31, 2^31 - 1) taken as its unsigned bits.
    uint32_t NextUint() override;
    // [0, 1], both ends included.
    float NextFloat();
};

} // namespace VARNOK::Common::Utilities
