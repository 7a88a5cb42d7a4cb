/*
 * Builds the report destination from two strings and yields a value only if both pass a strict
 * character check. Test builds take the strings from the environment; release builds skip the
 * lookup entirely.
 */
#include "platform/benchmarks/BenchmarkReportConfiguration.h"

#include "foundation/logging/SDebug.h"

#include <cstdlib>
#include <string_view>

namespace Tessal::Common::Benchmarks {

namespace {

bool IsSheetId(std::string_view id) {
    // Accepts 1 to 128 characters.
    if (id.empty() || id.size() > 128) return false;
    for (char c : id) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// An https address without spaces, control bytes, a query or a fragment of its own.
bool IsEndpoint(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size() || url.substr(0, scheme.size()) != scheme) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '?' || c == '#' || c == '"') return false;
    return true;
}

} // namespace

std::optional<BenchmarkReportConfiguration> BenchmarkReportConfiguration::From(const char* scriptUrl,
                                                                               const char* sheetId) {
    // Unset or empty values mean reporting is simply not configured, so this case is not logged.
    // It also keeps null pointers, which getenv returns for unset variables, away from the string
    // views below.
    if (!scriptUrl || !sheetId || !*scriptUrl || !*sheetId) return std::nullopt;
    if (!IsEndpoint(scriptUrl) || !IsSheetId(sheetId)) {
        SDebug::LogError("The benchmark report configuration is not usable: an https address and a sheet id "
                         "of letters, digits, '-' and '_' are needed");
        return std::nullopt;
    }
    return BenchmarkReportConfiguration{scriptUrl, sheetId};
}

std::optional<BenchmarkReportConfiguration> BenchmarkReportConfiguration::FromEnvironment() {
#ifdef RUNNER_RELEASE_BUILD
    return std::nullopt;
#else
    return From(std::getenv(kUrlVariable), std::getenv(kSheetVariable));
#endif
}

} // namespace Tessal::Common::Benchmarks
