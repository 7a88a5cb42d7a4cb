#pragma once
#include "backend/http/requests/RequestExtensions.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The factory of every request to the game's own backend: a request from
// HTTPFactory with the backend's time-out, keep-alive and back-off defaults and the
// client headers that describe the app and the device (initialised once at
// start-up; "Tessal-Device-Time" is stamped when the request is sent). Two more
// headers on demand: the device id and the player's tags, a set kept in the
// preference store under "tessalwebclient_tags".
//
// Requests are built on the main thread and, for the event log, on a worker: the
// header map and the tags are read and replaced under one lock.
namespace Tessal::Common::Backend {

class TessalWebClient {
public:
    static constexpr const char* TAGS_PREFS_KEY = "tessalwebclient_tags";

    static float defaultRequestTimeout() { return s_defaultRequestTimeout.load(); }
    static void SetDefaultRequestTimeout(float seconds) { s_defaultRequestTimeout.store(seconds); }
    static float defaultKeepAlive() { return s_defaultKeepAlive.load(); }
    static void SetDefaultKeepAlive(float seconds) { s_defaultKeepAlive.store(seconds); }
    static float defaultMinBackOffTime() { return s_defaultMinBackOffTime.load(); }
    static void SetDefaultMinBackOffTime(float seconds) { s_defaultMinBackOffTime.store(seconds); }
    static float defaultMaxBackOffTime() { return s_defaultMaxBackOffTime.load(); }
    static void SetDefaultMaxBackOffTime(float seconds) { s_defaultMaxBackOffTime.store(seconds); }

    // The client headers from the device's own answers.
    static void InitAutomatically(std::string_view appId);
    // Refused (logged, nothing changes) for an empty text or a time zone outside
    // -12..+14 hours.
    static void InitWithClientInfo(std::string_view appId, std::string_view appVersion, std::string_view platformId,
                                   std::string_view deviceModel, std::string_view osId, std::string_view osVersion,
                                   std::string_view deviceLanguage, std::string_view deviceCountry,
                                   float deviceTimeZone);

    static HTTP::RequestPtr CreateRequest(std::string_view method, const HTTP::Uri& uri);
    static HTTP::RequestPtr CreateRequest(std::string_view method, std::string_view uri) {
        return CreateRequest(method, HTTP::Uri(uri));
    }
    static HTTP::RequestPtr CreateGet(std::string_view uri) { return CreateRequest("GET", uri); }
    static HTTP::RequestPtr CreatePost(std::string_view uri) { return CreateRequest("POST", uri); }
    static HTTP::RequestPtr CreatePut(std::string_view uri) { return CreateRequest("PUT", uri); }
    static HTTP::RequestPtr CreateDelete(std::string_view uri) { return CreateRequest("DELETE", uri); }
    static HTTP::RequestPtr CreateGet(const HTTP::Uri& uri) { return CreateRequest("GET", uri); }
    static HTTP::RequestPtr CreatePost(const HTTP::Uri& uri) { return CreateRequest("POST", uri); }
    static HTTP::RequestPtr CreatePut(const HTTP::Uri& uri) { return CreateRequest("PUT", uri); }
    static HTTP::RequestPtr CreateDelete(const HTTP::Uri& uri) { return CreateRequest("DELETE", uri); }

    // ArgumentNullException "request" for none.
    static HTTP::RequestPtr WithTessalDeviceId(HTTP::RequestPtr request);
    static HTTP::RequestPtr WithTessalTags(HTTP::RequestPtr request);

    // The tags joined with ","; empty without tags.
    static std::string GetTags();
    static bool HasTag(std::string_view tag);
    // Each tag must be letters, digits or underscores: the first that is not throws
    // ArgumentException "Invalid character in tag" (tags before it stay in memory,
    // unsaved). The set is saved afterwards.
    static void AddTags(std::span<const std::string> tags);
    static void RemoveTags(std::span<const std::string> tags);

    // From the device locale "pt-BR": "pt" and "BR"; "en" and "US" stand in for
    // missing parts.
    static void GetLanguageAndCountry(std::string& language, std::string& country);
    static std::string GetPlatformIdentifier() { return "android"; }
    static std::string GetOsIdentifier() { return "android"; }
    // The first stand-alone "n.n" or "n.n.n" of the engine's OS description, else "0.0".
    static std::string GetOsVersion();
    static std::string GetOsVersion(std::string_view operatingSystem);
    static bool IsKindleDevice() { return false; }
    // A signed "+05:30" from hours; the sign is the offset's own.
    static std::string FormatTimeZone(float hours);

private:
    using HeaderList = std::vector<std::pair<std::string, std::string>>;
    static std::vector<std::string> LoadTags();
    static void SaveTags(const std::string& tags);
    static std::string JoinTags(const std::vector<std::string>& tags);
    static void LogError(std::string_view message);

    static inline std::atomic<float> s_defaultRequestTimeout{0};
    static inline std::atomic<float> s_defaultKeepAlive{5};
    static inline std::atomic<float> s_defaultMinBackOffTime{1};
    static inline std::atomic<float> s_defaultMaxBackOffTime{0};
    static std::mutex s_lock;
    static std::shared_ptr<const HeaderList> s_clientInfoHeaders; // guarded by s_lock; none until initialised
    static std::vector<std::string> s_tags;                       // guarded by s_lock; insertion order
};

} // namespace Tessal::Common::Backend
