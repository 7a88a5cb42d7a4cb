#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/HookSlot.h"

// What the A/B tests, the age gate and the consent popups report to analytics beyond named events: the
// publisher tracker's typed events (only for sampled players unless the sample is
// overridden, with an optional extra text) and the player's age for the outside
// analytics SDK. Installed by analytics (FlurryRemoteConfig).
class IRemoteConfigAnalytics {
public:
    enum class EventType : int32_t {
        PlayerBirthdayEntered = 6,
        ABTestDailyReport = 7,
        ConsentGiven = 8,
        ConsentWithdrawn = 9,
        ConsentPrivacyPolicyOpened = 10,
    };

    virtual ~IRemoteConfigAnalytics() = default;
    virtual void LogEvent(EventType eventType, bool overrideSample, std::string_view extra) = 0;
    // The outside analytics SDK's age of the player.
    virtual void SetAge(int32_t age) = 0;
};

class RemoteConfigAnalytics : public HookSlot<IRemoteConfigAnalytics> {
public:
    static void LogEvent(IRemoteConfigAnalytics::EventType eventType, bool overrideSample = false,
                         std::string_view extra = {}) {
        Call<&IRemoteConfigAnalytics::LogEvent>(eventType, overrideSample, extra);
    }
    static void SetAge(int32_t age) { Call<&IRemoteConfigAnalytics::SetAge>(age); }
};
