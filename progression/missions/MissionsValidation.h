#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "progression/missions/MissionsData.h"

// The mission tables a check looks at.
struct MissionTables {
    const std::map<MissionType, MissionTemplate>& templates;
    const std::vector<std::vector<Mission>>& storyline;
    const std::vector<std::vector<Mission>>& repeatable;
};

// The inconsistencies of mission tables, one text per finding in the order found:
// kinds without a template, "complete if less" kinds that do not count within one
// run, kinds whose name does not match what they count, and missions of the sets
// with a text that hasText says is missing in the current language.
std::vector<std::string> FindMissionTableFaults(const MissionTables& tables,
                                                const std::function<bool(std::string_view key)>& hasText);
