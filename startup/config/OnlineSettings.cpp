/*
 * Fetches a text document of settings, checks its first line against a salted hash of the rest,
 * and swaps the parsed table in as a whole. DownloadNow puts a coroutine on an engine object of
 * its own; the coroutine builds the address, waits for the reply, hands it to HandleReply, and
 * then raises the result event and the finish event in that order. An accepted table is written to
 * the cache file, from which LoadFromFile fills a newly made instance. The typed lookups read that
 * same table, so an answer can change once a download has ended.
 */
#include "startup/config/OnlineSettings.h"

#include "backend/http/protocol/Uri.h"
#include "engine/scene/GameObject.h"
#include "engine/web/WebRequest.h"
#include "foundation/LazyInstance.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/text/StringUtility.h"
#include "foundation/utilities/time/CDateTime.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/RemoteAddress.h"
#include "startup/records/BuildConfiguration.h"
#include "startup/records/Globals.h"
#include "storage/files/FileUtil.h"
#include "storage/io/BinaryReader.h"
#include "storage/io/BinaryWriter.h"
#include "storage/io/Stream.h"
#include "storage/serialization/InvariantText.h"
#include "storage/util/Checksum.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace Info {

using Tessal::Common::Extensions::StringExtensions;
using Tessal::Common::HTTP::Uri;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
using Tessal::Common::Utility::BinaryReader;
using Tessal::Common::Utility::BinaryWriter;
using Tessal::Common::Utility::Checksum;
using Tessal::Common::Utility::CoroutineUtil;
using Tessal::Common::Utility::FileUtil;
using Tessal::Common::Utility::MemoryStream;
using Tessal::Common::Utility::NewBehaviour;
using Tessal::Common::Utility::StringUtility;
using Tessal::Common::Utility::TimeUtility;
namespace InvariantText = Tessal::Common::Serialization::InvariantText;

namespace {

using Made = LazyInstance<OnlineSettings>;

// Hours with exactly two decimals, whatever the process locale: 2.00, -5.00, 5.50.
std::string FormatHours(double hours) {
    char buffer[32];
    // std::to_chars ignores the locale, so the decimal sign is a point on every device. It writes
    // no terminating zero, which is why the string is built from the returned end pointer.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, hours, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

void LogWarning(std::string_view message) {
    // Warnings are for testers; release builds keep the log quiet.
    if (Globals::DEBUG) SDebug::LogWarning(message);
}

} // namespace

OnlineSettings& OnlineSettings::instance() {
    return Made::Get([] { return new OnlineSettings(); }, [](OnlineSettings& made) { made.LoadFromFile(); });
}

bool OnlineSettings::isInstanced() {
    return Made::Existing() != nullptr;
}

void OnlineSettings::ResetForTests() {
    OnlineSettings* made = Made::Existing();
    if (!made) return;
    // The routine runs on the downloader and points at the instance: it goes first.
    if (engine::GameObject* downloader = made->_downloadObject.get()) engine::DestroyImmediate(downloader);
    Made::Reset();
}

OnlineSettings::OnlineSettings() = default;

void OnlineSettings::DownloadNow() {
    // The flag is still set while the finish handlers run, so a handler that calls DownloadNow
    // from there starts nothing.
    if (_isDownloading) return;
    if (engine::GameObject* old = _downloadObject.get()) engine::DestroyImmediate(old);
    engine::GameObject* downloader = engine::GameObject::Create(DOWNLOADER_NAME);
    engine::DontDestroyOnLoad(downloader);
    // Stored before the coroutine starts: the fake-settings path has no co_yield, so the routine
    // can reach its end in its first step, and its cleanup has to find the downloader here.
    _downloadObject = downloader;
    downloader->AddComponent<NewBehaviour>()->StartCoroutine(DownloadRoutine());
}

engine::Routine OnlineSettings::DownloadRoutine() {
    // Cleared when the routine ends, or is stopped with its object, so that a lost
    // downloader never blocks the downloads after it.
    struct Busy {
        // A reference into the OnlineSettings instance, written when the coroutine frame is
        // destroyed. The frame must therefore go before the instance does.
        bool& flag;
        ~Busy() { flag = false; }
    } busy{_isDownloading};
    _isDownloading = true;

    if (Globals::DEBUG_USE_FAKE_ONLINE_SETTINGS) {
        // Fake settings skip HandleReply, so neither the check value nor _checksumToShow is
        // touched. They do overwrite the cache file, and a later launch starts on them until
        // another table is saved.
        _settings = Parse(Globals::fakeOnlineSettings);
        SaveToFile();
        onOnlineSettingsDownloadResult.Invoke(true);
    } else if (std::string url = BuildRequestUrl(); url.empty()) {
        LogWarning("OnlineSettings download skipped: this build has no https settings address");
        // The attempt ends in a later frame, as a real download does: the start-up
        // hooks its listeners after asking, and the ad system starts from them.
        co_yield {};
        onOnlineSettingsDownloadResult.Invoke(false);
    } else {
        // A plain GET through the engine's facility, which verifies the server's
        // certificate and host name: the document names where logins and content go.
        auto request = std::make_shared<engine::WebRequest>(url, "GET");
        // The timeout is taken in milliseconds: the default of 30 seconds becomes 30000. It is
        // read again for each download, so a changed value applies from the next one.
        request->SetTimeout(static_cast<int32_t>(DownloadTimeoutSeconds * 1000));
        request->SetMaxResponseBytes(kMaxReplyBytes);
        std::shared_ptr<engine::AsyncOperation> operation = request->SendWebRequest();
        // The request lives in the coroutine frame across this wait. If the downloader is
        // destroyed meanwhile, nothing below runs; only the destructor of busy does, which frees
        // the way for the next download.
        co_yield operation;
        // Only the transport counts here. A reply that HandleReply refuses, such as an HTML page
        // or a wrong check value, still reports true, because the service was reached.
        const bool reached = request->error().empty();
        if (!reached) {
            LogWarning("OnlineSettings download failed: " + request->error());
        } else {
            const std::vector<uint8_t>& body = request->downloadedBytes();
            // The view borrows the request's buffer without a copy, so HandleReply has to copy
            // whatever it keeps.
            HandleReply(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()));
        }
        // Raised after HandleReply, so listeners that look up settings already see the new table.
        onOnlineSettingsDownloadResult.Invoke(reached);
    }

