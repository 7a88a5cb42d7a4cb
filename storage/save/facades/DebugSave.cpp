/*
 * Passes each switch straight between its caller and the local-debug record, without range checks
 * or change events. Getters use the const record, while setters use the editable one, which is
 * what makes the next save write the change.
 */
#include "storage/save/facades/DebugSave.h"

#include "storage/save/facades/DataManagerRecords.h"

int32_t DebugSave::overridePerformanceLevel() {
    return localDebug().overridePerformanceLevel;
}

// Passing -1 removes the override again, since that is the field's default.
void DebugSave::SetOverridePerformanceLevel(int32_t value) {
    editLocalDebug().overridePerformanceLevel = value;
}

bool DebugSave::disableAdSystem() {
    return localDebug().disableAdSystem;
}

void DebugSave::SetDisableAdSystem(bool value) {
    editLocalDebug().disableAdSystem = value;
}

bool DebugSave::useLocalTimeInsteadOfServerTime() {
    return localDebug().useLocalTimeInsteadOfServerTime;
}

void DebugSave::SetUseLocalTimeInsteadOfServerTime(bool value) {
    editLocalDebug().useLocalTimeInsteadOfServerTime = value;
}

bool DebugSave::ignoreInterstitialGracePeriod() {
    return localDebug().ignoreInterstitialGracePeriod;
}

void DebugSave::SetIgnoreInterstitialGracePeriod(bool value) {
    editLocalDebug().ignoreInterstitialGracePeriod = value;
}

bool DebugSave::ignoreInterstitialImpressionLimit() {
    return localDebug().ignoreInterstitialImpressionLimit;
}

void DebugSave::SetIgnoreInterstitialImpressionLimit(bool value) {
    editLocalDebug().ignoreInterstitialImpressionLimit = value;
}

bool DebugSave::ignoreInterstitialTimeLimit() {
    return localDebug().ignoreInterstitialTimeLimit;
}

void DebugSave::SetIgnoreInterstitialTimeLimit(bool value) {
    editLocalDebug().ignoreInterstitialTimeLimit = value;
}

bool DebugSave::ignoreInterstitialInAppPurchases() {
    return localDebug().ignoreInterstitialInAppPurchases;
}

void DebugSave::SetIgnoreInterstitialInAppPurchases(bool value) {
    editLocalDebug().ignoreInterstitialInAppPurchases = value;
}

// Goes to the save game itself, because the texts cover all three records and not just the
// local-debug one.
SaveDataStrings DebugSave::debug_saveData() {
    return instance().save()->debug_dataSerialized();
}

// Replaces records inside the save game, so a record reference taken before this call should be
// looked up again afterwards.
void DebugSave::SetDebug_saveData(const SaveDataStrings& value) {
    instance().save()->SetDebug_dataSerialized(value);
}
