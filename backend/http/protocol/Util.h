#pragma once
#include "backend/http/protocol/Headers.h"
#include "backend/http/protocol/ResponseCategory.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Small helpers of the HTTP client: text detection and charset-aware decoding of
// bodies, hex dumps, gunzip and time-out conversion. Stateless; any thread.
namespace Tessal::Common::HTTP::Internal {

// A gzip body inflated a bounded piece at a time, so that a large one can spread
// over frames. The same rules as Util::UnZip.
class GzipInflater {
public:
    GzipInflater(std::span<const uint8_t> data, size_t maxBytes);
    ~GzipInflater();
    GzipInflater(const GzipInflater&) = delete;
    GzipInflater& operator=(const GzipInflater&) = delete;
    // Inflates up to about `budget` more bytes; true once the whole body is out.
    bool Step(size_t budget);
    std::vector<uint8_t> Take() { return std::move(m_out); }

private:
    void Fail(const std::string& why);
    std::span<const uint8_t> m_data;
    size_t m_maxBytes;
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    std::vector<uint8_t> m_out;
    bool m_done = false;
};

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
    // A gzip body inflated, every member of it (RFC 1952: members may follow one
    // another, and the body is all of them). A damaged or cut stream, bytes after
    // the last member that start no member, or more than `maxBytes` inflated throw
    // IOException.
    static std::vector<uint8_t> UnZip(std::span<const uint8_t> data, size_t maxBytes = kMaxUnzippedBytes);
    static ResponseCategory GetResponseCategory(int32_t status) { return CategoryOfStatus(status); }
};

} // namespace Tessal::Common::HTTP::Internal
