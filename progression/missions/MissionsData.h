#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "progression/missions/MissionSkip.h"
#include "progression/missions/MissionType.h"
#include "progression/records/MissionTarget.h"

// A mission: a kind and how much of its action completes it (every goal is at least 1).
struct Mission {
    MissionType type = MissionType::none;
    int32_t goal = 0;

    friend bool operator==(const Mission&, const Mission&) = default;
};

// What a mission kind counts and how, and its text keys. The long texts take the
// goal as {0} and the amount still missing as {1}, the short ones the goal as {0};
// the *Single keys are for a goal of 1. Kinds that only achievements use have no texts.
struct MissionTemplate {
    std::optional<std::string> description;
    std::optional<std::string> descriptionSingle;
    std::optional<std::string> ultraShortDescription;
    std::optional<std::string> ultraShortDescriptionSingle;
    MissionTarget missionTarget = MissionTarget::none;
    // Progress counts within one run and is kept only once the goal is reached in it.
    bool singleRun = false;
    // One report below the goal completes it.
    bool completeIfLess = false;
    // Completed when the counted amount hits the goal exactly.
    bool completeIfEqual = false;
    // The reporting side clears the count when the player breaks the condition.
    bool resetDuringRun = false;
};

// A mission slot whose mission a version of the tables replaced.
struct MissionIndicator {
    int32_t versionNo = 0;
    int32_t missionSet = 0; // from 1, within its own list (storyline or repeatable)
    int32_t missionNumberInSet = 0;
};

// The fixed mission tables: the template of every kind, the 29 storyline sets played
// once in order, the 44 repeatable sets that follow and start over, the skip prices
// per slot, and what each version of the tables changed. Built on first use, never
// changed; nothing here is saved.
class MissionsData {
public:
    static constexpr int32_t MISSION_COUNT_IN_SET = 3;
    static constexpr int32_t MISSIONS_VERSION = 3;

    static const std::vector<MissionIndicator>& missionsModificationsForStoryline();
    static const std::vector<MissionIndicator>& missionsModificationsForRepeatable();
    // Version -> ascending 1-based positions in the repeatable list where it inserted sets.
    static const std::map<int32_t, std::vector<int32_t>>& missionsInsertedForRepeatable();
    static const std::vector<std::vector<Mission>>& repeatableMissions();
    static const std::vector<std::vector<Mission>>& storylineMissions();
    // Every kind has an entry.
    static const std::map<MissionType, MissionTemplate>& missionTemplates();
    static const std::vector<MissionSkip>& skipData();
};
