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
    static int32_t overridePerformanceLevel();
    static void SetOverridePerformanceLevel(int32_t value);
    static bool disableAdSystem();
    static void SetDisableAdSystem(bool value);
    static bool useLocalTimeInsteadOfServerTime();
    static void SetUseLocalTimeInsteadOfServerTime(bool value);
    static bool ignoreInterstitialGracePeriod();
    static void SetIgnoreInterstitialGracePeriod(bool value);
    static bool ignoreInterstitialImpressionLimit();
    static void SetIgnoreInterstitialImpressionLimit(bool value);
    static bool ignoreInterstitialTimeLimit();
    static void SetIgnoreInterstitialTimeLimit(bool value);
    static bool ignoreInterstitialInAppPurchases();
    static void SetIgnoreInterstitialInAppPurchases(bool value);

    // Read: the three records as JSON texts (the tournament private key left out).
    // Write: each non-empty text replaces its record; the tools save afterwards.
    static SaveDataStrings debug_saveData();
    static void SetDebug_saveData(const SaveDataStrings& value);
};
