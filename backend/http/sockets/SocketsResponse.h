#pragma once
#include "backend/http/Response.h"
#include "storage/io/Stream.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

// A response read off a connection: status line, headers, then the body by its
// Content-Length or in chunks (with trailer headers), inflated when gzip and
// checked against Content-MD5 when given. Sizes come from the server and are
// bounded: a body, a line or a header count beyond the limits fails the read. The
// chunks received so far may be taken by another thread while the body arrives.
namespace Tessal::Common::HTTP::Internal {

class SocketsResponse : public Response {
public:
    static constexpr int64_t kMaxBodyBytes = int64_t{256} << 20;
    static constexpr size_t kMaxLineBytes = 64 * 1024;
    static constexpr size_t kMaxHeaderLines = 1000;

    SocketsResponse() : Response(0, std::string(), Headers(), std::nullopt) {}

    void ReadFromStream(Utility::Stream& stream, bool ignoreContentMd5);
    // The oldest chunk not yet taken; none for a gzip body or when there is none.
    std::optional<std::vector<uint8_t>> TakeChunk();

private:
    // Trailers join the headers; the head's lines replace them.
    void ReadHeaders(Utility::Stream& stream, bool trailers);
    void ReadChunked(Utility::Stream& stream);
    void ReadByLength(Utility::Stream& stream, bool ignoreContentMd5);

    std::atomic<bool> _gzipBody{false}; // known before the first chunk, for TakeChunk on another thread
    std::mutex _chunksLock;
    std::optional<std::vector<std::vector<uint8_t>>> _chunks; // guarded by _chunksLock
};

} // namespace Tessal::Common::HTTP::Internal
