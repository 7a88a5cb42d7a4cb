#include "SavedAnalytics.h"

#include "engine/loop/Application.h"
#include "engine/resources/PlayerPrefs.h"
#include "storage/save/AnalyticsSave.h"
#include "storage/save/SaveManager.h"
#include "storage/save/VarnokAnalyticsSave.h"

namespace {

void Open(const std::string& dataFolder) {
    SaveManager::ResetForTests();
    engine::Application::SetPersistentDataPath(dataFolder);
    engine::PlayerPrefs::SetStorageFolder(dataFolder);
    SaveManager::Init();
}

void Close() {
    SaveManager::ResetForTests();
    engine::PlayerPrefs::SetStorageFolder("");
}

} // namespace

void SavedAnalytics::WriteSamplingKey(const std::string& dataFolder, float key) {
    Open(dataFolder);
    AnalyticsSave::SetAnalyticsSamplingKey(key);
    SaveManager::Save();
    SaveManager::WaitForWrites();
    Close();
}

std::string SavedAnalytics::UserId(const std::string& dataFolder) {
    Open(dataFolder);
    std::string id = VarnokAnalyticsSave::varnokAnalyticsUserId();
    Close();
    return id;
}
