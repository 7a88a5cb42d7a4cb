#pragma once
// Allocations per frame on the timing thread, for benchmarks that show a steady
// screen allocates nothing. Brings in the allocation counter.
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdint>

class FrameAllocations {
public:
    // Runs one frame and counts what it allocated.
    template <class Frame>
    void Count(Frame&& frame) {
        const long long before = g_allocations.load();
        frame();
        m_allocations += g_allocations.load() - before;
        ++m_frames;
    }
    int64_t Frames() const { return m_frames; }
    double PerFrame() const {
        return m_frames > 0 ? static_cast<double>(m_allocations) / static_cast<double>(m_frames) : 0;
    }

private:
    long long m_allocations = 0;
    int64_t m_frames = 0;
};

// One frame per timed iteration; reports what each allocated as "allocs/frame".
template <class Frame>
void TimeFrames(benchmark::State& state, Frame&& frame) {
    FrameAllocations counted;
    for (auto _ : state)
        counted.Count(frame);
    state.counters["allocs/frame"] = counted.PerFrame();
}

// One step per timed iteration, the allocations read once around the whole loop so
// that the timing holds no reads of the counter: `counter` is what the loop
// allocated over its iterations.
template <class Step>
void TimeSteps(benchmark::State& state, Step&& step, const char* counter = "allocs/frame") {
    const long long before = g_allocations.load();
    for (auto _ : state)
        step();
    state.counters[counter] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

// One frame of a scrolling list per timed iteration: "allocs/frame" over every frame,
// and "allocs/steady frame" over those where no row entered or left the view (-1 when
// there was none).
template <class View, class Frame>
void TimeScrollFrames(benchmark::State& state, const View& view, Frame&& frame) {
    long long all = 0, steady = 0;
    int64_t steadyFrames = 0;
    for (auto _ : state) {
        const int32_t first = view.firstContainerDataIndex(), last = view.lastContainerDataIndex();
        const long long before = g_allocations.load();
        frame();
        const long long made = g_allocations.load() - before;
        all += made;
        if (first == view.firstContainerDataIndex() && last == view.lastContainerDataIndex()) {
            steady += made;
            ++steadyFrames;
        }
    }
    state.counters["allocs/frame"] = static_cast<double>(all) / static_cast<double>(state.iterations());
    state.counters["allocs/steady frame"] =
        steadyFrames ? static_cast<double>(steady) / static_cast<double>(steadyFrames) : -1.0;
}
