/*
 * Reads and writes single preference fields straight through the records that DataManager hands
 * out. A getter goes through cloud() or local() and its setter through editCloud() or editLocal(),
 * so both halves of a pair must name the same record. Events and sound volume are added by
 * Settings on top, so a write made here directly reaches no listener.
 */
#include "storage/save/facades/PreferencesSave.h"

#include "storage/save/facades/DataManagerRecords.h"

bool PreferencesSave::neverAskForRating() {
    return cloud().neverAskForRating;
}

void PreferencesSave::SetNeverAskForRating(bool value) {
    editCloud().neverAskForRating = value;
}

std::string PreferencesSave::language() {
    return cloud().language;
}

void PreferencesSave::SetLanguage(std::string value) {
    editCloud().language = std::move(value);
}

bool PreferencesSave::soundEffectsEnabled() {
    return cloud().soundEffectsEnabled;
}

void PreferencesSave::SetSoundEffectsEnabled(bool value) {
    editCloud().soundEffectsEnabled = value;
}

bool PreferencesSave::musicEnabled() {
    return cloud().musicEnabled;
}

void PreferencesSave::SetMusicEnabled(bool value) {
    editCloud().musicEnabled = value;
}

bool PreferencesSave::zurEraChallengersEnabled() {
    return cloud().zurEraChallengersEnabled;
}

void PreferencesSave::SetZurEraChallengersEnabled(bool value) {
    editCloud().zurEraChallengersEnabled = value;
}

bool PreferencesSave::remoteNotificationsEnabled() {
    return cloud().remoteNotificationsEnabled;
}

void PreferencesSave::SetRemoteNotificationsEnabled(bool value) {
    editCloud().remoteNotificationsEnabled = value;
}

int32_t PreferencesSave::localNotificationsEnabled() {
    return cloud().localNotificationsEnabled;
}

// Stored unchecked. Settings takes a value above 0 as on and exactly -1 as undecided, so keep to
// -1, 0 and 1.
void PreferencesSave::SetLocalNotificationsEnabled(int32_t value) {
    editCloud().localNotificationsEnabled = value;
}

bool PreferencesSave::cloudSaveOptedOut() {
    return local().cloudSaveOptedOut;
}

void PreferencesSave::SetCloudSaveOptedOut(bool value) {
    editLocal().cloudSaveOptedOut = value;
}
