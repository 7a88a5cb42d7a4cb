#pragma once
#include "ads/core/IAdSettingsProvider.h"
#include "ads/core/ImpressionLimitType.h"
#include "ads/records/AdStats.h"
#include "foundation/utilities/time/DateTime.h"

#include <cstdint>

// The impression limits over the saved counters: a check brings the counter of its
// period up to date first (so a stale count is dropped only when asked), then
// compares it with the limit of the settings. A limit of 0 or below is always
// reached. Times are UTC; without one the game clock's now is used. Main thread.
namespace Tessal::Common::Ads {

class AdImpressionLimits {
public:
    static int32_t GetCurrentHour();
    static int32_t GetCurrentDay();

    static void ValidateImpressionCount(AdStats& stats, ImpressionLimitType type, DateTime utcNow);
    static bool IsLimitReached(AdStats& stats, AdType adType, IAdSettingsProvider& settings, ImpressionLimitType type,
                               DateTime utcNow);
    static bool IsLimitReached(AdStats& stats, AdType adType, IAdSettingsProvider& settings, ImpressionLimitType type);
};

} // namespace Tessal::Common::Ads
