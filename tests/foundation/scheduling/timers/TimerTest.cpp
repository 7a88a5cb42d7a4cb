/*
 * Checks three kinds of timer behind one BaseTimer interface: Timer counts seconds, FrameTimer
 * counts frames and RealTimer follows the wall clock. A test starts a timer, steps frames and
 * notes in which of them intervalElapsed was raised. Timers are driven by an updater that belongs
 * to the engine, so they advance just when frames run. A started timer held by shared_ptr stays
 * alive until it stops, which is why the tests stop repeating timers when done.
 */
#include "foundation/scheduling/timers/Timer.h"
#include "foundation/scheduling/timers/FrameTimer.h"
#include "foundation/scheduling/timers/RealTimer.h"

#include "engine/loop/Debug.h"
#include "support/EngineTest.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Tessal::Common::Timer::BaseTimer;
using Tessal::Common::Timer::FrameTimer;
using Tessal::Common::Timer::RealTimer;
using Tessal::Common::Timer::Timer;

class TimerTest : public EngineTest {
protected:
    // Steps `frames` frames of `seconds` and gives the 1-based frames in which the
    // timer fired (once per firing).
    std::vector<int> FiringFrames(BaseTimer& timer, int frames, double seconds) {
        std::vector<int> fired;
        int frame = 0;
        // Declared after fired and frame, which its handler refers to, so it is destroyed before
        // them. The subscription ends with the call, and the next call on the same timer starts a
        // fresh record.
        Connection c = timer.intervalElapsed.Subscribe([&] { fired.push_back(frame); });
        for (frame = 1; frame <= frames; ++frame)
            Frame(seconds);
        return fired;
    }
};

TEST_F(TimerTest, ARepeatingTimerStartsItsNextPeriodWhenItFires) {
    // 1 s at 0.3 s frames: 1.2 s to the first firing, and the 0.2 s beyond is dropped.
    auto timer = std::make_shared<Timer>(1.0f, false);
    timer->Start();
    // If the extra 0.2 s were carried over, the second firing would come in frame 7, at 2.1 s,
    // instead of frame 8.
    EXPECT_EQ(FiringFrames(*timer, 12, 0.3), (std::vector<int>{4, 8, 12}));
    EXPECT_TRUE(timer->isRunning());
}

