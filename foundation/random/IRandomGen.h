#pragma once
#include <cstdint>

namespace VARNOK::Common::Utilities {

// A source of unsigned 32-bit values; the random facades turn them into floats,
// ranges, picks and shuffles.
class IRandomGen {
public:
    virtual ~IRandomGen() = default;
    virtual uint32_t NextUint() = 0;
};

} // namespace VARNOK::Common::Utilities
