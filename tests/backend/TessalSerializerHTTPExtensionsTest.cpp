#include "backend/TessalSerializerHTTPExtensions.h"

#include "storage/serialization/SerializationExceptions.h"
#include "storage/serialization/TestRecords.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace Tessal::Common::Serialization;
using serialtest::Inner;

namespace {

class FakeRequest : public Tessal::Common::HTTP::IRequest {
public:
    const std::optional<std::vector<uint8_t>>& bytes() const override { return m_bytes; }
    void SetBytes(std::vector<uint8_t> value) override { m_bytes = std::move(value); }
    Tessal::Common::HTTP::HttpHeaders& headers() override { return m_headers; }

private:
    std::optional<std::vector<uint8_t>> m_bytes;
    Tessal::Common::HTTP::HttpHeaders m_headers;
};

class FakeResponse : public Tessal::Common::HTTP::IResponse {
public:
    FakeResponse(std::optional<std::string> body, std::string contentType) {
        if (body) m_bytes = std::vector<uint8_t>(body->begin(), body->end());
        if (!contentType.empty()) m_headers["content-type"] = contentType;
    }
    const std::optional<std::vector<uint8_t>>& bytes() const override { return m_bytes; }
    const Tessal::Common::HTTP::HttpHeaders& headers() const override { return m_headers; }

private:
    std::optional<std::vector<uint8_t>> m_bytes;
    Tessal::Common::HTTP::HttpHeaders m_headers;
};

} // namespace

TEST(TessalSerializerHTTPExtensions, RequestAndResponseBodies) {
    FakeRequest request;
    TessalSerializerHTTPExtensions::WithJsonContent(request, Inner{2, "b"});
    std::string body(request.bytes()->begin(), request.bytes()->end());
    EXPECT_EQ(body, "{\n  \"value\": 2,\n  \"label\": \"b\"\n}");
    EXPECT_EQ(request.headers()["Content-Type"], "application/json");

    FakeResponse ok(std::string("{\"value\": 3, \"label\": \"\xE9\"}"), "application/json; charset=ISO-8859-1");
    EXPECT_EQ(TessalSerializerHTTPExtensions::ParseJson<Inner>(ok), (Inner{3, "\xC3\xA9"}));

    const FakeResponse emptyBodies[] = {{std::nullopt, ""}, {std::string(), "application/json"}};
    for (const auto& response : emptyBodies) {
        try {
            TessalSerializerHTTPExtensions::ParseJson<Inner>(response);
            ADD_FAILURE();
        } catch (const FormatException& e) {
            EXPECT_STREQ(e.what(), "Response data is null or empty.");
        }
        Inner result{1, "kept?"};
        EXPECT_FALSE(TessalSerializerHTTPExtensions::TryParseJson(response, result));
        EXPECT_EQ(result, Inner{});
    }
    FakeResponse bad(std::string("{\"value\": \"x\"}"), "");
    Inner result;
    EXPECT_FALSE(TessalSerializerHTTPExtensions::TryParseJson(bad, result));
    EXPECT_TRUE(TessalSerializerHTTPExtensions::TryParseJson(ok, result));
    EXPECT_EQ(result.value, 3);
}
