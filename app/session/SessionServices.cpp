/*
 * Filters analytics events down to the ad system's, and stores the current UTC time as server time
 * once, at the first screen.
 */
#include "app/session/SessionServices.h"

#include "foundation/utilities/time/CDateTime.h"
#include "storage/save/facades/UserSave.h"

namespace {

bool IsAdEvent(const std::string& name) {
    return name.starts_with("AdSystem2.0_") || name.starts_with("vid_") || name.starts_with("int_") ||
           name.ends_with("_generic");
}

} // namespace

void SessionServices::AdAnalyticsRecorder::LogEventWithParams(const std::string& eventName,
                                                              const EventParameters& parameters) {
    if (!IsAdEvent(eventName)) return;
    // One entry per parameter: two parameters give two entries, and an event without parameters
    // leaves none.
    for (const auto& [key, value] : parameters)
        events.push_back(eventName + "|" + key + "|" + value);
}

void SessionServices::Begin() {
    // The observer is a member's address, so this object must outlive its registration.
    Tessal::Common::FlurryAnalytics::Internal::FlurryAnalyticsSimulated::CreatePlugin().SetObserver(&m_adAnalytics);
}

void SessionServices::ScreenWillShow() {
    if (m_serverTimeKnown) return;
    m_serverTimeKnown = true;
    UserSave::SetLastKnownServerTime(Tessal::CDateTime::UtcNow());
}
