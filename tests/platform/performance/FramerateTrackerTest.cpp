#include "platform/performance/FramerateTracker.h"

#include "engine/loop/Application.h"
#include "engine/loop/GuiPass.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tessal::Common::Performance::FramerateTracker;

// An ordinary component whose callbacks take time on the manual clock: 4 ms of
// script, 3 ms of drawing (a GUI callback registered before the tracker's) and
// 2 ms per physics step.
class Worker : public engine::Behaviour {
public:
    engine::ManualClock* clock = nullptr;
    int fixedSteps = 0;

    void OnEnable() override {
        engine::GuiPass::Add(*this, [this] { clock->Advance(0.003); });
    }
    void OnDisable() override { engine::GuiPass::Remove(*this); }
    void Update() override { clock->Advance(0.004); }
    void FixedUpdate() override {
        clock->Advance(0.002);
        ++fixedSteps;
    }
};

class FramerateTrackerTest : public EngineTest {
public:
    using EngineTest::Frame;
    void SetUp() override {
        EngineTest::SetUp();
        Frame();
    }
    void Seconds(double seconds, double frame = 0.02) {
        for (double t = 0; t < seconds - 1e-9; t += frame)
            Frame(frame);
    }

    FramerateTracker tracker{2.0f, 10};
};

TEST_F(FramerateTrackerTest, RatesAreThePlainQuotientsEvenWithoutTimeOrWork) {
    enum class Rate { NotANumber, Infinite };
    struct Case {
        const char* name;
        void (*prepare)(FramerateTrackerTest&);
        Rate framerate;
        Rate potential;
    };
    const std::vector<Case> cases = {
        {"constructed", [](FramerateTrackerTest&) {}, Rate::NotANumber, Rate::NotANumber},
        {"started", [](FramerateTrackerTest& t) { t.tracker.StartTracking(); }, Rate::NotANumber, Rate::NotANumber},
        {"reset",
         [](FramerateTrackerTest& t) {
             t.tracker.StartTracking();
             t.Seconds(0.5);
             t.tracker.Reset();
         },
         Rate::NotANumber, Rate::NotANumber},
        {"ended",
         [](FramerateTrackerTest& t) {
             t.tracker.StartTracking();
             t.Seconds(0.5);
             t.tracker.EndTracking();
         },
         Rate::NotANumber, Rate::NotANumber},
        // Frames counted while the clock stood still: frames over zero seconds.
        {"frames without time",
         [](FramerateTrackerTest& t) {
             t.tracker.StartTracking();
             t.Frame(0);
             t.Frame(0);
             t.Frame(0);
         },
         Rate::Infinite, Rate::NotANumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tracker.EndTracking();
        c.prepare(*this);
        EXPECT_EQ(tracker.ElapsedMilliseconds(), 0);
        for (auto [rate, expected] : {std::pair{tracker.GetFramerate(), c.framerate},
                                      std::pair{tracker.GetPotentialFramerate(), c.potential}}) {
            if (expected == Rate::NotANumber) {
                EXPECT_TRUE(std::isnan(rate)) << rate;
            } else {
                EXPECT_TRUE(std::isinf(rate) && rate > 0) << rate;
            }
        }
    }
}

TEST_F(FramerateTrackerTest, FramesWithoutMeasuredWorkAllowAnInfinitePotentialRate) {
    // Nothing between the hooks takes time on the manual clock.
    tracker.StartTracking();
    Seconds(0.2);
    ASSERT_GT(tracker.ElapsedMilliseconds(), 0);
    EXPECT_EQ(tracker.TotalScriptTime() + tracker.TotalRenderTime() + tracker.TotalPhysicsTime(), 0.0f);
    EXPECT_NEAR(tracker.GetFramerate(), 9.0f / 0.2f, 0.01f);
    const float potential = tracker.GetPotentialFramerate();
    EXPECT_TRUE(std::isinf(potential) && potential > 0) << potential;
}

TEST_F(FramerateTrackerTest, UpdaterObjectLivesWhileTracking) {
    EXPECT_FALSE(tracker.IsTracking());
    tracker.StartTracking();
    Frame();
    EXPECT_TRUE(tracker.IsTracking());
    EXPECT_NE(engine::GameObject::Find("Updater"), nullptr);
    tracker.EndTracking();
    Frame();
    EXPECT_FALSE(tracker.IsTracking());
    EXPECT_EQ(engine::GameObject::Find("Updater"), nullptr);
}

TEST_F(FramerateTrackerTest, SingleHitchStaysInTheWindowForAboutTwoSeconds) {
    tracker.StartTracking();
    Seconds(0.6);
    EXPECT_NEAR(tracker.MaxFrameTime(), 0.02f, 1e-4f);
    Frame(0.15);
    EXPECT_NEAR(tracker.MaxFrameTime(), 0.15f, 1e-4f);
    // Ten later intervals of 0.2 s overwrite it: from 1.8 s on, by 2.2 s at most.
    Seconds(1.7);
    EXPECT_NEAR(tracker.MaxFrameTime(), 0.15f, 1e-4f);
    Seconds(0.6);
    EXPECT_NEAR(tracker.MaxFrameTime(), 0.02f, 1e-4f);
}

TEST_F(FramerateTrackerTest, FirstFrameAfterResetIsNotMeasuredAgainstTheOldReading) {
    tracker.StartTracking();
    Seconds(0.6);
    Frame(0.15);
    Seconds(0.5);
    tracker.Reset();
    EXPECT_TRUE(tracker.IsTracking());
    Seconds(0.2); // ten frames; the first is skipped
    EXPECT_EQ(tracker.FramesRendered(), 9.0f);
    EXPECT_NEAR(tracker.GetFramerate(), 9.0f / 0.2f, 0.01f);
    // A duration taken against the pre-reset reading would be about -1.2 s and
    // hold the window back, keeping the hitch visible well past two seconds.
    Seconds(1.7);
    EXPECT_NEAR(tracker.MaxFrameTime(), 0.02f, 1e-4f);
}

TEST_F(FramerateTrackerTest, PauseFreezesTheStopwatchAndSkipsTheResumedFrame) {
    tracker.StartTracking();
    Seconds(1.0);
    const float frames = tracker.FramesRendered();
    const int64_t elapsed = tracker.ElapsedMilliseconds();

    engine::Application::RaisePause(true);
    EXPECT_FALSE(tracker.IsTracking());
    clock.Advance(5.0);
    EXPECT_EQ(tracker.ElapsedMilliseconds(), elapsed);
    engine::Application::RaisePause(false);
    EXPECT_TRUE(tracker.IsTracking());

    Frame(0.02);
    EXPECT_EQ(tracker.FramesRendered(), frames);
    EXPECT_EQ(tracker.ElapsedMilliseconds(), elapsed + 20);
    EXPECT_NEAR(tracker.MaxFrameTime(), 0.02f, 1e-4f);
    Frame(0.02);
    EXPECT_EQ(tracker.FramesRendered(), frames + 1);
}

TEST_F(FramerateTrackerTest, SplitsEachFrameIntoScriptRenderAndPhysicsTime) {
    engine::Time::SetFixedDeltaTime(0.02f);
    Worker* worker = engine::GameObject::Create("Worker")->AddComponent<Worker>();
    worker->clock = &clock;
    Frame();
    tracker.StartTracking();
    worker->fixedSteps = 0;
    const int frames = 20;
    for (int i = 0; i < frames; ++i)
        Frame(0.02);

    ASSERT_GT(worker->fixedSteps, 0);
    EXPECT_EQ(tracker.FramesRendered(), frames - 1.0f);
    // The tracked frames bracket the worker: its time lands in the right total.
    EXPECT_FLOAT_EQ(tracker.TotalScriptTime(), 4.0f * (frames - 1));
    EXPECT_FLOAT_EQ(tracker.TotalRenderTime(), 3.0f * frames);
    EXPECT_FLOAT_EQ(tracker.TotalPhysicsTime(), 2.0f * static_cast<float>(worker->fixedSteps));

    const float e = static_cast<float>(tracker.ElapsedMilliseconds());
    const float work = tracker.TotalScriptTime() + tracker.TotalRenderTime() + tracker.TotalPhysicsTime();
    EXPECT_NEAR(tracker.GetFramerate(), (frames - 1) / (e * 0.001f), 1e-3f);
    EXPECT_NEAR(tracker.GetPotentialFramerate(), e * (((frames - 1) / (e * 0.001f)) / work), 1e-2f);
    EXPECT_TRUE(std::isfinite(tracker.GetPotentialFramerate()));

    tracker.ResetFrameTimes();
    EXPECT_EQ(tracker.TotalScriptTime(), 0.0f);
    EXPECT_EQ(tracker.FramesRendered(), 0.0f);
    EXPECT_TRUE(tracker.IsTracking());
}

} // namespace
