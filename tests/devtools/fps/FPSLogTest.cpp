/*
 * Drives the frame-rate tool with simulated frame times and checks what it measures, what it
 * uploads and what it puts back afterwards. The fixture sets up a fresh save, a simulated device
 * and a loopback HTTPS server whose handler stores every request and answers from a scripted list.
 * A recording game stands in for the real one, so the tests can compare the screens and messages
 * the tool asked for. Uploads run as coroutines that advance only while frames are run, whereas
 * the requests arrive on the server's side, so the two meet in containers guarded by a mutex. The
 * full-run tests at the end go through measuring, uploading and reporting in one sweep.
 */
#include "devtools/fps/FPSLog.h"

#include "devtools/fps/FPSLogSave.h"

#include "engine/loop/Application.h"
#include "engine/native/SystemInfo.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Screen.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/web/WebRequest.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/text/Layers.h"
#include "platform/benchmarks/BenchmarkReportConfiguration.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"
#include "platform/hooks/AutomationGame.h"
#include "support/FileTestSupport.h"
#include "support/HttpTestServer.h"
#include "support/WebClientTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {

using DevTools::FPSLog;
using Tessal::Common::Benchmarks::BenchmarkReportConfiguration;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated;
using Tessal::Common::Utility::CoroutineUtil;

// The screens the tool asks for and the slide-ins it queues; no run controller.
class RecordingGame : public IAutomationGame {
public:
    // The queries give fixed, neutral answers; only starting a game, pushing a screen and queuing
    // a message leave a trace.
    bool IsInstantiated() const override { return false; }
    bool IsInGame() const override { return false; }
    void StartNewGame() override { calls.push_back("StartNewGame"); }
    std::string TopScreenName() const override { return {}; }
    std::string CurrentPopupName() const override { return {}; }
    void PushScreen(std::string_view name) override { calls.push_back("PushScreen " + std::string(name)); }
    void PushPopup(std::string_view) override {}
    void ClosePopup() override {}
    void BackToPreviousScreen() override {}
    void GoToMainMenuFromGame() override {}
    int32_t KeysToRevive() const override { return 0; }
    // Turns up in the upload as the sheet parameter, "sheet=Tokyo".
    std::string ThemeName() const override { return "Tokyo"; }
    void QueueErrorMessageSlidein(std::string_view key) override { messages.emplace_back(key); }
    void UseBenchmarkRoute(bool) override {}
    int32_t RewardsToUnlockCount() const override { return 0; }
    void QueueCoinReward(int32_t) override {}
    void RefreshCollectionScreens() override {}
    // Game starts and screen pushes share one list, so a test can compare their order as well as
    // their number.
    std::vector<std::string> calls;
    std::vector<std::string> messages;
};

