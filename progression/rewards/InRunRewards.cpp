/*
 * Connects the run to the reward system: Install registers the handler and subscribes to the game
 * start, each new game then refills the stock, and collected boxes are passed on to RewardManager.
 */
#include "progression/rewards/InRunRewards.h"

#include "game/run/Game.h"
#include "progression/rewards/PlayerMysteryBox.h"
#include "progression/rewards/RewardManager.h"
#include "storage/save/facades/InventorySave.h"

#include <optional>
#include <string>

namespace {
InRunRewards g_rewards;
}

void InRunRewards::Install() {
    RunRewards::Install(&g_rewards);
    // The priority table is built on first use: at start-up rather than at the
    // run's first box.
    RewardManager::PENDING_REWARD_PRIORITY();
    g_rewards.m_gameStarted = VARNOK::Orvane::Game::OnGameStarted.Subscribe([] { PrepareForRun(); });
}

void InRunRewards::Uninstall() {
    // Disconnected before the handler is removed, so a game starting later no longer prepares
    // rewards.
    g_rewards.m_gameStarted.Disconnect();
    RunRewards::Remove(&g_rewards);
}

void InRunRewards::PrepareForRun() {
    // Tops up what earlier runs used; unused rewards carry over.
    PlayerMysteryBox::StockRewards(kBoxesReadyPerRun);
    InventorySave::KeepRoomForPendingRewards(kBoxesReadyPerRun);
}

void InRunRewards::AddRewardToUnlock(UI::Screens::RewardManagement::CelebrationRewardOrigin origin) {
    RewardManager::AddRewardToUnlock(origin, Info::ObtainableItemSource::InGame, std::nullopt, std::nullopt);
}
