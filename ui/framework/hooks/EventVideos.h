#pragma once
#include "foundation/HookSlot.h"

#include <functional>
#include <string_view>

// The rewarded videos of the live-event popups, by ad location id: whether one is
// cached, showing one, and the ad tracker's button counts. Installed by the ad
// system; until then no video is ever cached, a show request pays nothing and the
// tracker counts nothing.
class IEventVideos {
public:
    virtual ~IEventVideos() = default;
    virtual bool IsCached(std::string_view location) const = 0;
    // payout runs once the video was watched to the end.
    virtual void Show(std::string_view location, std::function<void()> payout) = 0;
    virtual void LogAttemptToShowButton(std::string_view location, bool cached) = 0;
    virtual void LogButtonClick(std::string_view location) = 0;
};

class EventVideos : public HookSlot<IEventVideos> {
public:
    static constexpr std::string_view WORDY_WEEKEND_VIDEOS = "wordy_weekend_videos";
    static constexpr std::string_view BIRTHDAY_BOARD_VIDEO = "birthday_board_video";

    static bool IsCached(std::string_view location) { return Call<&IEventVideos::IsCached>(location); }
    static void Show(std::string_view location, std::function<void()> payout) {
        Call<&IEventVideos::Show>(location, std::move(payout));
    }
    static void LogAttemptToShowButton(std::string_view location, bool cached) {
        Call<&IEventVideos::LogAttemptToShowButton>(location, cached);
    }
    static void LogButtonClick(std::string_view location) { Call<&IEventVideos::LogButtonClick>(location); }
};