// The QA sheet's web app on a loopback HTTPS server; the tool's endpoint comes
// from the tester's report configuration.
class FPSLogTest : public WebClientTest {
protected:
    // The order matters: the storage folders are set before the save starts, and the server runs
    // before its address goes into the environment. The tool is reset last, when everything it may
    // consult is in place.
    void SetUp() override {
        WebClientTest::SetUp();
        engine::Application::SetPersistentDataPath(folder.path().string());
        engine::PlayerPrefs::SetStorageFolder(folder.path().string());
        DeviceUtility::ResetForTests();
        DeviceUtility::SetSimulatedDevice(true);
        DeviceUtility::Init();
        fpslogtest::StartSave();
        server.server().Get("/exec", [this](const httplib::Request& request, httplib::Response& res) {
            // The handler runs on a thread of the server while the test reads the same containers,
            // hence the lock.
            std::lock_guard lock(mutex);
            targets.push_back(request.target);
            // The parsed parameters are a multimap: sorted by key, with equal keys in order of
            // arrival. The raw target is kept as well, because it alone shows the order on the
            // wire.
            std::vector<std::pair<std::string, std::string>> params(request.params.begin(), request.params.end());
            queries.push_back(params);
            // Scripted replies are used up from the front; once they are gone, every further
            // request gets the default reply.
            const std::string reply = replies.empty() ? defaultReply : replies.front();
            if (!replies.empty()) replies.erase(replies.begin());
            res.set_content(reply, "text/plain");
        });
        server.Start();
        // The server's certificate is issued by the test's own authority, so the client has to be
        // given that root before a request can succeed.
        engine::WebRequest::SetTrustedRootCertificates(authority.RootPem());
        ::setenv(BenchmarkReportConfiguration::kUrlVariable, server.Url("/exec", "localhost").c_str(), 1);
        ::setenv(BenchmarkReportConfiguration::kSheetVariable, "qa_sheet", 1);
        AutomationGame::Install(&game);
        FPSLog::ResetForTests();
    }
    // Undoes the setup for state that outlives the fixture: the environment, the installed game,
    // the trusted roots and the storage folder. The client's idle connections are closed before
    // the server stops, so that none is left open to it.
    void TearDown() override {
        FPSLog::ResetForTests();
        AutomationGame::Remove(&game);
        ::unsetenv(BenchmarkReportConfiguration::kUrlVariable);
        ::unsetenv(BenchmarkReportConfiguration::kSheetVariable);
        engine::WebRequests::CloseIdleConnections();
        server.Stop();
        engine::WebRequest::SetTrustedRootCertificates("");
        fpslogtest::StopSave();
        DeviceUtility::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
        WebClientTest::TearDown();
    }
    static void SetDeviceLevel(PerformanceLevel level) { fpslogtest::SetDeviceLevel(level); }
    // A series of `seconds` entries of 60, long enough to be uploaded from 21 on.
    static std::string Series(int seconds) {
        // Entries are joined without a trailing separator, so n seconds give 3n - 1 characters: 59
        // for 20 and 62 for 21.
        std::string series;
        for (int i = 0; i < seconds; ++i)
            series += (i ? ";" : "") + std::string("60");
        return series;
    }
    size_t Requests() {
        std::lock_guard lock(mutex);
        return targets.size();
    }
    void Upload(const std::string& series, FPSLog::RunFacts facts) {
        bool done = false;
        // The lambda captures nothing and takes everything as parameters. A coroutine keeps its
        // parameters in its own frame, while captures would belong to a temporary lambda that is
        // gone after this statement, long before the upload ends.
        CoroutineUtil::StartCoroutine(
            [](FPSLog& log, std::string series, FPSLog::RunFacts facts, bool& done) -> engine::Routine {
                co_await log.Send2GoogleSheet(std::move(series), std::move(facts));
                done = true;
            }(FPSLog::instance(), series, std::move(facts), done));
        // Runs frames until the coroutine has finished, whether or not it sent a request, so
        // callers can check the outcome directly afterwards.
        ASSERT_TRUE(FramesUntil([&] { return done; }));
    }

    TempFolder folder;
    // Declared before the server, which is constructed from it; members are initialised in this
    // order.
    testcerts::Authority authority;
    HttpTestServer server{authority};
    RecordingGame game;
    std::mutex mutex;
    std::vector<std::string> targets;
    std::vector<std::vector<std::pair<std::string, std::string>>> queries;
    std::vector<std::string> replies;
    std::string defaultReply = "Upload Successful";
};

TEST_F(FPSLogTest, TheTargetRateFollowsTheChoiceAndTheDevicesLevel) {
    struct Case {
        PerformanceLevel level;
        engine::DeviceFlavour flavour;
        int32_t value;
        int32_t rate;
        bool custom;
    };
    // A value of -1 lets the device decide: 30 on iOS even at the high level, and 40, 20 or 60 on
    // Android for high, low and medium. A 0 means 60 whatever the level, and a positive value such
    // as 45 is taken as it is and counts as custom.
    const std::vector<Case> cases = {
        {PerformanceLevel::High, engine::DeviceFlavour::IOS, -1, 30, false},
        {PerformanceLevel::High, engine::DeviceFlavour::Android, -1, 40, false},
        {PerformanceLevel::Low, engine::DeviceFlavour::Android, -1, 20, false},
        {PerformanceLevel::Medium, engine::DeviceFlavour::Android, -1, 60, false},
        {PerformanceLevel::Low, engine::DeviceFlavour::Android, 0, 60, false},
        {PerformanceLevel::Low, engine::DeviceFlavour::Android, 45, 45, true},
    };
    for (const Case& c : cases) {
        // Flavour and level come before the choice, because -1 is resolved against them when the
        // rate is set.
        engine::Application::SetFlavour(c.flavour);
        SetDeviceLevel(c.level);
        FPSLog::instance().SetFPSFramerate(c.value);
        EXPECT_EQ(FPSLog::instance().targetFramerate(), c.rate) << c.value;
        EXPECT_EQ(engine::Application::targetFrameRate(), c.rate) << c.value;
        EXPECT_EQ(FPSLog::instance().useCustomFramerate(), c.custom) << c.value;
    }
    FPSLog::instance().SetFPSAutoLength(30);
    EXPECT_EQ(FPSLog::instance().autoRunLength(), 30);
    // Zero is no usable length and falls back to 600.
    FPSLog::instance().SetFPSAutoLength(0);
    EXPECT_EQ(FPSLog::instance().autoRunLength(), 600);
}

