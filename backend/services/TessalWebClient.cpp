/*
 * Builds backend requests that carry a fixed block of client headers, and keeps a set of tags in
 * memory with a copy in the player preferences. Initialisation gathers or takes the device values,
 * checks them, formats them into one header list and loads the stored tags; it has to run first,
 * because CreateRequest applies that list to each new request. The device id and the tags go on
 * only when the caller passes the request through the two With functions. The header pointer and
 * the tags share s_lock, which is not held while the preferences are read or written.
 */
#include "backend/services/TessalWebClient.h"

#include "backend/hooks/DeviceQueries.h"
#include "backend/http/HTTPFactory.h"
#include "engine/native/SystemInfo.h"
#include "engine/resources/PlayerPrefs.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/text/StringUtility.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "storage/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace Tessal::Common::Backend {

using Extensions::StringExtensions;

std::mutex TessalWebClient::s_lock;
std::shared_ptr<const TessalWebClient::HeaderList> TessalWebClient::s_clientInfoHeaders;
std::vector<std::string> TessalWebClient::s_tags;

namespace {

// Tests plain ASCII ranges, so the locale has no say. Keeping commas out matters most, because the
// stored text is split at commas when it is loaded.
bool IsWordText(std::string_view tag) {
    if (tag.empty()) return false;
    for (char c : tag) {
        bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!word) return false;
    }
    return true;
}

// Expects zero or more: 7 becomes "07" and 12 stays "12". FormatTimeZone passes magnitudes and
// adds the sign itself.
std::string TwoDigits(int value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

} // namespace

void TessalWebClient::LogError(std::string_view message) {
    SDebug::LogError("[TessalWebClient] " + std::string(message));
}

void TessalWebClient::InitAutomatically(std::string_view appId) {
    std::string language, country;
    GetLanguageAndCountry(language, country);
    float timeZone =
        static_cast<float>(Utility::TimeUtility::GetCurrentTimeZoneUTCOffset(::DateTime::Now()).TotalHours());
    std::string version = DeviceQueries::GetBundleVersion();
    // InitWithClientInfo refuses the whole set when one text is empty, so a missing bundle version
    // needs a placeholder.
    if (version.empty()) version = "0.0";
    InitWithClientInfo(appId, version, GetPlatformIdentifier(), engine::SystemInfo::deviceModel(), GetOsIdentifier(),
                       GetOsVersion(), language, country, timeZone);
}

void TessalWebClient::InitWithClientInfo(std::string_view appId, std::string_view appVersion,
                                         std::string_view platformId, std::string_view deviceModel,
                                         std::string_view osId, std::string_view osVersion,
                                         std::string_view deviceLanguage, std::string_view deviceCountry,
                                         float deviceTimeZone) {
    bool anyEmpty = appId.empty() || appVersion.empty() || platformId.empty() || deviceModel.empty() || osId.empty() ||
                    osVersion.empty() || deviceLanguage.empty() || deviceCountry.empty();
    // The range test is negated so that NaN, for which both comparisons are false, is refused as
    // well; -12 and 14 themselves pass.
    if (anyEmpty || !(deviceTimeZone <= 14 && deviceTimeZone >= -12)) {
        LogError("Initialize: Invalid initialization parameters");
        return;
    }
    // The list is not changed once it is published. A second initialisation swaps in a new one,
    // while a CreateRequest that already copied the pointer goes on reading the old one.
    auto headers = std::make_shared<HeaderList>(HeaderList{
        {"Tessal-App-Identifier", std::string(appId)},
        {"Tessal-App-Version", std::string(appVersion)},
        {"Tessal-Platform-Identifier", std::string(platformId)},
        {"Tessal-Build-Identifier", std::string(platformId)},
        {"Tessal-Device-Model", "\"" + std::string(deviceModel) + "\""},
        {"Tessal-Os-Identifier", std::string(osId)},
        {"Tessal-Os-Version", std::string(osVersion)},
        {"Tessal-Device-Language", StringExtensions::ToLowerInvariant(deviceLanguage)},
        {"Tessal-Device-Country", StringExtensions::ToUpperInvariant(deviceCountry)},
        {"Tessal-Device-Time-Zone", FormatTimeZone(deviceTimeZone)},
        {"Tessal-Device-Time", ""},
    });
    // Read before the lock is taken, so other threads do not wait on the preference store. The
    // loaded set replaces whatever s_tags held.
    std::vector<std::string> tags = LoadTags();
    std::lock_guard lock(s_lock);
    s_clientInfoHeaders = std::move(headers);
    s_tags = std::move(tags);
}

