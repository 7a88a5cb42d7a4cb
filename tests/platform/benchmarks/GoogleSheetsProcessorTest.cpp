/*
 * Drives the report processor with a transport that stores each request beside its completion, so
 * a test chooses when a reply arrives and what it says. Building a processor sends a connection
 * GET at once. Once the exact reply has come back, Process posts the benchmark as a form whose
 * repeated val fields are told apart by order alone. The fixture fixes the device texts, the clock
 * and the transport before a processor exists, and clears these process-wide settings afterwards.
 * The last test checks the endpoint and sheet rules by themselves, without the fixture.
 */
#include "platform/benchmarks/GoogleSheetsProcessor.h"

#include "engine/loop/Debug.h"
#include "engine/native/SystemInfo.h"
#include "platform/DeviceInfo.h"
#include "platform/automation/AutomationTestSupport.h"
#include "platform/benchmarks/BenchmarkMetrics.h"
#include "platform/benchmarks/BenchmarkProcessorSlot.h"
#include "platform/benchmarks/BenchmarkReportConfiguration.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/hooks/ReportTransport.h"
#include "startup/records/Globals.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tessal::Common::Benchmarks;
using Processor = GoogleSheetsProcessor;

// Keeps every request and answers only when the test says so.
class HeldTransport : public IReportTransport {
public:
    // The completion is kept next to the request, so a test can call it after the processor that
    // sent the request has been destroyed.
    struct Sent {
        std::string method, url, contentType, body;
        Completion done;
    };
    void Get(const std::string& url, Completion done) override { sent.push_back({"GET", url, "", "", done}); }
    void Post(const std::string& url, const std::string& type, const std::string& body, Completion done) override {
        sent.push_back({"POST", url, type, body, done});
    }
    // Requests in the order they were sent. For one connected processor, index 0 is the connection
    // GET and index 1 the upload POST, so tests that loop over cases and use fixed indexes clear
    // this list first.
    std::vector<Sent> sent;
};

// A benchmark that only holds metrics with set samples.
class FixedBenchmark : public IBenchmark {
public:
    // The lifecycle calls do nothing, so the metrics reach Process just as the test filled them.
    bool IsDone() const override { return true; }
    float ElapsedDuration() const override { return elapsed; }
    void Initialize() override {}
    void StartExecution() override {}
    void Update(float) override {}
    void Terminate() override {}
    const MetricList& Metrics() const override { return metrics; }
    MetricList metrics;
    // In seconds, while the form reports minutes.
    float elapsed = 90.0f;
};

// Splits a form body into decoded key/value pairs.
std::vector<std::pair<std::string, std::string>> Decode(const std::string& body) {
    auto unescape = [](const std::string& text) {
        std::string out;
        // A plus becomes a space and a percent sign with two hex digits becomes one byte:
        // "a%26b+c" gives "a&b c". A percent sign with fewer than two characters after it is
        // copied as it stands.
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '+') {
                out += ' ';
            } else if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    };
    // A list of pairs rather than a map, because the key "val" repeats and the order of the values
    // is part of what the tests compare.
    std::vector<std::pair<std::string, std::string>> fields;
    size_t start = 0;
    // The comparison includes the end of the text, so an empty body gives one empty pair and a
    // trailing '&' gives a last empty one. After the last field start is size + 1, which ends the
    // loop.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string field = body.substr(start, end - start);
        const size_t eq = field.find('=');
        // Unescaping comes after both splits, so an escaped '&' or '=' inside a value stays in
        // that value.
        fields.emplace_back(unescape(field.substr(0, eq)), unescape(field.substr(eq + 1)));
        start = end + 1;
    }
    return fields;
}

