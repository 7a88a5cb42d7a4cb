#pragma once
#include "platform/benchmarks/Benchmark.h"
#include "platform/benchmarks/BenchmarkInterfaces.h"

#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Sends one benchmark run as one row of values to the report sheet's web app: a
// GET connection test when created, then at the end a POST of the values as a
// form, and a slide-in with the outcome. The requests outlive the processor
// object, which the framework drops right after Process. Every query value and
// form field is escaped; every value is sent as a text cell (the sheet's leading
// apostrophe), only the processor's own chart formulas are formulas, with the
// series they embed quoted. The device's name is never sent. Main thread only.
namespace Tessal::Common::Benchmarks {

class GoogleSheetsProcessor : public IBenchmarkProcessor {
public:
    struct ParameterContainer {
        std::string Key;
        std::string Value;
    };
    using Parameters = std::vector<ParameterContainer>;

    // Raised after every upload attempt, once its result is known.
    static inline std::function<void()> OnUploadCompleted;

    static constexpr const char* ValueParameterKey = "val";
    static constexpr const char* SpreadsheetIdParameterKey = "ssid";
    static constexpr const char* WorksheetNameParameterKey = "sheet";
    static constexpr const char* TemplateParameterKey = "template";
    static constexpr const char* ActionParameterKey = "action";
    static constexpr const char* GroupByParameterKey = "groupby";
    static constexpr const char* UploadSuccessResponse = "Upload Successful";
    static constexpr const char* ActionConnectTestParameter = "ConnectionTest";
    static constexpr const char* ConnectionTestSuccessResponse = "Connection Established";
    static constexpr const char* FormContentType = "application/x-www-form-urlencoded; charset=utf-8";

    GoogleSheetsProcessor(const std::string& worksheetNamePostfix, std::string sheetId, std::string scriptUrl);
    ~GoogleSheetsProcessor() override;

    char16_t SeparatorCharacter() const override { return u';'; }
    void Process(IBenchmark& benchmark) override;

    const std::string& WorksheetName() const { return _worksheetName; }
    const std::string& Template() const { return _template; }
    bool ConnectionSuccessful() const;

    // The local time the header's first value shows; the wall clock unless a test sets one.
    static inline std::function<std::time_t()> LocalNow;

    static std::vector<std::string> Serialize(const MetricList& metrics);
    static std::vector<std::string> SerializeMetric(const IBenchmarkMetric& metric);
    // The url, then '?' and key=value pairs joined by '&', each percent-escaped.
    static std::string ConstructGetUriWithParameters(const std::string& url, const Parameters& parameters);
    // The fields as an application/x-www-form-urlencoded body in UTF-8, in order.
    static std::string ConstructPostParametersForm(const Parameters& parameters);
    // A value as a text cell.
    static std::string AsText(const std::string& value);
    static std::string Escape(const std::string& text, bool spaceAsPlus);

private:
    struct Shared;
    Parameters BuildReport(const IBenchmark& benchmark) const;
    void TestGoogleConnection();

    std::string _spreadsheetId;
    std::string _googleScriptUrl;
    std::string _worksheetName;
    std::string _template;
    std::shared_ptr<Shared> _shared;
};

} // namespace Tessal::Common::Benchmarks
