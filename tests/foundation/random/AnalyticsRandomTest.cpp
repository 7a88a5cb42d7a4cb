/*
 * Compares the analytics random classes with the shared ones and pins down their results for
 * scripted raw draws. Fixing the raw values makes both the outcome and the number of draws
 * predictable, while log captures count the errors reported. The tests cover the divergence
 * report, the common random stream, the range of the double and picking an element other than the
 * last one.
 */
#include "foundation/random/UnsyncedMTRandomGen.h"
#include "foundation/random/analytics/MTRandomGen.h"
#include "foundation/random/analytics/VarnokRandom.h"

#include "engine/loop/Debug.h"
#include "support/RandomTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace analytics = VARNOK::Components::Analytics;
using randtest::ScriptedGen;

namespace {

constexpr const char* kDiverged = "Retrieving Random value from unsynced random generator. Client game state diverged";
constexpr const char* kNoOther = "VarnokRandom - RandomElementNoRepeats, unable to pick another value.";

struct Scripted {
    // Declared before the random object because members are initialised in this order and the
    // random object is built from the generator. Keeping the pointer also lets tests read the
    // number of draws.
    std::shared_ptr<ScriptedGen> gen;
    analytics::VarnokRandom random;
    explicit Scripted(std::initializer_list<uint32_t> values)
        : gen(std::make_shared<ScriptedGen>(values)), random(gen) {}
};

} // namespace

// Both copies report each draw and nothing else; the analytics one through its log category.
TEST(UnsyncedMTRandomGen, EveryDrawReportsDivergence) {
    VARNOK::Common::Utilities::UnsyncedMTRandomGen shared;
    analytics::UnsyncedMTRandomGen copy;
    VARNOK::Common::Utilities::MTRandomGen reference(666, 0);
    for (VARNOK::Common::Utilities::IMTRandomGen* gen :
         std::initializer_list<VARNOK::Common::Utilities::IMTRandomGen*>{&shared, &copy}) {
        engine::ScopedLogCapture log;
        // Reading the seed or the increment is no draw and must report nothing; each of the two
        // draws below logs one error and raises the increment by one.
        EXPECT_EQ(gen->Seed(), 666u);
        EXPECT_EQ(gen->SeedIncrement(), 0);
        EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
        gen->NextUint();
        gen->NextUint();
        EXPECT_EQ(log->Count(engine::LogType::Error), 2u);
        EXPECT_TRUE(log->Contains(engine::LogType::Error, kDiverged));
        EXPECT_EQ(gen->SeedIncrement(), 2);
    }
}

TEST(AnalyticsVarnokRandom, SharesTheGeneratorsAndTheStream) {
    auto gen = std::make_shared<analytics::MTRandomGen>(1234, 0);
    analytics::VarnokRandom random(gen);
    VARNOK::Common::Utilities::VarnokRandom shared(std::make_shared<VARNOK::Common::Utilities::MTRandomGen>(1234, 0));
    for (int i = 0; i < 100; ++i) {
        // Two kinds of draw alternate on the same seed, so a method using up a different number of
        // raw values would shift all later results.
        ASSERT_EQ(random.Range(0, 1000), shared.Range(0, 1000));
        ASSERT_EQ(random.NextFloat(), shared.NextFloat());
    }
}

TEST(AnalyticsVarnokRandom, NextDoubleReachesOne) {
    struct Case {
        uint32_t drawn;
        double expected;
    };
    // The raw value is divided by 4294967295, the largest one possible, so that draw gives exactly
    // 1.0 and the upper end is included.
    for (const Case& c : {Case{0u, 0.0}, Case{4294967295u, 1.0}, Case{2147483648u, 2147483648.0 / 4294967295.0}}) {
        Scripted s({c.drawn});
        EXPECT_EQ(s.random.NextDouble(), c.expected);
    }
}

TEST(AnalyticsVarnokRandom, NoRepeatsFromAnArrayIsBounded) {
    const std::array<int, 3> array{7, 7, 9};
    {
        engine::ScopedLogCapture log;
        // Draws 0 and 1 land on the two sevens and are rejected; draw 2 finds the 9, so three
        // draws are enough and no error is logged.
        Scripted s({0u, 1u, 2u});
        EXPECT_EQ(s.random.RandomElementNoRepeats(array, 7), 9);
        EXPECT_EQ(s.gen->draws, 3);
        EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
    }
    {
        // 16 draws of the last pick, then one draw among the others.
        Scripted s({0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0});
        EXPECT_EQ(s.random.RandomElementNoRepeats(array, 7), 9);
        EXPECT_EQ(s.gen->draws, 17);
    }
    {
        engine::ScopedLogCapture log;
        const std::array<int, 2> same{7, 7};
        // After 16 rejected draws no other element is left to choose from, so there is no
        // seventeenth draw: the last pick is returned again with one error.
        Scripted s({0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1});
        EXPECT_EQ(s.random.RandomElementNoRepeats(same, 7), 7);
        EXPECT_EQ(s.gen->draws, 16);
        EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
        EXPECT_TRUE(log->Contains(kNoOther));
    }
    {
        engine::ScopedLogCapture log;
        const int single[] = {7};
        Scripted s({});
        // A single element is returned without a draw, and it counts as an error only if it equals
        // the last pick. The 8 below therefore leaves the count at 1.
        EXPECT_EQ(s.random.RandomElementNoRepeats(single, 7), 7);
        EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
        const int other[] = {8};
        EXPECT_EQ(s.random.RandomElementNoRepeats(other, 7), 8);
        EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
        EXPECT_EQ(s.gen->draws, 0);
    }
}

TEST(AnalyticsVarnokRandom, NoRepeatsFromAListOfOnlyTheLastPickIsReported) {
    engine::ScopedLogCapture log;
    Scripted s({});
    // Unlike the array, the list is found to hold nothing else before any value is drawn, so the
    // error comes without the 16 attempts.
    EXPECT_EQ(s.random.RandomElementNoRepeats(std::vector<int>{3, 3}, 3), 3);
    EXPECT_EQ(s.gen->draws, 0);
    EXPECT_TRUE(log->Contains(kNoOther));
}
