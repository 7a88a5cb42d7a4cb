#pragma once
#include "foundation/random/IMTRandomGen.h"
#include "foundation/random/MTRandomGen.h"

namespace VARNOK::Common::Utilities {

// Placeholder generator for state that must never consume shared random values:
// every draw reports that the client's game state diverged, then still answers.
class UnsyncedMTRandomGen final : public IMTRandomGen {
public:
    UnsyncedMTRandomGen() : _gen(666, 0) {}

    uint32_t NextUint() override;
    uint32_t Seed() const override { return _gen.Seed(); }
    int32_t SeedIncrement() const override { return _gen.SeedIncrement(); }

private:
    MTRandomGen _gen;
};

} // namespace VARNOK::Common::Utilities
