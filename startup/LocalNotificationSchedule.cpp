/*
 * Decides when each of four reminders is due and hands the due ones to the platform's notification
 * bridge. Each private Schedule method reads saved state or a hook, turns UTC dates into local
 * ones where a rule needs the calendar, and asks a pure time rule for an optional time. Only when
 * a time comes back does it build the text and call ScheduleNotification, which drops times that
 * are not in the future. The rules may therefore return a time that has already passed today.
 */
#include "startup/LocalNotificationSchedule.h"

#include "engine/text/Utf8.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/notifications/LocalNotificationsManager.h"
#include "platform/notifications/Notifications.h"
#include "progression/hooks/DailyWordStreak.h"
#include "startup/HouseKeeper.h"
#include "startup/config/OnlineSettings.h"
#include "startup/hooks/HousekeepingLiveEvents.h"
#include "startup/hooks/HousekeepingOfferWall.h"
#include "startup/hooks/HousekeepingSocial.h"
#include "startup/hooks/HousekeepingTournament.h"
#include "storage/save/facades/Settings.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/EventsSave.h"

#include <algorithm>

using Info::Settings;
using Tessal::CDateTime;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
namespace PluginNotifications = Tessal::Common::Plugins::Notifications;

namespace {

// The time of day in `day` is dropped: 14:20 with hour 17 gives 17:00 of the same date, which may
// lie before or after `day` itself.
DateTime At(DateTime day, int32_t hour) {
    return day.Date().AddHours(hour);
}

// Stored dates are UTC; the rules read the local calendar.
DateTime Local(DateTime date) {
    // Dates that are not marked UTC pass unchanged, so a local date is not shifted twice.
    // MIN_DATE_TIME and anything earlier also stay as they are instead of being moved by the zone
    // offset.
    return date.Kind() == DateTimeKind::Utc && date > CDateTime::MIN_DATE_TIME ? date.ToLocalTime() : date;
}

// Accepts "true" and "false" in any case with blanks around them, so " False " gives false. Blank
// text and any other word, such as "1", give no value, which lets the caller tell an explicit
// false from an unreadable setting.
std::optional<bool> ParseBool(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 127 can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    auto first = text.find_first_not_of(" \t\r\n");
    auto last = text.find_last_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    text = text.substr(first, last - first + 1);
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

using Localization::Localized;

} // namespace

bool LocalNotificationSchedule::NotificationsEnabled() {
    std::string value;
    if (Info::OnlineSettings::instance().TryGetValue(LocalNotificationsManager::ONLINE_SETTING, value)) {
        // An empty optional does not equal false, so only a readable "false" switches
        // notifications off here. A missing or unreadable setting leaves the decision to the
        // player's option.
        if (ParseBool(value) == false) return false;
    }
    return Settings::optionReminder();
}

void LocalNotificationSchedule::ScheduleLocalNotificationsIfNecessary() {
    if (!NotificationsEnabled()) return;
    ScheduleDailyWordNotificationIfNecessary();
    ScheduleZurEraNotificationIfNecessary();
    ScheduleDailyVideoNotificationIfNecessary();
    ScheduleDailyGiftNotificationIfNecessary();
}

void LocalNotificationSchedule::ScheduleNotification(DateTime time, const std::string& title,
                                                     const std::string& message) {
    // The comparison uses the local clock, so `time` must be local too. A time equal to now counts
    // as passed.
    if (time <= CDateTime::Now() || DeviceUtility::isKindleDevice()) return;
    if (PluginNotifications::INotifications* bridge = PluginNotifications::Notifications::instance())
        bridge->ScheduleLocalNotification(time, title, message, HouseKeeper::NOTIFICATION_SOUND);
}

// Reminds at 17:00, or at 16:00 when the word runs out around 17:00. With 14:00 now and 10 hours
// left, an unsolved word gives 17:00 today and a solved one 17:00 tomorrow. No reminder is given
// without a running streak or once the word has expired.
std::optional<DateTime> LocalNotificationSchedule::DailyWordTime(DateTime now, TimeSpan timeLeft, int32_t streak,
                                                                 bool todayDone) {
    if (timeLeft <= TimeSpan::Zero() || streak < 1) return std::nullopt;
    const DateTime mark = At(now, DAILY_WORD_HOUR);
    const TimeSpan toMark = mark - now;
    // The extra 30 minutes make the hour test catch every expiry from 16:30 up to, but not
    // including, 17:30. At 14:00 with 3 hours left the check falls on 17:30, so the reminder moves
    // to 16:00, ahead of the expiry.
    const DateTime check = now + timeLeft + TimeSpan::FromMinutes(30);
    if (check.Hour() == DAILY_WORD_HOUR) {
        if (!todayDone) {
            if (timeLeft > TimeSpan::FromHours(1)) return At(now, DAILY_WORD_HOUR - 1);
            return std::nullopt;
        }
        return At(now, DAILY_WORD_HOUR - 1).AddDays(1);
    }
    if (!todayDone) {
        // The mark must still be ahead and must come before the word expires. At 18:00 toMark is
        // minus one hour, so nothing is scheduled for today.
        if (timeLeft > toMark && toMark > TimeSpan::Zero()) return mark;
        return std::nullopt;
    }
    // With today's word solved, the reminder is for the next one. At 08:00 with 4 hours left the
    // word expires at noon, so a new one is due by 17:00 today; if the current word outlasts the
    // mark, the reminder waits a day.
    if (timeLeft < toMark) return mark;
    if (timeLeft > toMark) return mark.AddDays(1);
    return std::nullopt;
}

// The reminder is placed 8 hours before the end and kept to daytime: an end at 20:00 gives 12:00.
// Only a reminder dated today or tomorrow is considered.
std::optional<DateTime> LocalNotificationSchedule::TournamentTime(DateTime now, DateTime officialEnd) {
    const DateTime reminder = officialEnd - TimeSpan::FromHours(TOURNAMENT_REMINDER_HOURS_BEFORE_END);
    for (int32_t day = 0; day < 2; ++day) {
        const DateTime date = now.Date().AddDays(day);
        if (reminder.Date() != date) continue;
        const DateTime earliest = At(date, TOURNAMENT_EARLIEST_HOUR);
        const DateTime latest = At(date, TOURNAMENT_LATEST_HOUR);
        if (reminder > earliest && reminder < latest) return reminder;
        // An early reminder is moved to 09:00 if the tournament is still running then. An end at
        // 14:00 puts the reminder at 06:00, so it becomes 09:00; an end at 08:30 gives none.
        if (reminder < earliest && officialEnd > earliest) return earliest;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<DateTime> LocalNotificationSchedule::DailyRewardTime(DateTime now, DateTime reference,
                                                                   DateTime installedOrUpdated, DateTime at) {
    const DateTime yesterday = (now - TimeSpan::FromDays(1)).Date();
    const DateTime today = now.Date();
    // Yesterday is tested first and wins when the two dates differ: a gift taken yesterday and an
    // update installed today still give `at` without the extra day. Whole calendar dates are
    // compared, so 23:50 last night counts as yesterday at 00:10.
    if (reference.Date() == yesterday || installedOrUpdated.Date() == yesterday) return at;
    if (reference.Date() == today || installedOrUpdated.Date() == today) return at.AddDays(1);
    return std::nullopt;
}

// One matching letter anywhere is enough. The loop has no step of its own: it relies on Decode
// moving `i` past the character it read.
bool LocalNotificationSchedule::HasRightToLeftLetters(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = engine::Utf8::Decode(text, i);
        // Arabic, Hebrew, Syriac and Thaana blocks.
        if ((cp >= 0x0590 && cp <= 0x074F) || (cp >= 0x0780 && cp <= 0x07BF)) return true;
    }
    return false;
}

std::string
LocalNotificationSchedule::FormatMessageWithNameIfPossible(std::string_view unidentifiedMessageID,
                                                           std::string_view identifiedMessageID,
                                                           const std::vector<std::string>& extraFormatArgs) {
    // The name, when used, goes in front of the extra arguments and shifts them by one. A coin
    // count of 50 is argument 0 in the plain text but argument 1 in the personal one, so the two
    // translations must number their placeholders differently.
    std::vector<std::string> args;
    std::string_view key = unidentifiedMessageID;
    IHousekeepingSocial* social = HousekeepingSocial::instance();
    if (social && social->HasFacebookProfile()) {
        std::string name = social->profileName();
        if (!HasRightToLeftLetters(name)) {
            key = identifiedMessageID;
            args.push_back(std::move(name));
        }
    }
    args.insert(args.end(), extraFormatArgs.begin(), extraFormatArgs.end());
    std::string out;
    Tessal::Common::Extensions::AppendCompositeText(out, Localized(key), args);
    return out;
}

std::string LocalNotificationSchedule::Title() {
    return Localized(HouseKeeper::NOTIFICATION_TITLE_KEY);
}

// Chooses the text by the reward that the live events give for the current count of words in a
// row. Without that hook a default-constructed Reward decides. Coins leave the switch for the last
// return, where the amount is passed as a format argument.
std::string LocalNotificationSchedule::GetLocalNotificationMessage() {
    using Reward = IHousekeepingLiveEvents::DailyWordReward;
    IHousekeepingLiveEvents* events = HousekeepingLiveEvents::instance();
    Reward reward = events ? events->GetRewardForDay(EventsSave::wordHuntWordsInRow()) : Reward{};
    switch (reward.kind) {
    case Reward::Kind::SuperMysteryBox:
        return FormatMessageWithNameIfPossible("LOCAL_NOTIFICATION_MESSAGE_SMB",
                                               "LOCAL_NOTIFICATION_MESSAGE_SMB_PERSONAL", {});
    case Reward::Kind::MysteryBox:
        return FormatMessageWithNameIfPossible("LOCAL_NOTIFICATION_MESSAGE_MB",
                                               "LOCAL_NOTIFICATION_MESSAGE_MB_PERSONAL", {});
    case Reward::Kind::Coins:
        break;
    }
    return FormatMessageWithNameIfPossible("LOCAL_NOTIFICATION_MESSAGE_COINS",
                                           "LOCAL_NOTIFICATION_MESSAGE_COINS_PERSONAL", {std::to_string(reward.coins)});
}

void LocalNotificationSchedule::ScheduleDailyWordNotificationIfNecessary() {
    // Both times are UTC, so the difference is free of the time zone and can be added to the local
    // clock inside DailyWordTime.
    const TimeSpan timeLeft = EventsSave::wordHuntExpireTime() - CDateTime::UtcNow();
    bool todayDone = false;
    // This call also fills todayDone, so it must come before the rule reads the flag.
    const int32_t streak = DailyWordStreak::GetWordHuntDaysInARow(todayDone);
    if (std::optional<DateTime> at = DailyWordTime(CDateTime::Now(), timeLeft, streak, todayDone))
        ScheduleNotification(*at, Title(), GetLocalNotificationMessage());
}

void LocalNotificationSchedule::ScheduleZurEraNotificationIfNecessary() {
    IHousekeepingTournament* tournament = HousekeepingTournament::instance();
    if (!tournament || !tournament->hasManager()) return;
    std::optional<DateTime> end = tournament->currentTournamentOfficialEndUtc();
    if (!end) return;
    // The end is converted to local time first because the rule compares calendar dates and hours
    // of the day.
    if (std::optional<DateTime> at = TournamentTime(CDateTime::Now(), Local(*end)))
        ScheduleNotification(*at, Title(),
                             FormatMessageWithNameIfPossible("LOCAL_NOTIFICATION_MESSAGE_ZURERA_ENDING",
                                                             "LOCAL_NOTIFICATION_MESSAGE_ZURERA_ENDING_PERSONAL", {}));
}

void LocalNotificationSchedule::ScheduleDailyVideoNotificationIfNecessary() {
    IHousekeepingOfferWall* ads = HousekeepingOfferWall::instance();
    // Without the hook the date is the minimum value, which matches neither yesterday nor today,
    // so the install or update date alone decides.
    const DateTime lastVideo = ads ? Local(ads->GetLastTimeAVideoForKeysWasSeen()) : DateTime::MinValue();
    if (std::optional<DateTime> at =
            DailyRewardTime(CDateTime::Now(), lastVideo, Local(UserSave::lastTimeAppWasUpdatedOrInstalled()),
                            LocalNotificationsManager::GetNextNotificationTimeForVideos()))
        ScheduleNotification(*at, Title(),
                             FormatMessageWithNameIfPossible("LOCAL_NOTIFICATION_MESSAGE_DAILY_VIDEO",
                                                             "LOCAL_NOTIFICATION_MESSAGE_DAILY_VIDEO_PERSONAL", {}));
}

void LocalNotificationSchedule::ScheduleDailyGiftNotificationIfNecessary() {
    // The clock is read once, so the 09:00 mark and the rule's idea of today share one date even
    // if midnight passes between the calls.
    const DateTime now = CDateTime::Now();
    if (std::optional<DateTime> at =
            DailyRewardTime(now, Local(UserSave::dailyGiftLastGiven()),
                            Local(UserSave::lastTimeAppWasUpdatedOrInstalled()), At(now, DAILY_GIFT_HOUR)))
        ScheduleNotification(*at, Title(),
                             FormatMessageWithNameIfPossible("LOCAL_NOTIFICATION_MESSAGE_DAILY_GIFT",
                                                             "LOCAL_NOTIFICATION_MESSAGE_DAILY_GIFT_PERSONAL", {}));
}
