/*
 * Adds a fixed number of hours to the current day's start.
 */
#include "platform/notifications/LocalNotificationsManager.h"

DateTime LocalNotificationsManager::GetNextNotificationTimeForVideos() {
    return DateTime::Today().AddHours(TIME_OF_NOTIFICATION_DAILY_VIDEO);
}
