#pragma once
#include "foundation/HookSlot.h"

#include <functional>

// The game-over screen's adverts: the rewarded video of the double-up banner (ad
// location "double_coins_videos") and the full-screen interstitial (ad location
// "game_over_interstitials"), for the screen above the ad system. Installed at
// start-up by the composition root (RewardedVideoGameOverAds over AdSystemManager,
// ads/); until then neither is ever cached and nothing shows.
class IGameOverAds {
public:
    virtual ~IGameOverAds() = default;
    virtual bool IsDoubleCoinsVideoCached() const = 0;
    // onWatched runs when the video was watched to the reward.
    virtual void ShowDoubleCoinsVideo(std::function<void()> onWatched) = 0;
    virtual bool IsInterstitialCached() const = 0;
    virtual void ShowInterstitial() = 0;
    // The video-ad flow's "Attempt to show button" for the double-up banner.
    virtual void LogAttemptToShowDoubleCoinsButton() = 0;
};

class GameOverAds : public HookSlot<IGameOverAds> {
public:
    static bool IsDoubleCoinsVideoCached() { return Call<&IGameOverAds::IsDoubleCoinsVideoCached>(); }
    static void ShowDoubleCoinsVideo(std::function<void()> onWatched) {
        Call<&IGameOverAds::ShowDoubleCoinsVideo>(std::move(onWatched));
    }
    static bool IsInterstitialCached() { return Call<&IGameOverAds::IsInterstitialCached>(); }
    static void ShowInterstitial() { Call<&IGameOverAds::ShowInterstitial>(); }
    static void LogAttemptToShowDoubleCoinsButton() { Call<&IGameOverAds::LogAttemptToShowDoubleCoinsButton>(); }
};
