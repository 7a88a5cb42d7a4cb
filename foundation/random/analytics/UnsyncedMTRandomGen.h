#pragma once
#include "foundation/random/IMTRandomGen.h"
#include "foundation/random/MTRandomGen.h"

namespace VARNOK::Components::Analytics {

// The analytics component's placeholder generator: as the shared one, but it
// reports each draw through the Analytics log category.
class UnsyncedMTRandomGen final : public Common::Utilities::IMTRandomGen {
public:
    UnsyncedMTRandomGen() : _gen(666, 0) {}

    uint32_t NextUint() override;
    uint32_t Seed() const override { return _gen.Seed(); }
    int32_t SeedIncrement() const override { return _gen.SeedIncrement(); }

private:
    Common::Utilities::MTRandomGen _gen;
};

} // namespace VARNOK::Components::Analytics
