/*
 * Parses one HTTP/1.x response from a stream into status, headers and body. ReadFromStream reads
 * the head, picks the framing, and hands over to ReadChunked, ReadByLength or ReadToEnd, which all
 * end in Finish, where a gzip body is inflated and stored. Each step leaves the stream just past
 * what it consumed, so their order must stay as it is. One thread does the reading; TakeChunk may
 * run on another, sharing only the chunk list under its lock and the atomic gzip flag.
 */
#include "backend/http/sockets/SocketsResponse.h"

#include "backend/http/exceptions/HTTPException.h"
#include "backend/http/protocol/Util.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "storage/Exceptions.h"
#include "storage/serialization/InvariantText.h"
#include "storage/util/Checksum.h"

#include <algorithm>
#include <charconv>

namespace Tessal::Common::HTTP::Internal {

using Extensions::StringExtensions;

namespace {

// One line up to a line feed (a carriage return only right before it), trimmed.
// The head of a response is ASCII: any other byte, or a control byte but a tab,
// fails the read rather than being read as something else. `ended` tells that the
// stream ended before any byte of the line.
std::string ReadLine(Utility::Stream& stream, bool& ended) {
    std::string line;
    ended = false;
    while (true) {
        int32_t b = stream.ReadByte();
        // A stream that ends after some bytes still yields them as a line, with ended false; only
        // an end before the first byte sets it.
        if (b < 0) {
            ended = line.empty();
            break;
        }
        if (b == '\n') break;
        if (b == '\r') {
            if (stream.ReadByte() == '\n') break;
            throw HTTPException("Invalid line end in response");
        }
        if (b >= 0x7F || (b < 0x20 && b != '\t')) throw HTTPException("Invalid byte in response");
        if (line.size() >= SocketsResponse::kMaxLineBytes) throw HTTPException("Line too long in response");
        line += static_cast<char>(b);
    }
    return std::string(StringExtensions::Trim(line));
}

bool HasToken(const Headers& headers, std::string_view name, std::string_view token) {
    const std::vector<std::string>& values = headers.GetAll(name);
    return std::any_of(values.begin(), values.end(),
                       [&](const std::string& v) { return StringExtensions::EqualsIgnoreCase(v, token); });
}

// Stricter than from_chars, which would take a minus sign and stop quietly at the first other
// character, reading "12x" as 12.
bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

void SocketsResponse::ReadFromStream(Utility::Stream& stream, bool ignoreContentMd5, std::string_view method,
                                     int64_t maxBodyBytes) {
    // A negative limit becomes 0, and one above 256 MiB is cut to that.
    _maxBodyBytes = std::clamp<int64_t>(maxBodyBytes, 0, kMaxBodyBytes);
    for (int interim = 0;; ++interim) {
        ReadStatusLine(stream);
        ReadHeaders(stream, false);
        // 100 Continue and the like come before the response itself.
        if (status() >= 200 || status() == 101) break;
        // With the limit at 16, fifteen interim responses are read past and the sixteenth fails.
        if (interim + 1 >= kMaxInterimResponses) throw HTTPException("Too many interim responses");
    }

    const Headers& fields = headers();
    _keepsConnection =
        _http10 ? HasToken(fields, "Connection", "keep-alive") : !HasToken(fields, "Connection", "close");
    _gzip = HasToken(fields, "Content-Encoding", "gzip") || HasToken(fields, "Content-Encoding", "x-gzip");
    _gzipBody.store(_gzip);

    // Such a reply may still carry a Content-Length for a body that is not sent; reading by it
    // would wait for bytes that never come.
    if (StringExtensions::EqualsIgnoreCase(method, "HEAD") || status() == 204 || status() == 304 || status() == 101) {
        if (status() == 101) _keepsConnection = false; // no longer HTTP
        SetBytes(std::vector<uint8_t>());
        return;
    }

    const std::vector<std::string>& codings = fields.GetAll("Transfer-Encoding");
    if (!codings.empty()) {
        // Chunked frames the body only as the last coding, and the loop checks those before it.
        // For gzip then chunked it looks at gzip alone; for chunked then gzip it meets chunked
        // first and refuses it.
        const bool chunked = StringExtensions::EqualsIgnoreCase(codings.back(), "chunked");
        for (size_t i = 0; i < codings.size() - (chunked ? 1 : 0); ++i) {
            if (StringExtensions::EqualsIgnoreCase(codings[i], "gzip") ||
                StringExtensions::EqualsIgnoreCase(codings[i], "x-gzip"))
                _gzip = true;
            else if (!StringExtensions::EqualsIgnoreCase(codings[i], "identity"))
                throw HTTPException("Unsupported transfer coding in response: " + codings[i]);
        }
        // Stored again because a transfer coding may have added gzip, and before ReadChunked makes
        // the first chunk visible to TakeChunk.
        _gzipBody.store(_gzip);
        // A Content-Length beside a transfer coding is ignored, and such a message
        // leaves the connection in doubt.
        if (fields.Contains("Content-Length")) _keepsConnection = false;
        if (chunked)
            ReadChunked(stream);
        else
            ReadToEnd(stream);
        return;
    }

    const std::vector<std::string>& lengths = fields.GetAll("Content-Length");
    if (lengths.empty()) {
        ReadToEnd(stream);
        return;
    }
    // Repeats of one value are one value; anything else leaves the framing unknown.
    for (const std::string& value : lengths)
        if (!IsDigits(value) || value.size() > 18 || value != lengths.front())
            throw HTTPException("Invalid Content-Length in response");
    int64_t length = 0;
    // At most 18 digits reach this point, and the largest such number, just under 10^18, fits an
    // int64_t, so the conversion cannot overflow and its result needs no check.
    std::from_chars(lengths.front().data(), lengths.front().data() + lengths.front().size(), length);
    if (length > _maxBodyBytes) throw HTTPException("Response body too large");
    ReadByLength(stream, ignoreContentMd5, length);
}

void SocketsResponse::ReadStatusLine(Utility::Stream& stream) {
    bool ended = false;
    std::string statusLine = ReadLine(stream, ended);
    // This is how a pooled connection closed by the server usually shows up;
    // SocketsRequest::Exchange then tries again on another one.
    if (ended) throw Utility::EndOfStreamException("The connection closed before a response arrived");
    std::vector<std::string_view> parts;
    std::string_view rest(statusLine);
    // Runs of blanks count as one, since empty parts are dropped: "HTTP/1.1 404 Not  Found" gives
    // four parts and the message "Not Found".
    while (!rest.empty()) {
        size_t blank = rest.find(' ');
        std::string_view part = rest.substr(0, blank);
        if (!part.empty()) parts.push_back(part);
        if (blank == std::string_view::npos) break;
        rest.remove_prefix(blank + 1);
    }
    if (parts.size() < 2 || parts[1].size() != 3 || !IsDigits(parts[1]) || parts[1][0] == '0')
        throw HTTPException("Bad Status Code in response");
    if (!parts[0].starts_with("HTTP/1.")) throw HTTPException("Bad status line in response");
    int32_t status = 0;
    std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), status);
    _http10 = parts[0] == "HTTP/1.0";
    std::string message;
    for (size_t i = 2; i < parts.size(); ++i) {
        if (i > 2) message += ' ';
        message += parts[i];
    }
    SetStatus(status);
    SetMessage(std::move(message));
}

