/*
 * Checks how the tracker measures a run's length and average frame rate, what it leaves out, and
 * what it reports. Results arrive three ways: the static runLength and runAverageFps, the
 * onRunEnded event collected in lengths, and the analytics event caught by RecordingSink. A run is
 * counted from StartNewGame to StartTopMenu. The tracker is created in SetUp, before a scene
 * exists, so it also hears the menu shown at start-up.
 */
#include "game/run/RunLengthTracker.h"
#include "analytics/facade/Flurry.h"
#include "engine/loop/Time.h"
#include "engine/native/SystemInfo.h"
#include "game/hooks/ReviveEvents.h"
#include "game/hooks/VideoAdEvents.h"
#include "support/RunTestSupport.h"

#include <string>
#include <vector>

using namespace runtest;

namespace {
class RecordingSink : public IFlurry {
public:
    void LogEvent(std::string_view name, const OrderedMap<std::string, std::string>& parameters) override {
        // Flattens an event to its name followed by a pair of brackets for each parameter.
        // "InRunAvgFPS [FPS range 31-36] [GPU name Test GPU]" is thus a single parameter: the
        // first bracket is its key, the second its value.
        std::string text(name);
        for (const auto& [k, v] : parameters)
            text += " [" + k + "] [" + v + "]";
        events.push_back(text);
    }
    std::vector<std::string> events;
};
} // namespace

class RunLengthTrackerTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // Tests with several cases call SetUp again on the same fixture, so the results of the
        // case before have to go.
        sink.events.clear();
        lengths.clear();
        Flurry::Install(&sink);
        engine::SystemInfo::SetGraphicsDeviceName("Test GPU");
        tracker = RunLengthTracker::Create();
        ended = RunLengthTracker::onRunEnded.Subscribe([this](float length) { lengths.push_back(length); });
    }
    void TearDown() override {
        // The sink is a member of this fixture and was installed by address, so it is taken out
        // before the fixture goes away.
        Flurry::Remove(Flurry::instance());
        RunFixture::TearDown();
    }
    RecordingSink sink;
    RunLengthTracker* tracker = nullptr;
    std::vector<float> lengths;
    Connection ended;
};

TEST_F(RunLengthTrackerTest, TheMenuAtStartUpEndsNoRun) {
    BuildScene();
    EXPECT_TRUE(sink.events.empty());
    // The menu at start-up does raise onRunEnded, with length 0, but sends no analytics event.
    // Later tests therefore find this entry ahead of their own.
    EXPECT_EQ(lengths, std::vector<float>{0});
}

TEST_F(RunLengthTrackerTest, TheAverageIsReportedInItsBracketWithTheDevicesName) {
    struct Case {
        double frameSeconds;
        int frames;
        const char* expected;
    };
    // Frame times a float sums exactly.
    const Case cases[] = {
        {1.0 / 32, 3840, "InRunAvgFPS [FPS range 31-36] [GPU name Test GPU]"},
        {1.0 / 16, 960, "InRunAvgFPS [FPS range 13-18] [GPU name Test GPU]"},
        {1.0 / 64, 1280, "InRunAvgFPS [FPS range 60+] [GPU name Test GPU]"},
        {1.0 / 4, 40, "InRunAvgFPS [FPS range 1-6] [GPU name Test GPU]"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        BuildScene();
        game->StartNewGame();
        Frames(c.frames, c.frameSeconds);
        game->StartTopMenu();
        ASSERT_EQ(sink.events.size(), 1u) << c.expected;
        EXPECT_EQ(sink.events[0], c.expected);
        EXPECT_NEAR(RunLengthTracker::runLength(), c.frames * c.frameSeconds, 1e-2);
    }
}

TEST_F(RunLengthTrackerTest, PausesBackgroundAndVideosAreLeftOut) {
    BuildScene();
    game->StartNewGame();
    Frames(60);
    game->TriggerPause(true);
    Frames(60);
    game->TriggerPause(false);
    tracker->OnApplicationPause(true);
    Frames(30);
    tracker->OnApplicationPause(false);
    VideoAdEvents::onWillShowVideo.Invoke();
    Frames(30);
    VideoAdEvents::onDismissedVideo.Invoke();
    Frames(60);
    game->StartTopMenu();
    // Of 240 frames only the first and last 60 count, giving 120/60 = 2 s. The average stays at 60
    // only if the skipped frames are left out of both the time and the frame count.
    EXPECT_NEAR(RunLengthTracker::runLength(), 2.0, 1e-3);
    EXPECT_NEAR(RunLengthTracker::runAverageFps(), 60, 0.1);
    ASSERT_EQ(lengths.size(), 2u);
    EXPECT_NEAR(lengths.back(), 2.0, 1e-3);
}

TEST_F(RunLengthTrackerTest, AVideoStopsTheCountUntilItEndsTheRunStartsOrTheRunnerRevives) {
    struct Case {
        const char* name;
        bool videoBeforeRun;
        void (*during)(); // raised mid-run, after 60 frames
        // 180 frames are 3 s when all count. The video that never ends stops the count after the
        // first 60, which leaves 1 s. In the other rows it is over before the next frame, so
        // nothing is lost.
        float counted;    // seconds of the 180 frames run
    };
    const Case cases[] = {
        {"a video from the menu is over when the run starts", true, [] {}, 3.0f},
        {"a video mid-run that never ends", false, [] { VideoAdEvents::onWillShowVideo.Invoke(); }, 1.0f},
        {"a revive ends the revive video", false,
         [] {
             VideoAdEvents::onWillShowVideo.Invoke();
             ReviveEvents::OnRevive.Invoke();
         },
         3.0f},
        {"a video that failed to show", false,
         [] {
             VideoAdEvents::onWillShowVideo.Invoke();
             VideoAdEvents::onFailedToShowVideo.Invoke();
         },
         3.0f},
        {"a watched video", false,
         [] {
             VideoAdEvents::onWillShowVideo.Invoke();
             VideoAdEvents::onFinishedWatchingVideo.Invoke();
         },
         3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        BuildScene();
        if (c.videoBeforeRun) {
            // Raised in the menu and never dismissed, so only the start of the run can end it.
            VideoAdEvents::onWillShowVideo.Invoke();
        }
        game->StartNewGame();
        Frames(60);
        c.during();
        Frames(120);
        game->StartTopMenu();
        EXPECT_NEAR(RunLengthTracker::runLength(), c.counted, 1e-3);
    }
}