TEST_F(TimerTest, TimersCountRealTimeWhileTheTimeScaleIsZero) {
    engine::Time::SetTimeScale(0);
    struct Case {
        const char* name;
        std::shared_ptr<BaseTimer> timer;
        std::vector<int> fired; // at 0.25 s frames
    };
    // Timer fires in the first frame beyond its interval: eight frames make exactly 2 s, so it
    // fires in the ninth. RealTimer fires as soon as the interval is reached, so 1 s takes four
    // frames.
    Case cases[] = {
        {"Timer 2 s", std::make_shared<Timer>(2.0f, true), {9}},
        {"FrameTimer 3 frames", std::make_shared<FrameTimer>(3, false), {3, 6, 9}},
        {"RealTimer 1 s", std::make_shared<RealTimer>(1.0f, false), {4, 8}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.timer->Start();
        EXPECT_EQ(FiringFrames(*c.timer, 9, 0.25), c.fired);
        c.timer->Stop();
    }
}

TEST_F(TimerTest, OneLineDelaysFireOnceAndAtTheirFrame) {
    struct Case {
        const char* name;
        void (*start)(std::function<void()>);
        int frame; // at 0.25 s frames
    };
    // A delay of 1 s fires in frame 5, since four frames of 0.25 s only just reach it. A delay of
    // 0 frames waits for the next frame; firing inside the call would record frame 0.
    const Case cases[] = {
        {"ExecuteNextFrame", [](std::function<void()> a) { Timer::ExecuteNextFrame(std::move(a)); }, 1},
        {"ExecuteWithDelay 1 s", [](std::function<void()> a) { Timer::ExecuteWithDelay(1, std::move(a)); }, 5},
        {"FrameTimer 3 frames", [](std::function<void()> a) { FrameTimer::ExecuteWithDelay(3, std::move(a)); }, 3},
        {"FrameTimer 0 frames", [](std::function<void()> a) { FrameTimer::ExecuteWithDelay(0, std::move(a)); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> fired;
        int frame = 0;
        c.start([&] { fired.push_back(frame); });
        // Eight frames go past the latest expected firing, in frame 5, to show that no second one
        // follows soon after.
        for (frame = 1; frame <= 8; ++frame)
            Frame(0.25);
        EXPECT_EQ(fired, std::vector<int>{c.frame});
    }
}

TEST_F(TimerTest, AStoppedSingleShotFrameTimerKeepsItsCount) {
    auto timer = std::make_shared<FrameTimer>(3, true);
    timer->Start();
    EXPECT_EQ(FiringFrames(*timer, 4, kFrame), std::vector<int>{3});
    EXPECT_FALSE(timer->isRunning());
    timer->Start();
    // The count left by the first run already reaches 3, so the first frame of the new run fires.
    EXPECT_EQ(FiringFrames(*timer, 2, kFrame), std::vector<int>{1}) << "the frame count was not reset";
}

TEST_F(TimerTest, ARealTimerCatchesUpAfterASuspensionAndKeepsItsPhase) {
    struct Case {
        bool multiTrigger;
        size_t firingsOnResume;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 3}}) {
        SCOPED_TRACE(c.multiTrigger ? "multiTrigger" : "single trigger");
        auto timer = std::make_shared<RealTimer>(10.0f, false);
        timer->multiTrigger = c.multiTrigger;
        timer->Start();
        // 35 s suspended: the engine caps its frame delta, the wall clock does not.
        EXPECT_EQ(FiringFrames(*timer, 1, 35).size(), c.firingsOnResume);
        // The next firing is due at 40 s, counted from the start and not from the resume: 39.5 s
        // is too early, and the next 0.5 s reaches it.
        EXPECT_TRUE(FiringFrames(*timer, 1, 4.5).empty());
        EXPECT_EQ(FiringFrames(*timer, 1, 0.5).size(), 1u) << "the next firing is 5 s after resuming";
        timer->Stop();
    }
}

TEST_F(TimerTest, ARepeatingRealTimerWithoutAPositiveIntervalFiresOncePerFrame) {
    for (float interval : {0.0f, -1.0f}) {
        SCOPED_TRACE(interval);
        auto timer = std::make_shared<RealTimer>(interval, false);
        // Catching up by steps of zero or less would never get past the current time, so even with
        // multiTrigger a frame must raise the event just once.
        timer->multiTrigger = true;
        timer->Start();
        EXPECT_EQ(FiringFrames(*timer, 3, 2.0), (std::vector<int>{1, 2, 3}));
        timer->Stop();
    }
}

TEST_F(TimerTest, AThrowingTimerIsLoggedAndStarvesNoOtherTimer) {
    engine::ScopedLogCapture log;
    auto throwingShot = std::make_shared<Timer>(0.0f, true);
    auto throwingRepeat = std::make_shared<Timer>(0.5f, false);
    auto healthy = std::make_shared<FrameTimer>(1, false);
    int shotCalls = 0;
    int repeatCalls = 0;
    int healthyCalls = 0;
    Connection a = throwingShot->intervalElapsed.Subscribe([&] {
        ++shotCalls;
        throw std::runtime_error("single shot failed");
    });
    Connection b = throwingRepeat->intervalElapsed.Subscribe([&] {
        ++repeatCalls;
        throw std::runtime_error("repeating failed");
    });
    Connection c = healthy->intervalElapsed.Subscribe([&] { ++healthyCalls; });
    throwingShot->Start();
    throwingRepeat->Start();
    healthy->Start();
    // The single shot fires in the first frame. The 0.5 s timer fires in frames 3 and 6, the first
    // frames beyond its interval. That makes 1 + 2 = 3 logged exceptions, while the frame timer
    // fires in all 8 frames.
    Frames(8, 0.25);
    EXPECT_EQ(shotCalls, 1) << "stopped after its handler threw";
    EXPECT_FALSE(throwingShot->isRunning());
    EXPECT_EQ(repeatCalls, 2) << "a throwing repeating timer keeps its period";
    EXPECT_EQ(healthyCalls, 8);
    EXPECT_EQ(log->Count(engine::LogType::Exception), 3u);
    throwingRepeat->Stop();
    healthy->Stop();
}

TEST_F(TimerTest, ASingleShotRaisesItsEventThenStopsWhateverItsHandlerDoes) {
    struct Case {
        const char* name;
        std::shared_ptr<BaseTimer> timer;
    };
    for (bool throws : {false, true}) {
        // Built anew for both values of throws, so no timer carries a count or a state over from
        // the earlier round.
        Case cases[] = {
            {"Timer 0.5 s", std::make_shared<Timer>(0.5f, true)},
            {"FrameTimer 30 frames", std::make_shared<FrameTimer>(30, true)},
            {"RealTimer 0.5 s", std::make_shared<RealTimer>(0.5f, true)},
        };
        for (Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (throws ? ", throwing handler" : ""));
            engine::ScopedLogCapture log;
            BaseTimer& timer = *c.timer;
            std::vector<bool> runningInside;
            Connection restart = timer.intervalElapsed.Subscribe([&] {
                runningInside.push_back(timer.isRunning());
                timer.Start(); // still running: no new period
                if (throws) throw std::runtime_error("handler failed");
            });
            timer.Start();
            // Each timer is due after about 0.5 s, so 2 s leaves room for further firings if the
            // Start inside the handler had begun a new period.
            Frames(120, kFrame); // 2 s
            EXPECT_EQ(runningInside, std::vector<bool>{true}) << "fired once, and ran while it fired";
            EXPECT_FALSE(timer.isRunning());
            EXPECT_EQ(log->Count(engine::LogType::Exception), throws ? 1u : 0u);
        }
    }
}