    _onFinishedDownloadingOnlineSettingsHandler.Invoke();
    // Destroy rather than DestroyImmediate, because this very routine is still running on the
    // downloader. Clearing the reference afterwards leaves the next DownloadNow no old object to
    // remove.
    if (engine::GameObject* downloader = _downloadObject.get()) engine::Destroy(downloader);
    _downloadObject.reset();
}

void OnlineSettings::HandleReply(std::string_view reply) {
    // An HTML page in place of the document is told apart first, so the log shows what came back
    // instead of a bare check failure. The search is case-sensitive and covers the whole reply,
    // not just its start.
    if (reply.find("<html") != std::string_view::npos) {
        // A bounded, printable prefix: the page may be large and hold anything.
        std::string shown(reply.substr(0, kLoggedReplyChars));
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\n') c = '?';
        if (shown.size() < reply.size()) shown += "... (" + std::to_string(reply.size()) + " bytes)";
        SDebug::LogError("OnlineSettings download failed: " + shown);
        return;
    }
    // Runs before the check, so the value to show is that of the latest non-HTML reply, even when
    // that reply is then refused.
    SetCurrentChecksum(reply);
    if (!ValidateChecksum(reply)) {
        SDebug::LogError("OnlineSettings checksum verification failed");
        return;
    }
    // The table is replaced, not merged: a key that the new document lacks falls back to the
    // caller's default, even if the old table had it.
    _settings = Parse(reply);
    SaveToFile();
}

void OnlineSettings::SetCurrentChecksum(std::string_view response) {
    // LINEBREAK_CHARS has no terminating zero, so its length of 2 is given explicitly. A reply
    // with no line break, or with one as its first character, has no check value, and the old one
    // is cleared.
    size_t lineBreak = response.find_first_of(std::string_view(LINEBREAK_CHARS, 2));
    if (lineBreak != std::string_view::npos && lineBreak >= 1)
        _checksumToShow = std::string(response.substr(0, lineBreak));
    else
        _checksumToShow.reset();
}

