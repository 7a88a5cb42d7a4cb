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
    randtest::ScopedTimeZone utc("UTC");
    engine::ManualClock clock;
    engine::Clock::Set(&clock);
    for (int i = 0; i < 100; ++i) {
        const int64_t id = OrvaneRandom::DateTimeTicksRandomOffset();
        EXPECT_GE(id, engine::ManualClock::kDefaultStartTicks);
        EXPECT_LT(id, engine::ManualClock::kDefaultStartTicks + std::numeric_limits<int32_t>::max());
    }
    engine::Clock::Set(nullptr);
}