void SocketsResponse::ReadHeaders(Utility::Stream& stream, bool trailers) {
    Headers& fields = mutableHeaders();
    if (!trailers) fields.Clear();
    for (size_t count = 0;; ++count) {
        // The closing empty line counts too, so 999 headers pass and a thousandth fails. Head and
        // trailers are counted separately.
        if (count >= kMaxHeaderLines) throw HTTPException("Too many headers in response");
        bool ended = false;
        std::string line = ReadLine(stream, ended);
        if (ended) throw Utility::EndOfStreamException("The connection closed inside the response's head");
        if (line.empty()) return;
        size_t colon = line.find(':');
        if (colon == std::string::npos) throw HTTPException("Invalid header in response");
        std::string_view name = StringExtensions::Trim(std::string_view(line).substr(0, colon));
        if (name.empty()) throw HTTPException("Invalid header in response");
        fields.Add(name, StringExtensions::Trim(std::string_view(line).substr(colon + 1)));
    }
}

// Read may return less than asked, so the loop runs until count is used up. A count of 150000 asks
// for 65536, 65536 and 18928 bytes when each read is filled. With keepChunks the pieces go to
// _chunks, which the caller must have set up, and body stays untouched; one chunk on the wire may
// become several pieces.
bool SocketsResponse::ReadInto(Utility::Stream& stream, std::vector<uint8_t>& body, int64_t count, bool keepChunks) {
    std::vector<uint8_t> piece;
    while (count > 0) {
        piece.resize(static_cast<size_t>(std::min<int64_t>(count, kReadPieceBytes)));
        const int32_t got = stream.Read(piece, 0, static_cast<int32_t>(piece.size()));
        if (got <= 0) return false;
        count -= got;
        if (keepChunks) {
            // The lock is held for the append only, not during the read, so TakeChunk does not
            // wait on the network.
            std::lock_guard lock(_chunksLock);
            _chunks->emplace_back(piece.begin(), piece.begin() + got);
        } else {
            body.insert(body.end(), piece.begin(), piece.begin() + got);
        }
    }
    return true;
}

