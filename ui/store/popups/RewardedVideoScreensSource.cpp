/*
 * Answers the rewarded-video code from the consumables popup's reward table and passes on a
 * rebuild request as a static flag.
 */
#include "ui/store/popups/RewardedVideoScreensSource.h"

#include "progression/hooks/RemoteSettings.h"
#include "ui/rewards/freestuff/FreeStuffScreen.h"
#include "ui/store/popups/ConsumablesPopup.h"

int32_t RewardedVideoScreensSource::ConsumableVideoRewardAmount(UpgradeType type) const {
    using ConsumablesPopupInternals::SellConsumablesHelper;
    // The first entry of this type decides; its default amount goes along with the settings key. A
    // type not listed gives 0.
    for (const SellConsumablesHelper::VideoReward& reward : SellConsumablesHelper::kVideoRewards)
        if (reward.type == type) return RemoteSettings::GetValue(reward.settingsKey, reward.defaultAmount);
    return 0;
}

void RewardedVideoScreensSource::RequestFreeStuffScreenUpdate() {
    FreeStuffScreen::updateScreen = true;
}
