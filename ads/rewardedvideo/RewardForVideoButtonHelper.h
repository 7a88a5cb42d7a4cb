#pragma once
#include "ads/rewardedvideo/VideoButtonPayload.h"

// The free-stuff screen's four shared offers (coins, a score booster, hoverboards, a
// headstart), made once on first use and kept for the process; callers must not
// change them. Each offer's availability and watched video go through the video
// reward cool-down of its id; the amounts are read when a button binds.
class RewardForVideoButtonHelper {
public:
    static const VideoButtonPayload& coinsForVideo();
    static const VideoButtonPayload& scoreBoosterForVideo();
    static const VideoButtonPayload& hoverboardForVideo();
    static const VideoButtonPayload& headstartForVideo();

    // The palette's sky and sun with the highlight alphas 153 and 102; the palette is
    // read on every call.
    static engine::Color32 SkyHighlight();
    static engine::Color32 SunHighlight();
};
