/*
 * Feeds a StallWatch made-up frames and checks when it gives up on a wait and which place it
 * names. A frame with a place goes to Waited, one without goes to Progressed, and the wait is
 * measured in the seconds handed in, so no real time passes. The first test covers the bound and
 * what restarts the wait; the second covers what holds after giving up.
 */
#include "app/player/HeadlessStall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Frame {
    double seconds;
    std::string place; // empty: the run goes on
};

// Frames of one place, `count` of them at the given length.
std::vector<Frame> Repeat(int count, double seconds, const std::string& place) {
    return std::vector<Frame>(static_cast<size_t>(count), Frame{seconds, place});
}

std::vector<Frame> Join(std::initializer_list<std::vector<Frame>> parts) {
    std::vector<Frame> all;
    for (const std::vector<Frame>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct Case {
    const char* name;
    std::vector<Frame> frames;
    bool gaveUp;
    const char* place; // where it gave up
};

// The bound is 10 s here; the frames are 60 or 30 a second.
TEST(StallWatch, GivesUpAfterTheBoundOnOnePlaceInSimulatedSeconds) {
    // The counts keep one frame clear of the bound, where rounding in the summed seconds could tip
    // the result: 601 / 60 is about 10.02 s and 599 / 60 about 9.98 s, while at 30 a second 301
    // gives 10.03 s and 299 gives 9.97 s. Stretches of 500 frames last 8.3 s, within the bound
    // alone but past it if two were added up.
    constexpr double k60 = 1.0 / 60, k30 = 1.0 / 30;
    const Case cases[] = {
        {"a popup that never takes taps, past the bound", Repeat(601, k60, "Front under AgePopup"), true,
         "Front under AgePopup"},
        {"the same wait just within the bound", Repeat(599, k60, "Front under AgePopup"), false, ""},
        {"at 30 frames a second the same seconds give up", Repeat(301, k30, "Front under AgePopup"), true,
         "Front under AgePopup"},
        {"at 30 a second, just within it", Repeat(299, k30, "Front under AgePopup"), false, ""},
        {"each new popup starts the wait afresh",
         Join({Repeat(500, k60, "Front under AgePopup"), Repeat(500, k60, "Front under ConsentPopup"),
               Repeat(500, k60, "Front")}),
         false, ""},
        {"back to an earlier place after another starts afresh too",
         Join({Repeat(500, k60, "Front"), Repeat(1, k60, "Front under Celebration"), Repeat(500, k60, "Front")}), false,
         ""},
        {"a run that goes on between two waits",
         Join({Repeat(500, k60, "Ingame under SaveMe"), Repeat(1, k60, ""), Repeat(500, k60, "Ingame under SaveMe")}),
         false, ""},
        {"a long run, then a game over that never takes taps",
         Join({Repeat(6000, k60, ""), Repeat(601, k60, "GameOver")}), true, "GameOver"},
        {"one long frame past the bound", {Frame{10.5, "Pause"}}, true, "Pause"},
    };
    for (const Case& c : cases) {
        StallWatch watch(10);
        bool gaveUp = false;
        // The frames go on after the watch gives up, and gaveUp keeps the answer of the last
        // Waited, so a verdict that did not last would show.
        for (const Frame& frame : c.frames) {
            if (frame.place.empty())
                watch.Progressed();
            else
                gaveUp = watch.Waited(frame.seconds, frame.place);
        }
        EXPECT_EQ(gaveUp, c.gaveUp) << c.name;
        EXPECT_EQ(watch.gaveUp(), c.gaveUp) << c.name;
        // The place is compared only after giving up; the empty places in the other cases are not
        // checked.
        if (c.gaveUp) {
            EXPECT_EQ(watch.place(), c.place) << c.name;
        }
    }
}

// Once given up, the verdict and the place stay: what comes after (the quit's own
// frames, a run's last frame) neither clears nor moves them.
TEST(StallWatch, OnceGivenUpTheVerdictAndThePlaceStay) {
    StallWatch watch(1);
    EXPECT_FALSE(watch.Waited(0.6, "Front under Queue"));
    // The second 0.6 s brings the wait at this place to 1.2 s, past the bound of 1 s.
    EXPECT_TRUE(watch.Waited(0.6, "Front under Queue"));
    watch.Progressed();
    // A new place and a mere 0.01 s would be well within the bound for a fresh wait, so true here
    // can only be the earlier verdict.
    EXPECT_TRUE(watch.Waited(0.01, "Front under ConfirmationPopup"));
    EXPECT_TRUE(watch.gaveUp());
    EXPECT_EQ(watch.place(), "Front under Queue");
}

} // namespace
