#pragma once
#include "startup/hooks/HousekeepingAnalytics.h"
#include "startup/hooks/RemoteConfigAnalytics.h"

#include <cstdint>
#include <string_view>

// What the housekeeping and the remote configuration ask of analytics, as far as
// the outside service's facade answers it: the user id's backup and hash, and the
// player's age. The publisher tracker, its run tracker, in-run logging and the
// onboarding tracker's quit report are not built yet: until they are, those calls
// do what an empty slot does, nothing. Installed in HousekeepingAnalytics and
// RemoteConfigAnalytics at start-up. Main thread only.
class FlurryHousekeeping final : public IHousekeepingAnalytics {
public:
    void HandleFlurryUserIDBackup() override;
    void SetUserId() override;
    void InitializePublisherTracker(bool) override {}
    void InitializeRunTracker() override {}
    void InitInRunLogging() override {}
    void ReportOnboardingQuit() override {}
};

class FlurryRemoteConfig final : public IRemoteConfigAnalytics {
public:
    // The publisher tracker's events: not built yet.
    void LogEvent(EventType, bool, std::string_view) override {}
    void SetAge(int32_t age) override;
};
