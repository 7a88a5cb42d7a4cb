/*
 * Measures the random module from single draws up to shuffles and weighted picks. The raw
 * generator and the standard one run the same loop, so their items/s can be compared directly; the
 * other benchmarks go through VarnokRandom, apart from the rebuild, which times the generator's
 * constructor. Generators and containers are made before the timed loop except in that rebuild, so
 * their state carries on from one iteration to the next.
 */
#include "foundation/random/MTRandomGen.h"
#include "foundation/random/VarnokRandom.h"
#include "foundation/random/containers/SemiRandomlyOrderedList.h"
#include "foundation/random/containers/WeightRandomizedContainer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <random>
#include <vector>

// Raw draws of our MT19937 next to the standard one in the same run: the ratio of
// the two items/s figures is the number to watch (aim: ours within 1.2x).
using VARNOK::Common::Utilities::MTRandomGen;
using VARNOK::Common::Utilities::SemiRandomlyOrderedList;
using VARNOK::Common::Utilities::VarnokRandom;
using VARNOK::Common::Utilities::WeightRandomizedContainer;

namespace {

// 65,536 draws per iteration make the cost of the benchmark loop itself negligible next to the
// draws.
constexpr int kDrawsPerIteration = 1 << 16;

void BM_MTRandomGenDraws(benchmark::State& state) {
    MTRandomGen gen(20260101, 0);
    for (auto _ : state) {
        // Folding every draw into one value keeps the compiler from dropping draws, with a single
        // DoNotOptimize per batch instead of one per draw.
        uint32_t acc = 0;
        for (int i = 0; i < kDrawsPerIteration; ++i)
            acc ^= gen.NextUint();
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * kDrawsPerIteration);
}
BENCHMARK(BM_MTRandomGenDraws);

void BM_StdMt19937Draws(benchmark::State& state) {
    std::mt19937 gen(20260101);
    for (auto _ : state) {
        uint32_t acc = 0;
        for (int i = 0; i < kDrawsPerIteration; ++i)
            acc ^= gen();
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * kDrawsPerIteration);
}
BENCHMARK(BM_StdMt19937Draws);

// The way game code draws: through the facade and the generator interface.
void BM_VarnokRandomRange(benchmark::State& state) {
    VarnokRandom random(std::make_shared<MTRandomGen>(7, 0));
    for (auto _ : state) {
        // Reset per iteration, so the sum cannot overflow: even 10 for every draw gives only
        // 655,360.
        int32_t acc = 0;
        for (int i = 0; i < kDrawsPerIteration; ++i)
            acc += random.Range(0, 10);
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * kDrawsPerIteration);
}
BENCHMARK(BM_VarnokRandomRange);

// Rebuilding from a stored draw count regenerates blocks; it never replays draws.
void BM_RebuildAtDrawCount(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        // Construction sits inside the loop because it is what is measured; the one draw after it
        // makes the rebuilt state count as used.
        MTRandomGen gen(99, count);
        benchmark::DoNotOptimize(gen.NextUint());
    }
    // Calculated from the draw count, not measured. The division is on integers: with MT19937's N
    // of 624, 10,000 draws give 16 + 1 = 17 and 10,000,000 give 16,026.
    state.counters["twists"] = static_cast<double>(count / MTRandomGen::N + 1);
}
BENCHMARK(BM_RebuildAtDrawCount)->Arg(10000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_Shuffle(benchmark::State& state) {
    VarnokRandom random(std::make_shared<MTRandomGen>(3, 0));
    std::vector<int> list(static_cast<size_t>(state.range(0)));
    std::iota(list.begin(), list.end(), 0);
    for (auto _ : state) {
        // Each pass shuffles the order the last one left; ClobberMemory makes the writes to the
        // list count as observed.
        random.Shuffle(list);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Shuffle)->Arg(300);

// Route-sized weighted picks: a few hundred entries.
void BM_RoulettePick(benchmark::State& state) {
    VarnokRandom random(std::make_shared<MTRandomGen>(5, 0));
    WeightRandomizedContainer<int> roulette;
    // Weights cycle through 1 to 7, so the 300 entries add up to 1197 and an entry of weight 7
    // should come up seven times as often as one of weight 1.
    for (int i = 0; i < 300; ++i)
        roulette.Add(i, 1 + i % 7);
    for (auto _ : state)
        benchmark::DoNotOptimize(roulette.GetRandom(random));
}
BENCHMARK(BM_RoulettePick);

void BM_ShuffleBagPick(benchmark::State& state) {
    VarnokRandom random(std::make_shared<MTRandomGen>(5, 0));
    SemiRandomlyOrderedList<int> bag;
    std::vector<int> entries(300);
    std::iota(entries.begin(), entries.end(), 0);
    bag.Build(entries, random);
    // The test turns down multiples of 3, leaving 200 of the 300 entries, so the pick has to cope
    // with entries that do not match.
    for (auto _ : state)
        benchmark::DoNotOptimize(bag.GetNextMatching(random, [](int v) { return v % 3 != 0; }));
}
BENCHMARK(BM_ShuffleBagPick);

} // namespace

BENCHMARK_MAIN();
