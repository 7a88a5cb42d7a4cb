/*
 * Provides a seeded generator with its own bounded draws, and static helpers that share one
 * instance of it. Each helper call advances that shared source, without a lock.
 */
#include "foundation/random/TRandom.h"

#include "engine/loop/Clock.h"
#include "engine/math/UniformBelow.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace Tessal::Common::Utility {

double PseudoRandom::NextDouble() {
    const uint64_t high = m_engine() >> 5; // 27 bits
    const uint64_t low = m_engine() >> 6;  // 26 bits
    // 27 and 26 bits join into a 53-bit integer, so the largest result is 1 - 2^-53.
    return static_cast<double>((high << 26) | low) * 0x1p-53;
}

int32_t PseudoRandom::Next(int32_t min, int32_t max) {
    if (max < min) throw std::invalid_argument("PseudoRandom.Next: max is below min");
    // Unsigned subtraction gives the right width even where a signed one would overflow.
    const uint32_t range = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    if (range == 0) return min;
    return static_cast<int32_t>(static_cast<uint32_t>(min) + engine::UniformBelow(range, m_engine));
}

PseudoRandom& TRandom::random() {
    static PseudoRandom source([] {
        const auto ticks = static_cast<uint64_t>(engine::Clock::Current().UtcTicks());
        // Folds the upper half of the ticks into the lower before cutting to 32 bits.
        return static_cast<uint32_t>(ticks ^ (ticks >> 32));
    }());
    return source;
}

float TRandom::Range(float min, float max) {
    const auto d = static_cast<float>(random().NextDouble());
    return (max - min) * d + min;
}

int32_t TRandom::Range(int32_t min, int32_t max) {
    // Range(5, 2) draws from 2 to 4, so the larger bound is the excluded one either way.
    if (max < min) std::swap(min, max);
    return random().Next(min, max);
}

double TRandom::NextTriangularDouble(double min, double max, double mean) {
    const double u = random().NextDouble();
    const double w = max - min;
    // The share of the distribution below the peak. For 0, 10 and peak 4 it is 0.4, and u = 0.1
    // gives sqrt(4 * 1) = 2.
    const double f = (mean - min) / w;
    if (u < f) return min + std::sqrt((mean - min) * (w * u));
    return max - std::sqrt((max - mean) * (w * (1 - u)));
}

int32_t TRandom::RangeTriangle(int32_t min, int32_t max, int32_t mean) {
    return static_cast<int32_t>(std::floor(NextTriangularDouble(min, max, mean)));
}

float TRandom::RangeTriangle(float min, float max, float mean) {
    return static_cast<float>(NextTriangularDouble(min, max, mean));
}

} // namespace Tessal::Common::Utility
