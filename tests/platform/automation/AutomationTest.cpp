/*
 * Tests the automation runner frame by frame, then its samplers and game steps one at a time. In
 * the timeline tests an executor owns a list of steps and is handed to the controller: it is
 * initialised at once, started in the next frame and updated from the frame after that, until its
 * last step is done or it is cancelled. The executor is passed by reference and stays with the
 * test, which can therefore run it again. The other tests call Update() by hand with chosen time
 * steps, and read the calls that steps make from the recording fake game.
 */
#include "platform/automation/AutomationTestSupport.h"

#include "engine/loop/Debug.h"
#include "platform/automation/AutomationStepExecutor.h"
#include "platform/automation/GameSteps.h"
#include "platform/automation/MetricSamplers.h"
#include "storage/save/facades/InventorySave.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tessal::Common::Automation;

// Records the frames of the executor's own operations.
class RecordingExecutor : public AutomationStepExecutor {
public:
    using AutomationStepExecutor::AutomationStepExecutor;
    // Each override notes the frame and then calls the base, so the executor behaves as usual. A
    // list gets one entry per call, so its size also shows whether an operation ran twice or not
    // at all.
    void Initialize() override {
        initialized.push_back(engine::Time::frameCount());
        AutomationStepExecutor::Initialize();
    }
    void StartExecution() override {
        started.push_back(engine::Time::frameCount());
        AutomationStepExecutor::StartExecution();
    }
    void Terminate() override {
        terminated.push_back(engine::Time::frameCount());
        AutomationStepExecutor::Terminate();
    }
    std::vector<int32_t> initialized, started, terminated;
};

// Steps are held by unique_ptr and cannot be copied out of a braced list, so they are moved in one
// by one. The fold over the comma operator keeps them in argument order, which is the order they
// run in.
template <class... S>
StepList Steps(std::unique_ptr<S>... steps) {
    StepList list;
    (list.push_back(std::move(steps)), ...);
    return list;
}

class AutomationTimelineTest : public AutomationTest {
protected:
    void SetUp() override {
        AutomationTest::SetUp();
        Controller();
        Frame(); // the controller is in the frame lists from here on
    }
};

TEST_F(AutomationTimelineTest, OneSecondWaitAtSixtyFramesPerSecond) {
    auto wait = std::make_unique<WaitForSecondsStep>(1.0f);
    // The executor takes ownership of the step; the raw pointer stays usable because the executor
    // keeps its steps after it terminates.
    WaitForSecondsStep* step = wait.get();
    RecordingExecutor executor(Steps(std::move(wait)));
    const int32_t n = engine::Time::frameCount();
    Controller().StartAutomation(executor);
    EXPECT_EQ(executor.initialized, std::vector<int32_t>{n});
    EXPECT_TRUE(Controller().IsRunning());
    Frame();
    EXPECT_EQ(executor.started, std::vector<int32_t>{n + 1});
    EXPECT_EQ(step->ElapsedSeconds(), 0.0f);
    int frames = 0;
    // The limit of 200 frames turns a wait that never ends into a failed test instead of a hang.
    while (Controller().IsRunning() && frames < 200) {
        Frame();
        ++frames;
    }
    // Updated from frame N+2; terminated in the frame the time first reaches one second.
    float expected = 0;
    int updates = 0;
    // The expected count comes from the same float additions the step makes. A fixed 60 could be
    // off by one, since sixty rounded sixtieths need not add up to exactly one.
    while (expected < 1.0f) {
        expected += static_cast<float>(kFrame);
        ++updates;
    }
    EXPECT_EQ(frames, updates);
    ASSERT_EQ(executor.terminated.size(), 1u);
    EXPECT_EQ(executor.terminated[0], n + 1 + updates);
    EXPECT_NEAR(executor.ElapsedDuration(), updates * kFrame, 1e-4);
    // Terminated: the step is back at its start.
    EXPECT_EQ(step->ElapsedSeconds(), 0.0f);
    EXPECT_FALSE(step->IsDone());
}

