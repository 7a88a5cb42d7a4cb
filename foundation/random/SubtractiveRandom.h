#pragma once
#include <array>
#include <cstdint>

// Knuth's subtractive generator (a lagged Fibonacci generator of 55 words, seeded
// through 161803398), draws taken as floor(sample x n). Orders that other devices
// stored as a seed (the video prizes' shuffle) replay from it, so its sequence must
// never change; the arithmetic wraps at 32 bits as the seeded table expects.
namespace Tessal::Common::Utility {

class SubtractiveRandom {
public:
    explicit SubtractiveRandom(int32_t seed);

    // [0, 2147483647).
    int32_t Next();
    // [0, 1).
    double NextDouble() { return Sample(); }
    // [min, max); min when max <= min.
    int32_t Next(int32_t min, int32_t max);

private:
    int32_t InternalSample();
    double Sample() { return InternalSample() * (1.0 / kBig); }

    static constexpr int32_t kBig = 2147483647;
    static constexpr int32_t kSeed = 161803398;
    std::array<int32_t, 56> _seedArray{};
    int32_t _next = 0;
    int32_t _nextP = 21;
};

} // namespace Tessal::Common::Utility
