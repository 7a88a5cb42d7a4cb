#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "storage/save/facades/DataManager.h"

// The player's preferences in the cloud record and the cloud-save opt-out in the
// local record. Plain access: no checks, no events, no saving.
class PreferencesSave : public DataManager<PreferencesSave> {
public:
    static bool neverAskForRating() { return cloud().neverAskForRating; }
    static void SetNeverAskForRating(bool value) { editCloud().neverAskForRating = value; }
    static std::string language() { return cloud().language; }
    static void SetLanguage(std::string value) { editCloud().language = std::move(value); }
    static bool soundEffectsEnabled() { return cloud().soundEffectsEnabled; }
    static void SetSoundEffectsEnabled(bool value) { editCloud().soundEffectsEnabled = value; }
    static bool musicEnabled() { return cloud().musicEnabled; }
    static void SetMusicEnabled(bool value) { editCloud().musicEnabled = value; }
    static bool zurEraChallengersEnabled() { return cloud().zurEraChallengersEnabled; }
    static void SetZurEraChallengersEnabled(bool value) { editCloud().zurEraChallengersEnabled = value; }
    static bool remoteNotificationsEnabled() { return cloud().remoteNotificationsEnabled; }
    static void SetRemoteNotificationsEnabled(bool value) { editCloud().remoteNotificationsEnabled = value; }
    // Reminder notifications: -1 not decided yet, 0 off, 1 on.
    static int32_t localNotificationsEnabled() { return cloud().localNotificationsEnabled; }
    static void SetLocalNotificationsEnabled(int32_t value) { editCloud().localNotificationsEnabled = value; }
    static bool cloudSaveOptedOut() { return local().cloudSaveOptedOut; }
    static void SetCloudSaveOptedOut(bool value) { editLocal().cloudSaveOptedOut = value; }
};
