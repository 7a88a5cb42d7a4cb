#pragma once
#include <optional>
#include <string>

// Where a tester's benchmark reports go. Nothing is built in: a test build reads
// the endpoint and the sheet from the environment (RUNNER_BENCHMARK_REPORT_URL, an
// https address, and RUNNER_BENCHMARK_SHEET_ID, letters, digits, '-' and '_'); a
// release build never has one, so its benchmarks report nowhere.
namespace Tessal::Common::Benchmarks {

struct BenchmarkReportConfiguration {
    static constexpr const char* kUrlVariable = "RUNNER_BENCHMARK_REPORT_URL";
    static constexpr const char* kSheetVariable = "RUNNER_BENCHMARK_SHEET_ID";

    std::string scriptUrl;
    std::string sheetId;

    // None when either value is missing or malformed (logged), and always in a release build.
    static std::optional<BenchmarkReportConfiguration> FromEnvironment();
    static std::optional<BenchmarkReportConfiguration> From(const char* scriptUrl, const char* sheetId);
};

} // namespace Tessal::Common::Benchmarks