bool OnlineSettings::ValidateChecksum(std::string_view response) {
    if (Globals::DEBUG_USE_FAKE_ONLINE_SETTINGS) return true;
    size_t lineBreak = response.find_first_of(std::string_view(LINEBREAK_CHARS, 2));
    if (lineBreak == std::string_view::npos || lineBreak < 1) return false;
    // Without the service's salt nothing can be proven: every document is refused.
    if (BuildConfiguration::Get().settingsCheckSalt.empty()) return false;
    // The whole first line is compared, so a space after the digits fails the check. With a
    // 40-digit value the break is at index 40 and the body starts at 41; after "\r\n" the body
    // starts with the leftover '\n', which the trimming in ComputeChecksum removes.
    std::string_view expected = response.substr(0, lineBreak);
    return StringExtensions::EqualsIgnoreCase(expected, ComputeChecksum(response.substr(lineBreak + 1)));
}

std::string OnlineSettings::ComputeChecksum(std::string_view body) {
    // Trimming comes before the salt is appended, so blank space around the body doesn't affect
    // the hash, while a change inside it does. The order of body, then salt must match the
    // service's, or no document passes.
    std::string salted(StringExtensions::Trim(body));
    salted += BuildConfiguration::Get().settingsCheckSalt;
    return StringUtility::ToHexString(Checksum::ComputeSHA1(std::string_view(salted)));
}

OrderedMap<std::string, std::string> OnlineSettings::Parse(std::string_view document) {
    return StringUtility::ParseProperties(document);
}

std::string OnlineSettings::GetSaveDataPath() {
    return DeviceUtility::GetUserDataPath() + "/" + CACHE_FILE_NAME;
}

std::string OnlineSettings::BuildRequestUrl() {
    std::string base = Globals::DEBUG_OVERRIDE_ONLINE_SETTINGS_URL ? Globals::OVERRIDEN_ONLINE_SETTINGS_BASE_URL()
                                                                   : Globals::BASE_URL();
    if (base.empty()) return {};
    // Both failures end in an empty address, which DownloadRoutine treats as a skipped download.
    // This one is also logged as an error of its own.
    if (!RemoteAddress::IsHttps(base)) {
        SDebug::LogError("OnlineSettings: the settings address of this build is not an https address");
        return {};
    }
    std::string url = base + URL;
    url += "?platform=" + Uri::EscapeDataString(PLATFORM);
    url += "&locale=" + Uri::EscapeDataString(DeviceUtility::GetLocale());
    // Needs no escaping: the text holds just digits, a point and perhaps a minus sign. An offset
    // of five and a half hours gives "&timezone=5.50".
    url += "&timezone=" + FormatHours(TimeUtility::GetCurrentTimeZoneUTCOffset(Tessal::CDateTime::Now()).TotalHours());
    std::string version = DeviceUtility::GetBundleVersion();
    if (!version.empty()) url += "&version=" + Uri::EscapeDataString(version);
    if (Globals::DEBUG_USE_ONLINESETTINGS_SET && !Globals::ONLINESETTINGS_SET.empty())
        url += "&set=" + Uri::EscapeDataString(Globals::ONLINESETTINGS_SET);
    if (Globals::DEBUG_USE_ONLINESETTINGS_TESTTIME)
        url += "&testtime=" + Uri::EscapeDataString(Tessal::CDateTime::UtcNow().ToString("s"));
    return url;
}

void OnlineSettings::SaveToFile() {
    try {
        MemoryStream stream;
        BinaryWriter writer(stream);
        // LoadFromFile reads in this same order, the version and then the table, so a change of
        // layout has to be made in both.
        writer.Write(FILEFORMAT_VERSION);
        FileUtil::WriteStringStringDictionary(writer, _settings);
        FileUtil::Save(GetSaveDataPath(), stream.Data(), BuildConfiguration::Get().settingsFileSecret);
    } catch (const std::exception& e) {
        SDebug::LogError(std::string("Failed to save OnlineSettings to file: ") + e.what());
    }
}

void OnlineSettings::LoadFromFile() {
    // No cache, a damaged or foreign file, or no user-data folder: the table stays empty.
    try {
        std::vector<uint8_t> payload = FileUtil::Load(GetSaveDataPath(), BuildConfiguration::Get().settingsFileSecret);
        MemoryStream stream(std::move(payload), false);
        BinaryReader reader(stream);
        // Steps past the version number that SaveToFile writes first, so that the table is read
        // from its own first byte.
        reader.ReadInt32();
        _settings = FileUtil::ReadStringStringDictionary(reader);
    } catch (const std::exception&) {
    }
}

