#pragma once
#include "foundation/HookSlot.h"

// What the housekeeping asks of the analytics integration beyond named events: the
// outside service's user id (kept through a backup in the save), the publisher
// tracker and its run tracker, in-run logging and the onboarding tracker's quit
// report. Installed by analytics (FlurryHousekeeping).
class IHousekeepingAnalytics {
public:
    virtual ~IHousekeepingAnalytics() = default;
    virtual void HandleFlurryUserIDBackup() = 0;
    virtual void SetUserId() = 0;
    virtual void InitializePublisherTracker(bool forceSampling) = 0;
    virtual void InitializeRunTracker() = 0;
    virtual void InitInRunLogging() = 0;
    virtual void ReportOnboardingQuit() = 0;
};

using HousekeepingAnalytics = HookSlot<IHousekeepingAnalytics>;
