#pragma once
#include "progression/hooks/SkipVideoAds.h"
#include "startup/hooks/DailyVideoLimit.h"
#include "startup/hooks/HousekeepingAds.h"

// What the layers below ask of the ad system, answered by the ad system manager
// (false until it exists): the mission skip's video locations, and the country
// rules' daily video limit.
class AdSystemSkipVideoAds : public ISkipVideoAds {
public:
    bool GetAvailabilityForLocation(std::string_view locationId) const override;
    bool IsCached(std::string_view locationId) const override;
};

class AdSystemDailyVideoLimit : public IDailyVideoLimit {
public:
    bool IsDailyVideoLimitReached() override;
};

// The housekeeping's start of the ad system. This build has no network SDKs, so
// every provider id of the settings is served by the debug provider.
class AdSystemHousekeeping : public IHousekeepingAds {
public:
    void CreateAdSystemManager() override;
};
