#pragma once
#include <functional>

#include "foundation/HookSlot.h"
#include "progression/records/CelebrationReward.h"

// The rewarded video of the free-coin screen: whether an ad is ready at the
// earn-coins location, showing it there, and paying the video prize. Installed at
// start-up by the composition root (RewardedVideoEarnCoins over AdSystemManager and
// VideoAdPrizeManager, ads/); until then no ad is ever ready.
class IEarnCoinsVideo {
public:
    virtual ~IEarnCoinsVideo() = default;
    virtual bool IsCached() const = 0;
    // onWatched runs when the video was watched to the end.
    virtual void Show(std::function<void()> onWatched) = 0;
    // Pays the current prize of the video-prize sequence.
    virtual void GiveReward(UI::Screens::RewardManagement::UnlockItemSource rewardSource) = 0;
};

class EarnCoinsVideo : public HookSlot<IEarnCoinsVideo> {
public:
    static bool IsCached() { return Call<&IEarnCoinsVideo::IsCached>(); }
};
