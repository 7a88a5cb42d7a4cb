// The session's bound on simulated time: ten minutes a run from its start, whatever
// the menus between the runs took, and a bound of its own on the whole session.
#include "app/session/SessionTimeLimit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Stretch {
    bool run; // a run, else the menus around the runs
    double minutes;
};

struct Case {
    const char* name;
    int32_t runs;
    std::vector<Stretch> stretches;
    bool outOfTime;
    int32_t overRun;
};

// Plays the stretches at 60 frames a second; whether the limit ran out, and when.
TEST(SessionTimeLimitTest, EachRunHasTenSimulatedMinutesAndTheSessionABoundOfItsOwn) {
    const Case cases[] = {
        {"three runs of nine minutes with three minutes of menus each time",
         3,
         {{false, 3}, {true, 9}, {false, 3}, {true, 9}, {false, 3}, {true, 9}, {false, 3}},
         false,
         0},
        {"one long run among short ones", 3, {{false, 1}, {true, 2}, {false, 1}, {true, 10.5}}, true, 2},
        {"the first run over its ten minutes", 1, {{false, 1}, {true, 10.1}}, true, 1},
        {"a run of just under ten minutes", 1, {{false, 1}, {true, 9.99}, {false, 1}}, false, 0},
        {"menus going round for longer than the session's bound", 2, {{false, 1}, {true, 5}, {false, 36}}, true, 0},
        {"time before any run counts only towards the session's bound", 1, {{false, 15}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionTimeLimit limit(c.runs);
        bool inTime = true;
        for (const Stretch& stretch : c.stretches) {
            if (stretch.run) limit.RunStarted();
            const int frames = static_cast<int>(stretch.minutes * 60 * 60 + 0.5);
            for (int frame = 0; frame < frames && inTime; ++frame)
                inTime = limit.Tick(1.0 / 60);
            if (stretch.run) limit.RunEnded();
        }
        EXPECT_EQ(!inTime, c.outOfTime);
        EXPECT_EQ(limit.outOfTime(), c.outOfTime);
        EXPECT_EQ(limit.overRun(), c.overRun);
    }
}

} // namespace
