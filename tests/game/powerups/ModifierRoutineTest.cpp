#include "game/powerups/ModifierRoutine.h"

#include "engine/CountedAllocations.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

ModifierRoutine CountTo(int steps, std::vector<int>& seen) {
    for (int i = 1; i <= steps; ++i) {
        seen.push_back(i);
        co_yield {};
    }
}

} // namespace

TEST(ModifierRoutine, RunsOneStepAtATimeAndEndsWithItsBody) {
    std::vector<int> seen;
    seen.reserve(8);
    ModifierRoutine routine = CountTo(2, seen);
    EXPECT_TRUE(seen.empty()) << "nothing runs before the first step";
    EXPECT_TRUE(routine.MoveNext());
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_TRUE(routine.MoveNext());
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_TRUE(routine.done());
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_FALSE(routine.MoveNext()) << "a finished routine stays finished";
}

// A power-up is picked up again and again in a run: its routine takes the frame the
// last one left, not the heap.
TEST(ModifierRoutine, ARoutineBegunAgainTakesNothingFromTheHeap) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "routine frames come from the heap under AddressSanitizer";
#endif
    std::vector<int> seen;
    seen.reserve(64);
    {
        ModifierRoutine first = CountTo(3, seen);
        while (first.MoveNext()) {
        }
    }
    for (int again = 0; again < 3; ++again) {
        const enginetest::AllocationScope scope;
        ModifierRoutine routine = CountTo(3, seen);
        while (routine.MoveNext()) {
        }
        EXPECT_EQ(scope.Made(), 0) << "begun again, time " << again;
    }
    // One left unfinished and dropped gives its frame back too.
    { ModifierRoutine dropped = CountTo(5, seen); }
    const enginetest::AllocationScope scope;
    ModifierRoutine routine = CountTo(5, seen);
    routine.MoveNext();
    EXPECT_EQ(scope.Made(), 0);
}
