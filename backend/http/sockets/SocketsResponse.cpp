#include "backend/http/sockets/SocketsResponse.h"

#include "backend/http/HTTPException.h"
#include "backend/http/Util.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "storage/Exceptions.h"
#include "storage/files/StreamExtensions.h"
#include "storage/serialization/InvariantText.h"
#include "storage/util/Checksum.h"

#include <charconv>

namespace Tessal::Common::HTTP::Internal {

using Extensions::StringExtensions;

namespace {

// One line up to a line feed (carriage returns dropped), as ASCII, trimmed. `ended`
// tells that the stream ended before any byte of it.
std::string ReadLine(Utility::Stream& stream, bool& ended) {
    std::string line;
    ended = false;
    while (true) {
        int32_t b = stream.ReadByte();
        if (b < 0) {
            ended = line.empty();
            break;
        }
        if (b == '\n') break;
        if (b == '\r') continue;
        if (line.size() >= SocketsResponse::kMaxLineBytes) throw HTTPException("Line too long in response");
        line += static_cast<char>(b & 0x7F);
    }
    return std::string(StringExtensions::Trim(line));
}

bool ContainsGzip(const Headers& headers) {
    return headers["Content-Encoding"].find("gzip") != std::string::npos;
}

} // namespace

void SocketsResponse::ReadFromStream(Utility::Stream& stream, bool ignoreContentMd5) {
    bool ended = false;
    std::string statusLine = ReadLine(stream, ended);
    if (ended) throw Utility::EndOfStreamException("The connection closed before a response arrived");
    std::vector<std::string_view> parts;
    std::string_view rest(statusLine);
    while (!rest.empty()) {
        size_t blank = rest.find(' ');
        std::string_view part = rest.substr(0, blank);
        if (!part.empty()) parts.push_back(part);
        if (blank == std::string_view::npos) break;
        rest.remove_prefix(blank + 1);
    }
    int32_t status = 0;
    if (parts.size() < 2) throw HTTPException("Bad Status Code in response");
    auto [end, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), status);
    if (ec != std::errc() || end != parts[1].data() + parts[1].size())
        throw HTTPException("Bad Status Code in response");
    std::string message;
    for (size_t i = 2; i < parts.size(); ++i) {
        if (i > 2) message += ' ';
        message += parts[i];
    }
    SetStatus(status);
    SetMessage(std::move(message));

    ReadHeaders(stream, false);
    if (headers()["Transfer-Encoding"] == "chunked")
        ReadChunked(stream);
    else
        ReadByLength(stream, ignoreContentMd5);
}

void SocketsResponse::ReadHeaders(Utility::Stream& stream, bool trailers) {
    Headers& fields = mutableHeaders();
    if (!trailers) fields.Clear();
    for (size_t count = 0;; ++count) {
        if (count >= kMaxHeaderLines) throw HTTPException("Too many headers in response");
        bool ended = false;
        std::string line = ReadLine(stream, ended);
        if (line.empty()) return;
        size_t colon = line.find(':');
        if (colon == std::string::npos) throw HTTPException("Invalid header in response");
        fields.Add(StringExtensions::Trim(std::string_view(line).substr(0, colon)),
                   StringExtensions::Trim(std::string_view(line).substr(colon + 1)));
    }
}

void SocketsResponse::ReadChunked(Utility::Stream& stream) {
    _gzipBody.store(ContainsGzip(headers()));
    {
        std::lock_guard lock(_chunksLock);
        _chunks.emplace();
    }
    int64_t total = 0;
    while (true) {
        bool ended = false;
        std::string line = ReadLine(stream, ended);
        if (ended) throw Utility::EndOfStreamException("The connection closed inside a chunked body");
        std::string_view sizeText = StringExtensions::Trim(std::string_view(line).substr(0, line.find(';')));
        int64_t size = 0;
        auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size, 16);
        if (sizeText.empty() || ec != std::errc() || end != sizeText.data() + sizeText.size() || size < 0)
            throw HTTPException("Invalid chunk size in response");
        if (size == 0) break;
        if (size > kMaxBodyBytes - total) throw HTTPException("Response body too large");
        std::vector<uint8_t> chunk(static_cast<size_t>(size));
        Utility::StreamExtensions::ReadFully(stream, chunk);
        {
            std::lock_guard lock(_chunksLock);
            _chunks->push_back(std::move(chunk));
        }
        uint8_t crlf[2];
        Utility::StreamExtensions::ReadFully(stream, crlf);
        total += size;
    }
    ReadHeaders(stream, true);
    std::vector<uint8_t> body;
    {
        std::lock_guard lock(_chunksLock);
        body.reserve(static_cast<size_t>(total));
        for (const auto& chunk : *_chunks)
            body.insert(body.end(), chunk.begin(), chunk.end());
        _chunks.reset();
    }
    if (ContainsGzip(headers())) body = Util::UnZip(body);
    SetBytes(std::move(body));
}

void SocketsResponse::ReadByLength(Utility::Stream& stream, bool ignoreContentMd5) {
    int64_t length = headers().Get("Content-Length", int64_t{0});
    if (length <= 0) {
        SetBytes(std::vector<uint8_t>());
        return;
    }
    if (length > kMaxBodyBytes) throw HTTPException("Response body too large");
    std::vector<uint8_t> body(static_cast<size_t>(length));
    Utility::StreamExtensions::ReadFully(stream, body);
    std::string md5 = headers()["Content-MD5"];
    if (!md5.empty() &&
        md5 != Serialization::InvariantText::ToBase64(Utility::Checksum::ComputeMD5(std::span<const uint8_t>(body)))) {
        const char* mismatch = "Content-MD5 digest mismatch. Data is corrupted.";
        if (!ignoreContentMd5) throw HTTPException(mismatch);
        SDebug::LogWarning(std::string("[SocketsResponse] ") + mismatch);
    }
    if (ContainsGzip(headers())) body = Util::UnZip(body);
    SetBytes(std::move(body));
}

std::optional<std::vector<uint8_t>> SocketsResponse::TakeChunk() {
    if (_gzipBody.load()) return std::nullopt;
    std::lock_guard lock(_chunksLock);
    if (!_chunks || _chunks->empty()) return std::nullopt;
    std::vector<uint8_t> first = std::move(_chunks->front());
    _chunks->erase(_chunks->begin());
    return first;
}

} // namespace Tessal::Common::HTTP::Internal
