#pragma once
#include "ads/rewardedvideo/hooks/RewardedVideoScreens.h"

// The rewarded videos' questions to the store and free-stuff screens: the consumables
// popup's video amounts (its table and online settings) and the free-stuff screen's
// rebuild flag.
class RewardedVideoScreensSource : public IRewardedVideoScreens {
public:
    int32_t ConsumableVideoRewardAmount(UpgradeType type) const override;
    void RequestFreeStuffScreenUpdate() override;
};
