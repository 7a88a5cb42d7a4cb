#pragma once
#include "backend/http/protocol/Uri.h"
#include "backend/http/requests/IRequest.h"
#include "backend/http/requests/RequestExtensions.h"
#include "backend/http/requests/ResponseExtensions.h"
#include "backend/services/HTTPExtensions.h"
#include "backend/services/ServiceResponse.h"
#include "backend/services/TessalBackendException.h"
#include "backend/services/TessalWebClient.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "foundation/utilities/time/DateTime.h"
#include "storage/Exceptions.h"
#include "storage/serialization/IJsonSerializer.h"
#include "storage/serialization/JsonSerializerExtensions.h"

#include <boost/core/demangle.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

// The client of the backend's settings service for one record type T: the record is
// loaded from the cache file when the client is made (or built from "{}" with T's
// defaults), and replaced by a download of "api/v2/settings" whose body differs from
// the one it came from. The accepted body is kept in the cache file (a single-copy
// slot file) with its SHA-1 and expiry in the preference store
// ("onlinesettings_hash", "onlinesettings_expires"); a cache whose hash does not
// match is already expired. No failure of loading, downloading, parsing or caching
// reaches the caller: the client keeps serving the record it has. Main thread.
namespace Tessal::Common::Backend {

struct OnlineSettingsKey {
    static constexpr const char* APP = "app";
    static constexpr const char* SET = "set";
    static constexpr const char* REVISION = "revision";
    static constexpr const char* TIME = "time";
};

namespace Internal {

// The parts of the client that do not depend on the record type.
struct OnlineSettingsSupport {
    static constexpr const char* API_GET_SETTINGS = "api/v2/settings";
    // A settings document is kilobytes; a larger reply is refused.
    static constexpr size_t kMaxSettingsBytes = size_t{4} << 20;
    static constexpr const char* ONLINESETTINGS_EXPIRES = "onlinesettings_expires";
    static constexpr const char* ONLINESETTINGS_HASH = "onlinesettings_hash";

    // The base address joined with the settings path (relative reference rules:
    // the base's last path segment is replaced unless it ends in "/"), the
    // parameters appended escaped and sorted by name.
    static HTTP::Uri SettingsUri(const HTTP::Uri& baseUri, const std::map<std::string, std::string>& parameters);
    // The cache file's payload, or none when there is no file at all. Other read
    // failures raise.
    static std::optional<std::vector<uint8_t>> ReadCache(const std::string& file);
    // The stored expiry when the stored hash is exactly `hash`; else, and on any
    // failure reading them, the current time.
    static ::DateTime CachedExpiry(const std::vector<uint8_t>& hash);
    // Body into the cache file, then hash and expiry into the preference store, saved.
    static void Store(const std::string& file, const std::vector<uint8_t>& body, const std::vector<uint8_t>& hash,
                      ::DateTime expires);
    // The "Expires" header as a date (no delta seconds), else the current time.
    static ::DateTime ExpiryOf(const HTTP::IResponse& response);
    // "Download: Request failed: ..." with the service's error when the body carries one.
    static std::string RequestFailure(const HTTP::IRequest& request, Utility::IJsonSerializer& serializer);
    static std::vector<uint8_t> ComputeHash(const std::vector<uint8_t>& body);
    static void ReportParseFailure(const std::string& error);
    static void LogError(std::string_view message);
};

} // namespace Internal

template <class T>
class OnlineSettings {
public:
    static constexpr const char* API_GET_SETTINGS = Internal::OnlineSettingsSupport::API_GET_SETTINGS;
    static constexpr const char* ONLINESETTINGS_EXPIRES = Internal::OnlineSettingsSupport::ONLINESETTINGS_EXPIRES;
    static constexpr const char* ONLINESETTINGS_HASH = Internal::OnlineSettingsSupport::ONLINESETTINGS_HASH;

    struct Data {
        std::shared_ptr<const T> data; // never none
        ::DateTime expires;
        std::optional<std::vector<uint8_t>> hash; // none for the built-in default record
    };

    // An empty base address or no serializer is an ArgumentNullException; no file
    // means no caching. Raises TessalBackendException when T cannot be made from "{}".
    OnlineSettings(const HTTP::Uri& baseUri, std::optional<std::string> file,
                   std::shared_ptr<Utility::IJsonSerializer> jsonSerializer);
    OnlineSettings(const OnlineSettings&) = delete;
    OnlineSettings& operator=(const OnlineSettings&) = delete;

    // After a download has replaced the record.
    engine::Event<>& downloaded() { return m->downloaded; }

    bool isDownloading() const { return m->isDownloading; }
    const T& data() const { return *m->data.data; }
    ::DateTime expires() const { return m->data.expires; }
    // Sent with every download; changes apply to the next one.
    std::map<std::string, std::string>& parameters() { return m->parameters; }

    // Sends the request; does not check isDownloading (callers do).
    engine::RoutineHandle Download();
    // Download() when the record's expiry is at or before now, else none.
    engine::RoutineHandle DownloadIfExpired();

private:
    struct State {
        engine::Event<> downloaded;
        bool isDownloading = false;
        Data data;
        HTTP::Uri baseUri;
        std::optional<std::string> file;
        std::shared_ptr<Utility::IJsonSerializer> serializer;
        std::map<std::string, std::string> parameters;