TEST_F(TimerTest, AStartedTimerOutlivesItsCreatorUntilItStops) {
    int calls = 0;
    std::weak_ptr<Timer> watch;
    {
        auto timer = std::make_shared<Timer>(0.0f, false);
        // Release keeps the handler subscribed without a Connection; otherwise the temporary would
        // end the subscription at the end of this statement.
        timer->intervalElapsed.Subscribe([&] { ++calls; }).Release();
        timer->Start();
        watch = timer;
    }
    Frames(3);
    EXPECT_EQ(calls, 3);
    ASSERT_FALSE(watch.expired());
    watch.lock()->Stop();
    // Gives the updater frames in which to drop its hold on the stopped timer before expired() is
    // checked.
    Frames(2);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(watch.expired()) << "a stopped timer is let go";

    // A timer owned elsewhere stops when it is destroyed.
    {
        // On the stack there is no shared_ptr to keep the timer alive, so its destructor has to
        // end the run. It fires in the one frame inside the block, which takes calls from 3 to 4.
        Timer member(0.0f, false);
        member.intervalElapsed.Subscribe([&] { ++calls; }).Release();
        member.Start();
        Frame();
    }
    Frames(2);
    EXPECT_EQ(calls, 4);
}

TEST_F(TimerTest, ATimerStoppedByAnotherInTheSameFrameDoesNotFire) {
    auto first = std::make_shared<FrameTimer>(1, false);
    auto second = std::make_shared<FrameTimer>(1, false);
    std::vector<std::string> fired;
    Connection a = first->intervalElapsed.Subscribe([&] {
        fired.push_back("first");
        // second is due in this same frame but has not had its turn yet, so the stop must take
        // effect at once and not from the next frame.
        second->Stop();
    });
    Connection b = second->intervalElapsed.Subscribe([&] { fired.push_back("second"); });
    first->Start();
    second->Start();
    Frames(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "first"}));
    first->Stop();
}

TEST_F(TimerTest, ARunningTimerWhoseUpdaterWentStartsAgainOnTheNewOne) {
    auto timer = std::make_shared<FrameTimer>(1, false);
    timer->Start();
    EXPECT_EQ(FiringFrames(*timer, 1, kFrame).size(), 1u);
    engine::Engine::Shutdown(); // takes the updater with it
    EXPECT_TRUE(FiringFrames(*timer, 2, kFrame).empty());
    // The timer was not stopped before its updater went, so Start must attach it to the new
    // updater instead of treating it as already running.
    timer->Start();
    EXPECT_EQ(FiringFrames(*timer, 2, kFrame).size(), 2u);
    timer->Stop();
}

} // namespace
