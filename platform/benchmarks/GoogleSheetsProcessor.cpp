/*
 * Sends a finished benchmark to a Google Sheets script over HTTP. Construction sends a connection
 * test, whose reply arrives while the benchmark runs and sets a flag in a shared state. When the
 * benchmark ends, the report is uploaded only if that flag is set; otherwise it is dropped. The
 * report is an ordered list of key and value pairs: device and run details first, then the columns
 * of the metrics, with spreadsheet formulas for charts and counts.
 */
#include "platform/benchmarks/GoogleSheetsProcessor.h"

#include "engine/native/SystemInfo.h"
#include "engine/web/UrlEscape.h"
#include "foundation/logging/SDebug.h"
#include "platform/DeviceInfo.h"
#include "platform/benchmarks/BenchmarkMetrics.h"
#include "platform/benchmarks/MetricText.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/hooks/AutomationGame.h"
#include "platform/hooks/ReportTransport.h"

#include <boost/describe/enum_to_string.hpp>

#include <cstdio>

namespace Tessal::Common::Benchmarks {

namespace {

constexpr const char* kConnectionFailedMessage = "CONNECTION_TEST_FAILED_ERROR_MESSAGE";
constexpr const char* kUploadFailedMessage = "UPLOAD_FAILED_MESSAGE";
constexpr const char* kUploadSuccessMessage = "UPLOAD_SUCCESS_MESSAGE";

// Inside a formula's string literal a double quote is written twice.
std::string Quoted(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        // The text a"b becomes a""b, which the formula reads as a"b again.
        if (c == '"') out += '"';
    }
    return out;
}

std::string LocalTimeText() {
    // A clock set in LocalNow takes precedence over the system time.
    const std::time_t now = GoogleSheetsProcessor::LocalNow ? GoogleSheetsProcessor::LocalNow() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

bool IsSuccessStatus(int32_t status) {
    return status >= 200 && status < 300;
}

} // namespace

// What the requests in flight share with the processor, which may be gone by then.
struct GoogleSheetsProcessor::Shared {
    // Stays false until the test succeeds, so a reply that is still pending counts as no
    // connection.
    bool connectionSuccessful = false;
    bool finished = false; // discarded or uploaded: a late connection reply is ignored
};

GoogleSheetsProcessor::GoogleSheetsProcessor(const std::string& worksheetNamePostfix, std::string sheetId,
                                             std::string scriptUrl)
    : _spreadsheetId(std::move(sheetId)), _googleScriptUrl(std::move(scriptUrl)),
      _worksheetName(Plugins::DeviceUtility::DeviceUtility::GetBundleVersion() + "_" + worksheetNamePostfix),
      _template(worksheetNamePostfix.find("memory") != std::string::npos ? "template_memory" : "template"),
      _shared(std::make_shared<Shared>()) {
    // Must come after the shared state exists, because the request keeps a weak reference to it.
    TestGoogleConnection();
}

GoogleSheetsProcessor::~GoogleSheetsProcessor() = default;

bool GoogleSheetsProcessor::ConnectionSuccessful() const {
    return _shared->connectionSuccessful;
}

void GoogleSheetsProcessor::TestGoogleConnection() {
    const Parameters parameters{{SpreadsheetIdParameterKey, _spreadsheetId},
                                {WorksheetNameParameterKey, _worksheetName},
                                {TemplateParameterKey, _template},
                                {ActionParameterKey, ActionConnectTestParameter}};
    // The reply can arrive after the benchmark has destroyed the processor. The callback therefore
    // holds a weak reference and does nothing once the state is gone.
    std::weak_ptr<Shared> shared = _shared;
    ReportTransport::Get(ConstructGetUriWithParameters(_googleScriptUrl, parameters),
                         [shared](const ReportReply& reply) {
                             auto state = shared.lock();
                             if (!state || state->finished) return;
                             // The body must match the expected text exactly; an error page that
                             // arrives without a network error counts as a failure and is logged.
                             if (!reply.networkError && reply.body == ConnectionTestSuccessResponse) {
                                 state->connectionSuccessful = true;
                                 return;
                             }
                             if (!reply.networkError)
                                 SDebug::LogError("Error connecting to Google Sheets: " + reply.body);
                             state->connectionSuccessful = false;
                             AutomationGame::QueueErrorMessageSlidein(kConnectionFailedMessage);
                         });
}

void GoogleSheetsProcessor::Process(IBenchmark& benchmark) {
    // There is no waiting or retry here: a run that ends before the test reply arrives loses its
    // report.
    if (!_shared->connectionSuccessful) {
        _shared->finished = true;
        return;
    }
    _shared->finished = true;
    // Built now: the benchmark cleans its metrics up right after this call.
    const std::string body = ConstructPostParametersForm(BuildReport(benchmark));
    // The callback captures nothing from the processor, which the benchmark destroys right after
    // this method returns, usually before the upload is answered.
    ReportTransport::Post(_googleScriptUrl, FormContentType, body, [](const ReportReply& reply) {
        // Needs both a 2xx status and the expected body, since a script can answer 200 with an
        // error text.
        const bool uploaded =
            !reply.networkError && IsSuccessStatus(reply.status) && reply.body == UploadSuccessResponse;
        if (!uploaded && !reply.networkError)
            SDebug::LogError("The benchmark report was not accepted: status " + std::to_string(reply.status));
        // Success and failure both use the error slide-in; only the message differs.
        AutomationGame::QueueErrorMessageSlidein(uploaded ? kUploadSuccessMessage : kUploadFailedMessage);
        if (OnUploadCompleted) OnUploadCompleted();
    });
}

GoogleSheetsProcessor::Parameters GoogleSheetsProcessor::BuildReport(const IBenchmark& benchmark) const {
    const std::string& model = engine::SystemInfo::deviceModel();
    // The values share one key, so only their order tells them apart. Adding, removing or moving
    // an entry shifts the ones after it.
    Parameters parameters{
        {SpreadsheetIdParameterKey, _spreadsheetId},
        {WorksheetNameParameterKey, _worksheetName},
        {GroupByParameterKey, model},
        {ValueParameterKey, AsText(LocalTimeText())},
        {ValueParameterKey, AsText(model)},
        {ValueParameterKey, AsText(boost::describe::enum_to_string(DeviceInfo::Instance().performanceLevel(), "?"))},
        {ValueParameterKey, AsText(Plugins::DeviceUtility::DeviceUtility::GetBundleVersion())},
        {ValueParameterKey, AsText(AutomationGame::ThemeName())},
        {ValueParameterKey, AsText(engine::SystemInfo::operatingSystem())},
        {ValueParameterKey, AsText(MetricText::Fixed(benchmark.ElapsedDuration() / 60.0f, 2))},
    };
    // These texts already carry their text marker or are formulas, so they must not go through
    // AsText again.
    for (const std::string& text : Serialize(benchmark.Metrics()))
        parameters.push_back({ValueParameterKey, text});
    return parameters;
}

std::vector<std::string> GoogleSheetsProcessor::Serialize(const MetricList& metrics) {
    std::vector<std::string> texts;
    for (const auto& metric : metrics)
        for (std::string& text : SerializeMetric(*metric))
            texts.push_back(std::move(text));
    return texts;
}

std::vector<std::string> GoogleSheetsProcessor::SerializeMetric(const IBenchmarkMetric& metric) {
    std::vector<std::string> texts = metric.Serialize();
    // The raw series is copied before the loop adds the text marker, which would otherwise end up
    // inside the formulas.
    const std::string series = texts.empty() ? std::string() : texts.front();
    for (std::string& text : texts)
        text = AsText(text);
    // Counts the samples with at least one slow frame: a series of "0;3;1" gives 2. The formulas
    // split at ';', so the series has to be joined with that character.
    if (dynamic_cast<const FrameTimeAboveMetric*>(&metric))
        texts.push_back("=COUNTIF(SPLIT(\"" + Quoted(series) + "\", \";\"), \"> 0\")");
    const bool lineChart =
        dynamic_cast<const FPSMetric*>(&metric) || dynamic_cast<const DeltaFrameTimeMetric*>(&metric);
    // A sparkline without options is drawn as a line; the other metrics ask for columns.
    texts.push_back("=SPARKLINE(SPLIT(\"" + Quoted(series) + "\", \";\")" +
                    (lineChart ? ")" : ", {\"charttype\",\"column\"})"));
    // Moves the series behind the summaries and formulas. For the frame rate, the order series,
    // mean, smallest, largest, chart becomes mean, smallest, largest, chart, series. Instantiated
    // objects keep their order, with the counts first.
    if (!dynamic_cast<const InstantiatedObjectsMetric*>(&metric) && !texts.empty()) {
        std::string first = std::move(texts.front());
        texts.erase(texts.begin());
        texts.push_back(std::move(first));
    }
    return texts;
}

std::string GoogleSheetsProcessor::AsText(const std::string& value) {
    // A leading apostrophe makes the sheet keep the value as text, so a version or a date is not
    // converted and a name starting with '=' is not evaluated.
    return "'" + value;
}

std::string GoogleSheetsProcessor::Escape(const std::string& text, bool spaceAsPlus) {
    std::string out = engine::EscapeUrlData(text);
    if (!spaceAsPlus) return out;
    // Every '%' starts an escape, so "%20" is a blank and nothing else.
    for (size_t at = out.find("%20"); at != std::string::npos; at = out.find("%20", at + 1))
        out.replace(at, 3, "+");
    return out;
}

std::string GoogleSheetsProcessor::ConstructGetUriWithParameters(const std::string& url, const Parameters& parameters) {
    if (parameters.empty()) return url;
    std::string uri = url + "?";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) uri += "&";
        // Key and value are escaped separately, so the '=' and '&' that join them remain plain
        // separators.
        uri += Escape(parameters[i].Key, false) + "=" + Escape(parameters[i].Value, false);
    }
    return uri;
}

std::string GoogleSheetsProcessor::ConstructPostParametersForm(const Parameters& parameters) {
    std::string body;
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) body += "&";
        // Form bodies write a blank as '+', unlike the query above, which keeps "%20".
        body += Escape(parameters[i].Key, true) + "=" + Escape(parameters[i].Value, true);
    }
    return body;
}

} // namespace Tessal::Common::Benchmarks
