#include "backend/services/CodeRedemptionServer.h"

#include "backend/services/TessalWebClient.h"
#include "engine/web/WebRequest.h"
#include "storage/Exceptions.h"
#include "storage/serialization/TessalSerializer.h"
#include "support/HttpTestServer.h"
#include "support/WebClientTestSupport.h"

#include <boost/describe/class.hpp>

#include <mutex>
#include <string>

namespace {

using namespace Tessal::Common::Backend::CodeRedemption;
using Tessal::Common::Backend::TessalWebClient;
using Tessal::Common::HTTP::Uri;
using Tessal::Common::Serialization::TessalSerializer;

struct Grant {
    std::string item;
    int32_t amount = 0;
};
BOOST_DESCRIBE_STRUCT(Grant, (), (item, amount))

// The code-redemption service on a loopback HTTPS server answering with what the test sets.
class CodeRedemptionServerTest : public WebClientTest {
protected:
    void SetUp() override {
        WebClientTest::SetUp();
        TessalWebClient::InitWithClientInfo("orvane_skarrows", "5.12.0", "android", "Pixel 7", "android", "13.0", "DE",
                                            "de", 1);
        auto handler = [this](const httplib::Request& request, httplib::Response& res) {
            std::lock_guard lock(mutex);
            lastPath = request.path;
            lastTarget = request.target;
            lastCode = request.get_param_value("code");
            lastBody = request.body;
            lastAccept = request.get_header_value("Accept");
            res.status = status;
            if (!body.empty() || !contentType.empty()) res.set_content(body, contentType);
        };
        server.server().Get("/redeem/api/v1/code/payload", handler);
        server.server().Post("/redeem/api/v1/code/confirm-payout", handler);
        server.Start();
        engine::WebRequest::SetTrustedRootCertificates(authority.RootPem());
        client = std::make_unique<CodeRedemptionServer<Grant>>(Uri(server.Url("/redeem/", "localhost")),
                                                               std::make_shared<TessalSerializer>());
    }
    void TearDown() override {
        engine::WebRequests::CloseIdleConnections();
        server.Stop();
        engine::WebRequest::SetTrustedRootCertificates("");
        WebClientTest::TearDown();
    }
    // The requests carry a 10-second time-out on the engine clock. Frames here pass
    // no engine time: however slow the loopback exchange on a loaded machine (tens of
    // thousands of short frames made it time out), only the wall-clock bound ends it.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kLimit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame(0);
            std::this_thread::yield();
        }
        return true;
    }
    void Serve(int code, std::string text, std::string type = "application/json") {
        std::lock_guard lock(mutex);
        status = code;
        body = std::move(text);
        contentType = std::move(type);
    }
    struct PayloadResult {
        int calls = 0;
        std::optional<Grant> payload;
        std::optional<std::string> error;
    };
    PayloadResult GetPayload(const std::string& code) {
        auto result = std::make_shared<PayloadResult>();
        client->GetPayloadAsync(code, [result](const std::optional<Grant>& p, const std::optional<std::string>& e) {
            ++result->calls;
            result->payload = p;
            result->error = e;
        });
        EXPECT_TRUE(StepUntil([&] { return result->calls > 0; }));
        Frames(2);
        return *result;
    }
    struct ConfirmResult {
        int calls = 0;
        bool success = false;
        std::optional<std::string> error;
    };
    ConfirmResult Confirm(const std::string& code) {
        auto result = std::make_shared<ConfirmResult>();
        client->PostPayoutConfirmationAsync(code, [result](bool ok, const std::optional<std::string>& e) {
            ++result->calls;
            result->success = ok;
            result->error = e;
        });
        EXPECT_TRUE(StepUntil([&] { return result->calls > 0; }));
        Frames(2);
        return *result;
    }

    testcerts::Authority authority;
    HttpTestServer server{authority};
    std::unique_ptr<CodeRedemptionServer<Grant>> client;
    std::mutex mutex;
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::string lastPath, lastTarget, lastCode, lastBody, lastAccept;
};

TEST_F(CodeRedemptionServerTest, EachPayloadOutcomeGivesItsMessage) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        std::optional<std::string> error;
        bool payload;
    };
    const std::vector<Case> cases = {
        {"payload", 200, R"({"result":"{\"item\":\"board\",\"amount\":2}"})", std::nullopt, true},
        {"payload not a record", 200, R"({"result":"not json"})", "The payload could not be parsed.", false},
        {"no envelope", 200, "[1,2]", "The response could not be parsed.", false},
        {"service error", 404, R"({"error":{"category":"CodeRedemption","code":2,"message":"Not found"}})",
         "Not found, Errorcode: 2", false},
        {"plain failure", 500, "oops", "Request failed: 500: Internal Server Error", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Serve(c.status, c.body);
        PayloadResult result = GetPayload("  SUMMER-24 ");
        EXPECT_EQ(result.calls, 1);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.payload.has_value(), c.payload);
        if (c.payload) {
            EXPECT_EQ(result.payload->item, "board");
            EXPECT_EQ(result.payload->amount, 2);
        }
        std::lock_guard lock(mutex);
        EXPECT_EQ(lastCode, "SUMMER-24") << "sent trimmed";
        EXPECT_EQ(lastAccept, "application/json");
    }
}

