/*
 * Puts free functions over the save facades so the social tests can prepare and read back scores,
 * unreported games, the notification preference and friend statuses. ResetSave leaves a freshly
 * initialised save to work on, while ClearSave resets without initialising again.
 */
#include "SocialTestSave.h"

#include "storage/save/SaveManager.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/PreferencesSave.h"
#include "storage/save/services/SocialSave.h"

namespace socialtest {

void ResetSave() {
    SaveManager::ResetForTests();
    SaveManager::Init();
}
void ClearSave() {
    SaveManager::ResetForTests();
}
void SetHighScore(int32_t score) {
    PlayerSave::SetHighScore(score);
}
int32_t HighScore() {
    return PlayerSave::highScore();
}
int32_t UnreportedGames() {
    return PlayerSave::unreportedGames();
}
void SetUnreportedGames(int32_t games, DateTime stamp) {
    PlayerSave::SetUnreportedGames(games);
    PlayerSave::SetUnreportedGamesTimeStamp(stamp);
}
void SetRemoteNotifications(bool enabled) {
    PreferencesSave::SetRemoteNotificationsEnabled(enabled);
}
void SetFriendStatus(const std::string& key, Friend::Status status) {
    SocialSave::friendStatus()[key] = status;
}
std::optional<Friend::Status> FriendStatus(const std::string& key) {
    auto& statuses = SocialSave::friendStatus();
    auto it = statuses.find(key);
    // A key that was never set gives nullopt, and the lookup itself adds no entry.
    if (it == statuses.end()) return std::nullopt;
    return it->second;
}

} // namespace socialtest
