/*
 * Checks the helpers that configure a request, fill its body and print it. The builders return the
 * request they are given, so the tests nest them or call them just for their effect on one shared
 * request. Bodies are read back through the request's bytes and Content-Type header, query
 * parameters through its URI, and dumps as exact text or as fragments. Steps within a test build
 * on each other: later expectations rely on the headers, body or query that earlier calls left
 * behind.
 */
#include "backend/http/requests/RequestExtensions.h"

#include "backend/http/HTTPFactory.h"
#include "storage/Exceptions.h"
#include "storage/serialization/TessalSerializer.h"
#include "storage/serialization/TestRecords.h"

#include <gtest/gtest.h>

using namespace Tessal::Common::HTTP;
using serialtest::Inner;

namespace {

std::string Text(const std::optional<std::vector<uint8_t>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

// Full dumps on or off for one test.
class ScopedFullDumps {
public:
    // The old value is read in the initializer list, before the body overwrites the shared
    // setting; the other way round there would be nothing to restore.
    explicit ScopedFullDumps(bool on) : m_previous(RequestExtensions::fullDumps()) {
        RequestExtensions::SetFullDumps(on);
    }
    // Runs on an early return or an exception too, so the setting does not leak into other tests.
    // Nested scopes unwind in reverse order, each putting back what it found.
    ~ScopedFullDumps() { RequestExtensions::SetFullDumps(m_previous); }

private:
    bool m_previous;
};

TEST(RequestExtensions, BuildersChainOnTheSameRequest) {
    auto request = HTTPFactory::CreatePost("http://h/p");
    // The innermost call runs first: timeout 10, keep-alive 0.5, minimum back-off 2, maximum 30,
    // certificate errors ignored, MD5 not ignored, gzip off.
    auto same = RequestExtensions::WithAcceptGzip(
        RequestExtensions::WithIgnoreContentMD5(
            RequestExtensions::WithIgnoreCertificateErrors(
                RequestExtensions::WithMaxBackOffTime(
                    RequestExtensions::WithMinBackOffTime(
                        RequestExtensions::WithKeepAlive(RequestExtensions::WithTimeout(request, 10), 0.5f), 2),
                    30),
                true),
            false),
        false);
    // Compares the handles, not the settings behind them: a builder that returned a configured
    // copy would fail here.
    EXPECT_EQ(same, request);
    EXPECT_FLOAT_EQ(request->timeout(), 10);
    EXPECT_FLOAT_EQ(request->keepAlive(), 0.5f);
    EXPECT_FLOAT_EQ(request->minBackOffTime(), 2);
    EXPECT_FLOAT_EQ(request->maxBackOffTime(), 30);
    EXPECT_TRUE(request->ignoreCertificateErrors());
    EXPECT_FALSE(request->ignoreContentMD5());
    EXPECT_FALSE(request->acceptGzip());

    const std::vector<Headers::Pair> headers = {{"x-a", "1, 2"}, {"X-B", "3"}};
    RequestExtensions::WithHeader(RequestExtensions::WithHeaders(request, headers), "X-B", "4");
    // Names match regardless of case, "x-a" being found as "X-A", and the value "1, 2" comes back
    // split at its comma.
    EXPECT_EQ(request->headers().GetAll("X-A"), (std::vector<std::string>{"1", "2"}));
    // WithHeader replaces what WithHeaders stored: "4", not "3" and "4" together.
    EXPECT_EQ(request->headers()["X-B"], "4");
}

TEST(RequestExtensions, Bodies) {
    auto request = HTTPFactory::CreatePost("http://h/p");
    RequestExtensions::WithContent(request, std::optional<std::string>("text"), "text/plain");
    EXPECT_EQ(Text(request->bytes()), "text");
    EXPECT_EQ(request->headers()["Content-Type"], "text/plain");
    // No content neither clears the body nor sets the type.
    RequestExtensions::WithContent(request, std::optional<std::vector<uint8_t>>(), "image/png");
    EXPECT_EQ(Text(request->bytes()), "text");
    EXPECT_EQ(request->headers()["Content-Type"], "text/plain");
    // New bytes replace the old body instead of extending it: the size is 2, not 4 + 2.
    RequestExtensions::WithContent(request, std::vector<uint8_t>{1, 2}, "");
    EXPECT_EQ(request->bytes()->size(), 2u);
    EXPECT_EQ(request->headers()["Content-Type"], "text/plain");

    Tessal::Common::Serialization::TessalSerializer serializer;
    // Without indentation the JSON is one compact line that can be compared exactly.
    serializer.indent = false;
    RequestExtensions::WithJsonContent(request, Inner{7, "seven"}, serializer);
    EXPECT_EQ(Text(request->bytes()), "{\"value\":7,\"label\":\"seven\"}");
    EXPECT_EQ(request->headers()["Content-Type"], "application/json");
    RequestExtensions::WithBsonContent(request, Inner{7, "seven"}, serializer);
    EXPECT_EQ(request->headers()["Content-Type"], "application/bson");
    // The BSON body is checked by a round trip through the same serializer, so the test does not
    // depend on the exact bytes.
    EXPECT_EQ(Tessal::Common::Utility::BsonSerializerExtensions::FromBson<Inner>(serializer, *request->bytes()),
              (Inner{7, "seven"}));
}

TEST(RequestExtensions, QueryParametersAppendInCallOrder) {
    auto request = HTTPFactory::CreateGet("http://h/p");
    RequestExtensions::WithQueryParameter(request, "q", "a b");
    // The space is escaped as %20, and the first parameter brings the question mark.
    EXPECT_EQ(request->uri().Query(), "?q=a%20b");
    RequestExtensions::WithQueryParameter(request, "a", "1&2");
    // The ampersand inside the value turns into %26; left as it is, it would start another
    // parameter. The one between the parameters stays plain.
    EXPECT_EQ(request->uri().Query(), "?q=a%20b&a=1%262");
    // A parameter without a value is left out altogether, name included.
    RequestExtensions::WithQueryParameter(request, "skipped", std::nullopt);
    EXPECT_EQ(request->uri().Query(), "?q=a%20b&a=1%262");
    try {
        RequestExtensions::WithQueryParameter(request, "", "x");
        // Reached only when nothing was thrown; without it the test would pass in that case.
        ADD_FAILURE();
    } catch (const Tessal::Common::Utility::ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Value cannot be null or empty.");
        EXPECT_EQ(e.ParamName(), "name");
    }
}

TEST(RequestExtensions, DumpsHideCredentials) {
    ScopedFullDumps full(true);
    // Both the user info and the query value hold something a dump must not show, while host, path
    // and parameter name stay readable.
    auto request = HTTPFactory::CreatePost("https://user:pw@h/login?code=SECRET");
    request->headers().Set("Authorization", "Bearer abc.def");
    request->headers().Set("X-Session-Token", "tok");
    request->headers().Set("Accept", "application/json");
    std::string dump = RequestExtensions::CreateDump(*request);
    // Compared as a whole, so the order of the sections and the blank lines between them count.
    // Masked headers keep their names, and Accept is printed in full.
    EXPECT_EQ(dump, "POST https://***@h/login?code=***\n\nStatus: None\n\nRequest headers:\n"
                    "Authorization: ***\nX-Session-Token: ***\nAccept: application/json\n\n"
                    "Request has no body\n\nNo response (NULL)");

    // Longer than the dump's limit: of 1500 characters the first 1000 are printed, and 1500 - 1000
    // = 500 are reported as cut.
    RequestExtensions::WithContent(request, std::optional<std::string>(std::string(1500, 'b')), "text/plain");
    request->SetResponse(HTTPFactory::CreateResponse(500, "Internal Server Error", Headers().Set("Set-Cookie", "s=1"),
                                                     std::vector<uint8_t>{0, 1, 2}));
    // Explicit options choose the sections. The status was not asked for, so it is missing below
    // although the request now has a response.
    dump = RequestExtensions::CreateDump(*request, RequestDumpOption::RequestBody | RequestDumpOption::AllResponse);
    EXPECT_NE(dump.find("Request body:\n" + std::string(1000, 'b') + "\n--truncated 500 more chars--"),
              std::string::npos);
    EXPECT_NE(dump.find("Response headers:\nSet-Cookie: ***"), std::string::npos);
    EXPECT_NE(dump.find("Response body:\n00000000 00 01 02 ...\n"), std::string::npos);
    EXPECT_EQ(dump.find("Status:"), std::string::npos);

    // Lives inside the scope of full and is destroyed first. With full dumps off, the default dump
    // shrinks to the request line and the status, even though headers and bodies are now present.
    ScopedFullDumps reduced(false);
    EXPECT_EQ(RequestExtensions::CreateDump(*request),
              "POST https://***@h/login?code=***\n\nStatus: 500: Internal Server Error");
}

} // namespace
