#pragma once
#include "backend/http/Headers.h"
#include "backend/http/ResponseCategory.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Small helpers of the HTTP client: text detection and charset-aware decoding of
// bodies, hex dumps, gunzip and time-out conversion. Stateless; any thread.
namespace Tessal::Common::HTTP::Internal {

class Util {
public:
    static constexpr const char* EOL = "\r\n";
    // Inflated gzip bodies larger than this are refused as damaged.
    static constexpr size_t kMaxUnzippedBytes = size_t{256} << 20;

    // 0 for 0 or less, else the milliseconds truncated and at least 1.
    static int32_t ConvertTimeoutToMilliseconds(float seconds);
    // Type "text", or "application" with a subtype naming json or javascript.
    static bool IsTextContentType(const Headers& headers);
    // Each of the first `maxScan` bytes is 32 or more, a tab, CR or LF.
    static bool IsPrintable(const std::optional<std::vector<uint8_t>>& bytes, int32_t maxScan);
    // The body decoded with the Content-Type's charset (UTF-8 when it names none or
    // one not known here: UTF-8, US-ASCII, ISO-8859-1, UTF-16LE/BE), cut to
    // `maxChars` characters; `totalCharCount` gets the length of the whole text.
    static std::optional<std::string> ContentAsString(const std::optional<std::vector<uint8_t>>& bytes,
                                                      const Headers& headers, int32_t maxChars = INT32_MAX);
    static std::optional<std::string> ContentAsString(const std::optional<std::vector<uint8_t>>& bytes,
                                                      const Headers& headers, int32_t maxChars,
                                                      int32_t& totalCharCount);
    // Offset, hex bytes and their characters, `bytesPerLine` per line.
    static std::string ContentAsHex(std::span<const uint8_t> bytes, const Headers& headers, int32_t bytesPerLine,
                                    int32_t maxLines);
    // Text when it looks like text, else a hex dump; with a note of what was cut.
    static std::string PrintableContent(const std::optional<std::vector<uint8_t>>& bytes, const Headers& headers,
                                        int32_t maxChars, int32_t maxHexLines);
    // A gzip stream inflated; a damaged stream throws IOException.
    static std::vector<uint8_t> UnZip(std::span<const uint8_t> data);
    static ResponseCategory GetResponseCategory(int32_t status) { return CategoryOfStatus(status); }
};

} // namespace Tessal::Common::HTTP::Internal
