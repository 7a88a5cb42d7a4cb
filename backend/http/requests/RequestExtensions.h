#pragma once
#include "backend/http/WebClient.h"
#include "backend/http/requests/IRequest.h"
#include "storage/serialization/BsonSerializerExtensions.h"
#include "storage/serialization/JsonSerializerExtensions.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Fluent request builders: each sets one thing and returns the request it was given,
// so a factory call, builders and a send chain:
//
//   auto request = RequestExtensions::WithTimeout(HTTPFactory::CreateGet(uri), 10);
//   RequestExtensions::SendAsync(RequestExtensions::WithHeader(request, "Accept", "application/json"), done);
//
// Plus a readable dump of an exchange for diagnostics. Credentials never appear in
// a dump (Authorization and cookie values, user information and query values are
// replaced by "***"), and only builds with full dumps (debug builds, unless changed)
// show headers and bodies; other builds show the method, address and status.
namespace Tessal::Common::HTTP {

using RequestPtr = std::shared_ptr<IRequest>;

enum class RequestDumpOption : int32_t {
    Status = 1,
    RequestHeaders = 2,
    RequestBody = 4,
    ResponseHeaders = 8,
    ResponseBody = 16,
    AllRequest = 6,
    AllResponse = 24,
    All = 31
};
constexpr RequestDumpOption operator|(RequestDumpOption a, RequestDumpOption b) {
    return static_cast<RequestDumpOption>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasOption(RequestDumpOption options, RequestDumpOption option) {
    return (static_cast<int32_t>(options) & static_cast<int32_t>(option)) != 0;
}

class RequestExtensions {
public:
    static constexpr int32_t DEFAULT_DUMP_MAX_BODY_CHARS = 1000;
    static constexpr int32_t DEFAULT_DUMP_MAX_HEX_LINES = 50;

    // No content leaves the request untouched; an empty content type sets no header.
    static RequestPtr WithContent(RequestPtr request, std::optional<std::vector<uint8_t>> content,
                                  std::string_view contentType);
    // The text as UTF-8 bytes.
    static RequestPtr WithContent(RequestPtr request, std::optional<std::string> content, std::string_view contentType);
    static RequestPtr WithJsonContent(RequestPtr request, Serialization::Parsing::ValueRef jsonData,
                                      Utility::IJsonSerializer& jsonSerializer);
    template <Serialization::Parsing::TypedValue T>
    static RequestPtr WithJsonContent(RequestPtr request, const T& jsonData, Utility::IJsonSerializer& jsonSerializer) {
        return WithJsonContent(std::move(request), Serialization::Parsing::ValueRef::Of(jsonData), jsonSerializer);
    }
    static RequestPtr WithBsonContent(RequestPtr request, Serialization::Parsing::ValueRef jsonData,
                                      Utility::IBsonSerializer& bsonSerializer);
    template <Serialization::Parsing::TypedValue T>
    static RequestPtr WithBsonContent(RequestPtr request, const T& jsonData, Utility::IBsonSerializer& bsonSerializer) {
        return WithBsonContent(std::move(request), Serialization::Parsing::ValueRef::Of(jsonData), bsonSerializer);
    }
    // Each pair replaces its header (the value split at commas).
    static RequestPtr WithHeaders(RequestPtr request, std::span<const Headers::Pair> headers);
    static RequestPtr WithHeader(RequestPtr request, std::string_view key, std::string_view value);
    static RequestPtr WithTimeout(RequestPtr request, float timeout);
    static RequestPtr WithMaxResponseBytes(RequestPtr request, size_t maxResponseBytes);
    static RequestPtr WithKeepAlive(RequestPtr request, float keepAlive);
    static RequestPtr WithMinBackOffTime(RequestPtr request, float minBackOffTime);
    static RequestPtr WithMaxBackOffTime(RequestPtr request, float maxBackOffTime);
    static RequestPtr WithIgnoreCertificateErrors(RequestPtr request, bool ignoreCertificateErrors);
    static RequestPtr WithIgnoreContentMD5(RequestPtr request, bool ignoreContentMD5);
    static RequestPtr WithAcceptGzip(RequestPtr request, bool acceptGzip);
    // Appends name=value, both escaped, in call order. An empty name throws
    // ArgumentException; no value leaves the request untouched.
    static RequestPtr WithQueryParameter(RequestPtr request, std::string_view name,
                                         std::optional<std::string_view> value);

    static RequestPtr Send(RequestPtr request, const SendOptions& options = {});
    static RequestPtr ThenMakeTheRequest(RequestPtr request, const SendOptions& options = {}) {
        return Send(std::move(request), options);
    }
    static engine::RoutineHandle SendAsync(RequestPtr request, RequestCompleteHandler onComplete = {},
                                           const SendOptions& options = {});
    static engine::RoutineHandle ThenMakeTheRequestAsync(RequestPtr request, RequestCompleteHandler onComplete = {},
                                                         const SendOptions& options = {}) {
        return SendAsync(std::move(request), std::move(onComplete), options);
    }

    // 0 for a limit means its default.
    static std::string CreateDump(const IRequest& request, RequestDumpOption options = RequestDumpOption::All,
                                  int32_t maxBodyChars = 0, int32_t maxHexLines = 0);
    // Whether dumps show headers and bodies; on in debug builds.
    static bool fullDumps();
    static void SetFullDumps(bool enabled);
    // A header whose value is a credential and never shown.
    static bool IsCredentialHeader(std::string_view name);
};

} // namespace Tessal::Common::HTTP
