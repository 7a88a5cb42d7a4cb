/*
 * Checks how records travel through HTTP bodies: one is written into a request as JSON, others are
 * read back from hand-built responses. Reply supplies those responses, so nothing goes over a
 * network. The throwing ParseJson and the non-throwing TryParseJson are run on the same responses,
 * which pins down how they differ when the body is missing or empty.
 */
#include "backend/TessalSerializerHTTPExtensions.h"

#include "backend/http/HTTPFactory.h"
#include "storage/serialization/SerializationExceptions.h"
#include "storage/serialization/TestRecords.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Tessal::Common::Serialization;
using serialtest::Inner;
using Tessal::Common::HTTP::Headers;
using Tessal::Common::HTTP::HTTPFactory;

namespace {

// A nullopt body gives a response without bytes, an empty string one with zero bytes, and an empty
// contentType leaves the header out.
std::shared_ptr<Tessal::Common::HTTP::IResponse> Reply(std::optional<std::string> body, std::string contentType) {
    Headers headers;
    if (!contentType.empty()) headers.SetAll("content-type", {contentType});
    std::optional<std::vector<uint8_t>> bytes;
    if (body) bytes = std::vector<uint8_t>(body->begin(), body->end());
    return HTTPFactory::CreateResponse(std::move(headers), std::move(bytes));
}

} // namespace

TEST(TessalSerializerHTTPExtensions, RequestAndResponseBodies) {
    auto request =
        TessalSerializerHTTPExtensions::WithJsonContent(HTTPFactory::CreatePost("http://h/x"), Inner{2, "b"});
    std::string body(request->bytes()->begin(), request->bytes()->end());
    EXPECT_EQ(body, "{\n  \"value\": 2,\n  \"label\": \"b\"\n}");
    EXPECT_EQ(request->headers()["Content-Type"], "application/json");

    // Byte E9 is é in ISO-8859-1, so the charset in the header has to be honoured to get the UTF-8
    // pair C3 A9.
    auto ok = Reply(std::string("{\"value\": 3, \"label\": \"\xE9\"}"), "application/json; charset=ISO-8859-1");
    EXPECT_EQ(TessalSerializerHTTPExtensions::ParseJson<Inner>(*ok), (Inner{3, "\xC3\xA9"}));

    const std::shared_ptr<Tessal::Common::HTTP::IResponse> emptyBodies[] = {Reply(std::nullopt, ""),
                                                                            Reply(std::string(), "application/json")};
    for (const auto& response : emptyBodies) {
        try {
            TessalSerializerHTTPExtensions::ParseJson<Inner>(*response);
            ADD_FAILURE();
        } catch (const FormatException& e) {
            EXPECT_STREQ(e.what(), "Response data is null or empty.");
        }
        // Filled beforehand to show that a failed try resets the target to a default Inner.
        Inner result{1, "kept?"};
        EXPECT_FALSE(TessalSerializerHTTPExtensions::TryParseJson(*response, result));
        EXPECT_EQ(result, Inner{});
    }
    // Not empty, but a string stands where a number belongs.
    auto bad = Reply(std::string("{\"value\": \"x\"}"), "");
    Inner result;
    EXPECT_FALSE(TessalSerializerHTTPExtensions::TryParseJson(*bad, result));
    EXPECT_TRUE(TessalSerializerHTTPExtensions::TryParseJson(*ok, result));
    EXPECT_EQ(result.value, 3);
}
