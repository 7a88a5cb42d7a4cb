// fuzz-links: backend
// libFuzzer target: arbitrary text as a web address. What parses is written in a
// form that goes into a request line as is, and that form reads back to the same
// address; the data escape decodes back to its input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backend/http/protocol/Uri.h"

namespace {

using Tessal::Common::HTTP::Uri;

bool PrintableAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c <= 0x20 || c >= 0x7F) return false;
    return true;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void CheckEscape(std::string_view text) {
    const std::string escaped = Uri::EscapeDataString(text);
    std::string back;
    for (size_t i = 0; i < escaped.size(); ++i) {
        const char c = escaped[i];
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            back += c;
            continue;
        }
        if (c != '%' || i + 2 >= escaped.size() || Hex(escaped[i + 1]) < 0 || Hex(escaped[i + 2]) < 0) std::abort();
        back += static_cast<char>(Hex(escaped[i + 1]) * 16 + Hex(escaped[i + 2]));
        i += 2;
    }
    if (back != text) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckEscape(text);
    Uri parsed;
    if (!Uri::TryCreate(text, parsed)) return 0;
    const std::string written = parsed.AbsoluteUri();
    if (!PrintableAscii(written)) std::abort();
    if (!PrintableAscii(parsed.PathAndQuery()) || parsed.AbsolutePath().empty() || parsed.AbsolutePath()[0] != '/')
        std::abort();
    Uri again;
    if (!Uri::TryCreate(written, again)) std::abort();
    if (again.AbsoluteUri() != written || again.Scheme() != parsed.Scheme() || again.Host() != parsed.Host() ||
        again.Port() != parsed.Port() || again.UserInfo() != parsed.UserInfo() ||
        again.AbsolutePath() != parsed.AbsolutePath() || again.Query() != parsed.Query() ||
        again.Fragment() != parsed.Fragment())
        std::abort();
    (void)parsed.RedactedText();
    return 0;
}
