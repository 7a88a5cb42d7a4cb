#pragma once
#include "foundation/random/IRandomGen.h"

#include <cstdint>

namespace VARNOK::Common::Utilities {

// A generator whose position can be stored as (seed, draw count) and rebuilt later.
class IMTRandomGen : public IRandomGen {
public:
    virtual uint32_t Seed() const = 0;
    virtual int32_t SeedIncrement() const = 0;
};

} // namespace VARNOK::Common::Utilities
