#pragma once
#include "foundation/utilities/time/DateTime.h"

#include <cstdint>

// The fixed hours of the game's daily local notifications, in device local time,
// and the online setting that switches them; the start-up housekeeping schedules
// them when the game is paused or quits.
class LocalNotificationsManager {
public:
    static constexpr int32_t TIME_OF_NOTIFICATION = 17;
    static constexpr int32_t TIME_OF_NOTIFICATION_DAILY_VIDEO = 19;
    // While its value reads as false no local notification is scheduled.
    static constexpr const char* ONLINE_SETTING = "enable_local_notifications";

    // Today at 19:00 on the device's local clock, also when that has passed already:
    // the caller decides whether to move it to the next day.
    static DateTime GetNextNotificationTimeForVideos();
};
