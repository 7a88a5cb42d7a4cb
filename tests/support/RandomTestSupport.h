#pragma once
#include "foundation/random/IRandomGen.h"
#include "foundation/random/MTRandomGen.h"
#include "support/TimeTestSupport.h"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

// Generators for pinning down exactly which values an operation draws.
namespace randtest {

// Hands out the given values in order; running dry is a test failure.
class ScriptedGen : public VARNOK::Common::Utilities::IRandomGen {
public:
    ScriptedGen(std::initializer_list<uint32_t> values) : m_values(values) {}
    uint32_t NextUint() override {
        if (m_values.empty()) throw std::logic_error("ScriptedGen: no scripted value left");
        ++draws;
        const uint32_t v = m_values.front();
        m_values.pop_front();
        return v;
    }
    size_t Remaining() const { return m_values.size(); }
    int draws = 0;

private:
    std::deque<uint32_t> m_values;
};

// Counts the draws of a wrapped generator.
class CountingGen : public VARNOK::Common::Utilities::IRandomGen {
public:
    explicit CountingGen(uint32_t seed) : m_inner(seed, 0) {}
    uint32_t NextUint() override {
        ++draws;
        return m_inner.NextUint();
    }
    int draws = 0;

private:
    VARNOK::Common::Utilities::MTRandomGen m_inner;
};

// The 1998 seeding as a seed sequence, so std::mt19937 can serve as the oracle of
// the raw stream: its state becomes exactly these words, twisted before the first draw.
struct Seeding1998 {
    using result_type = uint32_t;
    uint32_t seed;
    template <class It>
    void generate(It begin, It end) const {
        uint32_t word = seed;
        for (It it = begin; it != end; ++it) {
            *it = word;
            word *= 69069u;
        }
    }
};

inline std::mt19937 Oracle(uint32_t seed) {
    Seeding1998 seeding{seed};
    return std::mt19937(seeding);
}

// The process time zone for a scope.
using ::ScopedTimeZone;

} // namespace randtest
