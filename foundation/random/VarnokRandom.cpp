#include "foundation/random/VarnokRandom.h"

#include "foundation/random/MTRandomGen.h"
#include "foundation/utilities/time/DateTime.h"

#include <stdexcept>

namespace VARNOK::Common::Utilities {

namespace detail {

VarnokRandomCore::VarnokRandomCore(std::shared_ptr<IRandomGen> generator) {
    SetGenerator(std::move(generator));
}

void VarnokRandomCore::SetGenerator(std::shared_ptr<IRandomGen> generator) {
    if (!generator) throw std::invalid_argument("VarnokRandom needs a generator");
    _randomGen = std::move(generator);
}

int32_t VarnokRandomCore::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    const uint32_t w = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    // [0, limit] holds one value more than a whole multiple of w: remainder 0 gets
    // one extra chance in 2^32. Stored sequences depend on exactly this rule.
    const uint32_t limit = 0xFFFFFFFFu - (0xFFFFFFFFu % w);
    uint32_t x;
    do {
        x = NextUint();
    } while (x > limit);
    // The remainder is taken with w as a signed value; only widths below 2^31 are
    // uniform, and wider ones keep that historical behaviour.
    const int64_t r = static_cast<int64_t>(x) % static_cast<int64_t>(static_cast<int32_t>(w));
    return static_cast<int32_t>(static_cast<uint32_t>(min) + static_cast<uint32_t>(r));
}

float VarnokRandomCore::Range(float min, float max) {
    if (max <= min) return min;
    return (max - min) * Value() + min;
}

} // namespace detail

VarnokRandom::VarnokRandom() : VarnokRandomCore(std::make_shared<MTRandomGen>(DefaultSeed(), 0)) {}

VarnokRandom::VarnokRandom(std::shared_ptr<IRandomGen> generator) : VarnokRandomCore(std::move(generator)) {}

uint32_t VarnokRandom::DefaultSeed() {
    return static_cast<uint32_t>(static_cast<uint64_t>(::DateTime::Now().Ticks()) % 4294967295ull);
}

} // namespace VARNOK::Common::Utilities
