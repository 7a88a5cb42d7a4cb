/*
 * Does the work of the settings client that needs no record type: building the request address,
 * reading and writing the cache, and wording failures. The cache is split between a file holding
 * the raw reply body and two preference entries holding its hash and expiry. The hash ties the
 * halves together: at load the client hashes the file's bytes and CachedExpiry trusts the stored
 * expiry only if the hashes agree. Store must therefore receive the hash of exactly the body it
 * writes.
 */
#include "backend/services/OnlineSettings.h"

#include "analytics/facade/Flurry.h"
#include "backend/http/WebClient.h"
#include "backend/http/exceptions/ExceptionText.h"
#include "engine/loop/Debug.h"
#include "engine/resources/PlayerPrefs.h"
#include "foundation/utilities/text/StringUtility.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "storage/files/FileUtil.h"
#include "storage/util/Checksum.h"

#include <utility>

namespace Tessal::Common::Backend::Internal {

using Utility::FileUtil;
using Utility::StringUtility;
using Utility::TimeUtility;

HTTP::Uri OnlineSettingsSupport::SettingsUri(const HTTP::Uri& baseUri,
                                             const std::map<std::string, std::string>& parameters) {
    const std::string& basePath = baseUri.AbsolutePath();
    // A base path of "/game/v1" gives "/game/api/v2/settings", while "/game/v1/" gives
    // "/game/v1/api/v2/settings".
    std::string path = basePath.substr(0, basePath.rfind('/') + 1) + API_GET_SETTINGS;
    std::string text = baseUri.Scheme() + "://" + baseUri.Host();
    if (!baseUri.IsDefaultPort()) text += ":" + std::to_string(baseUri.Port());
    HTTP::Uri uri(text + path);
    if (parameters.empty()) return uri;
    std::vector<std::pair<std::string, std::string>> pairs(parameters.begin(), parameters.end());
    return HTTP::WebClient::AddQueryParametersToUri(uri, pairs);
}

std::optional<std::vector<uint8_t>> OnlineSettingsSupport::ReadCache(const std::string& file) {
    try {
        return FileUtil::Load(file);
    } catch (const Utility::FileNotFoundException&) {
        // Only a missing file counts as having no cache; other errors travel on to Load, which
        // logs them and falls back to the default record.
        return std::nullopt;
    }
}

::DateTime OnlineSettingsSupport::CachedExpiry(const std::vector<uint8_t>& hash) {
    // Returning this moment makes the record count as expired, since DownloadIfExpired compares
    // with "at or before now".
    const ::DateTime now = ::DateTime::UtcNow();
    try {
        if (StringUtility::FromHexString(engine::PlayerPrefs::GetString(ONLINESETTINGS_HASH)) != hash) return now;
        ::DateTime expires;
        if (!::DateTime::TryParse(engine::PlayerPrefs::GetString(ONLINESETTINGS_EXPIRES), expires,
                                  ::DateTimeStyles::RoundtripKind))
            return now;
        return expires.ToUniversalTime();
    } catch (const std::exception&) {
        // Covers preference text that cannot be decoded, so damaged entries cost a download rather
        // than the cached record.
        return now;
    }
}

void OnlineSettingsSupport::Store(const std::string& file, const std::vector<uint8_t>& body,
                                  const std::vector<uint8_t>& hash, ::DateTime expires) {
    // The file goes first: if a later step fails, the hash left in the store belongs to the
    // earlier body, so the next load sees a mismatch and treats the new file as expired.
    FileUtil::Save(file, body);
    engine::PlayerPrefs::SetString(ONLINESETTINGS_EXPIRES, TimeUtility::ToJSON(expires));
    engine::PlayerPrefs::SetString(ONLINESETTINGS_HASH, StringUtility::ToHexString(hash));
    // The caller logs this and still puts the downloaded record into use.
    if (!engine::PlayerPrefs::Save()) throw Utility::IOException("the preference store could not be written");
}

::DateTime OnlineSettingsSupport::ExpiryOf(const HTTP::IResponse& response) {
    std::optional<::DateTime> expires = response.headers().Get("Expires", std::optional<::DateTime>(), false);
    // Without a usable header the record is expired from the start, so the next DownloadIfExpired
    // fetches again.
    return expires ? expires->ToUniversalTime() : ::DateTime::UtcNow();
}

std::string OnlineSettingsSupport::RequestFailure(const HTTP::IRequest& request, Utility::IJsonSerializer& serializer) {
    // The service's own error is preferred; the transport's status and exception are reported only
    // when the body has none.
    if (std::optional<Error> error = HTTPExtensions::GetServiceError(request, serializer))
        return "Download: Request failed: " + error->category + " error " + std::to_string(error->code) + " - " +
               error->message;
    std::string exception = request.exception() ? HTTP::Internal::ExceptionToString(request.exception()) : "";
    return "Download: Request failed: " + request.statusMessage() + "\nException: " + exception;
}

std::vector<uint8_t> OnlineSettingsSupport::ComputeHash(const std::vector<uint8_t>& body) {
    return Utility::Checksum::ComputeSHA1(std::span<const uint8_t>(body));
}

void OnlineSettingsSupport::ReportParseFailure(const std::string& error) {
    Flurry::LogEventWithAParameter("Error deserializing JSon OnlineSettings",
                                   "Exception thrown deserializing JSon OnlineSettings", error);
    LogError("Download: Downloaded data could not be parsed. Error: " + error);
}

void OnlineSettingsSupport::LogError(std::string_view message) {
    engine::Debug::LogError("[OnlineSettings] " + std::string(message));
}

} // namespace Tessal::Common::Backend::Internal
