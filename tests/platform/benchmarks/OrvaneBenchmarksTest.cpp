/*
 * Runs the game's benchmarks through the automation controller, frame by frame, against a recorded
 * game and a transport that answers at once. The tests check which benchmark a name selects, how
 * durations turn into messages and sample counts, and which steps the memory benchmark is made of.
 * They also set game switches before a run and compare them afterwards, since a benchmark must
 * hand back the state it found. The last test follows a whole run up to the posted report, which
 * depends on two environment variables and on the benchmark selected in the container.
 */
#include "platform/benchmarks/OrvaneBenchmarks.h"

#include "engine/rendering/Screen.h"
#include "platform/automation/AutomationTestSupport.h"
#include "platform/automation/GameSteps.h"
#include "platform/benchmarks/BenchmarkProcessorSlot.h"
#include "platform/benchmarks/BenchmarkReportConfiguration.h"
#include "platform/benchmarks/GoogleSheetsProcessor.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/hooks/ReportTransport.h"
#include "startup/records/Globals.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace Tessal::Common::Benchmarks;
using namespace Tessal::Common::Automation;
using Container = OrvaneBenchmarkContainer;

// Replies inside the call itself, so the connection is confirmed before the processor's
// constructor returns and the upload is over before Post returns. No test here has to wait for a
// reply.
class RecordingTransport : public IReportTransport {
public:
    void Get(const std::string& url, Completion done) override {
        urls.push_back(url);
        done(ReportReply{false, 200, "Connection Established"});
    }
    void Post(const std::string& url, const std::string&, const std::string& body, Completion done) override {
        urls.push_back(url);
        bodies.push_back(body);
        done(ReportReply{false, 200, "Upload Successful"});
    }
    // The urls cover both kinds of request, the bodies just the posts. After one full report
    // urls[1] and bodies[0] therefore belong to the same upload.
    std::vector<std::string> urls, bodies;
};

class OrvaneBenchmarksTest : public AutomationTest {
protected:
    void SetUp() override {
        AutomationTest::SetUp();
        Controller();
        Frame();
        engine::Screen::ResetForTests();
        // The selection is static and outlives a test, so it is set back to the first benchmark
        // both here and in TearDown.
        Container::SetSelectedBenchmarkIndex(0);
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
    }
    // Environment variables, debug flags and screen settings belong to the whole process. They are
    // cleared here and not at the end of a test, because a failed ASSERT leaves the test body
    // early.
    void TearDown() override {
        ::unsetenv(BenchmarkReportConfiguration::kUrlVariable);
        ::unsetenv(BenchmarkReportConfiguration::kSheetVariable);
        ReportTransport::Remove(ReportTransport::instance());
        BenchmarkProcessorSlot::SetProcessor(nullptr);
        Globals::DEBUG_DISPLAY_ALL_CHARS = false;
        Globals::DEBUG_DISPLAY_ALL_BOARDS = false;
        Globals::DEBUG_USE_CELEBRATION_TESTER = false;
        Container::SetSelectedBenchmarkIndex(0);
        engine::Screen::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        AutomationTest::TearDown();
    }
    // Compares the whole recorded text including its arguments, so "QueueCoinReward 1" does not
    // count a reward of another amount.
    size_t Count(const std::string& call) const { return std::count(game.calls.begin(), game.calls.end(), call); }
};

