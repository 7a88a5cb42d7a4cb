#pragma once
#include "progression/hooks/SkipVideoAds.h"
#include "startup/hooks/DailyVideoLimit.h"
#include "startup/hooks/HousekeepingAds.h"
#include "ui/framework/hooks/EventVideos.h"
#include "ui/framework/hooks/ReviveVideos.h"

#include <vector>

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

// The revive offer's video at the revival location: the manager's show with its
// payout, and its failure, dismissal before the payout and manual overlay close
// raised as the revive offer's events; the ad tracker hears of the revive button
// when it is offered and when it is tapped.
class AdSystemReviveVideos : public IReviveVideos {
public:
    AdSystemReviveVideos();
    bool IsCached() const override;
    void Show(std::function<void()> onFinished) override;
    bool IsVideoOverlayVisible() const override;
    void LogAttemptToShowButton() override;
    void LogButtonClick() override;

private:
    std::function<void()> _onFinished;
    bool _showing = false;
    std::vector<Connection> _connections;
};

// The housekeeping's start of the ad system: every network built is its own
// provider (over the JSON bridge or its wrapper); any other provider id of the
// settings is served by the debug provider until its network is built.
class AdSystemHousekeeping : public IHousekeepingAds {
public:
    void CreateAdSystemManager() override;
};

// The live-event popups' videos at their locations.
class AdSystemEventVideos : public IEventVideos {
public:
    bool IsCached(std::string_view location) const override;
    void Show(std::string_view location, std::function<void()> payout) override;
    void LogAttemptToShowButton(std::string_view location, bool cached) override;
    void LogButtonClick(std::string_view location) override;
};