TEST_F(CodeRedemptionServerTest, ACodeWithQueryCharactersStaysOneParameter) {
    Serve(200, R"({"result":"{\"item\":\"x\",\"amount\":1}"})");
    GetPayload("A&code=B#C");
    std::lock_guard lock(mutex);
    EXPECT_EQ(lastCode, "A&code=B#C");
    EXPECT_EQ(lastPath, "/redeem/api/v1/code/payload");
}

// The request line as the service reads it, and the code it decodes from it.
TEST_F(CodeRedemptionServerTest, EveryTypedCodeTravelsAsOneEscapedQueryValue) {
    struct Case {
        const char* code;
        const char* target;
        const char* received;
    };
    const Case cases[] = {
        {"summer24", "/redeem/api/v1/code/payload?code=summer24", "summer24"},
        {"  padded\t\n", "/redeem/api/v1/code/payload?code=padded", "padded"},
        {"two words", "/redeem/api/v1/code/payload?code=two%20words", "two words"},
        {"a+b", "/redeem/api/v1/code/payload?code=a%2Bb", "a+b"},
        {"x&code=y", "/redeem/api/v1/code/payload?code=x%26code%3Dy", "x&code=y"},
        {"../v2/users?id=1", "/redeem/api/v1/code/payload?code=..%2Fv2%2Fusers%3Fid%3D1", "../v2/users?id=1"},
        {"100%", "/redeem/api/v1/code/payload?code=100%25", "100%"},
        {"%41", "/redeem/api/v1/code/payload?code=%2541", "%41"},
        {"x#frag", "/redeem/api/v1/code/payload?code=x%23frag", "x#frag"},
        {"\xc3\xbc\xe2\x82\xac", "/redeem/api/v1/code/payload?code=%C3%BC%E2%82%AC", "\xc3\xbc\xe2\x82\xac"},
        {"a-b.c_d~e", "/redeem/api/v1/code/payload?code=a-b.c_d~e", "a-b.c_d~e"},
        {"x#frag?y", "/redeem/api/v1/code/payload?code=x%23frag%3Fy", "x#frag?y"},
        {"\x7f\x01", "/redeem/api/v1/code/payload?code=%7F%01", "\x7f\x01"},
    };
    Serve(200, R"({"result":"{\"item\":\"x\",\"amount\":1}"})");
    for (const Case& c : cases) {
        GetPayload(c.code);
        std::lock_guard lock(mutex);
        EXPECT_EQ(lastTarget, c.target) << c.code;
        EXPECT_EQ(lastCode, c.received) << c.code;
    }
}

TEST_F(CodeRedemptionServerTest, EachConfirmationOutcomeGivesItsMessage) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        std::string type;
        bool success;
        std::optional<std::string> error;
    };
    const std::vector<Case> cases = {
        {"accepted", 200, "{}", "application/json", true, std::nullopt},
        {"accepted, empty JSON body", 200, "", "application/json", true, std::nullopt},
        {"not JSON", 200, "<html>", "text/html", false, "Response is not JSON."},
        {"service error", 409, R"({"error":{"category":"CodeRedemption","code":5,"message":"Used"}})",
         "application/json", false, "Used"},
        {"failure without body", 500, "", "", false, "Empty response."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Serve(c.status, c.body, c.type);
        ConfirmResult result = Confirm(" SUMMER-24\t");
        EXPECT_EQ(result.calls, 1);
        EXPECT_EQ(result.success, c.success);
        EXPECT_EQ(result.error, c.error);
        std::lock_guard lock(mutex);
        EXPECT_EQ(lastBody.find("\"SUMMER-24\"") != std::string::npos, true) << lastBody;
    }
}

TEST_F(CodeRedemptionServerTest, AConfirmationWithoutAnyReplyIsAnEmptyResponse) {
    auto timed = std::make_unique<CodeRedemptionServer<Grant>>(Uri("https://127.0.0.1:1/redeem/"),
                                                               std::make_shared<TessalSerializer>());
    client = std::move(timed);
    ConfirmResult result = Confirm("X");
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.error, "Empty response.");
}

TEST_F(CodeRedemptionServerTest, BlankCodesAndMissingHandlersRaiseBeforeSending) {
    using Tessal::Common::Utility::ArgumentNullException;
    EXPECT_THROW(client->GetPayloadAsync("   ", [](const auto&, const auto&) {}), ArgumentNullException);
    EXPECT_THROW(client->GetPayloadAsync("A", nullptr), ArgumentNullException);
    EXPECT_THROW(client->PostPayoutConfirmationAsync("\t", [](bool, const auto&) {}), ArgumentNullException);
    EXPECT_THROW(CodeRedemptionServer<Grant>(Uri(), std::make_shared<TessalSerializer>()), ArgumentNullException);
    std::lock_guard lock(mutex);
    EXPECT_TRUE(lastPath.empty());
}

} // namespace