TEST_F(OrvaneBenchmarksTest, ContainerListsFourAndSelectsByExactName) {
    EXPECT_EQ(Container::BenchmarkNames(),
              (std::vector<std::string>{"Perf. Standard", "Perf. Long", "Memory Standard", "Memory All Chars"}));
    struct Case {
        std::string name;
        int32_t index;
        const char* postfix;
    };
    // The order of the rows matters. A name that matches nothing comes after a row that selected
    // another benchmark, so ending at index 0 shows that the selection falls back to the first and
    // does not keep the previous one. The match is case sensitive.
    const Case cases[] = {
        {"Memory All Chars", 3, "memory_all"},
        {"Perf. Long", 1, "perf_long"},
        {"memory all chars", 0, "perf"},
        {"Memory Standard", 2, "memory"},
        {"", 0, "perf"},
    };
    for (const Case& c : cases) {
        Container::SetSelectedBenchmarkName(c.name);
        EXPECT_EQ(Container::SelectedBenchmarkIndex(), c.index) << c.name;
        EXPECT_EQ(Container::SelectedBencharmProcessorPostfix(), c.postfix) << c.name;
        // Compares addresses: the container must hand out the very object in its list, not a copy.
        EXPECT_EQ(&Container::SelectedBenchmark(),
                  Container::Benchmarks()[static_cast<size_t>(c.index)].Benchmark.get());
    }
    // Past the end of the four, so it falls back to the first as an unknown name does.
    Container::SetSelectedBenchmarkIndex(7);
    EXPECT_EQ(Container::SelectedBenchmarkName(), "Perf. Standard");
}

TEST_F(OrvaneBenchmarksTest, ConfirmationAndExpectedSamples) {
    struct Case {
        float duration, interval;
        bool confirm;
        std::string minutes;
        int32_t samples;
    };
    // Confirmation starts above 600 seconds, not at it. Samples are duration divided by interval:
    // 601 / 0.5 = 1202 and 7200 / 6 = 1200. The minutes are rounded for the message, so 601
    // seconds still reads as 10.
    const Case cases[] = {
        {600, 0.5f, false, "10", 1200},
        {601, 0.5f, true, "10", 1202},
        {7200, 6, true, "120", 1200},
        {150, 60, false, "2", 2}, // 2.5 minutes and 2.5 samples round to the even 2
    };
    for (const Case& c : cases) {
        OrvaneRunningBenchmark benchmark(c.duration, c.interval);
        EXPECT_EQ(benchmark.RequiresConfirmation(), c.confirm) << c.duration;
        EXPECT_EQ(benchmark.ConfirmationMessage(), "This benchmark will run for " + c.minutes +
                                                       " minutes. Please ensure that the device is connected to a "
                                                       "charger during this test.");
        EXPECT_EQ(benchmark.InitialSampleCount(), c.samples) << c.duration;
        EXPECT_EQ(benchmark.Metrics().size(), 9u);
    }
    // Asks for confirmation even with both display switches off.
    OrvaneMemoryBenchmark memory(false, false);
    EXPECT_TRUE(memory.RequiresConfirmation());
    EXPECT_EQ(memory.InitialSampleCount(), 1800);
}

TEST_F(OrvaneBenchmarksTest, MemoryBenchmarkVisitsEveryElementTenTimesPerCycle) {
    OrvaneMemoryBenchmark memory(false, false);
    ASSERT_EQ(memory.Steps().size(), 6u);
    // Three cycles of two steps: the even indexes hold the rounds of opening and closing, the odd
    // ones start a game and wait.
    for (size_t i = 0; i < 6; ++i) {
        if (i % 2 == 1) {
            EXPECT_NE(dynamic_cast<StartGameAndWaitStep*>(memory.Steps()[i].get()), nullptr);
            continue;
        }
        // The cast gives null for another step type, so it checks the kind of step as well as
        // giving access to it.
        auto* rounds = dynamic_cast<CompoundAutomationStep*>(memory.Steps()[i].get());
        ASSERT_NE(rounds, nullptr);
        ASSERT_EQ(rounds->Steps().size(), 10u);
        // The first of the ten rounds stands for the others, which are only counted.
        auto* round = dynamic_cast<CompoundAutomationStep*>(rounds->Steps()[0].get());
        ASSERT_NE(round, nullptr);
        // Popups fill indexes 0 to 45, which makes 46, and screens begin at 46, leaving 11 places
        // up to 56. Adding a popup or a screen to the benchmark moves these indexes.
        ASSERT_EQ(round->Steps().size(), 57u);
        auto* first = dynamic_cast<OpenCloseUIElementStep*>(round->Steps()[0].get());
        auto* lastPopup = dynamic_cast<OpenCloseUIElementStep*>(round->Steps()[45].get());
        auto* firstScreen = dynamic_cast<OpenCloseUIElementStep*>(round->Steps()[46].get());
        // All three must be non-null before their names are read below. ASSERT leaves the test
        // here instead of following a null pointer.
        ASSERT_TRUE(first && lastPopup && firstScreen);
        EXPECT_EQ(first->Name(), "StorePopup");
        EXPECT_EQ(lastPopup->Name(), "WelcomeBackRewardPopup");
        EXPECT_EQ(lastPopup->Type(), OpenCloseUIElementStep::UIElementType::Popup);
        EXPECT_EQ(firstScreen->Name(), "CharacterScreen");
        EXPECT_EQ(firstScreen->Type(), OpenCloseUIElementStep::UIElementType::Screen);
    }
}

