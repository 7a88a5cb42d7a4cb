/*
 * Runs the random facade over generators with known output, so that each result and the number of
 * draws behind it can be worked out by hand. Scripted numbers drive conversion, ranges, shuffling
 * and element picks; the draw count matters because one extra draw shifts everything that follows
 * in a shared sequence. The later tests use the real generator to show that facades share its
 * position and that a default facade is seeded from local time. That last test replaces the
 * process-wide clock while it runs.
 */
#include "foundation/random/VarnokRandom.h"
#include "foundation/random/MTRandomGen.h"
#include "foundation/utilities/time/DateTime.h"

#include "engine/loop/Clock.h"
#include "support/RandomTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using randtest::ScriptedGen;
using VARNOK::Common::Utilities::MTRandomGen;
using VARNOK::Common::Utilities::VarnokRandom;

namespace {

// Keeps hold of the generator behind the facade, so a test can read its draw count afterwards. The
// generator has to be declared first: members are initialised in order of declaration, and the
// facade is built from it.
struct Scripted {
    std::shared_ptr<ScriptedGen> gen;
    VarnokRandom random;
    explicit Scripted(std::initializer_list<uint32_t> values)
        : gen(std::make_shared<ScriptedGen>(values)), random(gen) {}
};

} // namespace

// The draw is rounded to a float before it is scaled by 2^-32. Just below 2^32 floats lie 256
// apart, so 0xFFFFFF80 is halfway between 0xFFFFFF00 and 2^32 and goes up, which makes 1.0 a
// possible result. The boolean is true only above one half, so 0x80000000 gives false.
TEST(VarnokRandom, FloatConversionIncludesOne) {
    struct Case {
        uint32_t drawn;
        float value;
        bool boolean;
    };
    const Case cases[] = {
        {0u, 0.0f, false},
        {1u, 0x1p-32f, false},
        {0x80000000u, 0.5f, false},
        {0x80000080u, 0.5f, false}, // tie rounds to the even 2^31
        {0x80000081u, 0.50000006f, true},
        {0xFFFFFF7Fu, 0.99999994f, true},
        {0xFFFFFF80u, 1.0f, true}, // rounds up to 2^32
        {0xFFFFFFFFu, 1.0f, true},
    };
    for (const Case& c : cases) {
        // The same number three times, one for each of the calls below.
        Scripted s({c.drawn, c.drawn, c.drawn});
        EXPECT_EQ(s.random.NextFloat(), c.value) << c.drawn;
        EXPECT_EQ(s.random.Value(), c.value) << c.drawn;
        EXPECT_EQ(s.random.Bool(), c.boolean) << c.drawn;
    }
}

TEST(VarnokRandom, FloatRangeCanReturnItsMaximum) {
    struct Case {
        float min, max;
        std::initializer_list<uint32_t> script;
        float expected;
        int draws;
    };
    // Equal or reversed bounds give the minimum back without touching the generator, unlike an
    // integer or float range with room in it, which takes at least one draw.
    const Case cases[] = {
        {2.0f, 4.0f, {0xFFFFFFFFu}, 4.0f, 1},
        {2.0f, 4.0f, {0x80000000u}, 3.0f, 1},
        {2.0f, 4.0f, {0u}, 2.0f, 1},
        {5.0f, 5.0f, {}, 5.0f, 0},
        {7.0f, 3.0f, {}, 7.0f, 0},
    };
    for (const Case& c : cases) {
        Scripted s(c.script);
        EXPECT_EQ(s.random.Range(c.min, c.max), c.expected);
        EXPECT_EQ(s.gen->draws, c.draws);
    }
}