TEST_F(AutomationTimelineTest, SecondAutomationIsRefusedWhileOneRuns) {
    auto first = std::make_unique<RecordingStep>(3);
    RecordingStep* firstStep = first.get();
    RecordingExecutor running(Steps(std::move(first)));
    auto second = std::make_unique<RecordingStep>(1);
    RecordingStep* secondStep = second.get();
    RecordingExecutor refused(Steps(std::move(second)));
    Controller().StartAutomation(running);
    Frame();
    engine::ScopedLogCapture log;
    // A refused executor is not touched at all, not even initialised, so the same object can be
    // started later, as happens below.
    Controller().StartAutomation(refused);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, AutomationController::kSecondAutomationError));
    EXPECT_TRUE(refused.initialized.empty());
    EXPECT_TRUE(secondStep->initialized.empty());
    // The frame before the refusal was the start frame, so these three are exactly the three
    // updates the first step needs.
    Frames(3);
    EXPECT_EQ(firstStep->updated.size(), 3u);
    EXPECT_EQ(running.terminated.size(), 1u);
    EXPECT_TRUE(secondStep->updated.empty());
    // Idle again: the next automation is accepted.
    Controller().StartAutomation(refused);
    EXPECT_EQ(refused.initialized.size(), 1u);
    // One frame to start and one for the single update.
    Frames(2);
    EXPECT_EQ(refused.terminated.size(), 1u);
}

TEST_F(AutomationTimelineTest, NextStepStartsInTheFrameAfterItsPredecessorFinished) {
    auto a = std::make_unique<RecordingStep>(2);
    auto b = std::make_unique<RecordingStep>(1);
    RecordingStep* first = a.get();
    RecordingStep* second = b.get();
    RecordingExecutor executor(Steps(std::move(a), std::move(b)));
    const int32_t n = engine::Time::frameCount();
    Controller().StartAutomation(executor);
    Frames(6);
    // With n as the frame of the call, n+1 is the start, n+2 and n+3 go to the first step and n+4
    // to the second, which ends the run in that same frame. The first step is cleaned up in n+4
    // too, not in n+3 where it finished.
    EXPECT_EQ(first->updated, (std::vector<int32_t>{n + 2, n + 3}));
    EXPECT_EQ(second->updated, std::vector<int32_t>{n + 4});
    EXPECT_EQ(executor.terminated, std::vector<int32_t>{n + 4});
    // The second step gets the frame's time step at once.
    ASSERT_EQ(second->steps.size(), 1u);
    EXPECT_FLOAT_EQ(second->steps[0], static_cast<float>(kFrame));
    EXPECT_EQ(first->cleaned, std::vector<int32_t>{n + 4});
}

TEST_F(AutomationTimelineTest, ExecutorWhoseLastStepIsDoneEndsWithoutRunningEarlierSteps) {
    auto early = std::make_unique<RecordingStep>(1);
    auto last = std::make_unique<WaitUntilDoneStep>();
    RecordingStep* earlyStep = early.get();
    WaitUntilDoneStep* lastStep = last.get();
    RecordingExecutor executor(Steps(std::move(early), std::move(last)));
    Controller().StartAutomation(executor);
    // Marked before the first frame runs. The executor judges itself finished by its last step
    // alone, so the unfinished step ahead of it never gets an update.
    lastStep->MarkAsDone();
    Frames(3);
    EXPECT_TRUE(earlyStep->updated.empty());
    EXPECT_EQ(executor.terminated.size(), 1u);
    EXPECT_FALSE(Controller().IsRunning());
}

TEST_F(AutomationTimelineTest, CancelEndsTheRunningAutomationOnce) {
    auto step = std::make_unique<RecordingStep>(100);
    RecordingStep* recording = step.get();
    RecordingExecutor executor(Steps(std::move(step)));
    Controller().CancelAutomation(); // nothing runs: nothing happens
    Controller().StartAutomation(executor);
    Frames(5);
    Controller().CancelAutomation();
    EXPECT_FALSE(Controller().IsRunning());
    // Checked without a frame in between: cancelling terminates the executor within the call and
    // cleans up the step that was running.
    EXPECT_EQ(executor.terminated.size(), 1u);
    EXPECT_EQ(recording->cleaned.size(), 1u);
    Frames(2);
    // Of the five frames before the cancel, the first is the start, which leaves four updates.
    EXPECT_EQ(recording->updated.size(), 4u) << "no update after the cancel";
    Controller().CancelAutomation();
    EXPECT_EQ(executor.terminated.size(), 1u);
}

