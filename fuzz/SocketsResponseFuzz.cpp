// fuzz-links: backend
// libFuzzer target: the socket transport's response reader. Two oracles. Outside
// bytes read the same however the connection hands them out (whole, or a byte or a
// few at a time), and no body passes the reader's limit. A response built from the
// input and written with one of the framings (a length, chunks split where the input
// says, the connection's end) reads back to its status, fields and body.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ForwardOnlyStream.h"
#include "backend/http/sockets/SocketsResponse.h"

namespace {

using Tessal::Common::HTTP::Internal::SocketsResponse;

constexpr int64_t kLimit = 1 << 16;

struct Outcome {
    bool failed = false;
    int32_t status = 0;
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<std::vector<uint8_t>> body;
    bool keeps = false;
    size_t consumed = 0;
    bool operator==(const Outcome&) const = default;
};

Outcome Read(const std::vector<uint8_t>& wire, size_t chunk, const char* method) {
    fuzzsupport::ForwardOnlyStream stream(wire, chunk);
    SocketsResponse response;
    Outcome out;
    try {
        response.ReadFromStream(stream, true, method, kLimit);
    } catch (const std::exception&) {
        out.failed = true;
        return out;
    }
    out.status = response.status();
    out.headers = response.headers().Pairs();
    out.body = response.bytes();
    out.keeps = response.keepsConnection();
    out.consumed = stream.Consumed();
    if (out.body && static_cast<int64_t>(out.body->size()) > kLimit) std::abort();
    if (out.status < 100 || out.status > 999) std::abort();
    return out;
}

void ArbitraryBytes(const std::vector<uint8_t>& wire, bool head) {
    const char* method = head ? "HEAD" : "GET";
    const Outcome whole = Read(wire, SIZE_MAX, method);
    if (!(Read(wire, 1, method) == whole) || !(Read(wire, 7, method) == whole)) std::abort();
}

bool SameLetters(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Token(FuzzedDataProvider& in, size_t most) {
    std::string text = in.ConsumeRandomLengthString(most);
    std::string out;
    for (char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') out += c;
    return out.empty() ? "X" : out;
}

void BuiltResponse(FuzzedDataProvider& in) {
    const int status = in.ConsumeIntegralInRange(200, 599);
    std::vector<std::pair<std::string, std::string>> fields;
    const int count = in.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < count; ++i)
        fields.emplace_back("X-" + Token(in, 8), Token(in, 16));
    const int framing = in.ConsumeIntegralInRange(0, 2); // length, chunked, to the end
    const std::string body = in.ConsumeRandomLengthString(4096);
    std::string wire = "HTTP/1.1 " + std::to_string(status) + " Reason\r\n";
    for (const auto& [name, value] : fields)
        wire += name + ": " + value + "\r\n";
    if (framing == 0) wire += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    if (framing == 1) wire += "Transfer-Encoding: chunked\r\n";
    wire += "\r\n";
    const size_t head = wire.size();
    if (framing == 1) {
        size_t at = 0;
        while (at < body.size()) {
            const size_t piece = std::min(body.size() - at, in.ConsumeIntegralInRange<size_t>(1, 600));
            char size[24];
            std::snprintf(size, sizeof size, "%zx", piece);
            wire += std::string(size) + "\r\n" + body.substr(at, piece) + "\r\n";
            at += piece;
        }
        wire += "0\r\n\r\n";
    } else {
        wire += body;
    }
    const std::vector<uint8_t> bytes(wire.begin(), wire.end());
    const Outcome read = Read(bytes, in.ConsumeIntegralInRange<size_t>(1, 64), "GET");
    if (read.failed || read.status != status || !read.body) std::abort();
    // A 204 or 304 has no body whatever follows its head: what follows is the next response's.
    const bool bodiless = status == 204 || status == 304;
    if (std::string(read.body->begin(), read.body->end()) != (bodiless ? std::string() : body)) std::abort();
    // A field named again adds to its values: they read back joined, in order.
    std::vector<std::pair<std::string, std::string>> expected;
    for (const auto& field : fields) {
        auto same = std::find_if(expected.begin(), expected.end(),
                                 [&](const auto& e) { return SameLetters(e.first, field.first); });
        if (same == expected.end())
            expected.push_back(field);
        else
            same->second += ", " + field.second;
    }
    for (const auto& [name, value] : expected) {
        bool found = false;
        for (const auto& [readName, readValue] : read.headers)
            found = found || (readValue == value && SameLetters(readName, name));
        if (!found) std::abort();
    }
    if (read.consumed != (bodiless ? head : bytes.size()) || read.keeps != (bodiless || framing != 2)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    if (data[0] % 2 == 0) {
        ArbitraryBytes(std::vector<uint8_t>(data + 1, data + size), data[0] % 4 == 2);
    } else {
        FuzzedDataProvider in(data + 1, size - 1);
        BuiltResponse(in);
    }
    return 0;
}