TEST_F(FPSLogTest, EachFullSecondRecordsItsTruncatedRateAndLongestFrameTheFirstLeftOut) {
    FPSLog& log = FPSLog::instance();
    // A recognisable value, so that switching the logging off can be seen to bring it back.
    engine::Screen::SetSleepTimeout(30);
    log.SetFPSLogging(true, 60);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
    log.RunStarted(FPSLog::Run::Capped);
    // A window closes once its time exceeds one second. Four frames make exactly 1.0 s, so the
    // fifth closes it at 1.25 s, and this first window is dropped.
    Frames(5, 0.25); // the first full second
    EXPECT_EQ(log.fpsSeries(), "");
    // These 60 frames add up to 0.99 s, just short of a window. The next one brings it to 1.02 s,
    // and 61 / 1.02 = 59.8 is cut to 59.
    Frames(60, 0.0165);
    Frame(0.03); // 61 frames in 1.02 s
    EXPECT_EQ(log.fpsSeries(), "59;");
    EXPECT_EQ(log.frameTimeSeries(), "0.03;");
    // Five frames in 1.25 s give a rate of 4, with 0.25 as the longest frame. The 0.03 of the
    // window before does not leak into this one.
    Frames(5, 0.25);
    EXPECT_EQ(log.fpsSeries(), "59;4;");
    EXPECT_EQ(log.frameTimeSeries(), "0.03;0.25;");
    // A paused game adds nothing.
    log.PauseChanged(true);
    // Three seconds that would make further entries if the pause were ignored; the total time
    // checked below leaves them out too.
    Frames(30, 0.1);
    EXPECT_EQ(log.fpsSeries(), "59;4;");
    log.PauseChanged(false);
    EXPECT_NEAR(log.totalTimeElapsed(), 1.25 + 1.02 + 1.25, 1e-4);
    log.SetFPSLogging(false, 60);
    EXPECT_EQ(engine::Screen::sleepTimeout(), 30);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
}

TEST_F(FPSLogTest, AnUploadSendsTheRunsColumnsInOrderWithoutTheDevicesName) {
    // The name is set so that its absence from the request means something; the model is set
    // because it is expected as a column.
    engine::SystemInfo::SetDeviceName("Anna's phone");
    engine::SystemInfo::SetDeviceModel("Pixel 3");
    FPSLog::RunFacts facts;
    facts.run = FPSLog::Run::Capped;
    facts.grouping = FPSLog::GROUPING_DEFAULT_NAME;
    facts.targetFramerate = 40;
    // 3723.5 s are 1 h, 2 min and 3.5 s, which is the text expected in the sixth column.
    facts.totalTimeElapsed = 3723.5;
    // 59 characters plus 8 more pass the length limit. The two odd values make smallest, mean and
    // largest differ: (20 * 60 + 12 + 61.5) / 22 = 57.886, rounded to 57.89.
    const std::string series = Series(20) + ";12;61.5";
    Upload(series, facts);
    ASSERT_EQ(Requests(), 1u);
    std::lock_guard lock(mutex);
    const std::string& target = targets[0];
    // Searched in the raw target, since plain letters are not changed by URL encoding.
    EXPECT_EQ(target.find("Anna"), std::string::npos) << target;
    // The keys in order; equal keys keep the order of the report's columns.
    const std::string expectedStart =
        "/exec?action=POST&groupby=FPS_Data&sheet=Tokyo&ssid=qa_sheet&targetframerate=40&val=";
    // rfind from position 0 tests for a prefix only. The raw target is used because the parsed
    // parameters are sorted and would hide the order of the keys.
    EXPECT_EQ(target.rfind(expectedStart, 0), 0u) << target;
    // All columns travel under the one key "val", so their position is their only meaning and the
    // order must hold.
    std::vector<std::string> vals;
    for (const auto& [key, value] : queries[0])
        if (key == "val") vals.push_back(value);
    ASSERT_EQ(vals.size(), 11u);
    EXPECT_EQ(vals[1], "Pixel 3");
    EXPECT_EQ(vals[3], "40");
    EXPECT_EQ(vals[5], "01:02:03.5000000");
    EXPECT_EQ(vals[7], series);
    EXPECT_EQ(vals[8], "12");    // smallest
    EXPECT_EQ(vals[9], "57.89"); // mean of twenty 60s, 12 and 61.5
    EXPECT_EQ(vals[10], "61.5"); // largest
    EXPECT_EQ(game.messages, std::vector<std::string>{"UPLOAD_SUCCESS_MESSAGE"});
}