// The rejection rule: values up to 4294967295 - (4294967295 mod w) are accepted.
TEST(VarnokRandom, IntegerRangeRejectionTable) {
    struct Case {
        int32_t min, max;
        std::initializer_list<uint32_t> script;
        int32_t expected;
        // Counts the rejected numbers too, so a row with two rejections expects 3.
        int draws;
    };
    // An accepted number adds its remainder to the minimum: for -5..5 the width is 10, 13 leaves
    // 3, and the result is -2. In the last row the width 2^31 + 2^29 reads as -0x60000000 when
    // signed; 0x70000000 leaves 0x10000000, that is 2^28, above the minimum.
    const Case cases[] = {
        {5, 5, {}, 5, 0},
        {7, 3, {}, 7, 0},
        {0, 1, {123456u}, 0, 1},
        {0, 3, {4294967295u}, 0, 1}, // w = 3: the limit is 4294967295, nothing is rejected
        {0, 3, {4294967294u}, 2, 1},
        {0, 10, {4294967291u, 7u}, 7, 2}, // w = 10: the limit is 4294967290
        {0, 10, {4294967295u, 4294967292u, 13u}, 3, 3},
        {0, 10, {4294967290u}, 0, 1}, // the limit itself is accepted: remainder 0 gets the extra chance
        {-5, 5, {13u}, -2, 1},
        {100, 107, {20u}, 106, 1},
        // Widths of 2^31 and more keep the signed remainder: only min .. min + 2^32 - w.
        {INT_MIN, INT_MAX, {12345u}, INT_MIN, 1},
        {-(1 << 30), (1 << 30) + (1 << 29), {0x70000000u}, -(1 << 30) + (1 << 28), 1},
    };
    for (const Case& c : cases) {
        Scripted s(c.script);
        EXPECT_EQ(s.random.Range(c.min, c.max), c.expected) << c.min << ".." << c.max;
        EXPECT_EQ(s.gen->draws, c.draws) << c.min << ".." << c.max;
    }
}

// Position n - 1 is swapped with k, the draw modulo n, for n from the size down to 2. The element
// may be swapped with itself, so a list can come out unchanged.
TEST(VarnokRandom, ShuffleDrawsOncePerPositionFromTheBack) {
    {
        Scripted s({1u});
        std::vector<char> two{'a', 'b'};
        s.random.Shuffle(two);
        EXPECT_EQ(two, (std::vector<char>{'a', 'b'})); // k = 1 swaps the last with itself
        EXPECT_EQ(s.gen->draws, 1);
    }
    {
        Scripted s({0u});
        std::vector<char> two{'a', 'b'};
        s.random.Shuffle(two);
        EXPECT_EQ(two, (std::vector<char>{'b', 'a'}));
    }
    {
        // n = 4: k = 5 mod 4 = 1 swaps 1 and 3; n = 3: k = 0 swaps 0 and 2; n = 2: k = 1 keeps 1.
        Scripted s({5u, 3u, 1u});
        std::vector<char> four{'a', 'b', 'c', 'd'};
        s.random.Shuffle(four);
        // The steps are a b c d, then a d c b, then c d a b, which the last draw leaves as it is.
        EXPECT_EQ(four, (std::vector<char>{'c', 'd', 'a', 'b'}));
        EXPECT_EQ(s.gen->Remaining(), 0u);
    }
    for (size_t size : {0u, 1u}) {
        // With fewer than two elements there is nothing to swap, and the sequence must not
        // advance.
        Scripted s({});
        std::vector<int> list(size, 42);
        s.random.Shuffle(list);
        EXPECT_EQ(s.gen->draws, 0);
    }
}

TEST(VarnokRandom, ShuffleOfTenDrawsNineTimesAndKeepsEveryElement) {
    auto counting = std::make_shared<randtest::CountingGen>(2024);
    VarnokRandom random(counting);
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    random.Shuffle(list);
    EXPECT_EQ(counting->draws, 9);
    // Sorting a copy shows that no element was lost or doubled, whatever order the seed produced.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(VarnokRandom, ElementPicks) {
    const std::vector<std::string> list{"a", "b", "c"};
    Scripted s({4u, 2u});
    // 4 mod 3 picks index 1, and the next number, 2, picks the last element.
    EXPECT_EQ(s.random.RandomElementIndex(list), 1);
    EXPECT_EQ(s.random.RandomElement(list), "c");

    Scripted none({});
    const std::vector<int> empty;
    // An empty list gives index 0, which is no valid index, so callers have to check for emptiness
    // themselves. Asking for the element throws instead.
    EXPECT_EQ(none.random.RandomElementIndex(empty), 0);
    EXPECT_THROW(none.random.RandomElement(empty), std::out_of_range);
    EXPECT_EQ(none.gen->draws, 0);
}

