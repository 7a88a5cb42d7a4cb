// fuzz-links: foundation
// libFuzzer target: the FTP client's reply reader and its PASV reply parser over
// outside bytes. The replies read the same however the bytes arrive (whole, or cut
// where the input says), and a PASV reply that parses gives the same numbers again
// once written in its plain form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/logging/ftp/FtpClient.h"

namespace {

using VARNOK::Components::Logging::Ftp::FtpClient;
using Reader = FtpClient::ReplyReader;

struct Read {
    std::vector<std::string> messages;
    std::vector<int32_t> codes;
    std::vector<std::optional<std::string>> results;
    std::string failure; // how reading ended when it failed
    bool operator==(const Read&) const = default;
};

// Every reply, feeding the bytes in pieces of `step` (0: all at once), then the close.
Read ReadAll(std::string_view bytes, size_t step) {
    Read out;
    Reader reader;
    try {
        size_t at = 0;
        while (true) {
            while (std::optional<Reader::Reply> reply = reader.Next(false)) {
                out.messages.push_back(reply->message);
                out.codes.push_back(reply->code);
                out.results.push_back(reply->result);
            }
            if (at == bytes.size()) break;
            const size_t piece = step == 0 ? bytes.size() : std::min(step, bytes.size() - at);
            reader.Append(bytes.substr(at, piece));
            at += piece;
        }
        // The close ends the last line; then the next read fails as a closed connection.
        while (true) {
            std::optional<Reader::Reply> reply = reader.Next(true);
            out.messages.push_back(reply->message);
            out.codes.push_back(reply->code);
            out.results.push_back(reply->result);
        }
    } catch (const FtpClient::FtpException& e) {
        out.failure = e.what();
    }
    return out;
}

void CheckPasv(const std::string& reply) {
    std::array<uint8_t, 6> numbers{};
    try {
        numbers = FtpClient::ParsePasv(reply);
    } catch (const FtpClient::FtpException&) {
        return;
    }
    std::string plain = "227 Entering Passive Mode (";
    for (size_t i = 0; i < numbers.size(); ++i)
        plain += (i ? "," : "") + std::to_string(numbers[i]);
    plain += ")";
    if (FtpClient::ParsePasv(plain) != numbers) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t step = data[0] % 17;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const Read whole = ReadAll(bytes, 0);
    // A line beyond the limit may be noticed at another piece; short inputs cannot reach it.
    if (bytes.size() < FtpClient::kMaxReplyBytes && !(ReadAll(bytes, step == 0 ? 1 : step) == whole)) std::abort();
    if (whole.failure.empty()) std::abort(); // reading ends only when the connection is closed
    for (const std::optional<std::string>& result : whole.results)
        if (result) CheckPasv(*result);
    CheckPasv(std::string(bytes));
    return 0;
}
