#pragma once
#include "foundation/random/IMTRandomGen.h"
#include "foundation/random/MTRandomGen.h"

namespace VARNOK::Common::Utilities {

// A generator for state that must never consume shared random values: every draw
// is reported as a divergence of the client's game state, then still answered.
class UnsyncedDraws : public IMTRandomGen {
public:
    uint32_t NextUint() final;
    uint32_t Seed() const final { return _gen.Seed(); }
    int32_t SeedIncrement() const final { return _gen.SeedIncrement(); }

protected:
    UnsyncedDraws() : _gen(666, 0) {}
    // Where the divergence is reported.
    virtual void ReportDraw() = 0;

private:
    MTRandomGen _gen;
};

// The shared placeholder generator, reporting through the default log.
class UnsyncedMTRandomGen final : public UnsyncedDraws {
protected:
    void ReportDraw() override;
};

} // namespace VARNOK::Common::Utilities
