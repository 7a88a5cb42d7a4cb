#include "analytics/pipeline/PostAnalyticsProvider.h"

#include "backend/http/WebClient.h"
#include "backend/http/protocol/Uri.h"
#include "backend/http/requests/IRequest.h"
#include "backend/http/requests/IResponse.h"
#include "foundation/logging/Log.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/io/Utf8.h"
#include "storage/serialization/InvariantText.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <exception>

namespace VARNOK::Components::Analytics::Pelicor {

using Tessal::Common::HTTP::IRequest;
using Tessal::Common::HTTP::RequestState;
using Tessal::Common::HTTP::Uri;
using Tessal::Common::HTTP::WebClient;

namespace {

std::string Signature(const std::vector<uint8_t>& key, std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
              text.size(), digest, &length))
        return {};
    return Tessal::Common::Serialization::InvariantText::ToBase64(std::vector<uint8_t>(digest, digest + length));
}

// The signed text goes as ASCII: each UTF-16 unit beyond it is signed as "?".
std::string AsciiBytes(std::string_view text) {
    std::string ascii;
    for (char16_t unit : Tessal::Common::Utility::Utf8::ToUtf16(text))
        ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
    return ascii;
}

} // namespace

PostAnalyticsProvider::PostAnalyticsProvider(std::string baseUrl, std::string applicationId, std::string apiVersion,
                                             std::string userAgentString, std::vector<uint8_t> key,
                                             std::shared_ptr<IHTTPPostLayer> httpLayer)
    : _applicationId(std::move(applicationId)), _userAgentString(std::move(userAgentString)),
      _apiVersion(std::move(apiVersion)), _key(std::move(key)), _httpLayer(std::move(httpLayer)) {
    SetBaseURL(std::move(baseUrl));
}

void PostAnalyticsProvider::SetBaseURL(std::string baseUrl) {
    _baseURL = std::move(baseUrl);
    _baseAllowed = IsAllowedBase(_baseURL);
    _offReported = false;
}

bool PostAnalyticsProvider::IsAllowedBase(std::string_view baseUrl) {
    Uri uri;
    if (baseUrl.empty() || !Uri::TryCreate(baseUrl, uri)) return false;
    if (uri.Scheme() != "https" || !uri.UserInfo().empty() || !uri.Query().empty() || !uri.Fragment().empty())
        return false;
    return BuildConfiguration::IsAllowedHost(uri.Host());
}

PostAnalyticsProvider::IHTTPPostLayer::Headers
PostAnalyticsProvider::GenerateHeaders(std::string_view method, std::string_view uri,
                                       std::string_view uncompressedMD5Hash, bool gzipData) const {
    IHTTPPostLayer::Headers headers;
    headers.emplace_back("User-Agent", _userAgentString);
    headers.emplace_back("X-Api-Version", _apiVersion);
    if (!uncompressedMD5Hash.empty()) {
        headers.emplace_back("Content-Type", "application/json");
        if (gzipData) headers.emplace_back("Content-Encoding", "gzip");
        headers.emplace_back("Content-Md5", std::string(uncompressedMD5Hash));
    }
    std::string signedText = std::string(method) + " " + std::string(uri) + "\n" + std::string(uncompressedMD5Hash);
    headers.emplace_back("Authorization", Signature(_key, AsciiBytes(signedText)));
    return headers;
}

