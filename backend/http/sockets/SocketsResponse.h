#pragma once
#include "backend/http/requests/Response.h"
#include "storage/io/Stream.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

// A response read off a connection: status line, headers, then the body framed by
// the HTTP/1.1 message-length rules: none for a HEAD request, a 1xx, 204 or 304;
// chunks (with trailer headers) when chunked is the last transfer coding; else the
// Content-Length; else everything up to the connection's end. Interim 1xx responses
// are read past. The body is inflated when gzip and checked against Content-MD5 when
// given. Sizes come from the server and are bounded: a body, a line or a header
// count beyond the limits fails the read, and the body grows with the bytes that
// arrive, never by what the server declares. A framing that cannot be trusted (an
// unreadable or contradicting Content-Length, a byte outside ASCII in the head)
// fails the read; keepsConnection tells whether the connection may carry another
// exchange. The chunks received so far may be taken by another thread while the
// body arrives.
namespace Tessal::Common::HTTP::Internal {

class SocketsResponse : public Response {
public:
    static constexpr int64_t kMaxBodyBytes = int64_t{256} << 20;
    static constexpr size_t kMaxLineBytes = 64 * 1024;
    static constexpr size_t kMaxHeaderLines = 1000;
    static constexpr int kMaxInterimResponses = 16;
    // Bytes read at a time off the stream: what a body is allocated by.
    static constexpr size_t kReadPieceBytes = 64 * 1024;

    SocketsResponse() : Response(0, std::string(), Headers(), std::nullopt) {}

    // `method` is the request's (a HEAD reply has no body); `maxBodyBytes` bounds the
    // body both as sent and once inflated (at most kMaxBodyBytes).
    void ReadFromStream(Utility::Stream& stream, bool ignoreContentMd5, std::string_view method = "GET",
                        int64_t maxBodyBytes = kMaxBodyBytes);
    // The oldest chunk not yet taken; none for a gzip body or when there is none.
    std::optional<std::vector<uint8_t>> TakeChunk();
    // False when the body ran to the connection's end, the server closes it, or an
    // HTTP/1.0 server did not offer to keep it.
    bool keepsConnection() const { return _keepsConnection; }

private:
    void ReadStatusLine(Utility::Stream& stream);
    // Trailers join the headers; the head's lines replace them.
    void ReadHeaders(Utility::Stream& stream, bool trailers);
    void ReadChunked(Utility::Stream& stream);
    void ReadByLength(Utility::Stream& stream, bool ignoreContentMd5, int64_t length);
    void ReadToEnd(Utility::Stream& stream);
    // Up to `count` bytes appended to `body` as they arrive; false when the stream ended first.
    bool ReadInto(Utility::Stream& stream, std::vector<uint8_t>& body, int64_t count, bool keepChunks);
    void Finish(std::vector<uint8_t> body);

    int64_t _maxBodyBytes = kMaxBodyBytes;
    bool _http10 = false;
    bool _keepsConnection = true;
    bool _gzip = false;
    std::atomic<bool> _gzipBody{false}; // known before the first chunk, for TakeChunk on another thread
    std::mutex _chunksLock;
    std::optional<std::vector<std::vector<uint8_t>>> _chunks; // guarded by _chunksLock
};

} // namespace Tessal::Common::HTTP::Internal
