/*
 * Holds the generator to the standard library's twister and to its own promise that seed and draw
 * count together fix its position in the stream. Tests rebuild generators from such a pair, reseed
 * them, and compare them draw by draw with a fresh one or a recorded stream. Others watch the
 * event that reports the count, also while a second thread changes the subscribers. The last one
 * puts a forwarding wrapper around a shared generator and compares it with a twin.
 */
#include "foundation/random/MTRandomGen.h"
#include "foundation/random/LoggingRandomGen.h"
#include "foundation/random/MTRandomGenTest.h"

#include "engine/loop/Debug.h"
#include "support/RandomTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using VARNOK::Common::Utilities::IMTRandomGen;
using VARNOK::Common::Utilities::LoggingRandomGen;
using VARNOK::Common::Utilities::MTRandomGen;
using VARNOK::Common::Utilities::MTRandomGenTest;

TEST(MTRandomGen, MatchesTheStandardTwisterFedThe1998Seeding) {
    for (uint32_t seed : {1u, 1337u, 4357u, 123554u, 0x80000000u, 0xFFFFFFFFu}) {
        MTRandomGen gen(seed, 0);
        std::mt19937 oracle = randtest::Oracle(seed);
        // 3000 draws run through four whole blocks of 624 (2496 draws) and into a fifth, so
        // refilling the state is covered as well as the seeding.
        for (int i = 0; i < 3000; ++i)
            ASSERT_EQ(gen.NextUint(), oracle()) << "seed " << seed << " draw " << i;
    }
}

// The first outputs of the 1998 reference generator for its default seed.
TEST(MTRandomGen, ReproducesThe1998ReferenceOutput) {
    MTRandomGen gen(4357, 0);
    for (uint32_t expected : {3510405877u, 4290933890u, 2191955339u, 564929546u, 152112058u})
        EXPECT_EQ(gen.NextUint(), expected);
}