std::string TessalWebClient::FormatTimeZone(float hours) {
    // The sign comes from the offset itself, so half an hour west reads -00:30.
    bool negative = hours < 0;
    double magnitude = std::fabs(static_cast<double>(hours));
    // 5.75 splits into h = 5 and m = 45. Rounding can reach 60, as with 5.995, where 0.995 * 60 =
    // 59.7 rounds up; the carry below then gives 06:00 instead of 05:60.
    int h = static_cast<int>(magnitude);
    int m = static_cast<int>(std::lround((magnitude - h) * 60));
    if (m == 60) {
        ++h;
        m = 0;
    }
    // A minus needs something left to negate: -0.005 hours rounds to zero minutes and reads
    // +00:00.
    return std::string(negative && (h != 0 || m != 0) ? "-" : "+") + TwoDigits(h) + ":" + TwoDigits(m);
}

HTTP::RequestPtr TessalWebClient::CreateRequest(std::string_view method, const HTTP::Uri& uri) {
    using HTTP::RequestExtensions;
    auto request = HTTP::HTTPFactory::CreateRequest(method, uri);
    // The defaults are read at this point, so a changed default reaches only requests created
    // afterwards.
    RequestExtensions::WithTimeout(request, defaultRequestTimeout());
    RequestExtensions::WithKeepAlive(request, defaultKeepAlive());
    RequestExtensions::WithMinBackOffTime(request, defaultMinBackOffTime());
    RequestExtensions::WithMaxBackOffTime(request, defaultMaxBackOffTime());
    // Only the pointer is copied under the lock; shared ownership keeps the list alive while
    // SetAll reads it outside. Before initialisation the request is still returned, without client
    // headers.
    std::shared_ptr<const HeaderList> headers;
    {
        std::lock_guard lock(s_lock);
        headers = s_clientInfoHeaders;
    }
    if (headers)
        request->headers().SetAll(std::span<const HTTP::Headers::Pair>(*headers));
    else
        LogError("TessalWebClient not initialized");
    return request;
}

HTTP::RequestPtr TessalWebClient::WithTessalDeviceId(HTTP::RequestPtr request) {
    if (!request) throw Utility::ArgumentNullException("request");
    request->headers().Set("Tessal-Device-Id", DeviceQueries::GetDeviceIdentifier());
    return request;
}

HTTP::RequestPtr TessalWebClient::WithTessalTags(HTTP::RequestPtr request) {
    if (!request) throw Utility::ArgumentNullException("request");
    // The tags are joined at this moment; a later AddTags or RemoveTags does not change this
    // header.
    request->headers().Set("Tessal-Tags", GetTags());
    return request;
}

// Takes no lock, because callers already hold s_lock, which is not recursive. For the same reason
// AddTags and RemoveTags call this and not GetTags.
std::string TessalWebClient::JoinTags(const std::vector<std::string>& tags) {
    return Utility::StringUtility::ArrayToString(tags, ",");
}

std::string TessalWebClient::GetTags() {
    std::lock_guard lock(s_lock);
    return JoinTags(s_tags);
}

bool TessalWebClient::HasTag(std::string_view tag) {
    std::lock_guard lock(s_lock);
    return std::find(s_tags.begin(), s_tags.end(), tag) != s_tags.end();
}

