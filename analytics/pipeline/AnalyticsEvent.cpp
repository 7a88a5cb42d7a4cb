#include "analytics/pipeline/AnalyticsEvent.h"

#include "analytics/pipeline/AnalyticsManager.h"
#include "engine/native/SystemInfo.h"
#include "foundation/logging/Log.h"
#include "foundation/logging/native/Locale.h"
#include "storage/Guid.h"
#include "storage/io/Utf8.h"
#include "storage/serialization/InvariantText.h"
#include "storage/util/Checksum.h"

#include <boost/core/demangle.hpp>

#include <cstdio>
#include <exception>
#include <typeinfo>
#include <vector>

namespace VARNOK::Components::Analytics {

std::string AnalyticsEvent::ToString() const {
    std::string type = boost::core::demangle(typeid(*this).name());
    const size_t scope = type.rfind("::");
    if (scope != std::string::npos) type.erase(0, scope + 2);
    return type + " for user " + _userID.value_or("");
}

DateTime AnalyticsEvent::GetEventTime() {
    return GetDeviceStartupTime().AddMilliseconds(
        static_cast<double>(AnalyticsManager::GetMsTicksSinceDeviceStartup()));
}

std::string AnalyticsEvent::GetTimeText(DateTime time) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second(), time.Millisecond());
    return text;
}

// The time is taken before anything else; an event without values needs none.
AnalyticsEvent::AnalyticsEvent(bool initializeValues)
    : AnalyticsEvent(initializeValues, initializeValues ? GetEventTime() : DateTime()) {}

AnalyticsEvent::AnalyticsEvent(bool initializeValues, DateTime eventTime) {
    if (!initializeValues) return;
    _eventID = storage::Guid::NewGuid().ToString();
    _userID = GetUserID();
    _gameVersion = GetGameVersion();
    _eventTime = GetTimeText(eventTime);
}

BaseSessionEvent::BaseSessionEvent(bool initializeValues) : AnalyticsEvent(initializeValues) {
    if (!initializeValues) return;
    InitializeCommon();
    _sessionDelta = GetSessionDelta();
}

BaseSessionEvent::BaseSessionEvent(bool initializeValues, DateTime eventTime, int32_t sessionDelta)
    : AnalyticsEvent(true, eventTime) {
    if (!initializeValues) return;
    InitializeCommon();
    _sessionDelta = sessionDelta;
}

void BaseSessionEvent::InitializeCommon() {
    _sessionID = GetSessionID();
    _sessionEventID = GetIncrementedSessionEventNumber();
}

std::optional<std::string> BaseSessionEvent::GetDeviceIDDefault() {
    return HashDeviceIdentifier(engine::SystemInfo::deviceUniqueIdentifier());
}

std::optional<std::string> BaseSessionEvent::HashDeviceIdentifier(std::string_view identifier) {
    if (identifier.empty()) return std::nullopt;
    const std::u16string units = Tessal::Common::Utility::Utf8::ToUtf16(identifier);
    std::vector<uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t unit : units) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return Tessal::Common::Serialization::InvariantText::ToBase64(
        Tessal::Common::Utility::Checksum::ComputeSHA256(std::span<const uint8_t>(bytes)));
}

std::string BaseSessionEvent::GetOperatingSystemDefault() {
    return engine::SystemInfo::operatingSystem();
}

std::string BaseSessionEvent::GetDeviceModelDefault() {
    return engine::SystemInfo::deviceModel();
}

std::optional<std::string> BaseSessionEvent::GetISOThreeLetterLanguageCodeDefault() {
    try {
        return VARNOK::Components::Native::Locale::GetISOThreeLetterLanguageCode();
    } catch (const std::exception& e) {
        Log::Analytics().LogErrorFormat("The device language is unknown: {0}", e.what());
        return std::nullopt;
    }
}

} // namespace VARNOK::Components::Analytics
