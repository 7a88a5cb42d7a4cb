/*
 * Checks what creating the missions engine does to progress saved under another version of the
 * mission tables. StartWith writes such a save and then creates the engine, which repairs the save
 * as it starts, and the tests read the result back from PlayerSave. Sets are numbered through both
 * tables: storyline sets are 0 to 28 and repeatable sets 29 to 72, so repeatable position p is set
 * 29 + p. The last two tests run the table checker over the real tables and over a damaged copy.
 */
#include "progression/MissionsFixture.h"

#include <array>
#include <string>
#include <vector>

#include "progression/missions/MissionsValidation.h"

namespace {

class MissionVersionsTest : public MissionsTest {
protected:
    // Progress saved with the given tables version, then the engine created as at start-up.
    static void StartWith(int32_t version, int32_t set, std::vector<int32_t> progress) {
        // The running engine is dropped first, so that Instance() at the end has to build a new
        // one and meets the finished save.
        MissionsManager::ResetForTests();
        PlayerSave::SetCurrentMissionSet(set);
        PlayerSave::LoadCurrentMissionProgress(std::move(progress));
        PlayerSave::SetSkipMission(0, true);
        PlayerSave::SetHasSkippedMissionForVideoThisSet(true);
        PlayerSave::SetMissionsVersion(version);
        MissionsManager::Instance();
    }
    static std::array<int32_t, 3> Slots() { return {Progress(0), Progress(1), Progress(2)}; }
};

} // namespace

TEST_F(MissionVersionsTest, OlderProgressIsMovedOntoTheCurrentTables) {
    struct Case {
        const char* name;
        int32_t version;
        int32_t set;
        // Set 52 is repeatable position 23; 13 inserted sets push it to position 36, which is set
        // 65. Set 72 is already the last, so a shift would leave the tables and it keeps its
        // place.
        int32_t expectedSet;
        // A slot is cleared only when the save is older than the version that changed it: set 5
        // loses slot 2 from version 0 but not from version 1.
        std::array<int32_t, 3> expectedProgress;
    } cases[] = {
        {"a new save", 0, 0, 0, {5, 6, 7}},
        {"first repeatable position, nothing inserted before it", 0, 29, 29, {5, 6, 7}},
        {"repeatable position 1 moves to 2", 0, 30, 31, {5, 6, 7}},
        {"repeatable position 2 moves to 5", 0, 31, 34, {5, 6, 7}},
        {"repeatable position 23 moves past 13 inserted sets", 0, 52, 65, {5, 6, 7}},
        {"a move past the last set stays", 0, 72, 72, {5, 6, 7}},
        {"inserted sets of version 1 are not applied twice", 1, 30, 30, {5, 6, 7}},
        {"storyline set index 5 loses slot 2 (version 1)", 0, 5, 5, {5, 6, 0}},
        {"storyline set index 12 loses slot 0 (version 1)", 0, 12, 12, {0, 6, 7}},
        {"storyline set index 18 loses slot 0 (version 1)", 0, 18, 18, {0, 6, 7}},
        {"storyline set index 5 is untouched from version 1 on", 1, 5, 5, {5, 6, 7}},
        {"storyline set index 6 loses slot 1 (version 3)", 2, 6, 6, {5, 0, 7}},
        {"storyline set index 22 loses slot 0 (versions 1 and 3)", 0, 22, 22, {0, 6, 7}},
        {"repeatable set index 66 loses slot 2 (version 3)", 2, 66, 66, {5, 6, 0}},
        {"a storyline set without changes", 0, 10, 10, {5, 6, 7}},
        {"progress of the current version", 3, 66, 66, {5, 6, 7}},
        {"progress of a newer release", 7, 30, 30, {5, 6, 7}},
    };
    for (const Case& c : cases) {
        StartWith(c.version, c.set, {5, 6, 7});
        EXPECT_EQ(PlayerSave::currentMissionSet(), c.expectedSet) << c.name;
        EXPECT_EQ(Slots(), c.expectedProgress) << c.name;
        // Version 3 is stored on every start, even over a 7, whose set and slots stay as they
        // were.
        EXPECT_EQ(PlayerSave::missionsVersion(), 3) << c.name;
        // Clearing a slot is not a move: set 5 loses slot 2 and still keeps its skip marks.
        const bool moved = c.expectedSet != c.set;
        // A move starts the set's own state afresh; staying keeps it.
        EXPECT_EQ(PlayerSave::HasSkippedMission(0), !moved) << c.name;
        EXPECT_EQ(PlayerSave::hasSkippedMissionForVideoThisSet(), !moved) << c.name;
    }
}

TEST_F(MissionVersionsTest, TheRepairRunsOncePerSavedVersion) {
    StartWith(0, 30, {5, 6, 7});
    ASSERT_EQ(PlayerSave::currentMissionSet(), 31);
    MissionsManager::ResetForTests();
    MissionsManager::Instance();
    // The first start stored version 3 with set 31. Were the version not stored, this second start
    // would take 31 for an old position 2 and move it on to 34.
    EXPECT_EQ(PlayerSave::currentMissionSet(), 31);
}

TEST_F(MissionVersionsTest, TheCurrentTablesHaveNoFaults) {
    const MissionTables tables{MissionsData::missionTemplates(), MissionsData::storylineMissions(),
                               MissionsData::repeatableMissions()};
    // The lookup accepts every text key, so this covers the tables themselves and not whether the
    // texts exist.
    EXPECT_EQ(FindMissionTableFaults(tables, [](std::string_view) { return true; }), std::vector<std::string>{});
}

TEST_F(MissionVersionsTest, TheTableCheckFindsEachKindOfFault) {
    // Taken by value: the edits below must not reach the shared templates that other tests read.
    auto templates = MissionsData::missionTemplates();
    templates.erase(MissionType::Roll);
    templates[MissionType::Jump].completeIfLess = true;
    templates[MissionType::JumpSingleRun].missionTarget = MissionTarget::Roll;
    templates[MissionType::Score].missionTarget = MissionTarget::Jump;
    // Sets of two and one missions are enough here, as the checker reports nothing about set size.
    const std::vector<std::vector<Mission>> story{{{MissionType::Jump, 3}, {MissionType::Score, 10}}};
    const std::vector<std::vector<Mission>> repeatable{{{MissionType::JumpSingleRun, 2}}};
    const MissionTables tables{templates, story, repeatable};
    const std::string missingText = *templates.at(MissionType::Score).description;

    const std::vector<std::string> expected{
        "MissionType Roll is missing from MissionTemplates array",
        "naming convension error or forgot to ass the single run bool:Score",
        "completeIfLess misisons needs to be singlerun, Jump MissionTemplate(missionTarget: Jump, singleRun: false, "
        "completeIfLess: true, completeIfEqual: false, resetDuringRun: false)",
        "missions target and mission type confict in missionTemplates Key: Score",
        "missions target and mission type confict in missionTemplates Key: JumpSingleRun",
        "no description for missions: Score",
    };
    // Whole vectors are compared, so the order of the faults and the exact wording both count.
    EXPECT_EQ(FindMissionTableFaults(tables, [&](std::string_view key) { return key != missingText; }), expected);
}
