#pragma once
#include "foundation/utilities/time/DateTime.h"
#include "foundation/utilities/time/TimeSpan.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The four local notifications that the housekeeping schedules when the
// application leaves the foreground (daily word, tournament ending, daily video,
// daily gift) and their texts. The time rules take the device's local clock; a
// time that has passed is dropped when scheduling. Main thread only.
class LocalNotificationSchedule {
public:
    static constexpr int32_t DAILY_WORD_HOUR = 17;
    static constexpr int32_t TOURNAMENT_EARLIEST_HOUR = 9;
    static constexpr int32_t TOURNAMENT_LATEST_HOUR = 21;
    static constexpr int32_t TOURNAMENT_REMINDER_HOURS_BEFORE_END = 8;
    static constexpr int32_t DAILY_GIFT_HOUR = 9;

    // Whether the online switch and the player's reminder option let notifications through.
    static bool NotificationsEnabled();
    // On pause and quit: daily word, tournament, daily video, daily gift.
    static void ScheduleLocalNotificationsIfNecessary();
    // Only for a time still ahead, and not on Kindle devices.
    static void ScheduleNotification(DateTime time, const std::string& title, const std::string& message);

    // The rules, on local times. `timeLeft` is what remains of today's word.
    static std::optional<DateTime> DailyWordTime(DateTime now, TimeSpan timeLeft, int32_t streak, bool todayDone);
    static std::optional<DateTime> TournamentTime(DateTime now, DateTime officialEnd);
    // The daily video and daily gift rule: `at` on today's date when a reference
    // falls on yesterday, a day later when one falls on today, else none.
    static std::optional<DateTime> DailyRewardTime(DateTime now, DateTime reference, DateTime installedOrUpdated,
                                                   DateTime at);

    // The personal text addresses the player by the social profile's name, unless
    // it is written in a right-to-left script.
    static std::string FormatMessageWithNameIfPossible(std::string_view unidentifiedMessageID,
                                                       std::string_view identifiedMessageID,
                                                       const std::vector<std::string>& extraFormatArgs);
    static bool HasRightToLeftLetters(std::string_view text);
    static std::string GetLocalNotificationMessage();

private:
    static void ScheduleDailyWordNotificationIfNecessary();
    static void ScheduleZurEraNotificationIfNecessary();
    static void ScheduleDailyVideoNotificationIfNecessary();
    static void ScheduleDailyGiftNotificationIfNecessary();
    static std::string Title();
};