void OnlineSettings::LogLookupError(std::string_view key, std::string_view value) {
    SDebug::LogError("OnlineSettings.GetValue() " + std::string(key) +
                     " returns the defaultValue because send string was " + std::string(value));
}

// A numeric setting: the default when it is missing, or (logged) when its text is
// not a number of T's range.
template <typename T>
T OnlineSettings::GetNumber(std::string_view key, T defaultValue) {
    auto it = _settings.find(key);
    if (it == _settings.end()) return defaultValue;
    std::optional<T> value;
    // T comes from the type of the caller's default, so the default also picks the parser: 5 reads
    // an int32_t, 5u a uint32_t and 5.0f a float.
    if constexpr (std::is_floating_point_v<T>) {
        if (std::optional<double> parsed = InvariantText::ParseDouble(it->second)) value = static_cast<T>(*parsed);
    } else if constexpr (std::is_signed_v<T>) {
        std::optional<int64_t> parsed = InvariantText::ParseInt64(it->second);
        // Parsed in 64 bits first so that overflow is seen rather than wrapped: "3000000000" is a
        // valid int64_t but above 2147483647, so an int32_t lookup logs it and gives the default.
        if (parsed && *parsed >= std::numeric_limits<T>::min() && *parsed <= std::numeric_limits<T>::max())
            value = static_cast<T>(*parsed);
    } else {
        std::optional<uint64_t> parsed = InvariantText::ParseUInt64(it->second);
        if (parsed && *parsed <= std::numeric_limits<T>::max()) value = static_cast<T>(*parsed);
    }
    if (!value) {
        LogLookupError(key, it->second);
        return defaultValue;
    }
    return *value;
}

int32_t OnlineSettings::GetValue(std::string_view key, int32_t defaultValue) {
    return GetNumber(key, defaultValue);
}
uint32_t OnlineSettings::GetValue(std::string_view key, uint32_t defaultValue) {
    return GetNumber(key, defaultValue);
}
float OnlineSettings::GetValue(std::string_view key, float defaultValue) {
    return GetNumber(key, defaultValue);
}
double OnlineSettings::GetValue(std::string_view key, double defaultValue) {
    return GetNumber(key, defaultValue);
}

bool OnlineSettings::GetValue(std::string_view key, bool defaultValue) {
    auto it = _settings.find(key);
    if (it == _settings.end()) return defaultValue;
    // Besides "true" and "false", in any letter case and with blanks around them, no text counts:
    // "1" or "yes" is logged and gives the default.
    std::string_view text = StringExtensions::Trim(it->second);
    if (StringExtensions::EqualsIgnoreCase(text, "true")) return true;
    if (StringExtensions::EqualsIgnoreCase(text, "false")) return false;
    LogLookupError(key, it->second);
    return defaultValue;
}

std::string OnlineSettings::GetValue(std::string_view key, std::string_view defaultValue) {
    auto it = _settings.find(key);
    return it == _settings.end() ? std::string(defaultValue) : it->second;
}

bool OnlineSettings::TryGetValue(std::string_view key, std::string& valueString) {
    auto it = _settings.find(key);
    // On a missing key valueString keeps what the caller had in it, so a default can be placed
    // there beforehand.
    if (it == _settings.end()) return false;
    valueString = it->second;
    return true;
}

bool OnlineSettings::HasValue(std::string_view key) {
    return _settings.find(key) != _settings.end();
}

std::string OnlineSettings::GetAllowedUrl(std::string_view key, std::string_view builtIn) {
    auto it = _settings.find(key);
    // A missing key is no error, so the built-in address is returned without a log entry. Only a
    // stored value goes through the address check.
    if (it == _settings.end()) return std::string(builtIn);
    return RemoteAddress::Checked(it->second, builtIn, key);
}

std::string OnlineSettings::GetCurrentPlatformPretty() {
    std::string platform = GetCurrentPlatform();
    if (platform == "ios") return "iOS";
    // The range test keeps the subtraction to ASCII small letters: 'a' is 97 and becomes 65, 'A'.
    // So "android" becomes "Android", while "ios" is handled above because it would become "Ios".
    if (!platform.empty() && platform[0] >= 'a' && platform[0] <= 'z')
        platform[0] = static_cast<char>(platform[0] - 32);
    return platform;
}

} // namespace Info
