#pragma once
#include "foundation/utilities/time/DateTime.h"
#include "social/records/Friend.h"

#include <cstdint>
#include <optional>
#include <string>

// The save as the social tests set and read it. Kept out of the network tests'
// files: the save's headers declare a namespace that OpenSSL's headers also name.
namespace socialtest {
void ResetSave();
void ClearSave();
void SetHighScore(int32_t score);
int32_t HighScore();
int32_t UnreportedGames();
void SetUnreportedGames(int32_t games, DateTime stamp);
void SetRemoteNotifications(bool enabled);
void SetFriendStatus(const std::string& key, Friend::Status status);
std::optional<Friend::Status> FriendStatus(const std::string& key);
} // namespace socialtest