class GoogleSheetsProcessorTest : public AutomationTest {
protected:
    // The transport has to be installed before a test builds a processor, because the constructor
    // already sends a request through it.
    void SetUp() override {
        AutomationTest::SetUp();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        // The ampersand, the quotes and the spaces check that a device text survives form escaping
        // unchanged.
        engine::SystemInfo::SetDeviceModel("Pixel 7 & \"Pro\"");
        engine::SystemInfo::SetOperatingSystem("Android OS 13 / API-33");
        ReportTransport::Install(&transport);
        // A fixed time makes the date field predictable. It is still written in the machine's
        // local zone, so the form test works out its expected text the same way.
        Processor::LocalNow = [] { return std::time_t{0}; };
        BenchmarkProcessorSlot::SetProcessor(nullptr);
    }
    // The slot's processor goes first, while the transport and the simulated device are still in
    // place. The base class is torn down last, mirroring SetUp.
    void TearDown() override {
        BenchmarkProcessorSlot::SetProcessor(nullptr);
        Processor::LocalNow = nullptr;
        Processor::OnUploadCompleted = nullptr;
        // Reset here as well as in the metric test, so that a test which stops early leaves no
        // disabled metric to the next one.
        Globals::DEBUG_TEMPERATURE_METRIC_DISABLED = false;
        ReportTransport::Remove(ReportTransport::instance());
        engine::SystemInfo::ResetForTests();
        DeviceInfo::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        AutomationTest::TearDown();
    }
    // Gives a processor that is ready to upload. The reply must match the expected text to the
    // letter, or Process would post nothing.
    std::unique_ptr<Processor> Connected(const std::string& postfix = "perf") {
        auto processor = std::make_unique<Processor>(postfix, "sheet_1", "https://reports.test/macros/s/abc/exec");
        // The last stored request is the one the constructor has just sent, whatever was sent
        // before it.
        transport.sent.back().done(ReportReply{false, 200, "Connection Established"});
        return processor;
    }
    // The processor in the slot, as the metrics read their separator from it.
    template <class M>
    std::vector<std::string> Texts(M& metric, const std::vector<std::vector<float>>& intervals) {
        // This processor's connection request stays unanswered. That does not matter here, since
        // SerializeMetric is static and needs no connection.
        BenchmarkProcessorSlot::SetProcessor(std::make_unique<Processor>("perf", "s", "https://r.test/x"));
        metric.Initialize(4);
        // Each inner list is one sampling interval: its frame times go to Update one by one, then
        // Sample closes it. Two lists therefore give two values in the series.
        for (const auto& frames : intervals) {
            for (float dt : frames)
                metric.Update(dt);
            metric.Sample();
        }
        return Processor::SerializeMetric(metric);
    }

    // Installed by address, so it must outlive its use; TearDown removes it before the fixture is
    // destroyed. Each test gets a new fixture and so starts with no requests.
    HeldTransport transport;
};

TEST_F(GoogleSheetsProcessorTest, ConnectionTestAsksWithEscapedValuesInOrder) {
    struct Case {
        std::string postfix, sheet, url;
    };
    // The sheet name is the version, an underscore and the postfix. In these rows "memory_all"
    // picks the memory template and both perf postfixes the plain one. In the last row "a&b=c d"
    // must become "a%26b%3Dc%20d", or its '&' would start a new parameter; the space is "%20"
    // here, not a plus.
    const Case cases[] = {
        {"perf", "sheet_1",
         "https://reports.test/exec?ssid=sheet_1&sheet=5.12.0_perf&template=template&action=ConnectionTest"},
        {"memory_all", "sheet_1",
         "https://reports.test/exec?ssid=sheet_1&sheet=5.12.0_memory_all&template=template_memory&action="
         "ConnectionTest"},
        {"perf_long", "a&b=c d",
         "https://reports.test/exec?ssid=a%26b%3Dc%20d&sheet=5.12.0_perf_long&template="
         "template&action=ConnectionTest"},
    };
    const std::string version = Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    // Taken by value because the URL is edited below and the table is const.
    for (Case c : cases) {
        // "5.12.0" only marks the place, and 6 is its length. Putting in the real bundle version
        // keeps the table valid when the version changes.
        c.url.replace(c.url.find("5.12.0"), 6, version);
        transport.sent.clear();
        Processor processor(c.postfix, c.sheet, "https://reports.test/exec");
        ASSERT_EQ(transport.sent.size(), 1u);
        EXPECT_EQ(transport.sent[0].method, "GET");
        EXPECT_EQ(transport.sent[0].url, c.url);
    }
}

TEST_F(GoogleSheetsProcessorTest, ConnectionTestNeedsTheExactReply) {
    struct Case {
        ReportReply reply;
        bool connected;
        bool logged;
    };
    // One trailing newline is enough to fail, so the text is compared whole and not searched. The
    // last row has no reply text to report: it still shows the message to the player but logs no
    // connection error.
    const Case cases[] = {
        {{false, 200, "Connection Established"}, true, false},
        {{false, 200, "Connection Established\n"}, false, true},
        {{false, 500, "Internal error"}, false, true},
        {{true, 0, ""}, false, false},
    };
    for (const Case& c : cases) {
        game.slideins.clear();
        // A new capture for each row, so an error logged by an earlier row cannot satisfy this
        // one.
        engine::ScopedLogCapture log;
        Processor processor("perf", "s", "https://r.test/x");
        transport.sent.back().done(c.reply);
        EXPECT_EQ(processor.ConnectionSuccessful(), c.connected) << c.reply.body;
        EXPECT_EQ(game.slideins.size(), c.connected ? 0u : 1u);
        if (!c.connected) {
            EXPECT_EQ(game.slideins[0], "CONNECTION_TEST_FAILED_ERROR_MESSAGE");
        }
        EXPECT_EQ(log->Contains(engine::LogType::Error, "Error connecting to Google Sheets: " + c.reply.body),
                  c.logged);
    }
}