TEST_F(AutomationTimelineTest, CompoundStepRunsItsChildrenAgainAfterTerminate) {
    StepList children;
    children.push_back(std::make_unique<RecordingStep>(1));
    children.push_back(std::make_unique<RecordingStep>(2));
    auto compound = std::make_unique<CompoundAutomationStep>(std::move(children));
    // Taken before the compound is moved away. Moving the outer pointer does not move the
    // children, so both pointers stay good through the two runs.
    auto* first = static_cast<RecordingStep*>(compound->Steps()[0].get());
    auto* second = static_cast<RecordingStep*>(compound->Steps()[1].get());
    RecordingExecutor executor(Steps(std::move(compound)));
    for (int run = 1; run <= 2; ++run) {
        Controller().StartAutomation(executor);
        // One start frame and three child updates fit into six frames, so the run is over before
        // the next begins. The counts add up over the runs: after the second, the children have 2
        // and 4 updates. Had termination not rewound the compound, they would stay at 1 and 2.
        Frames(6);
        EXPECT_EQ(first->updated.size(), static_cast<size_t>(run)) << "run " << run;
        EXPECT_EQ(second->updated.size(), static_cast<size_t>(2 * run)) << "run " << run;
        EXPECT_EQ(executor.terminated.size(), static_cast<size_t>(run));
    }
}

TEST(IntervalSamplerTest, FiresWhenTheIntervalIsReachedAndCarriesTheRemainder) {
    struct Case {
        float interval;
        float frame;
        int updates;
        std::vector<int> fires; // 1-based updates
    };
    // With 0.5 and 0.2 the sum reaches 0.6 at update 3, fires and keeps 0.1; two more updates
    // bring it to 0.5, so it fires at 5 with nothing left, and the pattern repeats at 8 and 10.
    // Dropping the rest would move the second sample to update 6.
    const Case cases[] = {
        {0.5f, 0.2f, 10, {3, 5, 8, 10}},
        {0.5f, 0.5f, 3, {1, 2, 3}},
        // A long frame still gives one sample, and the rest carries over.
        {0.5f, 1.2f, 3, {1, 2, 3}},
        {1.0f, 0.3f, 7, {4, 7}},
    };
    for (const Case& c : cases) {
        IntervalSampler sampler(c.interval);
        sampler.Initialize();
        std::vector<int> fires;
        for (int update = 1; update <= c.updates; ++update)
            if (sampler.Update(c.frame)) fires.push_back(update);
        EXPECT_EQ(fires, c.fires) << c.interval << " / " << c.frame;
        sampler.Cleanup();
        // Just under one interval fires only if something was left over. In the last case 0.1
        // remains after update 7, and 0.99 on top of it would pass 1.0.
        EXPECT_FALSE(sampler.Update(c.interval * 0.99f)) << "cleanup forgets the partial interval";
    }
}

TEST_F(AutomationTest, InGameIntervalSamplerForgetsTimeOutsideRuns) {
    struct Case {
        bool instantiated;
        bool inGame;
        float dt;
        bool fires;
    };
    // Time counts only while the game exists and is in a run; otherwise what was gathered is
    // thrown away. Had the first 0.4 been kept, the third update would fire. The fourth reaches
    // 0.6 and carries 0.1, which the update without a game drops, so the next 0.4 stays silent and
    // the last 0.1 completes the 0.5.
    const Case timeline[] = {
        {true, true, 0.4f, false}, {true, false, 0.4f, false}, // the partial interval is dropped
        {true, true, 0.4f, false}, {true, true, 0.2f, true},   {false, true, 0.5f, false},
        {true, true, 0.4f, false}, {true, true, 0.1f, true},
    };
    InGameIntervalSampler sampler(0.5f);
    sampler.Initialize();
    int index = 0;
    for (const Case& c : timeline) {
        game.instantiated = c.instantiated;
        game.inGame = c.inGame;
        EXPECT_EQ(sampler.Update(c.dt), c.fires) << "update " << index;
        ++index;
    }
}

