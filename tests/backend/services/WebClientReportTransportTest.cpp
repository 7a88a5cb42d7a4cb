/*
 * Runs GoogleSheetsProcessor with WebClientReportTransport against a local HTTPS server that plays
 * the report sheet. Constructing a processor sends a GET as a connection test, and only after the
 * expected reply does Process post the report as a form. The outcome reaches the player as a
 * slide-in text, which the fake game records. Server handlers and the test share the replies and
 * the captured request data under one mutex, while the test pumps frames to let the requests
 * progress. The test must not hold that mutex while it waits, or the handlers could not answer.
 */
#include "backend/services/WebClientReportTransport.h"

#include "engine/web/WebRequest.h"
#include "platform/benchmarks/BenchmarkMetrics.h"
#include "platform/benchmarks/GoogleSheetsProcessor.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/hooks/AutomationGame.h"
#include "platform/hooks/ReportTransport.h"
#include "support/HttpTestServer.h"
#include "support/WebClientTestSupport.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tessal::Common::Backend::WebClientReportTransport;
using namespace Tessal::Common::Benchmarks;

// Keeps the slide-in texts the report asks for; the rest of the game is absent.
class SlideIns : public IAutomationGame {
public:
    bool IsInstantiated() const override { return false; }
    bool IsInGame() const override { return false; }
    void StartNewGame() override {}
    std::string TopScreenName() const override { return {}; }
    std::string CurrentPopupName() const override { return {}; }
    void PushScreen(std::string_view) override {}
    void PushPopup(std::string_view) override {}
    void ClosePopup() override {}
    void BackToPreviousScreen() override {}
    void GoToMainMenuFromGame() override {}
    int32_t KeysToRevive() const override { return 0; }
    // Ends up in the uploaded form, where the test looks for it as a value.
    std::string ThemeName() const override { return "Tokyo"; }
    // Success texts arrive here as well as failures. The key is copied into a string because the
    // view need not outlive the call.
    void QueueErrorMessageSlidein(std::string_view key) override { messages.emplace_back(key); }
    void UseBenchmarkRoute(bool) override {}
    int32_t RewardsToUnlockCount() const override { return 0; }
    void QueueCoinReward(int32_t) override {}
    void RefreshCollectionScreens() override {}
    std::vector<std::string> messages;
};

// A benchmark that is finished from the start, so it can be processed without being run. Its 120
// seconds appear in the form as 2.00 minutes.
class FixedBenchmark : public IBenchmark {
public:
    bool IsDone() const override { return true; }
    float ElapsedDuration() const override { return 120.0f; }
    void Initialize() override {}
    void StartExecution() override {}
    void Update(float) override {}
    void Terminate() override {}
    const MetricList& Metrics() const override { return metrics; }
    MetricList metrics;
};

// The report sheet's web app on a loopback HTTPS server.
class ReportUploadTest : public WebClientTest {
protected:
    void SetUp() override {
        WebClientTest::SetUp();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        // Runs on a server thread, hence the lock. Parameters are appended, so a test that
        // connects more than once has to clear the list first.
        server.server().Get("/macros/s/dep/exec", [this](const httplib::Request& request, httplib::Response& res) {
            std::lock_guard lock(mutex);
            for (const auto& [key, value] : request.params)
                query.emplace_back(key, value);
            res.set_content(connectionReply, "text/plain");
        });
        server.server().Post("/macros/s/dep/exec", [this](const httplib::Request& request, httplib::Response& res) {
            std::lock_guard lock(mutex);
            contentType = request.get_header_value("Content-Type");
            // In the order sent: the server's parameter map sorts by key.
            rawBody = request.body;
            // Status and reply are read on each request, so a test can change them between uploads
            // without restarting the server.
            res.status = uploadStatus;
            res.set_content(uploadReply, "text/plain");
        });
        server.Start();
        // The server's certificate comes from the test authority, so its root has to be trusted
        // before the first HTTPS request.
        engine::WebRequest::SetTrustedRootCertificates(authority.RootPem());
        ReportTransport::Install(&transport);
        AutomationGame::Install(&game);
    }
    // The hooks point at members and are removed while those still exist. Idle connections are
    // closed before the server stops, so none is left over for the next test.
    void TearDown() override {
        AutomationGame::Remove(AutomationGame::instance());
        ReportTransport::Remove(ReportTransport::instance());
        engine::WebRequests::CloseIdleConnections();
        server.Stop();
        engine::WebRequest::SetTrustedRootCertificates("");
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        // The callback is static and captures a local variable of the test by reference, so it
        // must not survive the test.
        GoogleSheetsProcessor::OnUploadCompleted = nullptr;
        WebClientTest::TearDown();
    }
    std::string Url() const { return server.Url("/macros/s/dep/exec", "localhost"); }

    // Declared before the server, which is built from it. The mutex and the captured strings come
    // after the server and are therefore destroyed before it, so TearDown has to stop the server
    // while its handlers can still use them.
    testcerts::Authority authority;
    HttpTestServer server{authority};
    WebClientReportTransport transport;
    SlideIns game;
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> query;
    std::string connectionReply = "Connection Established";
    std::string contentType, rawBody;
    int uploadStatus = 200;
    std::string uploadReply = "Upload Successful";
};

