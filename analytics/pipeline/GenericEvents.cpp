/*
 * Fills the fields of the session, account, client and device events while they are constructed,
 * from provider calls and the engine's screen and system information. An event is thus a snapshot:
 * later changes do not reach it.
 */
#include "analytics/pipeline/GenericEvents.h"

#include "engine/native/SystemInfo.h"
#include "engine/rendering/Screen.h"

#include <cctype>

namespace VARNOK::Components::Analytics {

SessionStartedEvent::SessionStartedEvent() : AnalyticsEvent() {
    // The provider must be installed before this runs, as calling an empty std::function throws.
    // Constructing the event uses up a session number even if it is never posted.
    _sessionID = GetIncrementedSessionID();
}

AccountCreatedEvent::AccountCreatedEvent() : BaseSessionEvent(true) {
    _deviceID = GetDeviceID();
    _samplingKey = GetSamplingKey();
}

ClientUpdatedEvent::ClientUpdatedEvent() : BaseSessionEvent(true) {
    _deviceID = GetDeviceID();
    _samplingKey = GetSamplingKey();
}

DeviceInfoEvent::DeviceInfoEvent(bool initializeParentValues) : BaseSessionEvent(initializeParentValues) {
    DeviceOS = GetOperatingSystem();
    Device = GetDeviceModel();
    DeviceID = GetDeviceID();
    Language = GetISOThreeLetterLanguageCode();
    ScreenHeight = engine::Screen::height();
    ScreenWidth = engine::Screen::width();
    // The cast drops the fraction: 401.6 becomes 401.
    ScreenPPI = static_cast<int32_t>(engine::Screen::dpi());
    Gpu = GetTrimmedGPUName();
    CpuTreads = engine::SystemInfo::processorCount();
    CpuFrequencey = engine::SystemInfo::processorFrequency();
    SystemMemory = engine::SystemInfo::systemMemorySize();
}

std::string DeviceInfoEvent::GetTrimmedGPUName() {
    std::string lower;
    for (char c : engine::SystemInfo::graphicsDeviceName())
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Removed as a whole before the filter below, which would drop only the brackets and turn
    // "adreno (tm) 540" into adrenotm540.
    for (size_t at = lower.find("(tm)"); at != std::string::npos; at = lower.find("(tm)", at))
        lower.erase(at, 4);
    std::string trimmed;
    for (char c : lower)
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) trimmed += c;
    return trimmed;
}

std::string DeviceInfoEvent::GetDeviceInfoJson() {
    return ToEventJson(DeviceInfoEvent(false));
}

} // namespace VARNOK::Components::Analytics
