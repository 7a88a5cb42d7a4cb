/*
 * Holds the key price and revive count of the current run in one process-wide state. Granting a
 * revive raises the count but not the price, which the caller raises through
 * IncrementNumberOfUsedKeys.
 */
#include "ui/ingame/SaveMeManager.h"

#include "game/revive/Revive.h"
#include "ui/ingame/InfiniteReviveManager.h"

#include <cstdint>

namespace {

struct State {
    int32_t numberOfKeysNeededToRevive = 1;
    int32_t reviveCountInCurrentRun = 0;
};

State& S() {
    static State state;
    return state;
}

} // namespace

int32_t SaveMeManager::GetNumberOfKeysToSaveMe() {
    return S().numberOfKeysNeededToRevive;
}

void SaveMeManager::IncrementNumberOfUsedKeys(ClickAction source) {
    const bool grows = source == ClickAction::WatchAd ? InfiniteReviveManager::NeedsKeyIncreaseWhenUsingVideos()
                                                      : InfiniteReviveManager::NeedsKeyIncreaseWhenUsingKeys();
    if (!grows) return;
    // From 1 the price goes 2, 4, 8; at 1073741824 it is above INT32_MAX / 2 and stays.
    int32_t& price = S().numberOfKeysNeededToRevive;
    // Doubling stops at the largest power of two an int holds instead of overflowing.
    price = price < 1 ? 1 : (price > INT32_MAX / 2 ? price : price * 2);
}

void SaveMeManager::IncrementRevivalCountInCurrentRun() {
    ++S().reviveCountInCurrentRun;
}

int32_t SaveMeManager::reviveCountInCurrentRun() {
    return S().reviveCountInCurrentRun;
}

void SaveMeManager::ResetSaveMeForNewRun() {
    S() = State{};
}

// The count goes up even when there is no Revive instance to start the sequence.
void SaveMeManager::RevivePlayer() {
    IncrementRevivalCountInCurrentRun();
    if (Revive* revive = Revive::Instance()) revive->SendRevive(revivedWithAds, adsNotAvailable, adsFailed);
}
