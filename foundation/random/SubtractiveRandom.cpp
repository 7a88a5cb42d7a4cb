/*
 * Fills a 55-word table from the seed, then draws by subtracting two entries that move around it
 * in step. Each result is written back, so the sequence depends on the number of earlier draws.
 * Index 0 stays unused.
 */
#include "foundation/random/SubtractiveRandom.h"

#include <cstdlib>
#include <limits>

namespace Tessal::Common::Utility {
namespace {

// Two's-complement wrapping, as the seeded table was built with.
int32_t Sub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

int32_t Add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

} // namespace

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
    // The smallest int32 has no positive counterpart, so it is replaced before abs. Seeds 5 and -5
    // give the same sequence.
    const int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? kBig : std::abs(seed);
    int32_t mj = Sub(kSeed, subtraction);
    _seedArray[55] = mj;
    int32_t mk = 1;
    for (int32_t i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8 and so on fill slots 1 to 54 once
        // each.
        const int32_t ii = (21 * i) % 55;
        _seedArray[static_cast<size_t>(ii)] = mk;
        mk = Sub(mj, mk);
        if (mk < 0) mk = Add(mk, kBig);
        mj = _seedArray[static_cast<size_t>(ii)];
    }
    for (int32_t k = 1; k < 5; ++k) {
        for (int32_t i = 1; i < 56; ++i) {
            int32_t& word = _seedArray[static_cast<size_t>(i)];
            word = Sub(word, _seedArray[static_cast<size_t>(1 + (i + 30) % 55)]);
            if (word < 0) word = Add(word, kBig);
        }
    }
}

int32_t SubtractiveRandom::InternalSample() {
    int32_t next = _next + 1;
    if (next >= 56) next = 1;
    int32_t nextP = _nextP + 1;
    if (nextP >= 56) nextP = 1;
    int32_t value = Sub(_seedArray[static_cast<size_t>(next)], _seedArray[static_cast<size_t>(nextP)]);
    // Keeps the result below kBig, so that a sample stays below 1.
    if (value == kBig) --value;
    if (value < 0) value = Add(value, kBig);
    _seedArray[static_cast<size_t>(next)] = value;
    _next = next;
    _nextP = nextP;
    return value;
}

int32_t SubtractiveRandom::Next() {
    return InternalSample();
}

int32_t SubtractiveRandom::Next(int32_t min, int32_t max) {
    if (max <= min) return min;
    // The width can reach 4294967295, which needs 64 bits.
    const int64_t range = static_cast<int64_t>(max) - min;
    return static_cast<int32_t>(static_cast<int64_t>(Sample() * static_cast<double>(range)) + min);
}

} // namespace Tessal::Common::Utility
