#include "progression/rewards/InRunRewards.h"

#include "progression/rewards/RewardManager.h"

#include <optional>
#include <string>

namespace {
InRunRewards g_rewards;
}

void InRunRewards::Install() {
    RunRewards::Install(&g_rewards);
}

void InRunRewards::Uninstall() {
    RunRewards::Remove(&g_rewards);
}

void InRunRewards::AddRewardToUnlock(UI::Screens::RewardManagement::CelebrationRewardOrigin origin) {
    RewardManager::AddRewardToUnlock(origin, Info::ObtainableItemSource::InGame, std::nullopt, std::nullopt);
}
