/*
 * Configures a shared request step by step, hands it to WebClient and renders an exchange as text
 * for diagnostics. Each builder changes the object behind the pointer it is given and returns that
 * same pointer, so no copy is made and other holders see the change. The content builders funnel
 * into the byte overload of WithContent, which stores the body. CreateDump writes the request
 * line, then passes each side of the exchange to DumpSide; a process-wide flag decides whether
 * headers and bodies follow, and IsCredentialHeader decides which header values are masked.
 */
#include "backend/http/requests/RequestExtensions.h"

#include "backend/http/protocol/Util.h"
#include "foundation/extensions/StringExtensions.h"
#include "storage/Exceptions.h"

#include <atomic>

namespace Tessal::Common::HTTP {

using Extensions::StringExtensions;
using Internal::Util;

namespace {

#ifdef NDEBUG
// Shared by all threads; the build type sets the starting value and SetFullDumps can change it at
// run time.
std::atomic<bool> g_fullDumps{false};
#else
std::atomic<bool> g_fullDumps{true};
#endif

// Puts newlines between headers, so there is none at the end. The name is tested before the value
// is added, so a masked value never enters the text: an Authorization header gives "Authorization:
// ***".
std::string DumpHeaders(const Headers& headers) {
    std::string text;
    for (const auto& [name, value] : headers.Pairs()) {
        if (!text.empty()) text += '\n';
        text += name + ": " + (RequestExtensions::IsCredentialHeader(name) ? std::string("***") : value);
    }
    return text;
}

// One side of the exchange, "Request" or "Response": its headers and its body, as asked.
void DumpSide(std::string& text, std::string_view side, const Headers& headers,
              const std::optional<std::vector<uint8_t>>& bytes, bool withHeaders, bool withBody, int32_t maxBodyChars,
              int32_t maxHexLines) {
    // Each section brings its own leading blank line, so a skipped section leaves no gap.
    if (withHeaders) text += "\n\n" + std::string(side) + " headers:\n" + DumpHeaders(headers);
    if (!withBody) return;
    // A missing body and an empty one read the same in the dump.
    if (bytes && !bytes->empty())
        text +=
            "\n\n" + std::string(side) + " body:\n" + Util::PrintableContent(bytes, headers, maxBodyChars, maxHexLines);
    else
        text += "\n\n" + std::string(side) + " has no body";
}

// Returns the new query without a leading '?', and drops the one that Query() carries: "?a=1" with
// "b=2" gives "a=1&b=2", while "" or a bare "?" gives "b=2" with no stray '&'.
std::string AppendQuery(const Uri& uri, std::string_view pair) {
    std::string query = uri.Query().size() > 1 ? uri.Query().substr(1) + "&" : std::string();
    return query + std::string(pair);
}

} // namespace

RequestPtr RequestExtensions::WithContent(RequestPtr request, std::optional<std::vector<uint8_t>> content,
                                          std::string_view contentType) {
    // Returning before SetBytes keeps a body set earlier. An empty vector still counts as content
    // and replaces the body.
    if (!content) return request;
    request->SetBytes(std::move(content));
    if (!contentType.empty()) request->headers().Set("Content-Type", contentType);
    return request;
}

RequestPtr RequestExtensions::WithContent(RequestPtr request, std::optional<std::string> content,
                                          std::string_view contentType) {
    if (!content) return request;
    // The bytes are copied one to one with no re-encoding, so the text must already be UTF-8. An
    // empty string becomes an empty body, not a missing one.
    return WithContent(std::move(request), std::vector<uint8_t>(content->begin(), content->end()), contentType);
}

RequestPtr RequestExtensions::WithJsonContent(RequestPtr request, Serialization::Parsing::ValueRef jsonData,
                                              Utility::IJsonSerializer& jsonSerializer) {
    // The serializer runs first, so if it throws the request is still unchanged.
    std::string text = Utility::JsonSerializerExtensions::ToJson(jsonSerializer, jsonData);
    return WithContent(std::move(request), std::vector<uint8_t>(text.begin(), text.end()), "application/json");
}

RequestPtr RequestExtensions::WithBsonContent(RequestPtr request, Serialization::Parsing::ValueRef jsonData,
                                              Utility::IBsonSerializer& bsonSerializer) {
    return WithContent(std::move(request), Utility::BsonSerializerExtensions::ToBson(bsonSerializer, jsonData),
                       "application/bson");
}

RequestPtr RequestExtensions::WithHeaders(RequestPtr request, std::span<const Headers::Pair> headers) {
    // Pairs are applied in order, so when a name is repeated the last value stands.
    for (const auto& [name, value] : headers)
        request->headers().Set(name, value);
    return request;
}

RequestPtr RequestExtensions::WithHeader(RequestPtr request, std::string_view key, std::string_view value) {
    request->headers().Set(key, value);
    return request;
}

RequestPtr RequestExtensions::WithTimeout(RequestPtr request, float timeout) {
    request->SetTimeout(timeout);
    return request;
}
RequestPtr RequestExtensions::WithMaxResponseBytes(RequestPtr request, size_t maxResponseBytes) {
    request->SetMaxResponseBytes(maxResponseBytes);
    return request;
}
RequestPtr RequestExtensions::WithKeepAlive(RequestPtr request, float keepAlive) {
    request->SetKeepAlive(keepAlive);
    return request;
}
RequestPtr RequestExtensions::WithMinBackOffTime(RequestPtr request, float minBackOffTime) {
    request->SetMinBackOffTime(minBackOffTime);
    return request;
}
RequestPtr RequestExtensions::WithMaxBackOffTime(RequestPtr request, float maxBackOffTime) {
    request->SetMaxBackOffTime(maxBackOffTime);
    return request;
}
RequestPtr RequestExtensions::WithIgnoreCertificateErrors(RequestPtr request, bool ignoreCertificateErrors) {
    request->SetIgnoreCertificateErrors(ignoreCertificateErrors);
    return request;
}
RequestPtr RequestExtensions::WithIgnoreContentMD5(RequestPtr request, bool ignoreContentMD5) {
    request->SetIgnoreContentMD5(ignoreContentMD5);
    return request;
}
RequestPtr RequestExtensions::WithAcceptGzip(RequestPtr request, bool acceptGzip) {
    request->SetAcceptGzip(acceptGzip);
    return request;
}

RequestPtr RequestExtensions::WithQueryParameter(RequestPtr request, std::string_view name,
                                                 std::optional<std::string_view> value) {
    // The name is checked before the value, so an empty name throws even when there is no value to
    // add.
    if (name.empty()) throw Utility::ArgumentException("Value cannot be null or empty.", "name");
    if (!value) return request;
    const Uri& uri = request->uri();
    // Name and value are escaped apart and then joined, so a '=' or '&' inside either can't be
    // read as a separator. An empty value is still added, as "name=".
    std::string pair = Uri::EscapeDataString(name) + "=" + Uri::EscapeDataString(*value);
    request->SetUri(uri.WithQuery(AppendQuery(uri, pair)));
    return request;
}

RequestPtr RequestExtensions::Send(RequestPtr request, const SendOptions& options) {
    return WebClient::SendRequest(std::move(request), options);
}

engine::RoutineHandle RequestExtensions::SendAsync(RequestPtr request, RequestCompleteHandler onComplete,
                                                   const SendOptions& options) {
    // Request and handler are both moved on; a caller that needs the request later must keep its
    // own copy of the pointer.
    return WebClient::SendRequestAsync(std::move(request), std::move(onComplete), options);
}

std::string RequestExtensions::CreateDump(const IRequest& request, RequestDumpOption options, int32_t maxBodyChars,
                                          int32_t maxHexLines) {
    if (maxBodyChars == 0) maxBodyChars = DEFAULT_DUMP_MAX_BODY_CHARS;
    if (maxHexLines == 0) maxHexLines = DEFAULT_DUMP_MAX_HEX_LINES;
    std::string text = request.method() + " " + request.uri().RedactedText();
    if (HasOption(options, RequestDumpOption::Status)) text += "\n\nStatus: " + request.statusMessage();
    // With full dumps off, the header and body options have no effect.
    if (!fullDumps()) return text;

    DumpSide(text, "Request", request.headers(), request.bytes(), HasOption(options, RequestDumpOption::RequestHeaders),
             HasOption(options, RequestDumpOption::RequestBody), maxBodyChars, maxHexLines);
    // A missing response is noted just when some part of it was asked for: AllRequest (6) leaves
    // the note out, All (31) shows it.
    bool responseWanted =
        HasOption(options, RequestDumpOption::ResponseHeaders) || HasOption(options, RequestDumpOption::ResponseBody);
    if (auto response = request.response()) {
        DumpSide(text, "Response", response->headers(), response->bytes(),
                 HasOption(options, RequestDumpOption::ResponseHeaders),
                 HasOption(options, RequestDumpOption::ResponseBody), maxBodyChars, maxHexLines);
    } else if (responseWanted) {
        text += "\n\nNo response (NULL)";
    }
    return text;
}

bool RequestExtensions::fullDumps() {
    // Relaxed order is enough because the flag guards no other data.
    return g_fullDumps.load(std::memory_order_relaxed);
}

void RequestExtensions::SetFullDumps(bool enabled) {
    g_fullDumps.store(enabled, std::memory_order_relaxed);
}

bool RequestExtensions::IsCredentialHeader(std::string_view name) {
    static constexpr std::string_view kCredentials[] = {"Authorization", "Proxy-Authorization", "Cookie", "Set-Cookie"};
    for (std::string_view credential : kCredentials)
        if (StringExtensions::EqualsIgnoreCase(name, credential)) return true;
    // The suffixes are compared in lower case: "X-Session-Token" becomes "x-session-token" and
    // matches "-token".
    std::string lower = StringExtensions::ToLowerInvariant(name);
    return lower.ends_with("-token") || lower.ends_with("-secret") || lower.ends_with("-signature");
}

} // namespace Tessal::Common::HTTP
