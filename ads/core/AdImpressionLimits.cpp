#include "ads/core/AdImpressionLimits.h"

#include "ads/core/AdSystemLog.h"
#include "foundation/utilities/time/CDateTime.h"

namespace Tessal::Common::Ads {

int32_t AdImpressionLimits::GetCurrentHour() {
    return AdStats::HourNumber(CDateTime::UtcNow());
}

int32_t AdImpressionLimits::GetCurrentDay() {
    return AdStats::DayNumber(CDateTime::UtcNow());
}

void AdImpressionLimits::ValidateImpressionCount(AdStats& stats, ImpressionLimitType type, DateTime utcNow) {
    switch (type) {
    case ImpressionLimitType::Hour:
        stats.ValidateHour(AdStats::HourNumber(utcNow));
        return;
    case ImpressionLimitType::Day:
        stats.ValidateDay(AdStats::DayNumber(utcNow));
        return;
    default:
        AdSystemLog::LogError("Counter does not exist for this ImpressionLimitType!");
    }
}

bool AdImpressionLimits::IsLimitReached(AdStats& stats, AdType adType, IAdSettingsProvider& settings,
                                        ImpressionLimitType type, DateTime utcNow) {
    auto hourReached = [&] {
        const int32_t limit = settings.GetImpressionLimit(adType, ImpressionLimitType::Hour);
        ValidateImpressionCount(stats, ImpressionLimitType::Hour, utcNow);
        return stats.seenThisHour >= limit;
    };
    auto dayReached = [&] {
        const int32_t limit = settings.GetImpressionLimit(adType, ImpressionLimitType::Day);
        ValidateImpressionCount(stats, ImpressionLimitType::Day, utcNow);
        return stats.seenThisDay >= limit;
    };
    switch (type) {
    case ImpressionLimitType::Hour:
        return hourReached();
    case ImpressionLimitType::Day:
        return dayReached();
    case ImpressionLimitType::Any:
        // A reached hour answers without looking at the day, which stays as it is.
        return hourReached() || dayReached();
    default:
        AdSystemLog::LogError("Missing TimeLimitType in AdStats!");
        return false;
    }
}

bool AdImpressionLimits::IsLimitReached(AdStats& stats, AdType adType, IAdSettingsProvider& settings,
                                        ImpressionLimitType type) {
    return IsLimitReached(stats, adType, settings, type, CDateTime::UtcNow());
}

} // namespace Tessal::Common::Ads
