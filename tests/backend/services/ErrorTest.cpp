#include "backend/services/Error.h"

#include "backend/http/HTTPFactory.h"
#include "backend/services/HTTPExtensions.h"
#include "backend/services/ServiceResponse.h"
#include "backend/services/TessalBackendException.h"
#include "storage/serialization/JsonSerializerExtensions.h"
#include "storage/serialization/TessalSerializer.h"

#include <gtest/gtest.h>

using namespace Tessal::Common::Backend;
using namespace Tessal::Common::HTTP;

namespace {

TEST(Error, TextAndCategory) {
    Error conflict{"CloudSave", 3, "Conflict", std::nullopt, std::nullopt};
    EXPECT_EQ(conflict.ToString(), "CloudSave error 3: Conflict");
    Error timeout{"HTTP", 404, "Not found", std::string("timeout"), std::nullopt};
    EXPECT_EQ(timeout.ToString(), "HTTP error 404: Not found (timeout)");

    struct Case {
        std::optional<std::string_view> text;
        ErrorCategory category;
    };
    const Case cases[] = {{"onlinesettings", ErrorCategory::OnlineSettings},
                          {"TESSALAUTH", ErrorCategory::TessalAuth},
                          {"Statistics", ErrorCategory::Statistics},
                          {"Nonsense", ErrorCategory::Unknown},
                          {"", ErrorCategory::Unknown},
                          {std::nullopt, ErrorCategory::Unknown}};
    for (const auto& c : cases)
        EXPECT_EQ(Error::GetErrorCategory(c.text), c.category);
    EXPECT_EQ(conflict.GetErrorCategory(), ErrorCategory::CloudSave);

    TessalBackendException fromError(conflict);
    EXPECT_STREQ(fromError.what(), "CloudSave error 3: Conflict");
    EXPECT_EQ(fromError.backendError(), conflict);
    EXPECT_FALSE(TessalBackendException("plain").backendError());
}

TEST(Error, TheEnvelopeReadsAndWrites) {
    Tessal::Common::Serialization::TessalSerializer serializer;
    serializer.indent = false;
    ServiceResponse<int32_t> reply{std::nullopt,
                                   Error{"HTTP", 1, "m", std::nullopt, std::map<std::string, std::string>{{"k", "v"}}}};
    std::string json = Tessal::Common::Utility::JsonSerializerExtensions::ToJson(serializer, reply);
    EXPECT_NE(json.find("\"error\":{\"category\":\"HTTP\",\"code\":1,\"message\":\"m\""), std::string::npos) << json;
    auto back = Tessal::Common::Utility::JsonSerializerExtensions::FromJson<ServiceResponse<int32_t>>(
        serializer, "{\"result\": 42, \"error\": null}");
    EXPECT_EQ(back.result, 42);
    EXPECT_FALSE(back.error);
}

std::shared_ptr<IRequest> Answered(int status, const std::string& body) {
    // A request as a transport leaves it: Done with its response.
    auto request = HTTPFactory::CreateGet("http://h/x");
    Headers headers;
    headers.SetAll("Content-Type", {"application/json"});
    request->SetResponse(
        HTTPFactory::CreateResponse(status, "", headers, std::vector<uint8_t>(body.begin(), body.end())));
    request->SetState(RequestState::Done);
    return request;
}

TEST(Error, ServiceErrorsOfFailedRequests) {
    Tessal::Common::Serialization::TessalSerializer serializer;
    struct Case {
        int status;
        const char* body;
        std::optional<Error> expected;
    };
    const Case cases[] = {
        {400,
         R"({"result": null, "error": {"category": "tessalauth", "code": 1013, "message": "Token expired", "info": {"hint": "relogin"}}})",
         Error{"tessalauth", 1013, "Token expired", std::nullopt,
               std::map<std::string, std::string>{{"hint", "relogin"}}}},
        {500,
         R"({"result": {"any": [1, 2]}, "error": {"category": "CloudSave", "code": 3, "message": "Conflict", "exception": "boom"}})",
         Error{"CloudSave", 3, "Conflict", std::string("boom"), std::nullopt}},
        {500, R"({"result": 1})", std::nullopt},
        {502, "<html>Bad gateway</html>", std::nullopt},
        {503, "", std::nullopt},
        {200, R"({"error": {"category": "HTTP", "code": 1, "message": "ignored on success"}})", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HTTPExtensions::GetServiceError(*Answered(c.status, c.body), serializer), c.expected) << c.body;

    auto failed = HTTPFactory::CreateGet("http://h/x");
    failed->SetState(RequestState::Error);
    EXPECT_FALSE(HTTPExtensions::GetServiceError(*failed, serializer));
}

} // namespace
