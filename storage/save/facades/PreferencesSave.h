#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "storage/save/facades/DataManager.h"

// The player's preferences in the cloud record and the cloud-save opt-out in the
// local record. Plain access: no checks, no events, no saving.
class PreferencesSave : public DataManager<PreferencesSave> {
public:
    static bool neverAskForRating();
    static void SetNeverAskForRating(bool value);
    static std::string language();
    static void SetLanguage(std::string value);
    static bool soundEffectsEnabled();
    static void SetSoundEffectsEnabled(bool value);
    static bool musicEnabled();
    static void SetMusicEnabled(bool value);
    static bool zurEraChallengersEnabled();
    static void SetZurEraChallengersEnabled(bool value);
    static bool remoteNotificationsEnabled();
    static void SetRemoteNotificationsEnabled(bool value);
    // Reminder notifications: -1 not decided yet, 0 off, 1 on.
    static int32_t localNotificationsEnabled();
    static void SetLocalNotificationsEnabled(int32_t value);
    static bool cloudSaveOptedOut();
    static void SetCloudSaveOptedOut(bool value);
};
