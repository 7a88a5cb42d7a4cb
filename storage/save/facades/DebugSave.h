#pragma once
#include <cstdint>

#include "storage/save/facades/DataManager.h"
#include "storage/save/files/SaveDataStrings.h"

// The tester switches of the local-debug record, which is read and written only
// in debug builds (in release builds they start at their defaults at every
// launch), and the serialized view of the whole save game for the developer tools.
class DebugSave : public DataManager<DebugSave> {
public:
    // -1: no override; applied by the device profile only with the debug switch on.
    static int32_t overridePerformanceLevel() { return localDebug().overridePerformanceLevel; }
    static void SetOverridePerformanceLevel(int32_t value) { editLocalDebug().overridePerformanceLevel = value; }
    static bool disableAdSystem() { return localDebug().disableAdSystem; }
    static void SetDisableAdSystem(bool value) { editLocalDebug().disableAdSystem = value; }
    static bool useLocalTimeInsteadOfServerTime() { return localDebug().useLocalTimeInsteadOfServerTime; }
    static void SetUseLocalTimeInsteadOfServerTime(bool value) {
        editLocalDebug().useLocalTimeInsteadOfServerTime = value;
    }
    static bool ignoreInterstitialGracePeriod() { return localDebug().ignoreInterstitialGracePeriod; }
    static void SetIgnoreInterstitialGracePeriod(bool value) { editLocalDebug().ignoreInterstitialGracePeriod = value; }
    static bool ignoreInterstitialImpressionLimit() { return localDebug().ignoreInterstitialImpressionLimit; }
    static void SetIgnoreInterstitialImpressionLimit(bool value) {
        editLocalDebug().ignoreInterstitialImpressionLimit = value;
    }
    static bool ignoreInterstitialTimeLimit() { return localDebug().ignoreInterstitialTimeLimit; }
    static void SetIgnoreInterstitialTimeLimit(bool value) { editLocalDebug().ignoreInterstitialTimeLimit = value; }
    static bool ignoreInterstitialInAppPurchases() { return localDebug().ignoreInterstitialInAppPurchases; }
    static void SetIgnoreInterstitialInAppPurchases(bool value) {
        editLocalDebug().ignoreInterstitialInAppPurchases = value;
    }

    // Read: the three records as JSON texts (the tournament private key left out).
    // Write: each non-empty text replaces its record; the tools save afterwards.
    static SaveDataStrings debug_saveData() { return instance().save()->debug_dataSerialized(); }
    static void SetDebug_saveData(const SaveDataStrings& value) { instance().save()->SetDebug_dataSerialized(value); }
};