TEST_F(OrvaneBenchmarksTest, RunPreparesTheGameAndPutsEverySwitchBack) {
    const Layers& layers = Layers::Instance();
    struct Case {
        bool ignoresHit, ignoresPickup;
        int32_t timeout;
    };
    // The runner passes through obstacles in this game by default: the end must not switch that on.
    for (const Case& c : {Case{true, false, 30}, Case{false, false, engine::SleepTimeout::SystemSetting}}) {
        // The state before the run differs between the two cases, so an ending that writes fixed
        // defaults instead of the remembered values fails in one of them.
        engine::Physics::IgnoreLayerCollision(layers.Character, layers.Hit, c.ignoresHit);
        engine::Physics::IgnoreLayerCollision(layers.Character, layers.Pickup, c.ignoresPickup);
        engine::Screen::SetSleepTimeout(c.timeout);
        game.calls.clear();
        game.popups = {"WelcomePopup", "RatingPopup", "StorePopup"};
        OrvaneRunningBenchmark benchmark(1.0f, 0.5f);
        Controller().StartAutomation(benchmark);
        // Checked before a frame has run: StartAutomation itself prepares the game, so these
        // switches already hold when the first step begins.
        EXPECT_TRUE(RunnerIgnores(layers.Hit));
        EXPECT_TRUE(RunnerIgnores(layers.Pickup));
        EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
        EXPECT_TRUE(game.benchmarkRoute);
        EXPECT_EQ(game.popups, std::vector<std::string>{"StorePopup"}) << "two popups closed";
        // The limit turns a benchmark that never ends into a failed ASSERT below instead of a
        // hanging test.
        for (int i = 0; i < 100 && Controller().IsRunning(); ++i)
            Frame();
        ASSERT_FALSE(Controller().IsRunning());
        EXPECT_EQ(Count("StartNewGame"), 1u);
        EXPECT_EQ(RunnerIgnores(layers.Hit), c.ignoresHit);
        EXPECT_EQ(RunnerIgnores(layers.Pickup), c.ignoresPickup);
        EXPECT_EQ(engine::Screen::sleepTimeout(), c.timeout);
        EXPECT_FALSE(game.benchmarkRoute);
        // Gives the way back to the main menu two more frames before its calls are read.
        Frames(2);
        // Taking end() - 4 from a shorter list would be undefined, so the size is checked first.
        ASSERT_GE(game.calls.size(), 4u);
        const std::vector<std::string> tail(game.calls.end() - 4, game.calls.end());
        // The order counts: the game is paused and the benchmark route switched off before it goes
        // to the main menu, and the popup is closed last.
        EXPECT_EQ(tail, (std::vector<std::string>{"PushScreen PauseUI", "UseBenchmarkRoute off", "GoToMainMenuFromGame",
                                                  "ClosePopup"}));
    }
}

