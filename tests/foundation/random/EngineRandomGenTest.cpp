/*
 * Holds two sources of randomness to the engine state they rest on: one passes signed engine draws
 * on as unsigned numbers, the other adds a random offset to local clock ticks. Both tests change
 * state shared by the process, the engine's seed and the installed clock. Seeding or installing
 * must therefore come before the draws.
 */
#include "foundation/random/EngineRandomGen.h"
#include "foundation/random/OrvaneRandom.h"

#include "engine/loop/Clock.h"
#include "engine/math/Random.h"
#include "support/RandomTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

using VARNOK::Common::Utilities::EngineRandomGen;

TEST(EngineRandomGen, ReinterpretsTheEnginesSignedDraws) {
    engine::Random::InitState(42);
    std::vector<uint32_t> drawn;
    EngineRandomGen gen;
    for (int i = 0; i < 50; ++i)
        drawn.push_back(gen.NextUint());
    // Seeding again rewinds the shared state, so the direct calls below must repeat the 50 draws
    // in order.
    engine::Random::InitState(42);
    for (uint32_t v : drawn)
        EXPECT_EQ(v, static_cast<uint32_t>(engine::Random::Range(std::numeric_limits<int32_t>::min(),
                                                                 std::numeric_limits<int32_t>::max())));
    for (int i = 0; i < 100; ++i) {
        const float f = gen.NextFloat();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
}

TEST(OrvaneRandom, LocalTicksPlusAnOffsetBelowTwoToThe31) {
    struct Case {
        const char* zone;
        int64_t offsetTicks;
    };
    constexpr int64_t kTicksPerMinute = 600000000;
    // 330 minutes are 198000000000 ticks, far beyond an offset below 2^31, so an id built on UTC
    // would miss the lower bound.
    const Case cases[] = {{"UTC", 0}, {kIndiaRule, (5 * 60 + 30) * kTicksPerMinute}};
    engine::ManualClock clock;
    engine::Clock::Set(&clock);
    for (const Case& c : cases) {
        randtest::ScopedTimeZone zone(c.zone);
        const int64_t local = engine::ManualClock::kDefaultStartTicks + c.offsetTicks;
        for (int i = 0; i < 100; ++i) {
            const int64_t id = OrvaneRandom::DateTimeTicksRandomOffset();
            EXPECT_GE(id, local) << c.zone;
            EXPECT_LT(id, local + std::numeric_limits<int32_t>::max()) << c.zone;
        }
    }
    // The clock is a local variable and must be uninstalled before it goes out of scope.
    engine::Clock::Set(nullptr);
}
