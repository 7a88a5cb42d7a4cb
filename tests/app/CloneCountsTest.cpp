// The pooled clones a benchmark lists, one entry per frame with the clones' names,
// told on the console by count instead of name by name.
#include "app/modes/HeadlessAutomation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CloneCountsTest, TheClonesAreCountedByNameMostClonedFirst) {
    struct Case {
        const char* name;
        std::string entries;
        size_t kinds;
        std::string told;
    };
    const Case cases[] = {
        {"none", "", 8, "0 clones in 0 frames"},
        {"one frame", "{FRAME=12: Coin,Coin,Barrier,}", 8, "3 clones in 1 frames: Coin 2, Barrier 1"},
        {"frames apart by the separator", "{FRAME=1: Coin,};{FRAME=9: Barrier,Coin,};{FRAME=30: Coin,}", 8,
         "4 clones in 3 frames: Coin 3, Barrier 1"},
        {"a tie keeps the names' order", "{FRAME=1: Train,Barrier,}", 8, "2 clones in 1 frames: Barrier 1, Train 1"},
        {"past the kinds shown, the rest together", "{FRAME=1: A,A,A,B,B,C,D,}", 2,
         "7 clones in 1 frames: A 3, B 2, 2 other kinds 2"},
        {"a frame without clones' names", "{FRAME=4: }", 8, "0 clones in 1 frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HeadlessAutomation::CloneCounts(c.entries, c.kinds), c.told);
    }
}

} // namespace
