#include "ui/rewards/UnlockCelebration.h"

#include "progression/rewards/RewardManager.h"
#include "ui/framework/controller/UIScreenController.h"

#include <memory>
#include <utility>

namespace UnlockCelebration {

void Celebrate(RewardType type, UpgradeType upgrade, int32_t amount, Source source,
               std::optional<std::string> analyticsSource) {
    using UI::Screens::RewardManagement::CelebrationReward;
    auto reward = std::make_shared<CelebrationReward>();
    reward->CelebrationRewardOrigin = UI::Screens::RewardManagement::CelebrationRewardOrigin::UnlockItem;
    reward->rewardType = type;
    reward->upgradeType = upgrade;
    reward->amount = amount;
    reward->unlockItemSource = source;
    reward->varnokAnalyticsSourceMetaOrNull = std::move(analyticsSource);
    RewardManager::AddRewardToUnlock(reward);
    if (UIScreenController* controller = UIScreenController::Instance()) controller->PushCelebrationPopup();
}

} // namespace UnlockCelebration
