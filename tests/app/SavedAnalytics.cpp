/*
 * Loads a data folder's save, writes or reads one analytics value in it and unloads it again,
 * leaving no save loaded for the caller.
 */
#include "SavedAnalytics.h"

#include "SavedGame.h"
#include "storage/save/SaveManager.h"
#include "storage/save/services/AnalyticsSave.h"
#include "storage/save/services/VarnokAnalyticsSave.h"

void SavedAnalytics::WriteSamplingKey(const std::string& dataFolder, float key) {
    runnertest::LoadSave(dataFolder);
    AnalyticsSave::SetAnalyticsSamplingKey(key);
    SaveManager::Save();
    SaveManager::WaitForWrites();
    runnertest::UnloadSave();
}

std::string SavedAnalytics::UserId(const std::string& dataFolder) {
    runnertest::LoadSave(dataFolder);
    // Held in a string of its own, since the save is unloaded before the return.
    std::string id = VarnokAnalyticsSave::varnokAnalyticsUserId();
    runnertest::UnloadSave();
    return id;
}