TEST(MTRandomGen, SeedZeroIsSeed1337) {
    // The replacement shows in Seed() too, so a generator rebuilt from the reported seed gets 1337
    // and the same stream.
    MTRandomGen zero(0, 0);
    MTRandomGen leet(1337, 0);
    EXPECT_EQ(zero.Seed(), 1337u);
    EXPECT_EQ(leet.Seed(), 1337u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(zero.NextUint(), leet.NextUint());
}

// A generator created at draw count k continues exactly where one created at 0
// stands after k draws, across block boundaries.
TEST(MTRandomGen, RebuildFromDrawCountContinuesTheStream) {
    constexpr uint32_t kSeed = 98765;
    std::mt19937 oracle = randtest::Oracle(kSeed);
    // Must reach the farthest index read below, 10000 + 1499 = 11499.
    std::vector<uint32_t> stream(12000);
    for (auto& v : stream)
        v = oracle();

    // Blocks end at 624 and 1248, so the counts around them catch an error of one in skipping
    // ahead.
    for (int32_t k : {0, 1, 622, 623, 624, 625, 1247, 1248, 1249, 10000}) {
        MTRandomGen rebuilt(kSeed, k);
        EXPECT_EQ(rebuilt.SeedIncrement(), k);
        for (int i = 0; i < 1500; ++i)
            ASSERT_EQ(rebuilt.NextUint(), stream[static_cast<size_t>(k + i)]) << "count " << k << " draw " << i;
        EXPECT_EQ(rebuilt.SeedIncrement(), k + 1500);
    }
}

TEST(MTRandomGen, RebuildFromAnotherGeneratorsPosition) {
    MTRandomGen first(424242, 0);
    // One value of the first 624 is left after this, so the first round crosses a block end after
    // a single draw. Later rounds start at 1323 and 2023, because the first generator moves on
    // with each copy.
    for (int i = 0; i < 623; ++i)
        first.NextUint();
    for (int round = 0; round < 3; ++round) {
        MTRandomGen second(first.Seed(), first.SeedIncrement());
        for (int i = 0; i < 700; ++i)
            ASSERT_EQ(first.NextUint(), second.NextUint());
    }
    EXPECT_EQ(MTRandomGenTest::TestIncrement(), "MTRandomGenTest.TestIncrement: SUCCESS");
}

// A generator started over draws as one newly made with that seed, wherever it
// stood before, and its subscribers stay.
TEST(MTRandomGen, ReseedingStartsTheStreamOfThatSeed) {
    MTRandomGen gen(77, 0);
    int raised = 0;
    engine::Connection connection = gen.OnRandomIncrementChanged.Subscribe([&](int32_t) { ++raised; });
    for (int i = 0; i < 700; ++i)
        gen.NextUint();
    // Zero checks that reseeding replaces it as the constructor does, and 77 that going back to
    // the first seed also goes back to its first draw.
    for (uint32_t seed : {424242u, 0u, 77u}) {
        gen.Reseed(seed);
        MTRandomGen fresh(seed, 0);
        EXPECT_EQ(gen.Seed(), fresh.Seed());
        EXPECT_EQ(gen.SeedIncrement(), 0);
        for (int i = 0; i < 1300; ++i)
            ASSERT_EQ(gen.NextUint(), fresh.NextUint()) << "seed " << seed << " draw " << i;
    }
    // 700 + 3900 = 4600 calls: one for each draw and none for the reseeding itself.
    EXPECT_EQ(raised, 700 + 3 * 1300);
}

TEST(MTRandomGen, RaisesTheDrawCountAfterEveryDraw) {
    MTRandomGen gen(5, 40);
    std::vector<int32_t> seen;
    engine::Connection connection = gen.OnRandomIncrementChanged.Subscribe([&](int32_t n) {
        // The count has to be advanced before the event is raised, so that a handler reading the
        // generator sees the number it was passed: 41 for the first draw after 40.
        EXPECT_EQ(gen.SeedIncrement(), n);
        seen.push_back(n);
    });
    for (int i = 0; i < 3; ++i)
        gen.NextUint();
    EXPECT_EQ(seen, (std::vector<int32_t>{41, 42, 43}));
    connection.Disconnect();
    gen.NextUint();
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(gen.SeedIncrement(), 44);
}

TEST(MTRandomGen, HandlersMayComeAndGoOnAnotherThreadWhileDrawing) {
    MTRandomGen gen(77, 0);
    std::atomic<int> calls{0};
    engine::Connection steady = gen.OnRandomIncrementChanged.Subscribe([&](int32_t) { calls.fetch_add(1); });
    std::atomic<bool> done{false};
    std::thread churn([&] {
        for (int i = 0; i < 2000 && !done.load(); ++i) {
            engine::Connection c = gen.OnRandomIncrementChanged.Subscribe([](int32_t) {});
        }
    });
    for (int i = 0; i < 20000; ++i)
        gen.NextUint();
    // Lets the other thread stop early. It uses the generator and this flag by reference, so it
    // has to be joined before either goes out of scope.
    done = true;
    churn.join();
    // An exact count: the steady handler may be neither skipped nor called twice while the others
    // come and go.
    EXPECT_EQ(calls.load(), 20000);
    EXPECT_EQ(gen.SeedIncrement(), 20000);
}

TEST(MTRandomGen, NegativeDrawCountIsReportedAndStartsAtZero) {
    engine::ScopedLogCapture log;
    MTRandomGen gen(9, -5);
    MTRandomGen fresh(9, 0);
    EXPECT_EQ(gen.SeedIncrement(), 0);
    EXPECT_EQ(gen.NextUint(), fresh.NextUint());
    // Only the generator given -5 reports; the one made with zero adds no error.
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
}

TEST(LoggingRandomGen, ForwardsEverything) {
    auto inner = std::make_shared<MTRandomGen>(31, 7);
    // Same seed and count as the wrapped generator, so it tells what the next draw through the
    // wrapper has to be.
    MTRandomGen twin(31, 7);
    LoggingRandomGen logging(inner);
    EXPECT_EQ(logging.Seed(), 31u);
    EXPECT_EQ(logging.NextUint(), twin.NextUint());
    EXPECT_EQ(logging.SeedIncrement(), 8);
    EXPECT_EQ(inner->SeedIncrement(), 8);
}