void PostAnalyticsProvider::PostAnalyticsEvents(std::vector<uint8_t> analyticsJsonBytes, int32_t uncompressedLength,
                                                std::string uncompressedMD5Hash, Finished onFinished) {
    if (!UploadsEnabled()) {
        if (!_offReported) {
            _offReported = true;
            if (_baseAllowed)
                Log::Analytics().LogErrorFormat("Analytics: uploads are off: no signing key was configured");
            else
                Log::Analytics().LogErrorFormat(
                    "Analytics: uploads are off: the base address is not an https address on an allowed host");
        }
        if (onFinished) onFinished(ProcessAnalyticsEventsResponse::RequestError);
        return;
    }
    const std::string path = "/" + _applicationId + "/analytics";
    const std::string url = _baseURL + path;
    IHTTPPostLayer::Headers headers = GenerateHeaders("POST", path, uncompressedMD5Hash, CompressContent);
    const size_t bodyLength = analyticsJsonBytes.size();
    _httpLayer->POST(url, headers, std::move(analyticsJsonBytes),
                     [onFinished = std::move(onFinished), bodyLength, uncompressedLength,
                      url](int32_t responseCode, std::string httpResponse, std::string errorMessage) {
                         const ProcessAnalyticsEventsResponse response =
                             Classify(responseCode, httpResponse, errorMessage, bodyLength, uncompressedLength, url);
                         if (onFinished) onFinished(response);
                     });
}

ProcessAnalyticsEventsResponse PostAnalyticsProvider::Classify(int32_t responseCode, const std::string& httpResponse,
                                                               const std::string& errorMessage, size_t bodyLength,
                                                               int32_t uncompressedLength, const std::string& url) {
    if (responseCode == 200) return ProcessAnalyticsEventsResponse::AcceptedByServer;
    if (responseCode >= 500 && responseCode <= 599) return ProcessAnalyticsEventsResponse::BackendUnavailable;
    if (responseCode == 0) {
        if (errorMessage.empty() || errorMessage.find("SSL") != std::string::npos)
            return ProcessAnalyticsEventsResponse::BackendUnavailable;
        const std::array<std::string, 4> args{std::to_string(bodyLength), std::to_string(uncompressedLength), url,
                                              errorMessage};
        Log::Analytics().LogErrorFormat(
            0, "Analytics: Request error uploading {0} bytes ({1} bytes uncompressed) to\n{2}\nError: {3}",
            LogArgs(args));
        return ProcessAnalyticsEventsResponse::RequestError;
    }
    // 4xx, and every other status: the server will not take the chunk.
    const std::array<std::string, 6> args{std::to_string(bodyLength),
                                          std::to_string(uncompressedLength),
                                          std::to_string(responseCode),
                                          url,
                                          httpResponse,
                                          errorMessage};
    Log::Analytics().LogErrorFormat(
        0, "Analytics: Rejected (HTTP {2}) {0} bytes ({1} bytes uncompressed) to\n{3}\nResponse:\n{4}\nError: {5}",
        LogArgs(args));
    return ProcessAnalyticsEventsResponse::RejectedByServer;
}

void MinimalHTTPPost::POST(const std::string& url, const Headers& headers, std::vector<uint8_t> bytes,
                           Finish onFinish) {
    std::shared_ptr<IRequest> request = WebClient::CreatePost(url);
    request->SetBytes(std::move(bytes));
    for (const auto& [name, value] : headers)
        request->headers().Add(name, value);
    // The backend is sent these headers alone; the client would ask for a gzip answer.
    request->SetAcceptGzip(false);
    request->SetTimeout(_timeout);
    Tessal::Common::HTTP::SendOptions options;
    options.disableCache = true;
    WebClient::SendRequestAsync(
        request,
        [onFinish = std::move(onFinish)](const std::shared_ptr<IRequest>& done, bool) {
            int32_t status = 0;
            std::string body;
            std::string error;
            if (auto response = done->response()) {
                status = response->status();
                if (status != 0 && response->bytes()) body.assign(response->bytes()->begin(), response->bytes()->end());
            } else if (done->state() == RequestState::TimedOut) {
                // Cut off after the time-out: no status, no error, so the manager may try once more.
            } else if (done->exception()) {
                try {
                    std::rethrow_exception(done->exception());
                } catch (const std::exception& e) {
                    error = e.what();
                } catch (...) {
                    error = done->statusMessage();
                }
            } else {
                error = done->statusMessage();
            }
            if (onFinish) onFinish(status, std::move(body), std::move(error));
        },
        options);
}

} // namespace VARNOK::Components::Analytics::Pelicor