        void Load();
        Data DefaultData();
        void Handle(const HTTP::IRequest& request);
    };
    // Shared with the reply handler, which finds it gone when the client was dropped.
    std::shared_ptr<State> m;
};

template <class T>
OnlineSettings<T>::OnlineSettings(const HTTP::Uri& baseUri, std::optional<std::string> file,
                                  std::shared_ptr<Utility::IJsonSerializer> jsonSerializer)
    : m(std::make_shared<State>()) {
    if (baseUri.empty()) throw Utility::ArgumentNullException("baseUri");
    if (!jsonSerializer) throw Utility::ArgumentNullException("jsonSerializer");
    m->baseUri = baseUri;
    m->file = std::move(file);
    m->serializer = std::move(jsonSerializer);
    m->Load();
}

template <class T>
typename OnlineSettings<T>::Data OnlineSettings<T>::State::DefaultData() {
    auto record = Utility::JsonSerializerExtensions::FromJson<std::optional<T>>(*serializer, "{}");
    if (!record)
        throw TessalBackendException("Could not create instance of " + boost::core::demangle(typeid(T).name()));
    return Data{std::make_shared<const T>(std::move(*record)), ::DateTime::UtcNow(), std::nullopt};
}

template <class T>
void OnlineSettings<T>::State::Load() {
    using Support = Internal::OnlineSettingsSupport;
    if (file) {
        try {
            std::optional<std::vector<uint8_t>> bytes = Support::ReadCache(*file);
            if (bytes) {
                std::vector<uint8_t> hash = Support::ComputeHash(*bytes);
                std::string text(bytes->begin(), bytes->end());
                auto envelope =
                    Utility::JsonSerializerExtensions::FromJson<std::optional<ServiceResponse<T>>>(*serializer, text);
                if (!envelope) throw Utility::FormatException("the cached envelope is null");
                if (!envelope->result) throw Utility::FormatException("the cached envelope carries no settings");
                data = Data{std::make_shared<const T>(std::move(*envelope->result)), Support::CachedExpiry(hash),
                            std::move(hash)};
                return;
            }
        } catch (const std::exception& e) {
            Support::LogError(std::string("Load: Error loading cached onlinesettings: ") + e.what());
        }
    }
    data = DefaultData();
}

template <class T>
engine::RoutineHandle OnlineSettings<T>::Download() {
    m->isDownloading = true;
    HTTP::Uri uri = Internal::OnlineSettingsSupport::SettingsUri(m->baseUri, m->parameters);
    HTTP::RequestPtr request = HTTP::RequestExtensions::WithMaxResponseBytes(
        TessalWebClient::WithTessalTags(TessalWebClient::WithTessalDeviceId(TessalWebClient::CreateGet(uri))),
        Internal::OnlineSettingsSupport::kMaxSettingsBytes);
    std::weak_ptr<State> state = m;
    return HTTP::RequestExtensions::SendAsync(request, [state](const std::shared_ptr<HTTP::IRequest>& finished, bool) {
        if (std::shared_ptr<State> s = state.lock()) s->Handle(*finished);
    });
}

template <class T>
engine::RoutineHandle OnlineSettings<T>::DownloadIfExpired() {
    if (m->data.expires <= ::DateTime::UtcNow()) return Download();
    return {};
}

template <class T>
void OnlineSettings<T>::State::Handle(const HTTP::IRequest& request) {
    using Support = Internal::OnlineSettingsSupport;
    isDownloading = false;
    if (!request.isSuccessful()) {
        Support::LogError(Support::RequestFailure(request, *serializer));
        return;
    }
    const std::shared_ptr<HTTP::IResponse> response = request.response();
    if (!response || !HTTP::ResponseExtensions::IsJson(*response)) {
        Support::LogError("Download: Response is not JSON.");
        return;
    }
    if (!response->bytes() || response->bytes()->empty()) {
        Support::LogError("Download: Empty response.");
        return;
    }
    std::vector<uint8_t> hash = Support::ComputeHash(*response->bytes());
    if (data.hash && *data.hash == hash) return; // the same body: nothing new, expiry not renewed
    std::optional<ServiceResponse<T>> envelope;
    try {
        envelope = HTTP::ResponseExtensions::ParseJson<std::optional<ServiceResponse<T>>>(*response, *serializer);
    } catch (const std::exception& e) {
        Support::ReportParseFailure(e.what());
        return;
    }
    if (!envelope) {
        Support::LogError("Download: Parsed JSon is null");
        return;
    }
    // An envelope without a record would leave readers with none: keep the one in force.
    if (!envelope->result) {
        Support::LogError("Download: Parsed JSon carries no settings");
        return;
    }
    ::DateTime expires = Support::ExpiryOf(*response);
    if (file) {
        try {
            Support::Store(*file, *response->bytes(), hash, expires);
        } catch (const std::exception& e) {
            Support::LogError(std::string("Download: Error saving data: ") + e.what());
        }
    }
    data = Data{std::make_shared<const T>(std::move(*envelope->result)), expires, std::move(hash)};
    downloaded.Invoke();
}

} // namespace Tessal::Common::Backend