TEST_F(AutomationTest, ScreenOpenedSamplerFiresOncePerUpdateForScreensAndNamedPopups) {
    ScreenOpenedSampler sampler;
    sampler.Initialize();
    struct Case {
        std::vector<std::string> screens;
        std::vector<std::string> popups;
        bool fires;
    };
    // The in-game screen and a popup without a name do not count. Several openings before one
    // update give a single signal, and a later IngameUI does not withdraw it. The empty last case
    // shows that an update uses the signal up.
    const Case cases[] = {
        {{"IngameUI"}, {}, false},
        {{"FrontScreen"}, {}, true},
        {{}, {""}, false},
        {{}, {"SettingsPopup"}, true},
        {{"StoreScreen", "IngameUI"}, {"StorePopup"}, true},
        {{}, {}, false},
    };
    for (const Case& c : cases) {
        for (const auto& screen : c.screens)
            AutomationGame::OnNavigatedToScreen.Invoke(screen);
        for (const auto& popup : c.popups)
            AutomationGame::OnPopupShown.Invoke(popup);
        EXPECT_EQ(sampler.Update(0.016f), c.fires) << (c.screens.empty() ? "" : c.screens[0]);
    }
    sampler.Cleanup();
    // The events are static and outlive the sampler, so cleanup has to detach its handlers.
    AutomationGame::OnNavigatedToScreen.Invoke("FrontScreen");
    EXPECT_FALSE(sampler.Update(0.016f)) << "unsubscribed";
}

TEST_F(AutomationTest, OpenCloseUIElementStepShowsThenClosesTheElement) {
    struct Case {
        OpenCloseUIElementStep::UIElementType type;
        std::vector<std::string> calls;
    };
    using Type = OpenCloseUIElementStep::UIElementType;
    // The type decides which pair of calls opens and closes the element; the closing ClosePopup at
    // the end comes for a screen as well.
    const Case cases[] = {
        {Type::Popup, {"PushPopup SettingsPopup", "ClosePopup", "ClosePopup"}},
        {Type::Screen, {"PushScreen SettingsPopup", "BackToPreviousScreen", "ClosePopup"}},
    };
    for (const Case& c : cases) {
        game.calls.clear();
        OpenCloseUIElementStep step(c.type, "SettingsPopup");
        step.Initialize();
        EXPECT_EQ(step.State(), OpenCloseUIElementStep::StepState::WaitingBeforeOpen);
        std::vector<int> changes;
        auto state = step.State();
        int update = 0;
        while (!step.IsDone() && update < 20) {
            step.Update(0.1f);
            ++update;
            if (step.State() != state) changes.push_back(update);
            state = step.State();
        }
        // Opened at 0.2 s (update 2); update 3 is the untimed frame; closed at 0.4 s, done at 0.6 s.
        EXPECT_EQ(changes, (std::vector<int>{2, 5}));
        EXPECT_EQ(update, 7);
        EXPECT_EQ(game.calls, c.calls);
        step.Cleanup();
        EXPECT_EQ(step.State(), OpenCloseUIElementStep::StepState::None);
        EXPECT_FALSE(step.IsDone());
    }
}

// A screen already on top is not opened again, so the step does not go back from it:
// going back from the only screen of the stack is an error of the controller's.
TEST_F(AutomationTest, OpenCloseUIElementStepGoesBackOnlyFromTheScreenItOpened) {
    struct Case {
        const char* screen;
        std::vector<std::string> calls;
    };
    // With FrontScreen already on top, both the push and the step back are left out and only the
    // final ClosePopup remains. Either way the stack ends as it began.
    const Case cases[] = {
        {"StoreScreen", {"PushScreen StoreScreen", "BackToPreviousScreen", "ClosePopup"}},
        {"FrontScreen", {"ClosePopup"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        game.calls.clear();
        game.screens = {"FrontScreen"};
        OpenCloseUIElementStep step(OpenCloseUIElementStep::UIElementType::Screen, c.screen);
        step.Initialize();
        for (int update = 0; update < 20 && !step.IsDone(); ++update)
            step.Update(0.1f);
        EXPECT_TRUE(step.IsDone());
        EXPECT_EQ(game.calls, c.calls);
        EXPECT_EQ(game.screens, std::vector<std::string>{"FrontScreen"});
        step.Cleanup();
    }
}

TEST_F(AutomationTest, OpenCloseUIElementStepLeavesARunFirst) {
    game.inGame = true;
    OpenCloseUIElementStep step(OpenCloseUIElementStep::UIElementType::Popup, "StorePopup");
    step.Initialize();
    // Leaving the run takes place inside the first update and does not restart the wait: the
    // second update still reaches 0.2 seconds and opens the popup.
    step.Update(0.1f);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"GoToMainMenuFromGame", "ClosePopup"}));
    game.calls.clear();
    step.Update(0.1f);
    EXPECT_EQ(game.calls, std::vector<std::string>{"PushPopup StorePopup"});
}

