#pragma once
#include <string_view>

#include "foundation/HookSlot.h"

// What the mission skip asks of the ad system at a video location: whether the
// location may show an ad now (initialised, enabled, within its limits) and whether
// a video is cached for it. Installed at start-up by the composition root
// (AdSystemSkipVideoAds over AdSystemManager, ads/); until then no location is
// available and nothing is cached, so only the paid skip is offered.
class ISkipVideoAds {
public:
    virtual ~ISkipVideoAds() = default;
    virtual bool GetAvailabilityForLocation(std::string_view locationId) const = 0;
    virtual bool IsCached(std::string_view locationId) const = 0;
};

class SkipVideoAds : public HookSlot<ISkipVideoAds> {
public:
    // The video locations of the skip: during a run, and on the challenges screen.
    static constexpr std::string_view SKIP_MISSION_PAUSE_VIDEOS = "skip_mission_pause_videos";
    static constexpr std::string_view SKIP_MISSION_TOUR_VIDEOS = "skip_mission_tour_videos";

    static bool GetAvailabilityForLocation(std::string_view locationId) {
        return Call<&ISkipVideoAds::GetAvailabilityForLocation>(locationId);
    }
    static bool IsCached(std::string_view locationId) { return Call<&ISkipVideoAds::IsCached>(locationId); }
};