TEST_F(FPSLogTest, TimeSpansReadAsDaysHoursMinutesSecondsAndTicks) {
    // Days appear only when there are some, and the fraction only when it is not zero, then with
    // seven digits. 90061 is 86400 + 3600 + 60 + 1, hence one of each.
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "00:00:00"},
        {59.25, "00:00:59.2500000"},
        {3600, "01:00:00"},
        {90061, "1.01:01:01"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(FPSLog::TimeSpanText(seconds), text) << seconds;
}

TEST_F(FPSLogTest, AShortSeriesIsNotSentAndTheResultStays) {
    FPSLog::RunFacts facts;
    facts.run = FPSLog::Run::Uncapped;
    Upload(Series(20), facts); // 59 characters
    EXPECT_EQ(Requests(), 0u);
    EXPECT_TRUE(game.messages.empty());
    // A run too short to send counts neither as a success nor as a failure.
    EXPECT_EQ(FPSLog::instance().lastUncappedRunResult(), "Not Run");
}

TEST_F(FPSLogTest, AFailedUploadIsTriedOnceMoreAndFiledUnderItsRun) {
    struct Case {
        std::vector<std::string> replies;
        std::vector<std::string> messages;
        const char* result;
    };
    // The first reply decides whether there is a second try, and the last one decides the result.
    // The trailing newline in the third case shows that the reply has to match exactly.
    const std::vector<Case> cases = {
        {{"Upload Successful"}, {"UPLOAD_SUCCESS_MESSAGE"}, "Success"},
        {{"Sheet not found", "Upload Successful"}, {"UPLOAD_FAILED_MESSAGE", "UPLOAD_SUCCESS_MESSAGE"}, "Success"},
        {{"Sheet not found", "Upload Successful\n"}, {"UPLOAD_FAILED_MESSAGE", "UPLOAD_FAILED_MESSAGE"}, "Failed"},
    };
    for (const Case& c : cases) {
        // Clears the results of the previous case, so that the other run reads "Not Run" again
        // each time.
        FPSLog::ResetForTests();
        {
            std::lock_guard lock(mutex);
            targets.clear();
            queries.clear();
            replies = c.replies;
            // Answers any request beyond the scripted ones with something that is no success, so a
            // surplus try cannot pass unnoticed.
            defaultReply = "never";
        }
        game.messages.clear();
        // A capped run at 60 (a device whose level gives 60) is still the capped run.
        FPSLog::RunFacts facts;
        facts.run = FPSLog::Run::Capped;
        facts.targetFramerate = 60;
        Upload(Series(30), facts);
        // Each try queues one message, so the number of messages is also the number of requests
        // expected.
        EXPECT_EQ(Requests(), c.messages.size());
        EXPECT_EQ(game.messages, c.messages);
        EXPECT_EQ(FPSLog::instance().lastCappedRunResult(), c.result);
        EXPECT_EQ(FPSLog::instance().lastUncappedRunResult(), "Not Run");
    }
}

TEST_F(FPSLogTest, WithoutAConfiguredEndpointNothingIsSent) {
    ::unsetenv(BenchmarkReportConfiguration::kUrlVariable);
    FPSLog::RunFacts facts;
    facts.run = FPSLog::Run::Uncapped;
    Upload(Series(30), facts);
    EXPECT_EQ(Requests(), 0u);
    // Unlike a series that is too short, a missing endpoint is filed as a failure.
    EXPECT_EQ(FPSLog::instance().lastUncappedRunResult(), "Failed");
    // Plain http is refused as an endpoint.
    ::setenv(BenchmarkReportConfiguration::kUrlVariable, "http://127.0.0.1/exec", 1);
    Upload(Series(30), facts);
    EXPECT_EQ(Requests(), 0u);
    // Both start at the opposite of what is expected, so only a call of the callback can satisfy
    // the checks. No frame runs in between: without a usable endpoint the answer comes within the
    // call itself.
    bool answered = false, connected = true;
    FPSLog::instance().TestGoogleConnection([&](bool ok) {
        answered = true;
        connected = ok;
    });
    EXPECT_TRUE(answered);
    EXPECT_FALSE(connected);
}

TEST_F(FPSLogTest, TheConnectionTestAsksWithItsOwnAction) {
    defaultReply = "Connection Established";
    // An optional tells "not answered yet" from "answered no", which the wait below relies on.
    std::optional<bool> connected;
    FPSLog::instance().TestGoogleConnection([&](bool ok) { connected = ok; });
    ASSERT_TRUE(FramesUntil([&] { return connected.has_value(); }));
    EXPECT_TRUE(*connected);
    std::lock_guard lock(mutex);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], "/exec?action=ConnectionTest&sheet=FPS_Data&ssid=qa_sheet");
}

