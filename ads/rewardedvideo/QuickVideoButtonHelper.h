#pragma once
#include "ads/rewardedvideo/VideoAdPrize.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"

// The front screen's quick video button: it knows the prize the next video pays
// (the front screen hands it over each time it shows the button) and, on a tap,
// plays the home video at the end of the frame; the watched video pays the prize
// sequence's current prize. The front screen hears of the start through its
// quick-video event. Main thread only.
class QuickVideoButtonHelper : public engine::Behaviour {
public:
    static constexpr const char* EVENT_QUICKVIDEO_BUTTON_SHOWN = "Quick Video Ads Button Shown";
    static constexpr const char* EVENT_ARG_QUICKVIDEO_VALUE_FORMAT = "step{0}|sinceDailyKeys{1}|{2}";
    static constexpr const char* EVENT_ARG_QUICKVIDEO_SINCE_DAILY_KEYS = "SinceDailyKeys";

    QuickVideoButtonHelper() = default;
    QuickVideoButtonHelper(const QuickVideoButtonHelper& other) : engine::Behaviour(other) {}

    void SetPrize(VideoAdPrizePtr prize);
    void OnClick();
    const VideoAdPrizePtr& currentVideoAdPrize() const { return _currentVideoAdPrize; }

    // The shown event's two parameters, logged by the quick video and the daily video
    // buttons; a keys prize first restarts the count of videos since the last one.
    static void LogButtonShown(const char* eventName, const VideoAdPrize& prize);

private:
    engine::Routine ShowAtEndOfFrame();

    VideoAdPrizePtr _currentVideoAdPrize;
};
