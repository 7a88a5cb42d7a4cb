#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>

// The breadcrumb badges of the menus. So far it holds their saved record, which
// the user save keeps whole in the cloud record; the badges come with the menus.
class Breadcrumb {
public:
    struct BreadcrumbSave {
        std::string lastDailyWord;
        int64_t weeklyHuntPeriodExpireDateTicks = 0;
        int32_t lastMissionSet = 0;
    };
};
BOOST_DESCRIBE_STRUCT(Breadcrumb::BreadcrumbSave, (), (lastDailyWord, weeklyHuntPeriodExpireDateTicks, lastMissionSet))
