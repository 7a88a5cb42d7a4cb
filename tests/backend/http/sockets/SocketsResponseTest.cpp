#include "backend/http/sockets/SocketsResponse.h"

#include "backend/http/exceptions/HTTPException.h"
#include "engine/loop/Debug.h"
#include "storage/Exceptions.h"
#include "storage/serialization/InvariantText.h"
#include "storage/util/Checksum.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>

using namespace Tessal::Common::HTTP;
using Internal::SocketsResponse;
using Tessal::Common::Utility::MemoryStream;

namespace {

MemoryStream Wire(const std::string& bytes) {
    return MemoryStream(std::vector<uint8_t>(bytes.begin(), bytes.end()), false);
}

std::string Body(const SocketsResponse& response) {
    return response.bytes() ? std::string(response.bytes()->begin(), response.bytes()->end()) : "<none>";
}

std::string Md5Of(const std::string& text) {
    auto digest = Tessal::Common::Utility::Checksum::ComputeMD5(std::string_view(text));
    return Tessal::Common::Serialization::InvariantText::ToBase64(digest);
}

TEST(SocketsResponse, AChunkedBodyWithATrailer) {
    std::string first(0x1A, 'a'), second(5, 'b');
    auto wire = Wire("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nX-Early: 1\r\n\r\n1A\r\n" + first +
                     "\r\n5;ext=1\r\n" + second + "\r\n0\r\nX-Trailer: done\r\n\r\nNEXT RESPONSE");
    SocketsResponse response;
    response.ReadFromStream(wire, true);
    EXPECT_EQ(response.status(), 200);
    EXPECT_EQ(response.message(), "OK");
    EXPECT_EQ(Body(response), first + second);
    EXPECT_EQ(response.bytes()->size(), 31u);
    EXPECT_EQ(response.headers()["X-Trailer"], "done");
    EXPECT_EQ(response.headers()["X-Early"], "1");
    EXPECT_EQ(response.TakeChunk(), std::nullopt);                        // joined into the body
    EXPECT_EQ(wire.Position(), static_cast<int64_t>(wire.Length()) - 13); // the next response stays unread
}

std::string Gzip(const std::string& text) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(text.size() + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string Chunk(const std::string& data) {
    char size[20];
    std::snprintf(size, sizeof size, "%zx", data.size());
    return std::string(size) + "\r\n" + data + "\r\n";
}

// The message-length rules: where a body ends decides what the next response on the
// connection is, and whether there can be one.
TEST(SocketsResponse, TheBodyIsFramedByStatusMethodAndCodings) {
    const std::string packed = Gzip("inflated text");
    struct Case {
        const char* what;
        std::string wire;
        const char* method;
        std::string body;
        size_t unread; // bytes left on the stream for what follows
        bool keeps;
    };
    const Case cases[] = {
        {"304 with a length", "HTTP/1.1 304 Not Modified\r\nContent-Length: 10\r\n\r\nNEXT", "GET", "", 4, true},
        {"204 with a length", "HTTP/1.1 204 No Content\r\nContent-Length: 4\r\n\r\nNEXT", "GET", "", 4, true},
        {"HEAD with a length", "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nNEXT", "HEAD", "", 4, true},
        {"chunked in any case",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n" + Chunk("abc") + "0\r\n\r\nNEXT", "GET", "abc", 4,
         true},
        {"gzip, then chunked",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n" + Chunk(packed.substr(0, 5)) +
             Chunk(packed.substr(5)) + "0\r\n\r\nNEXT",
         "GET", "inflated text", 4, true},
        {"chunked beats a length, and the connection goes",
         "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n" + Chunk("abcd") + "0\r\n\r\nNEXT",
         "GET", "abcd", 4, false},
        {"a coding without chunked runs to the end", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n" + packed,
         "GET", "inflated text", 0, false},
        {"no length runs to the end", "HTTP/1.1 200 OK\r\n\r\nall of it", "GET", "all of it", 0, false},
        {"repeats of one length", "HTTP/1.1 200 OK\r\nContent-Length: 3, 3\r\n\r\nabcNEXT", "GET", "abc", 4, true},
        {"a closing server", "HTTP/1.1 200 OK\r\nConnection: Close\r\nContent-Length: 1\r\n\r\nx", "GET", "x", 0,
         false},
        {"HTTP/1.0 closes by default", "HTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\nx", "GET", "x", 0, false},
        {"HTTP/1.0 that offers to keep it", "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 1\r\n\r\nx",
         "GET", "x", 0, true},
        {"interim responses first",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: x\r\n\r\nHTTP/1.1 200 OK\r\n"
         "Content-Length: 2\r\n\r\nokNEXT",
         "GET", "ok", 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto wire = Wire(c.wire);
        SocketsResponse response;
        response.ReadFromStream(wire, true, c.method);
        EXPECT_EQ(Body(response), c.body);
        EXPECT_EQ(wire.Length() - wire.Position(), static_cast<int64_t>(c.unread));
        EXPECT_EQ(response.keepsConnection(), c.keeps);
    }
    auto interim = Wire("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
    SocketsResponse afterInterim;
    afterInterim.ReadFromStream(interim, true);
    EXPECT_EQ(afterInterim.status(), 200);
}

// A stream that hands out its bytes and notes the largest read asked of it.
class MeteredStream : public Tessal::Common::Utility::MemoryStream {
public:
    explicit MeteredStream(const std::string& bytes)
        : MemoryStream(std::vector<uint8_t>(bytes.begin(), bytes.end()), false) {}
    using MemoryStream::Read;
    int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override {
        largest = std::max(largest, count);
        return MemoryStream::Read(buffer, offset, count);
    }
    int32_t largest = 0;
};

TEST(SocketsResponse, ADeclaredSizeIsNoAllocationBeforeTheBytesArrive) {
    const std::string cases[] = {
        "HTTP/1.1 200 OK\r\nContent-Length: 200000000\r\n\r\nonly a few bytes",
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nBEBC200\r\nonly a few bytes",
    };
    for (const std::string& wire : cases) {
        SCOPED_TRACE(wire.substr(0, 50));
        MeteredStream stream(wire);
        SocketsResponse response;
        EXPECT_THROW(response.ReadFromStream(stream, true), Tessal::Common::Utility::EndOfStreamException);
        EXPECT_LE(stream.largest, static_cast<int32_t>(SocketsResponse::kReadPieceBytes));
    }
}

TEST(SocketsResponse, TheCallersLimitHoldsAsSentAndInflated) {
    const std::string packed = Gzip(std::string(100000, 'z'));
    struct Case {
        std::string wire;
        bool fits;
    };
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 2000\r\n\r\n" + std::string(2000, 'a'), false},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + Chunk(std::string(600, 'a')) +
             Chunk(std::string(600, 'a')) + "0\r\n\r\n",
         false},
        {"HTTP/1.1 200 OK\r\n\r\n" + std::string(1025, 'a'), false},
        {"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " + std::to_string(packed.size()) + "\r\n\r\n" +
             packed,
         false},
        {"HTTP/1.1 200 OK\r\nContent-Length: 1024\r\n\r\n" + std::string(1024, 'a'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wire.substr(0, 60));
        auto wire = Wire(c.wire);
        SocketsResponse response;
        if (c.fits) {
            response.ReadFromStream(wire, true, "GET", 1024);
            EXPECT_EQ(response.bytes()->size(), 1024u);
        } else {
            EXPECT_ANY_THROW(response.ReadFromStream(wire, true, "GET", 1024));
        }
    }
}

TEST(SocketsResponse, BodiesByLength) {
    struct Case {
        std::string wire;
        int status;
        std::string message;
        std::string body;
    };
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello!!", 200, "OK", "hello"},
        {"HTTP/1.1 404 Not Found Here\r\n\r\n", 404, "Not Found Here", ""},
        {"HTTP/1.1 204\r\nContent-Length: 0\r\n\r\n", 204, "", ""},
        {"HTTP/1.1 301 Moved\n Location : http://x/ \n\n", 301, "Moved", ""},
    };
    for (const auto& c : cases) {
        auto wire = Wire(c.wire);
        SocketsResponse response;
        response.ReadFromStream(wire, true);
        EXPECT_EQ(response.status(), c.status) << c.wire;
        EXPECT_EQ(response.message(), c.message) << c.wire;
        EXPECT_EQ(Body(response), c.body) << c.wire;
    }
}

TEST(SocketsResponse, MalformedOrOversizedRepliesFail) {
    struct Case {
        std::string wire;
        const char* message; // nullptr: any failure
    };
    const Case cases[] = {
        {"HTTP/1.1 abc OK\r\n\r\n", "Bad Status Code in response"},
        {"garbage\r\n\r\n", "Bad Status Code in response"},
        {"HTTP/1.1 200 OK\r\nno colon here\r\n\r\n", "Invalid header in response"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nxyz\r\n", "Invalid chunk size in response"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n", "Response body too large"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 2147483648000\r\n\r\n", "Response body too large"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFF\r\n", "Response body too large"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort", nullptr},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab", nullptr},
        {"", nullptr},
        {"HTTP/1.1 200 OK\r\n" + std::string(70000, 'x') + ": y\r\n\r\n", "Line too long in response"},
        // Framing in doubt fails the read instead of guessing where the body ends.
        {"HTTP/1.0 200 OK\r\nContent-Length: nonsense\r\n\r\nignored", "Invalid Content-Length in response"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nhello!",
         "Invalid Content-Length in response"},
        {"HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", "Invalid Content-Length in response"},
        {"HTTP/1.1 200 OK\r\nContent-Length: +5\r\n\r\nhello", "Invalid Content-Length in response"},
        // Bytes outside ASCII are no letters of the head: not 1\xB0 read as 10, nor \xE3hunked as chunked.
        {"HTTP/1.1 200 OK\r\nContent-Length: 1\xB0\r\n\r\n0123456789", "Invalid byte in response"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: \xE3hunked\r\n\r\n0\r\n\r\n", "Invalid byte in response"},
        {"HTTP/1.1 200 \xC3\x96K\r\n\r\n", "Invalid byte in response"},
        {std::string("HTTP/1.1 200 OK\r\nX-Nul: a\0b\r\n\r\n", 31), "Invalid byte in response"},
        {"HTTP/1.1 200 OK\rContent-Length: 0\r\n\r\n", "Invalid line end in response"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcXY0\r\n\r\n", "Invalid chunk end in response"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: compress, chunked\r\n\r\n0\r\n\r\n", nullptr},
        {"HTTP/1.1 2000 OK\r\n\r\n", "Bad Status Code in response"},
        {"HTTP/1.1 -20 OK\r\n\r\n", "Bad Status Code in response"},
        {"SPDY/3 200 OK\r\n\r\n", "Bad status line in response"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n", nullptr}, // the head is cut
        {"HTTP/1.1 200 OK\r\n: nameless\r\n\r\n", "Invalid header in response"},
    };
    for (const auto& c : cases) {
        auto wire = Wire(c.wire);
        SocketsResponse response;
        try {
            response.ReadFromStream(wire, true);
            ADD_FAILURE() << c.wire.substr(0, 60);
        } catch (const HTTPException& e) {
            if (c.message) {
                EXPECT_STREQ(e.what(), c.message) << c.wire.substr(0, 60);
            }
        } catch (const Tessal::Common::Utility::IOException&) {
            EXPECT_EQ(c.message, nullptr) << c.wire.substr(0, 60);
        }
    }
}

TEST(SocketsResponse, ContentMd5IsChecked) {
    engine::ScopedLogCapture log;
    std::string body = "checked body";
    struct Case {
        std::string digest;
        bool ignore;
        bool fails;
        bool warns;
    };
    const Case cases[] = {
        {Md5Of(body), false, false, false},
        {Md5Of("something else"), false, true, false},
        {Md5Of("something else"), true, false, true},
        {"", false, false, false},
    };
    for (const auto& c : cases) {
        log->Clear();
        std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
        if (!c.digest.empty()) head += "Content-MD5: " + c.digest + "\r\n";
        auto wire = Wire(head + "\r\n" + body);
        SocketsResponse response;
        try {
            response.ReadFromStream(wire, c.ignore);
            EXPECT_FALSE(c.fails);
            EXPECT_EQ(Body(response), body);
        } catch (const HTTPException& e) {
            EXPECT_TRUE(c.fails);
            EXPECT_STREQ(e.what(), "Content-MD5 digest mismatch. Data is corrupted.");
        }
        EXPECT_EQ(log->Contains(engine::LogType::Warning,
                                "[SocketsResponse] Content-MD5 digest mismatch. Data is corrupted."),
                  c.warns);
    }
}

} // namespace
