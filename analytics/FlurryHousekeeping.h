#pragma once
#include "startup/hooks/HousekeepingAnalytics.h"
#include "startup/hooks/RemoteConfigAnalytics.h"

#include <cstdint>
#include <string_view>

// What the housekeeping and the remote configuration ask of analytics: the outside
// service's user id backup and hash and the player's age, the publisher tracker with
// its run tracker and typed events, in-run logging and the onboarding tracker's quit
// report. Installed in HousekeepingAnalytics and RemoteConfigAnalytics at start-up.
// Main thread only.
class FlurryHousekeeping final : public IHousekeepingAnalytics {
public:
    void HandleFlurryUserIDBackup() override;
    void SetUserId() override;
    void InitializePublisherTracker(bool forceSampling) override;
    void InitializeRunTracker() override;
    void InitInRunLogging() override;
    void ReportOnboardingQuit() override;
};

class FlurryRemoteConfig final : public IRemoteConfigAnalytics {
public:
    void LogEvent(EventType eventType, bool overrideSample, std::string_view extra) override;
    void SetAge(int32_t age) override;
};