TEST_F(ReportUploadTest, ConnectsThenPostsTheReportForm) {
    struct Case {
        int status;
        std::string reply;
        const char* message;
    };
    // Success needs both parts: status 500 fails despite the right text, and status 200 fails with
    // another text.
    const Case cases[] = {
        {200, "Upload Successful", "UPLOAD_SUCCESS_MESSAGE"},
        {500, "Upload Successful", "UPLOAD_FAILED_MESSAGE"},
        {200, "Sheet not found", "UPLOAD_FAILED_MESSAGE"},
    };
    for (const Case& c : cases) {
        {
            std::lock_guard lock(mutex);
            query.clear();
            uploadStatus = c.status;
            uploadReply = c.reply;
        }
        game.messages.clear();
        int completed = 0;
        // Set again in every round, because it refers to that round's counter.
        GoogleSheetsProcessor::OnUploadCompleted = [&] { ++completed; };
        // The space and the ampersand in the sheet id would break the query or the form if they
        // were not escaped.
        auto processor = std::make_unique<GoogleSheetsProcessor>("memory", "sheet 1&x", Url());
        ASSERT_TRUE(FramesUntil([&] { return processor->ConnectionSuccessful(); }));
        {
            std::lock_guard lock(mutex);
            const std::string version = Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
            // The server's map sorts by key; the values arrive unescaped and whole.
            const std::vector<std::pair<std::string, std::string>> expected{{"action", "ConnectionTest"},
                                                                            {"sheet", version + "_memory"},
                                                                            {"ssid", "sheet 1&x"},
                                                                            {"template", "template_memory"}};
            EXPECT_EQ(query, expected);
        }
        FixedBenchmark benchmark;
        // One sample is taken, and its count of 0 is the "0" inside the COUNTIF formula checked
        // below.
        benchmark.metrics.push_back(std::make_unique<FrameTimeAboveMetric>(0.5f));
        benchmark.metrics[0]->Initialize(1);
        benchmark.metrics[0]->Sample();
        processor->Process(benchmark);
        // The processor is destroyed while its upload may still be running. The upload must finish
        // and report without it, which the wait on the next line verifies.
        processor.reset();
        ASSERT_TRUE(FramesUntil([&] { return completed > 0; }));
        EXPECT_EQ(game.messages, std::vector<std::string>{c.message}) << c.status << " " << c.reply;
        std::lock_guard lock(mutex);
        EXPECT_EQ(contentType, GoogleSheetsProcessor::FormContentType);
        const std::string version = Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
        // Searching from position 0 and expecting 0 tests for a prefix, which pins the order of
        // the first fields. In form encoding the space becomes "+" and the ampersand "%26".
        EXPECT_EQ(rawBody.rfind("ssid=sheet+1%26x&sheet=" + version + "_memory&groupby=", 0), 0u) << rawBody;
        EXPECT_NE(rawBody.find("&val=%27Tokyo&"), std::string::npos) << rawBody;
        // 120 seconds / 60 = 2.00. The %27 before it is an encoded apostrophe, which also precedes
        // the theme name.
        EXPECT_NE(rawBody.find("&val=%272.00&"), std::string::npos) << "two minutes";
        // Decoded, the value is =COUNTIF(SPLIT("0", ";"), "> 0"). It starts with an equals sign
        // and not with an apostrophe, so it arrives as a formula.
        EXPECT_NE(rawBody.find("&val=%3DCOUNTIF%28SPLIT%28%220%22%2C+%22%3B%22%29%2C+%22%3E+0%22%29&"),
                  std::string::npos)
            << rawBody;
    }
}

TEST_F(ReportUploadTest, AWrongConnectionReplyShowsTheFailureAndUploadsNothing) {
    // The reply is compared exactly: one trailing line break is enough to fail the connection.
    connectionReply = "Connection Established\n";
    auto processor = std::make_unique<GoogleSheetsProcessor>("perf", "s", Url());
    ASSERT_TRUE(FramesUntil([&] { return !game.messages.empty(); }));
    EXPECT_EQ(game.messages, std::vector<std::string>{"CONNECTION_TEST_FAILED_ERROR_MESSAGE"});
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Error connecting to Google Sheets: Connection Established\n"));
    FixedBenchmark benchmark;
    processor->Process(benchmark);
    // Gives an upload that was sent by mistake some frames to reach the server before its absence
    // is checked.
    Frames(5);
    std::lock_guard lock(mutex);
    EXPECT_TRUE(rawBody.empty());
}

TEST_F(ReportUploadTest, NoServerIsANetworkFailure) {
    // With nothing listening there is no reply to quote, so the player sees the same text as for a
    // wrong reply but the log has no connection error with a reply in it. TearDown stops the
    // server a second time.
    server.Stop();
    auto processor = std::make_unique<GoogleSheetsProcessor>("perf", "s", Url());
    ASSERT_TRUE(FramesUntil([&] { return !game.messages.empty(); }));
    EXPECT_EQ(game.messages, std::vector<std::string>{"CONNECTION_TEST_FAILED_ERROR_MESSAGE"});
    EXPECT_FALSE(log->Contains(engine::LogType::Error, "Error connecting to Google Sheets"));
}

} // namespace
