#include "backend/http/sockets/SocketsResponse.h"

#include "backend/http/HTTPException.h"
#include "engine/loop/Debug.h"
#include "storage/Exceptions.h"
#include "storage/serialization/InvariantText.h"
#include "storage/util/Checksum.h"

#include <gtest/gtest.h>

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
        {"HTTP/1.0 200 OK\r\nContent-Length: nonsense\r\n\r\nignored", 200, "OK", ""},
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
