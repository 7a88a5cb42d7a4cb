#include "progression/social/FacebookWeeklyGiftManager.h"

#include "progression/hooks/IncentiveRestrictions.h"
#include "progression/hooks/SocialNetwork.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"

bool FacebookWeeklyGiftManager::IsGiftAvailable() {
    return PlayerSave::weeklyGiftUnlockTime() < UserSave::lastKnownServerTime() &&
           SocialNetwork::facebookIsLoggedIn() && !IncentiveRestrictions::isFacebookIncentivesDisallowed() &&
           !IncentiveRestrictions::isRestricted();
}

void FacebookWeeklyGiftManager::GiftWasClaimed() {
    DateTime unlock = GetNextUnlockTime();
    // In the second before Saturday noon the same day's unlock is already past: kept,
    // it would leave the gift claimable again at once, one box after another.
    if (!(UserSave::lastKnownServerTime() < unlock)) unlock = unlock.AddDays(7);
    PlayerSave::SetWeeklyGiftUnlockTime(unlock);
}

DateTime FacebookWeeklyGiftManager::GetNextUnlockTime() {
    const DateTime next = GetNextWeekday(UserSave::lastKnownServerTime(), DayOfWeek::Saturday);
    const DateTime day = next.Date();
    return DateTime(day.Year(), day.Month(), day.Day(), 11, 59, 59, DateTimeKind::Utc);
}

DateTime FacebookWeeklyGiftManager::GetNextWeekday(DateTime startDate, DayOfWeek weekday) {
    int32_t days = (static_cast<int32_t>(weekday) + 7 - static_cast<int32_t>(startDate.DayOfWeek())) % 7;
    if (days == 0 && startDate.TimeOfDay() >= TimeSpan::FromHours(12)) days = 7;
    return startDate.AddDays(days);
}