TEST_F(AutomationTest, StartGameAndWaitStepReplacesAnEndedRunAndKeepsItsTime) {
    // The wait counts time over all runs: 0.5 in the first, then 0.25 twice in its replacement,
    // makes 1.0. These fractions are exact in binary, so the last update meets the limit with no
    // rounding in play.
    StartGameAndWaitStep step(1.0f);
    step.Initialize();
    step.Update(0.5f);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"StartNewGame", "PushScreen IngameUI"}));
    game.inGame = false; // the run ended
    step.Update(0.25f);
    // Two more calls, because the ended run is replaced by a new one, with its screen pushed
    // again.
    EXPECT_EQ(game.calls.size(), 4u);
    EXPECT_FALSE(step.IsDone());
    step.Update(0.25f);
    EXPECT_TRUE(step.IsDone());
    EXPECT_EQ(game.calls.size(), 4u);
}

TEST_F(AutomationTest, SetCollisionsStepSwitchesTheRunnerAgainstObstaclesAndPickups) {
    const Layers& layers = Layers::Instance();
    // Off, on and off again, so the step is seen to work in both directions and from a state an
    // earlier pass has set. The default layer must stay out of it, or the runner would stop
    // colliding with whatever is on it.
    for (bool enable : {false, true, false}) {
        SetCollisionsStep step(enable);
        step.Update(0.016f);
        EXPECT_TRUE(step.IsDone());
        EXPECT_EQ(RunnerIgnores(layers.Hit), !enable);
        EXPECT_EQ(RunnerIgnores(layers.Pickup), !enable);
        EXPECT_FALSE(RunnerIgnores(layers.Default));
    }
}

TEST_F(AutomationTest, WaitForHomeScreenStepNeedsTheHomeScreenOnTop) {
    WaitForHomeScreenStep step;
    step.Update(0.016f);
    EXPECT_FALSE(step.IsDone()) << "an empty stack does not count";
    // The top of the stack is the back of the list, so here the store covers the home screen and
    // the step has to go on waiting.
    game.screens = {"FrontScreen", "StoreScreen"};
    step.Update(0.016f);
    EXPECT_FALSE(step.IsDone());
    game.screens.pop_back();
    step.Update(0.016f);
    EXPECT_TRUE(step.IsDone());
}

TEST_F(AutomationTest, ReviveStepGrantsTheRevivePriceOneUpdateAfterThePopupShows) {
    game.keysToRevive = 4;
    // The balance is read beforehand and the grant checked as a difference, so the test does not
    // depend on what a new save starts with.
    const int32_t keys = InventorySave::keys();
    ReviveStep step;
    step.Update(0.016f);
    EXPECT_FALSE(step.IsDone());
    // The update that first sees the popup only notes it; the keys come one update later, and the
    // step is done in that same update.
    game.popups = {"SaveMePopup"};
    step.Update(0.016f);
    EXPECT_FALSE(step.IsDone());
    EXPECT_EQ(InventorySave::keys(), keys);
    step.Update(0.016f);
    EXPECT_TRUE(step.IsDone());
    EXPECT_EQ(InventorySave::keys(), keys + 4);
    EXPECT_EQ(game.popups, std::vector<std::string>{"SaveMePopup"}) << "the popup is left for the game";
    step.Cleanup();
    // The popup is still showing, so without the rewind this update would not be a first sighting
    // again and the step could finish at once.
    step.Update(0.016f);
    EXPECT_FALSE(step.IsDone()) << "cleanup starts the wait over";
}

} // namespace