void TessalWebClient::AddTags(std::span<const std::string> tags) {
    std::string joined;
    {
        std::lock_guard lock(s_lock);
        for (const auto& tag : tags) {
            if (!IsWordText(tag)) throw Utility::ArgumentException("Invalid character in tag");
            if (std::find(s_tags.begin(), s_tags.end(), tag) == s_tags.end()) s_tags.push_back(tag);
        }
        joined = JoinTags(s_tags);
    }
    SaveTags(joined);
}

void TessalWebClient::RemoveTags(std::span<const std::string> tags) {
    std::string joined;
    {
        std::lock_guard lock(s_lock);
        // Unknown tags are ignored. Removing the last tag stores an empty text, which LoadTags
        // reads as no tags.
        for (const auto& tag : tags)
            std::erase(s_tags, tag);
        joined = JoinTags(s_tags);
    }
    SaveTags(joined);
}

std::vector<std::string> TessalWebClient::LoadTags() {
    std::vector<std::string> tags;
    std::string text = engine::PlayerPrefs::GetString(TAGS_PREFS_KEY, "");
    // The loop below pushes at least one part, so without this return an empty text would yield
    // one empty tag.
    if (text.empty()) return tags;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Repeats are dropped and the first position is kept: "a,b,a" loads as a, b.
        if (std::find(tags.begin(), tags.end(), part) == tags.end()) tags.push_back(std::move(part));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return tags;
}

void TessalWebClient::SaveTags(const std::string& tags) {
    engine::PlayerPrefs::SetString(TAGS_PREFS_KEY, tags);
    engine::PlayerPrefs::SaveInBackground();
}

void TessalWebClient::GetLanguageAndCountry(std::string& language, std::string& country) {
    std::string locale = DeviceQueries::GetLocale();
    size_t dash = locale.find('-');
    // Without a dash, substr takes the whole text, so "pt" gives language "pt" and country "US".
    language = StringExtensions::ToLowerInvariant(std::string_view(locale).substr(0, dash));
    if (language.empty()) language = "en";
    std::string second;
    if (dash != std::string::npos) {
        size_t next = locale.find('-', dash + 1);
        // The second part ends at the next dash, if there is one: in "pt-BR-x" the dashes are at 2
        // and 5, so the length is 5 - 2 - 1 = 2.
        second = locale.substr(dash + 1, next == std::string::npos ? std::string::npos : next - dash - 1);
    }
    country = second.empty() ? "US" : StringExtensions::ToUpperInvariant(second);
}

std::string TessalWebClient::GetOsVersion() {
    return GetOsVersion(engine::SystemInfo::operatingSystem());
}

namespace {

// "d+.d+" or "d+.d+.d+", the whole of one whitespace-separated word.
bool IsVersionWord(std::string_view word) {
    int parts = 0;
    size_t i = 0;
    while (i < word.size()) {
        size_t start = i;
        while (i < word.size() && word[i] >= '0' && word[i] <= '9')
            ++i;
        if (i == start) return false;
        ++parts;
        if (i == word.size()) break;
        // The increment steps over the dot, and a dot at the very end is refused: "10." fails,
        // while "10.1" goes round again.
        if (word[i] != '.' || ++i == word.size()) return false;
    }
    return parts == 2 || parts == 3;
}

} // namespace

std::string TessalWebClient::GetOsVersion(std::string_view operatingSystem) {
    constexpr std::string_view whitespace = " \t\n\v\f\r";
    size_t start = operatingSystem.find_first_not_of(whitespace);
    // Words are tried from left to right: "Android OS 13.0" fails on the first two and returns
    // "13.0", while "Android OS 13" runs out of words and gives "0.0".
    while (start != std::string_view::npos) {
        size_t end = operatingSystem.find_first_of(whitespace, start);
        std::string_view word =
            operatingSystem.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (IsVersionWord(word)) return std::string(word);
        if (end == std::string_view::npos) break;
        start = operatingSystem.find_first_not_of(whitespace, end);
    }
    return "0.0";
}

} // namespace Tessal::Common::Backend
