#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "progression/missions/MissionsData.h"

// The platform achievements that the mission engine counts behind the three mission
// slots: their ids as the game service knows them and the mission each one counts.
// Achievement k is engine index k + 3 and achievement progress entry k of the save.
// Built on first use; the goal of the last one is the price of the character it
// stands for, read from the character catalogue then.
class Achievements {
public:
    static constexpr int32_t ACHIEVEMENT_COUNT = 41;

    static const Achievements& Instance();

    const std::array<std::string, ACHIEVEMENT_COUNT>& achievementIds() const { return _achievementIds; }
    const std::array<Mission, ACHIEVEMENT_COUNT>& achievementArray() const { return _achievementArray; }
    // The first achievement of that kind; -1 when none.
    int32_t GetAchievementIndexInArray(MissionType type) const;
    // The saved progress of the hoverboard achievement.
    int32_t GetNumberOfHoverboardsUsed() const;

private:
    Achievements();

    std::array<std::string, ACHIEVEMENT_COUNT> _achievementIds;
    std::array<Mission, ACHIEVEMENT_COUNT> _achievementArray;
};