// Process runs while the connection is still open, so the report is dropped and not queued. The
// failed reply then arrives after the processor is gone: it must neither touch the destroyed
// object nor show the slide-in that a living processor shows for the same reply.
TEST_F(GoogleSheetsProcessorTest, ProcessBeforeTheConnectionAnswersDiscardsSilently) {
    FixedBenchmark benchmark;
    auto processor = std::make_unique<Processor>("perf", "s", "https://r.test/x");
    processor->Process(benchmark);
    processor.reset();
    transport.sent[0].done(ReportReply{true, 0, ""});
    EXPECT_EQ(transport.sent.size(), 1u) << "nothing posted";
    EXPECT_TRUE(game.slideins.empty());
}

TEST_F(GoogleSheetsProcessorTest, UploadCountsOnlyA2xxWithTheSuccessReply) {
    struct Case {
        ReportReply reply;
        const char* message;
    };
    // Status and text must both fit: 201 with the right text succeeds, while 500 with the right
    // text and 200 with another text both fail.
    const Case cases[] = {
        {{false, 200, "Upload Successful"}, "UPLOAD_SUCCESS_MESSAGE"},
        {{false, 201, "Upload Successful"}, "UPLOAD_SUCCESS_MESSAGE"},
        {{false, 500, "Upload Successful"}, "UPLOAD_FAILED_MESSAGE"},
        {{false, 200, "Quota exceeded"}, "UPLOAD_FAILED_MESSAGE"},
        {{false, 302, ""}, "UPLOAD_FAILED_MESSAGE"},
        {{true, 0, ""}, "UPLOAD_FAILED_MESSAGE"},
    };
    for (const Case& c : cases) {
        transport.sent.clear();
        game.slideins.clear();
        int completed = 0;
        // The callback is static and refers to a local of this pass, so each pass sets it anew and
        // TearDown clears it. It must run once for a failed upload too, because it reports the end
        // and not the success.
        Processor::OnUploadCompleted = [&] { ++completed; };
        FixedBenchmark benchmark;
        auto processor = Connected();
        processor->Process(benchmark);
        processor.reset(); // the framework drops it at once; the reply comes later
        ASSERT_EQ(transport.sent.size(), 2u);
        EXPECT_EQ(transport.sent[1].method, "POST");
        EXPECT_EQ(transport.sent[1].contentType, Processor::FormContentType);
        transport.sent[1].done(c.reply);
        EXPECT_EQ(game.slideins, std::vector<std::string>{c.message}) << c.reply.status << " " << c.reply.body;
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(GoogleSheetsProcessorTest, UploadFormHoldsTheHeaderAsTextAndNoDeviceName) {
    // A theme that looks like a formula. The leading apostrophe makes the spreadsheet keep the
    // cell as text instead of evaluating it.
    game.theme = "=HYPERLINK(\"x\")";
    FixedBenchmark benchmark;
    benchmark.elapsed = 95.0f; // 1.5833 minutes
    auto memory = std::make_unique<MemoryMetric>();
    benchmark.metrics.push_back(std::move(memory));
    auto processor = Connected();
    processor->Process(benchmark);
    ASSERT_EQ(transport.sent.size(), 2u);
    EXPECT_EQ(transport.sent[1].url, "https://reports.test/macros/s/abc/exec");
    const auto fields = Decode(transport.sent[1].body);
    const std::string version = Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    // Uses the machine's own time zone, as the processor does, so the expected date holds wherever
    // the test runs.
    std::tm local{};
    const std::time_t epoch = 0;
    localtime_r(&epoch, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S", &local);
    // The first three fields say where the row goes and carry no apostrophe. The val fields are
    // the cells from left to right: seven header cells, then the metric's four. The chart is the
    // one cell that begins with '=' and is meant to be evaluated.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"ssid", "sheet_1"},
        {"sheet", version + "_perf"},
        {"groupby", "Pixel 7 & \"Pro\""},
        {"val", std::string("'") + date},
        {"val", "'Pixel 7 & \"Pro\""},
        {"val", "'Low"},
        {"val", "'" + version},
        {"val", "'=HYPERLINK(\"x\")"},
        {"val", "'Android OS 13 / API-33"},
        {"val", "'1.58"},
        // The memory metric without samples: lowest, highest, chart, series.
        {"val", "'2147483647"},
        {"val", "'0"},
        {"val", "=SPARKLINE(SPLIT(\"\", \";\"), {\"charttype\",\"column\"})"},
        {"val", "'"},
    };
    EXPECT_EQ(fields, expected);
}

TEST_F(GoogleSheetsProcessorTest, EachMetricGetsItsTextsChartAndSeriesInUploadOrder) {
    // Two frames of 0.02 s give 2 / 0.04 = 50, and one of 0.01 s gives 100. The first text is the
    // mean of these samples, 75, and not the rate over all three frames, which would be 60. The 0
    // and 60 that end the series are added after the samples.
    FPSMetric fps;
    EXPECT_EQ(Texts(fps, {{0.02f, 0.02f}, {0.01f}}),
              (std::vector<std::string>{"'75.00", "'50.00", "'100.00",
                                        "=SPARKLINE(SPLIT(\"50.00;100.00;0;60\", \";\"))", "'50.00;100.00;0;60"}));
    // Frames of 10 ms and 14 ms differ by 4 ms, written with one decimal. A 0 follows the sample
    // in the series.
    DeltaFrameTimeMetric delta;
    EXPECT_EQ(Texts(delta, {{0.010f, 0.014f}}),
              (std::vector<std::string>{"'4.0", "'4.0", "=SPARKLINE(SPLIT(\"4.0;0\", \";\"))", "'4.0;0"}));
    // The limit is about 0.0333 s, so the four intervals hold 0, 2, 0 and 1 slow frames. The first
    // text is a formula that counts intervals above zero, here 2, and not slow frames, here 3.
    FrameTimeAboveMetric above(1.0f / 30.0f);
    EXPECT_EQ(
        Texts(above, {{0.01f}, {0.04f, 0.05f}, {0.01f}, {0.1f}}),
        (std::vector<std::string>{"=COUNTIF(SPLIT(\"0;2;0;1\", \";\"), \"> 0\")",
                                  "=SPARKLINE(SPLIT(\"0;2;0;1\", \";\"), {\"charttype\",\"column\"})", "'0;2;0;1"}));
    GCCallsMetric gc;
    EXPECT_EQ(Texts(gc, {{0.01f}}),
              (std::vector<std::string>{"=SPARKLINE(SPLIT(\"0\", \";\"), {\"charttype\",\"column\"})", "'0"}));
    // Set before the metric is built and sampled. The series then holds "not supported" instead of
    // readings, and the chart formula is still written around it.
    Globals::DEBUG_TEMPERATURE_METRIC_DISABLED = true;
    TemperatureMetric temperature;
    EXPECT_EQ(Texts(temperature, {{0.01f}}),
              (std::vector<std::string>{"=SPARKLINE(SPLIT(\"not supported\", \";\"), {\"charttype\",\"column\"})",
                                        "'not supported"}));
    Globals::DEBUG_TEMPERATURE_METRIC_DISABLED = false;
    // The chart comes last for this metric, while the ones above end with their series.
    InstantiatedObjectsMetric objects(true);
    EXPECT_EQ(Texts(objects, {{0.01f}}),
              (std::vector<std::string>{"'0", "'", "=SPARKLINE(SPLIT(\"0\", \";\"), {\"charttype\",\"column\"})"}));
}

TEST_F(GoogleSheetsProcessorTest, QuotesInsideASeriesCannotEndTheFormulaString) {
    class NamedMetric : public GCCallsMetric {
    public:
        // Stands for a sample text that tries to close the string inside the formula.
        std::vector<std::string> Serialize() const override { return {"a\",\"b"}; }
    };
    NamedMetric metric;
    // A quote inside a formula string is written twice, so a","b becomes a"",""b and stays one
    // string.
    EXPECT_EQ(Processor::SerializeMetric(metric)[0],
              "=SPARKLINE(SPLIT(\"a\"\",\"\"b\", \";\"), {\"charttype\",\"column\"})");
}

TEST(BenchmarkReportConfigurationTest, OnlyAnHttpsEndpointAndAPlainSheetIdAreUsed) {
    struct Case {
        const char* url;
        const char* sheet;
        bool usable;
    };
    // The processor appends its own query to the address, so an address that already has one is
    // refused, as are plain http and a space. The sheet id may hold letters, digits, '_' and '-',
    // but '&', '/' and '.' are turned down. A null or empty value gives no configuration.
    const Case cases[] = {
        {"https://reports.test/macros/s/abc/exec", "Sheet_1-a", true},
        {nullptr, "Sheet", false},
        {"https://reports.test/x", nullptr, false},
        {"", "", false},
        {"http://reports.test/x", "Sheet", false},
        {"https://reports.test/x?ssid=evil", "Sheet", false},
        {"https://reports.test/x y", "Sheet", false},
        {"https://reports.test/x", "a&b", false},
        {"https://reports.test/x", "a/../b", false},
    };
    engine::ScopedLogCapture log;
    for (const Case& c : cases) {
        const auto configuration = BenchmarkReportConfiguration::From(c.url, c.sheet);
        // Null is replaced in the message because streaming a null character pointer is undefined.
        EXPECT_EQ(configuration.has_value(), c.usable)
            << (c.url ? c.url : "none") << " " << (c.sheet ? c.sheet : "none");
    }
}

} // namespace