void SocketsResponse::ReadChunked(Utility::Stream& stream) {
    {
        std::lock_guard lock(_chunksLock);
        _chunks.emplace();
    }
    int64_t total = 0;
    std::vector<uint8_t> unused;
    while (true) {
        bool ended = false;
        std::string line = ReadLine(stream, ended);
        if (ended) throw Utility::EndOfStreamException("The connection closed inside a chunked body");
        std::string_view sizeText = StringExtensions::Trim(std::string_view(line).substr(0, line.find(';')));
        uint64_t size = 0;
        auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size, 16);
        if (ec == std::errc::result_out_of_range) throw HTTPException("Response body too large");
        // The whole text must be hexadecimal: "1A" is 26, but "0x10" stops at the x and is
        // refused.
        if (sizeText.empty() || ec != std::errc() || end != sizeText.data() + sizeText.size())
            throw HTTPException("Invalid chunk size in response");
        if (size == 0) break;
        // Total never exceeds the limit, so this subtraction cannot go negative, whereas adding a
        // huge size to total could overflow.
        if (size > static_cast<uint64_t>(_maxBodyBytes - total)) throw HTTPException("Response body too large");
        if (!ReadInto(stream, unused, static_cast<int64_t>(size), true))
            throw Utility::EndOfStreamException("The connection closed inside a chunk");
        total += static_cast<int64_t>(size);
        std::string after = ReadLine(stream, ended);
        if (ended || !after.empty()) throw HTTPException("Invalid chunk end in response");
    }
    // Trailers are read up to their empty line, so that a kept connection stands at the start of
    // the next response.
    ReadHeaders(stream, true);
    std::vector<uint8_t> body;
    {
        // Joining and clearing under one lock means each piece goes either to TakeChunk or into
        // the body, not both. Pieces already taken are therefore absent from the final body. A
        // gzip body is complete here, since TakeChunk leaves it alone.
        std::lock_guard lock(_chunksLock);
        size_t size = 0;
        for (const auto& chunk : *_chunks)
            size += chunk.size();
        body.reserve(size);
        for (const auto& chunk : *_chunks)
            body.insert(body.end(), chunk.begin(), chunk.end());
        _chunks.reset();
    }
    Finish(std::move(body));
}

void SocketsResponse::ReadByLength(Utility::Stream& stream, bool ignoreContentMd5, int64_t length) {
    std::vector<uint8_t> body;
    if (!ReadInto(stream, body, length, false))
        throw Utility::EndOfStreamException("The connection closed inside the response's body");
    // The digest is compared with the bytes as sent, so this comes before Finish inflates them.
    std::string md5 = headers()["Content-MD5"];
    if (!md5.empty() &&
        md5 != Serialization::InvariantText::ToBase64(Utility::Checksum::ComputeMD5(std::span<const uint8_t>(body)))) {
        const char* mismatch = "Content-MD5 digest mismatch. Data is corrupted.";
        if (!ignoreContentMd5) throw HTTPException(mismatch);
        SDebug::LogWarning(std::string("[SocketsResponse] ") + mismatch);
    }
    Finish(std::move(body));
}

void SocketsResponse::ReadToEnd(Utility::Stream& stream) {
    _keepsConnection = false; // the body's end is the connection's
    std::vector<uint8_t> body;
    // Asking for one byte beyond the limit tells a full body from an oversized one: with a limit
    // of 100, 100 bytes pass and 101 fail. A false result is the normal end here and is ignored.
    ReadInto(stream, body, _maxBodyBytes + 1, false);
    if (static_cast<int64_t>(body.size()) > _maxBodyBytes) throw HTTPException("Response body too large");
    Finish(std::move(body));
}

void SocketsResponse::Finish(std::vector<uint8_t> body) {
    // An empty body is not a gzip stream, so it is stored as it is.
    if (_gzip && !body.empty()) body = Util::UnZip(body, static_cast<size_t>(_maxBodyBytes));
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
