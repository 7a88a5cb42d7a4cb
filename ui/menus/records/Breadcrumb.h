#pragma once
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>

// The breadcrumb badges' news and what the player has seen of it, which the user
// save keeps whole in the cloud record. The badge component that reads it is
// BreadcrumbBadge (ui/menus/badges/).
class Breadcrumb {
public:
    enum class BreadcrumbEvent : int32_t {
        WordHunt = 0,
        WeeklyHunt = 1,
        MissionSet = 2,
        CloudSaveError = 3,
        CloudSaveConflict = 4,
        CloudSaveOk = 5,
    };
    BOOST_DESCRIBE_NESTED_ENUM(BreadcrumbEvent, WordHunt, WeeklyHunt, MissionSet, CloudSaveError, CloudSaveConflict,
                               CloudSaveOk)

    struct BreadcrumbSave {
        std::string lastDailyWord;
        int64_t weeklyHuntPeriodExpireDateTicks = 0; // 100-ns ticks of the seen period's end
        // The completed mission-set count seen; -1 shows a fresh save the badge.
        int32_t lastMissionSet = -1;
    };
};
BOOST_DESCRIBE_STRUCT(Breadcrumb::BreadcrumbSave, (), (lastDailyWord, weeklyHuntPeriodExpireDateTicks, lastMissionSet))
