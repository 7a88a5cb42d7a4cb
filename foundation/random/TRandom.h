#pragma once
#include <cstdint>
#include <random>

// Casual randomness that nothing stores or replays (celebrations, rotations, id
// expiry): one process-wide source seeded from the clock, plus a triangular
// distribution. Reproducible game logic draws through VarnokRandom instead.
namespace Tessal::Common::Utility {

// The platform's seeded pseudo-random generator: std::mt19937 with bounded draws of
// our own, so that one seed gives one sequence on every platform and build (shuffle
// orders are stored as seed and position).
class PseudoRandom {
public:
    explicit PseudoRandom(uint32_t seed) : m_engine(seed) {}

    // [0, 1) with 53 random bits.
    double NextDouble();
    // [min, max); min when they are equal. max < min is an argument error.
    int32_t Next(int32_t min, int32_t max);

private:
    std::mt19937 m_engine;
};

class TRandom {
public:
    // The process-wide source, created on first use from the clock.
    static PseudoRandom& random();

    // (max - min) * d + min in single precision, d in [0, 1); the bounds are used as given.
    static float Range(float min, float max);
    // From the lower bound up to the upper one excluded; the bounds are swapped when
    // max < min, and equal bounds give that value.
    static int32_t Range(int32_t min, int32_t max);

    // Triangular distribution on [min, max] peaking at mean (its mode, not its mean).
    static double NextTriangularDouble(double min, double max, double mean);
    static int32_t RangeTriangle(int32_t min, int32_t max, int32_t mean);
    static float RangeTriangle(float min, float max, float mean);
};

} // namespace Tessal::Common::Utility
