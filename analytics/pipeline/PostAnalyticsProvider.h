#pragma once
#include "analytics/pipeline/AnalyticsManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One chunk of the event log to the maker's analytics backend: a gzip POST to
// base + "/{application id}/analytics", signed with HMAC-SHA1 over the method, the
// path and the uncompressed text's MD5, and the answer turned into a response for
// the manager (200 accepted; 5xx, or no status with no error or a TLS error,
// unavailable; no status with another error a request error; any other status
// refused, which deletes the chunk, so its body is logged first).
//
// Uploads are off, answered at once as a request error with the chunk kept, unless
// the base is an https address on one of the build's allowed hosts (the base comes
// from online settings: an empty or forged one must not send signed player data
// elsewhere, nor post to a relative path) and a signing key was handed in. The key
// comes from the deployment's configuration, is kept only in memory and is never
// logged. Main thread only.
namespace VARNOK::Components::Analytics::Pelicor {

class PostAnalyticsProvider final : public IPostAnalytics {
public:
    // The transport: calls onFinish once on the main thread with the status (0 for
    // none), the response text and the error text (both empty when there is none).
    class IHTTPPostLayer {
    public:
        using Headers = std::vector<std::pair<std::string, std::string>>;
        using Finish = std::function<void(int32_t responseCode, std::string httpResponse, std::string errorMessage)>;
        virtual ~IHTTPPostLayer() = default;
        virtual void POST(const std::string& url, const Headers& headers, std::vector<uint8_t> bytes,
                          Finish onFinish) = 0;
    };

    static constexpr const char* AUTH_FORMAT = "{0} {1}\n{2}";
    static constexpr bool CompressContent = true;

    PostAnalyticsProvider(std::string baseUrl, std::string applicationId, std::string apiVersion,
                          std::string userAgentString, std::vector<uint8_t> key,
                          std::shared_ptr<IHTTPPostLayer> httpLayer);

    void PostAnalyticsEvents(std::vector<uint8_t> analyticsJsonBytes, int32_t uncompressedLength,
                             std::string uncompressedMD5Hash, Finished onFinished) override;
    const std::string& BaseURL() const override { return _baseURL; }
    void SetBaseURL(std::string baseUrl) override;

    // In order: User-Agent, X-Api-Version, and with an MD5 Content-Type,
    // Content-Encoding (for gzip) and Content-Md5; then Authorization.
    IHTTPPostLayer::Headers GenerateHeaders(std::string_view method, std::string_view uri,
                                            std::string_view uncompressedMD5Hash, bool gzipData) const;
    // Whether the base is an https address on an allowed host, with no query or
    // fragment for the path to run into.
    static bool IsAllowedBase(std::string_view baseUrl);
    bool UploadsEnabled() const { return _baseAllowed && !_key.empty(); }
    // The answer for a status, response and error text, with its log lines.
    static ProcessAnalyticsEventsResponse Classify(int32_t responseCode, const std::string& httpResponse,
                                                   const std::string& errorMessage, size_t bodyLength,
                                                   int32_t uncompressedLength, const std::string& url);

private:
    std::string _baseURL;
    std::string _applicationId;
    std::string _userAgentString;
    std::string _apiVersion;
    std::vector<uint8_t> _key;
    std::shared_ptr<IHTTPPostLayer> _httpLayer;
    bool _baseAllowed = false;
    bool _offReported = false;
};

// The transport over the backend's web client: one POST per call, with the body and
// headers as given, never cached, cut off after `timeout` seconds (60 by default),
// when it answers as status 0 without an error text.
class MinimalHTTPPost final : public PostAnalyticsProvider::IHTTPPostLayer {
public:
    static constexpr float kDefaultTimeoutSeconds = 60;

    explicit MinimalHTTPPost(float timeout = kDefaultTimeoutSeconds) : _timeout(timeout) {}
    void POST(const std::string& url, const Headers& headers, std::vector<uint8_t> bytes, Finish onFinish) override;

private:
    float _timeout;
};

} // namespace VARNOK::Components::Analytics::Pelicor
