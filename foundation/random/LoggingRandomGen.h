#pragma once
#include "foundation/random/IMTRandomGen.h"

#include <memory>
#include <stdexcept>
#include <utility>

namespace VARNOK::Common::Utilities {

// Forwards every call to the wrapped generator unchanged; a seam for diagnostics.
class LoggingRandomGen final : public IMTRandomGen {
public:
    explicit LoggingRandomGen(std::shared_ptr<IMTRandomGen> gen) : _gen(std::move(gen)) {
        if (!_gen) throw std::invalid_argument("LoggingRandomGen needs a generator to wrap");
    }

    uint32_t NextUint() override { return _gen->NextUint(); }
    uint32_t Seed() const override { return _gen->Seed(); }
    int32_t SeedIncrement() const override { return _gen->SeedIncrement(); }

private:
    std::shared_ptr<IMTRandomGen> _gen;
};

} // namespace VARNOK::Common::Utilities
