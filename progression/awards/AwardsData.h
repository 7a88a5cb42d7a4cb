#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "progression/awards/AwardStaticData.h"

// The award catalogue: the 28 awards by id, built in code on first use and never
// changed, and the order in which the awards screen lists them. Also the weekend
// reset of the one statistic that starts over every weekend.
class AwardsData {
public:
    static constexpr std::string_view ICON_NAME_DIAMOND = "icon_gemstone";
    static constexpr std::string_view ICON_NAME_GOLDBAR = "icon_goldbar";
    static constexpr std::string_view ICON_NAME_CLOCK = "icon_classyclock";
    static constexpr std::string_view ICON_NAME_DOLLAR = "icon_dollarchain";
    static constexpr std::string_view ICON_NAME_SKULL = "icon_paperweight";
    static constexpr std::string_view ICON_NAME_HEADPHONES = "icon_headphones";
    static constexpr std::string_view ICON_NAME_PLATINUMRECORD = "icon_record";
    static constexpr std::string_view ICON_NAME_CASSETTE = "icon_cassettetape";

    // Index = AwardId value.
    static const std::vector<AwardStaticData>& awards();
    static const std::vector<AwardId>& awardOrder();
    // The entries in display order; a new list over the same entries on every call.
    static std::vector<const AwardStaticData*> GetAwardStaticDataList();
    // None outside the catalogue.
    static const AwardStaticData* GetAwardStaticDataItem(int32_t index);
    // Starts the one-weekend statistic over without losing a tier already reached:
    // it falls back to the start of the tier it is in.
    static void ResetWordyWeekendChallengeOneWeekend();
};