TEST(VarnokRandom, NoRepeatsFromAListDrawsUntilAnotherElement) {
    const std::vector<int> list{7, 8, 9};
    // 3 mod 3 is 0 again, so the third number also hits the last pick and only the fourth gets
    // away from it.
    Scripted s({0u, 0u, 3u, 2u}); // 7, 7, 7, 9
    EXPECT_EQ(s.random.RandomElementNoRepeats(list, 7), 9);
    EXPECT_EQ(s.gen->draws, 4);

    Scripted single({});
    EXPECT_EQ(single.random.RandomElementNoRepeats(std::vector<int>{7}, 7), 7);
    EXPECT_EQ(single.gen->draws, 0);
}

// A list holding nothing but the last pick used to draw forever.
TEST(VarnokRandom, NoRepeatsFromAListOfOnlyTheLastPickEnds) {
    Scripted s({});
    // Three entries, so this is not the one-element case above. With no number drawn, the answer
    // has to come from looking through the list first.
    const std::vector<int> list{7, 7, 7};
    EXPECT_EQ(s.random.RandomElementNoRepeats(list, 7), 7);
    EXPECT_EQ(s.gen->draws, 0);
}

// The array form limits its tries and may therefore return the last pick although other values
// exist. For three elements the limit is 6 draws.
TEST(VarnokRandom, NoRepeatsFromAnArrayStopsAfterTwiceItsLength) {
    const std::array<int, 3> array{7, 8, 9};
    {
        Scripted s({0u, 1u});
        EXPECT_EQ(s.random.RandomElementNoRepeats(array, 7), 8);
        EXPECT_EQ(s.gen->draws, 2);
    }
    {
        Scripted s({0u, 0u, 0u, 0u, 0u, 0u});
        EXPECT_EQ(s.random.RandomElementNoRepeats(array, 7), 7); // the 6th draw is returned as it is
        EXPECT_EQ(s.gen->draws, 6);
    }
    {
        // A single element is returned at once, without using up the two tries its length would
        // allow.
        const int single[] = {5};
        Scripted s({});
        EXPECT_EQ(s.random.RandomElementNoRepeats(single, 5), 5);
        EXPECT_EQ(s.gen->draws, 0);
    }
}

TEST(VarnokRandom, FacadesOverOneGeneratorShareItsSequence) {
    auto gen = std::make_shared<MTRandomGen>(99, 0);
    VarnokRandom a(gen), b(gen);
    MTRandomGen twin(99, 0);
    EXPECT_EQ(a.NextUint(), twin.NextUint());
    EXPECT_EQ(b.NextUint(), twin.NextUint());
    EXPECT_EQ(gen->SeedIncrement(), 2);

    auto other = std::make_shared<MTRandomGen>(5, 0);
    // Only this facade changes over; the other one and the old generator stay where they were, at
    // count 2.
    a.SetGenerator(other);
    a.NextUint();
    EXPECT_EQ(other->SeedIncrement(), 1);
    EXPECT_EQ(gen->SeedIncrement(), 2);
    EXPECT_THROW(a.SetGenerator(nullptr), std::invalid_argument);
}

// Local time, not UTC: the zone's offset moves the seed.
TEST(VarnokRandom, DefaultSeedIsLocalTicksModuloTwoToThe32Minus1) {
    struct Case {
        const char* zone;
        int64_t offsetTicks;
    };
    constexpr int64_t kTicksPerMinute = 600000000;
    const Case cases[] = {{"UTC", 0}, {kIndiaRule, (5 * 60 + 30) * kTicksPerMinute}};
    engine::ManualClock clock(engine::ManualClock::kDefaultStartTicks);
    engine::Clock::Set(&clock);
    for (const Case& c : cases) {
        randtest::ScopedTimeZone zone(c.zone);
        const auto ticks = static_cast<uint64_t>(engine::ManualClock::kDefaultStartTicks + c.offsetTicks);
        // The divisor is 2^32 - 1, so this is not the same as keeping the low 32 bits: 4294967296
        // ticks would give 1, not 0.
        const auto expected = static_cast<uint32_t>(ticks % 4294967295ull);
        EXPECT_EQ(VarnokRandom::DefaultSeed(), expected) << c.zone;
        // Must be built while the zone and the clock are set, since it takes its seed from them.
        // The first draw then reveals which seed it took.
        VarnokRandom random;
        MTRandomGen reference(expected, 0);
        EXPECT_EQ(random.NextUint(), reference.NextUint()) << c.zone;
    }
    // Uninstalls the clock before the local object ends.
    engine::Clock::Set(nullptr);
}
