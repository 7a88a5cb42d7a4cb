/*
 * Pins the fixed mission tables: the template of each kind, the two lists of sets, the text keys
 * and the achievement list. The tests only read these tables, so they need no engine, no save and
 * no particular order. Other code addresses sets, slots and achievements by position, which is why
 * some single entries are checked at exact indices.
 */
#include <gtest/gtest.h>

#include "progression/missions/Achievements.h"
#include "progression/missions/MissionsData.h"

TEST(MissionsData, EveryKindHasATemplateAndOnlyTwoKindsCompleteOnOneReport) {
    const auto& templates = MissionsData::missionTemplates();
    // A size of 100 together with the loop below proves that the keys are exactly the values 0 to
    // 99, without gaps or extras.
    EXPECT_EQ(templates.size(), 100u);
    for (int32_t value = 0; value < 100; ++value) {
        const auto type = static_cast<MissionType>(value);
        // Stops here on a missing kind, because at() on the next line would throw for it.
        ASSERT_TRUE(templates.contains(type)) << value;
        const MissionTemplate& t = templates.at(type);
        EXPECT_EQ(t.completeIfLess, type == MissionType::TimeDeath) << value;
        EXPECT_EQ(t.completeIfEqual, type == MissionType::GetExactlyAmountOfCoins) << value;
        // A kind that completes by staying below its goal has to be counted per run.
        EXPECT_FALSE(t.completeIfLess && !t.singleRun) << value;
    }
    const MissionTemplate& none = templates.at(MissionType::none);
    EXPECT_EQ(none.missionTarget, MissionTarget::none);
    EXPECT_FALSE(none.description || none.singleRun || none.resetDuringRun);
}

TEST(MissionsData, SetsHoldThreeMissionsOfKindsWithTextsAndGoalsOfAtLeastOne) {
    const auto& templates = MissionsData::missionTemplates();
    struct List {
        const std::vector<std::vector<Mission>>& sets;
        // The 29 storyline and 44 repeatable sets make 73 in all, numbered 0 to 72 when they are
        // joined.
        size_t count;
    };
    for (const List& list :
         {List{MissionsData::storylineMissions(), 29}, List{MissionsData::repeatableMissions(), 44}}) {
        ASSERT_EQ(list.sets.size(), list.count);
        for (const auto& set : list.sets) {
            ASSERT_EQ(set.size(), 3u);
            for (const Mission& m : set) {
                EXPECT_GE(m.goal, 1);
                EXPECT_TRUE(templates.at(m.type).description.has_value()) << static_cast<int>(m.type);
            }
        }
    }
    // The last set of each list is pinned, so sets that shift or swap at the end are noticed even
    // if the counts still match.
    EXPECT_EQ(MissionsData::repeatableMissions()[43][2], (Mission{MissionType::DailyQuests, 4}));
    EXPECT_EQ(MissionsData::storylineMissions()[28][1], (Mission{MissionType::BumpBarrier, 25}));
}

TEST(MissionsData, TextKeysFollowTheirStemExceptTheStoredMisspellings) {
    const auto& templates = MissionsData::missionTemplates();
    EXPECT_EQ(*templates.at(MissionType::Jump).ultraShortDescriptionSingle,
              "MISSION_JUMP_ULTRASHORT_DESCRIPTION_SINGLE");
    // The two keys of this kind differ in spelling. They are lookup keys, so each has to stay
    // letter for letter as stored.
    EXPECT_EQ(*templates.at(MissionType::Magnets).descriptionSingle, "MISSION_MGANETS_DESCRIPTION_SINGLE");
    EXPECT_EQ(*templates.at(MissionType::Magnets).ultraShortDescription, "MISSION_MAGNETS_ULTRASHORT_DESCRIPTION");
    EXPECT_EQ(*templates.at(MissionType::SkipMission).ultraShortDescription, "MISSION_SKIP_MISSION_DESCRIPTION");
    EXPECT_EQ(*templates.at(MissionType::BumpTrainSingleRun).description, "MISSION_CRASH_TRAINS_SINGLERUN_DESCRIPTION");
}

TEST(Achievements, FortyOneAchievementsFindTheirFirstKind) {
    const Achievements& a = Achievements::Instance();
    // The index counts achievements from 0, and a kind without an achievement gives -1. In the
    // engine's combined list the three mission slots come first, so index 10 there is 13.
    EXPECT_EQ(a.GetAchievementIndexInArray(MissionType::HaveHeadStartLarge), 18);
    EXPECT_EQ(a.GetAchievementIndexInArray(MissionType::HoverBoard), 10);
    EXPECT_EQ(a.GetAchievementIndexInArray(MissionType::Jump), -1);
    // Ids and missions are parallel arrays, so entry 36 must name the same achievement in both.
    EXPECT_EQ(a.achievementIds()[36], "MissionSetSingleRun");
    EXPECT_EQ(a.achievementArray()[36], (Mission{MissionType::MissionSetSingleRun, 2}));
    EXPECT_EQ(a.achievementIds()[2], "Score_400000_points.");
}