TEST_F(OrvaneBenchmarksTest, MemoryBenchmarkSwitchesAndRewardAreUndone) {
    struct Case {
        bool allChars, allBoards;
        int32_t rewardsWaiting;
        bool celebrationTester;
        size_t rewardsQueued;
    };
    // A coin reward is queued in the first row alone, with no reward waiting and the celebration
    // tester off. The second row already has a reward waiting and the third has the tester on.
    const Case cases[] = {
        {true, true, 0, false, 1},
        {false, true, 1, false, 0},
        {true, false, 0, true, 0},
    };
    for (const Case& c : cases) {
        game.calls.clear();
        game.rewardsToUnlock = c.rewardsWaiting;
        Globals::DEBUG_USE_CELEBRATION_TESTER = c.celebrationTester;
        Globals::DEBUG_DISPLAY_ALL_CHARS = false;
        Globals::DEBUG_DISPLAY_ALL_BOARDS = false;
        OrvaneMemoryBenchmark benchmark(c.allChars, c.allBoards);
        // Called directly, without the controller, so the state between Initialize and Terminate
        // can be looked at while no step runs.
        benchmark.Initialize();
        EXPECT_EQ(Globals::DEBUG_DISPLAY_ALL_CHARS, c.allChars);
        EXPECT_EQ(Globals::DEBUG_DISPLAY_ALL_BOARDS, c.allBoards);
        EXPECT_EQ(Count("QueueCoinReward 1"), c.rewardsQueued);
        EXPECT_TRUE(SaveManager::IsThrowAwaySaveActive()) << "the reward lands in the copy";
        benchmark.Terminate();
        EXPECT_FALSE(Globals::DEBUG_DISPLAY_ALL_CHARS);
        EXPECT_FALSE(Globals::DEBUG_DISPLAY_ALL_BOARDS);
        EXPECT_FALSE(SaveManager::IsThrowAwaySaveActive());
        // The total over Initialize and Terminate together, as the calls were cleared at the top
        // of the loop.
        EXPECT_EQ(Count("RefreshCollectionScreens"), 2u);
        Frames(2);
    }
}

// The same kind of run is done twice in one process, first without and then with the variables.
// The second run reports, so the variables are read for each run and not once at startup.
TEST_F(OrvaneBenchmarksTest, ReportGoesToTheConfiguredSheetOnlyWhenConfigured) {
    RecordingTransport transport;
    ReportTransport::Install(&transport);
    // The sheet postfix comes from this selection, not from the benchmark object that is run.
    Container::SetSelectedBenchmarkName("Perf. Long");
    {
        OrvaneRunningBenchmark unconfigured(0.5f, 0.1f);
        Controller().StartAutomation(unconfigured);
        Frames(40);
        ASSERT_FALSE(Controller().IsRunning());
        // Not even the connection request is sent, as no processor gets an address.
        EXPECT_TRUE(transport.urls.empty()) << "nothing is built in";
    }
    ::setenv(BenchmarkReportConfiguration::kUrlVariable, "https://reports.test/exec", 1);
    ::setenv(BenchmarkReportConfiguration::kSheetVariable, "qa_sheet", 1);
    OrvaneRunningBenchmark configured(0.5f, 0.1f);
    Controller().StartAutomation(configured);
    Frames(40);
    ASSERT_FALSE(Controller().IsRunning());
    // One connection request and one upload.
    ASSERT_EQ(transport.urls.size(), 2u);
    EXPECT_NE(transport.urls[0].find("ssid=qa_sheet&sheet="), std::string::npos) << transport.urls[0];
    EXPECT_NE(transport.urls[0].find("_perf_long&template=template&"), std::string::npos) << transport.urls[0];
    EXPECT_EQ(transport.urls[1], "https://reports.test/exec");
    // Nine metrics: 31 texts with temperature reported, 28 without, after ten header fields.
    const std::string& body = transport.bodies[0];
    // An '&' inside a value is escaped, so each one left in the body separates two fields and the
    // number of fields is one more. The ten header fields are ssid, sheet, groupby and seven val
    // cells.
    const size_t fields = static_cast<size_t>(std::count(body.begin(), body.end(), '&')) + 1;
    EXPECT_TRUE(fields == 10 + 31 || fields == 10 + 28) << fields;
    EXPECT_EQ(game.slideins, std::vector<std::string>{"UPLOAD_SUCCESS_MESSAGE"});
}

} // namespace
