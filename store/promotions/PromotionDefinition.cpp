/*
 * Gives a promotion its time window, its active test and the default placement of its cell model.
 * A dynamic start or expire time replaces the fixed one, each independently, with
 * DateTime::MinValue() meaning not set.
 */
#include "store/promotions/PromotionDefinition.h"

#include "foundation/utilities/time/CDateTime.h"
#include "foundation/utilities/time/TimeUtility.h"
#include "store/hooks/StoreMenuModels.h"

namespace VARNOK::Orvane::Promotion {

using Tessal::CDateTime;
using Tessal::Common::Utility::TimeUtility;

PromotionDefinition::PromotionDefinition() {
    // The cell places its model as the store's promotion model screen does.
    if (IStoreMenuModels* menus = StoreMenuModels::instance())
        if (std::optional<IStoreMenuModels::ScreenSetup> setup =
                menus->GetScreenSetup(ModelScreen::ShopScreenPromotion)) {
            // The setup has one scale for all axes: 2 becomes {2, 2, 2}. Without menus or a setup,
            // none of these fields is assigned here.
            const auto scale = static_cast<float>(setup->scale);
            _cellModelPosition = cellModelSecondaryPosition = setup->localPosition;
            _cellModelRotation = cellModelSecondaryRotation = setup->localRotation;
            _cellModelScale = cellModelSecondaryScale = engine::Vector3{scale, scale, scale};
        }
}

DateTime PromotionDefinition::StartTimeAt(DateTime utcNow) const {
    return _dynamicStartTime != DateTime::MinValue() ? _dynamicStartTime : FixedStartTimeAt(utcNow);
}

DateTime PromotionDefinition::StartTime() const {
    return StartTimeAt(CDateTime::UtcNow());
}

DateTime PromotionDefinition::ExpireTime() const {
    return _dynamicExpireTime != DateTime::MinValue() ? _dynamicExpireTime : FixedExpireTime();
}

int64_t PromotionDefinition::StartTimeUnix() const {
    return TimeUtility::ToUnixTime(StartTime());
}

int64_t PromotionDefinition::ExpireTimeUnix() const {
    return TimeUtility::ToUnixTime(ExpireTime());
}

bool PromotionDefinition::IsActive() const {
    // The clock is read once, so the start time is worked out for the same instant it is compared
    // with.
    const DateTime utcNow = CDateTime::UtcNow();
    const int64_t now = TimeUtility::ToUnixTime(utcNow);
    if (TimeUtility::ToUnixTime(StartTimeAt(utcNow)) > now) return false;
    // The start second is inside the window and the expire second outside it: from 100 to 200, 100
    // is active and 200 is not.
    if (now >= ExpireTimeUnix()) return false;
    if (!_isEnabled) return false;
    return IsActiveCheck();
}

TimeSpan PromotionDefinition::TimeLeftUTC() const {
    return TimeSpan((ExpireTimeUnix() - TimeUtility::ToUnixTime(CDateTime::Now())) * TimeSpan::TicksPerSecond);
}

TimeSpan PromotionDefinition::TimeLeftLocal() const {
    // Subtracts raw ticks without going through Unix time, so fractions of a second are kept.
    return TimeSpan(ExpireTime().Ticks() - CDateTime::Now().Ticks());
}

} // namespace VARNOK::Orvane::Promotion