TEST_F(FPSLogTest, ATestOfBothRunsReportsEachRunsResultAndRestoresTheLayerPair) {
    const Layers& layers = Layers::Instance();
    // A layer that does not exist has a negative index, and the pair could then be neither set nor
    // read back.
    ASSERT_GE(layers.Character, 0);
    ASSERT_GE(layers.Hit, 0);
    SetDeviceLevel(PerformanceLevel::Medium); // the capped run is at 60 too
    // Run with the pair ignored and not ignored beforehand; a tool that simply cleared the setting
    // at the end would pass only one of the two.
    for (bool ignoredBefore : {true, false}) {
        FPSLog::ResetForTests();
        game.calls.clear();
        engine::Physics::IgnoreLayerCollision(layers.Character, layers.Hit, ignoredBefore);
        engine::Screen::SetSleepTimeout(30);
        FPSLog& log = FPSLog::instance();
        // The first second is left out and 21 entries are needed, so 25 s leaves a few to spare
        // for the upload.
        log.SetFPSAutoLength(25);
        log.StartAutoFPSTest(false, true);
        // The pair is ignored as soon as the call returns, before any frame has run.
        EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(layers.Character, layers.Hit));
        auto* device = DeviceUtilitySimulated::CreatePlugin();
        ASSERT_TRUE(FramesUntil([&] { return device->isShowingPopup(); }));
        EXPECT_EQ(device->popupTitle(), "FPS Results");
        EXPECT_EQ(device->popupMessage(),
                  "FPS tests have been executed\n\nTest results:\n  Capped Test: Success\n  UncappedTest: Success");
        // The checks on restored state come after the dialog has been answered and two more frames
        // have run.
        device->PressPopupButton(0);
        Frames(2);
        // Each run uploaded its frame rates and its longest frames (the uploads of
        // one run may still be on their way while the next runs).
        {
            std::lock_guard lock(mutex);
            std::vector<std::string> groupings;
            for (const auto& query : queries)
                for (const auto& [key, value] : query)
                    if (key == "groupby") groupings.push_back(value);
            // Uploads of the two runs may overlap, so only the set of groupings is fixed, not
            // their order.
            std::sort(groupings.begin(), groupings.end());
            EXPECT_EQ(groupings, (std::vector<std::string>{"FPS_Data", "FPS_Data_Uncapped", "FrameTime_Data",
                                                           "FrameTime_Data_Uncapped"}));
            // The server's records are not touched by the tool's reset, so they are emptied here
            // for the second pass.
            targets.clear();
            queries.clear();
        }
        EXPECT_EQ(game.calls,
                  (std::vector<std::string>{"StartNewGame", "PushScreen IngameUI", "PushScreen FrontScreen",
                                            "StartNewGame", "PushScreen IngameUI", "PushScreen FrontScreen"}));
        EXPECT_EQ(engine::Physics::GetIgnoreLayerCollision(layers.Character, layers.Hit), ignoredBefore);
        EXPECT_EQ(engine::Screen::sleepTimeout(), 30);
        // The results are back to "Not Run" once the dialog has reported them.
        EXPECT_EQ(log.lastCappedRunResult(), "Not Run");
        EXPECT_FALSE(log.IsLoggingFPS());
    }
    // The collision matrix is engine state shared by later tests, so the pair is left colliding.
    engine::Physics::IgnoreLayerCollision(layers.Character, layers.Hit, false);
}

TEST_F(FPSLogTest, APresetTestMakesOneRunAndNoDialog) {
    FPSLog& log = FPSLog::instance();
    log.SetFPSAutoLength(25);
    log.StartAutoFPSTest(true, false);
    // All three conditions are needed: a request is counted when it reaches the server, while its
    // upload is still waiting for the reply and the run may not have ended.
    ASSERT_TRUE(FramesUntil([&] { return Requests() == 1 && log.uploadsInFlight() == 0 && !log.IsLoggingFPS(); }));
    // Another 720 frames, to catch a second run or a dialog that would only come later.
    Frames(60 * 12);
    EXPECT_FALSE(DeviceUtilitySimulated::CreatePlugin()->isShowingPopup());
    // One upload here, against two per run in the test of both runs.
    EXPECT_EQ(Requests(), 1u);
    // One run makes three calls: the new game and two screens.
    EXPECT_EQ(game.calls.size(), 3u);
}

} // namespace
