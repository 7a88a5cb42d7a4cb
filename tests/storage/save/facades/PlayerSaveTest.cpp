/*
 * Checks PlayerSave's missions, achievements, scores, statistics, boxes, trophies and current
 * selections, mostly with lists that are shorter or longer than the current code expects. Tests
 * write such raw data through editCloud(), then call the accessors and check that they resize the
 * list, ignore a bad index or fall back to a default. Mission slots and achievements overlap, so
 * one write can reach two lists. The outfit test needs its own fixture, because the valid outfit
 * indices come from a resource file.
 */
#include <filesystem>
#include <fstream>
#include <vector>

#include "storage/save/SaveTestSupport.h"

#include "engine/resources/Resources.h"
#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"

namespace {

using CharacterId = Characters::CharacterId;
using BoardId = Info::Boards::BoardId;

class PlayerSaveTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        SaveManager::Init();
    }
};

TEST_F(PlayerSaveTest, ANewSaveStartsBeforeTheFirstMissionSet) {
    EXPECT_EQ(PlayerSave::currentMissionSet(), -1);
    EXPECT_EQ(PlayerSave::runsCompletedInCurrentMissionsSet(), -1);
    EXPECT_EQ(PlayerSave::cloud().missionSetCompletedCount, 0);
    // The record holds 0 but the getter answers 1, so the stored field and the property differ
    // until a count is set.
    EXPECT_EQ(PlayerSave::missionSetCompletedCount(), 1);
    PlayerSave::SetMissionSetCompletedCount(4);
    EXPECT_EQ(PlayerSave::missionSetCompletedCount(), 4);
    PlayerSave::SetMissionsVersion(3);
    EXPECT_EQ(PlayerSave::local().missionsVersion, 3);
    EXPECT_EQ(PlayerSave::awardIsNew().size(), 28u);
}

TEST_F(PlayerSaveTest, SkipFlagsOutsideTheThreeMissionsAreIgnored) {
    EXPECT_FALSE(PlayerSave::HasSkippedMission(3));
    PlayerSave::SetSkipMission(3, true);
    PlayerSave::SetSkipMission(-1, true);
    // Indices 3 and -1 neither change a flag nor make the list longer.
    EXPECT_EQ(PlayerSave::cloud().hasSkippedMissions, std::deque<bool>(3, false));
    PlayerSave::SetSkipMission(1, true);
    EXPECT_TRUE(PlayerSave::HasSkippedMission(1));
    PlayerSave::ResetSkipMissions();
    EXPECT_FALSE(PlayerSave::HasSkippedMission(1));

    PlayerSave::editCloud().hasSkippedMissions = {true}; // a shorter list from an older file
    PlayerSave::ResetSkipMissions();
    // A reset clears the flags that exist and keeps the length, so a list of one stays a list of
    // one.
    EXPECT_EQ(PlayerSave::cloud().hasSkippedMissions, std::deque<bool>{false});
}

TEST_F(PlayerSaveTest, MissionSlotsBeyondTheMissionsReachTheProgressArray) {
    EXPECT_EQ(PlayerSave::GetCurrentMissionProgress(5), 0);
    PlayerSave::SetCurrentMissionProgress(5, 3); // no such slot yet
    // Creates slots 0 to 9. Slot 5 then reads 0 and not 3, because the earlier write had no slot
    // to go to and was dropped.
    PlayerSave::InitializeCurrentMissionProgress(10);
    EXPECT_EQ(PlayerSave::GetCurrentMissionProgress(5), 0);
    PlayerSave::SetCurrentMissionProgress(5, 7);
    EXPECT_EQ(PlayerSave::GetCurrentMissionProgress(5), 7);
    EXPECT_EQ(PlayerSave::GetCurrentMissionProgress(-1), 0);
    // With ten slots, 10 is the first index past the end; like -1, it reads as 0.
    EXPECT_EQ(PlayerSave::GetCurrentMissionProgress(10), 0);
    // Loading replaces the whole array, so its length falls from 10 to 2.
    PlayerSave::LoadCurrentMissionProgress({4, 5});
    EXPECT_EQ(PlayerSave::GetCurrentMissionProgress(1), 5);
    EXPECT_EQ(PlayerSave::cloud().currentMissionProgress.size(), 2u);
}

// While an achievement list is present, achievement n shares mission slot n + 3. Writing slot 43
// therefore also sets achievement 43 - 3 = 40, the last of the 41 entries.
TEST_F(PlayerSaveTest, AMigratedAchievementListSharesTheSlotsFromThreeOn) {
    PlayerSave::LoadAchievementProgress(std::vector<int32_t>(41, 1));
    PlayerSave::InitializeCurrentMissionProgress(44);
    PlayerSave::SetCurrentMissionProgress(43, 9);
    EXPECT_EQ(PlayerSave::GetAchievementProgress(40), 9);
    EXPECT_EQ(PlayerSave::cloud().currentMissionProgress[43], 9);

    // Reads come from the list while it reaches the slot.
    PlayerSave::editCloud().currentMissionProgress[43] = 2;
    // The array now says 2 and the list says 9, and the list wins. Slot 2 lies below the shared
    // range and is read from the array.
    EXPECT_EQ(PlayerSave::GetCurrentMissionProgress(43), 9);
    EXPECT_EQ(PlayerSave::GetCurrentMissionProgress(2), 0);
    EXPECT_EQ(PlayerSave::GetAchievementProgress(41), 0);
    EXPECT_EQ(PlayerSave::GetAchievementProgress(-1), 0);

    // Passing no list leaves the existing one alone instead of emptying it.
    PlayerSave::LoadAchievementProgress(std::nullopt);
    EXPECT_EQ(PlayerSave::cloud().achievementProgress.size(), 41u);
}

// A lower score replaces the stored one too: 40 overwrites 100. The beaten counter rises only for
// a strictly higher score, so an equal 100 does not count, while the event is raised on all three
// writes.
TEST_F(PlayerSaveTest, TheHighScoreIsAlwaysStoredAndCountedOnlyWhenBeaten) {
    struct Case {
        int32_t stored;
        int32_t score;
        int32_t beaten;
    };
    int raised = 0;
    Connection c = PlayerSave::highScoreChanged.Subscribe([&] { ++raised; });
    int expectedRaised = 0;
    for (Case k : {Case{100, 150, 1}, Case{100, 100, 0}, Case{100, 40, 0}}) {
        PlayerSave::editCloud().highScore = k.stored;
        PlayerSave::SetTimesHighScoreBeaten(0);
        PlayerSave::SetHighScore(k.score);
        EXPECT_EQ(PlayerSave::highScore(), k.score) << k.score;
        EXPECT_EQ(PlayerSave::timesHighScoreBeaten(), k.beaten) << k.score;
        EXPECT_EQ(raised, ++expectedRaised) << k.score;
    }
}

TEST_F(PlayerSaveTest, StatisticsResizeToTheStatCountAndReportRealChanges) {
    // Each value is ten times its index, so a value that has moved during the resize would be
    // noticed.
    std::vector<int32_t> old(30);
    for (int32_t i = 0; i < 30; ++i)
        old[static_cast<size_t>(i)] = i * 10;
    PlayerSave::editCloud().statValues = old;
    // The read itself extends the stored list from 30 to 38 entries. The old values stay and the
    // new ones are 0.
    EXPECT_EQ(PlayerSave::GetStatValue(Stat::GoldSkull), 50);
    auto& values = PlayerSave::cloud().statValues;
    ASSERT_EQ(values.size(), 38u);
    EXPECT_TRUE(std::equal(old.begin(), old.end(), values.begin()));
    EXPECT_EQ(PlayerSave::GetStatValue(Stat::VideoAdsWatchedForKeys), 0);

    std::vector<std::pair<Stat, int32_t>> changes;
    Connection c = PlayerSave::statChanged.Subscribe([&](Stat s, int32_t v) { changes.emplace_back(s, v); });
    // Writes the value that is already there, so no event may follow. Of the two writes of 2
    // below, only the first is a change.
    PlayerSave::SetStatValue(Stat::GoldSkull, 50);
    PlayerSave::SetStatValue(Stat::JackpotsWon, 2);
    PlayerSave::SetStatValue(Stat::JackpotsWon, 2);
    EXPECT_EQ(changes, (std::vector<std::pair<Stat, int32_t>>{{Stat::JackpotsWon, 2}}));

    PlayerSave::editCloud().statValues.assign(40, 1); // longer lists are cut to the count too
    EXPECT_EQ(PlayerSave::GetStatValue(Stat::NotSet), 1);
    EXPECT_EQ(PlayerSave::cloud().statValues.size(), 38u);
    // 38 is one past the last statistic and reads as 0.
    EXPECT_EQ(PlayerSave::GetStatValue(static_cast<Stat>(38)), 0);
}

TEST_F(PlayerSaveTest, OpenedBoxCountsGrowToEveryBoxKind) {
    PlayerSave::editCloud().mysteryBoxesOpened = {4, 5, 6};
    // The list has three entries, so the Token kind at index 3 reads as 0 until its first
    // increment adds the slot.
    EXPECT_EQ(PlayerSave::GetMysteryBoxesOpened(MysteryBox::Type::Token), 0);
    EXPECT_EQ(PlayerSave::GetMysteryBoxesOpened(MysteryBox::Type::Super), 5);
    PlayerSave::IncrementMysteryBoxesOpened(MysteryBox::Type::Token);
    PlayerSave::IncrementMysteryBoxesOpened(MysteryBox::Type::Normal);
    EXPECT_EQ(PlayerSave::cloud().mysteryBoxesOpened, (std::vector<int32_t>{5, 5, 6, 1}));
    // Migration sets the count outright: 6 becomes 40, not 46.
    PlayerSave::MigrateMysteryBoxOpened(MysteryBox::Type::Mini, 40);
    EXPECT_EQ(PlayerSave::GetMysteryBoxesOpened(MysteryBox::Type::Mini), 40);

    PlayerSave::editCloud().mysteryBoxesOpened = {1, 2, 3, 4, 5}; // longer lists stay
    PlayerSave::IncrementMysteryBoxesOpened(MysteryBox::Type::Mini);
    EXPECT_EQ(PlayerSave::cloud().mysteryBoxesOpened, (std::vector<int32_t>{1, 2, 4, 4, 5}));
}

// Trophies are flags and not counters, so unlocking goldbar twice counts once.
TEST_F(PlayerSaveTest, TrophiesAreCountedAmongTheEightFlags) {
    using Trophy = Info::Trophies::Trophy;
    EXPECT_EQ(PlayerSave::GetTrophyAchievementProgressCount(), 0);
    PlayerSave::UnlockTrophy(Trophy::goldbar);
    PlayerSave::UnlockTrophy(Trophy::goldbar);
    PlayerSave::UnlockTrophy(Trophy::tapeBlack);
    EXPECT_EQ(PlayerSave::GetTrophyAchievementProgressCount(), 2);

    PlayerSave::editCloud().unlockedTrophies = {true, false}; // an older, shorter list
    // Unlocking extends the list of two to eight flags and keeps the one already set, which makes
    // two trophies.
    PlayerSave::UnlockTrophy(Trophy::lpBlack);
    EXPECT_EQ(PlayerSave::cloud().unlockedTrophies.size(), 8u);
    EXPECT_EQ(PlayerSave::GetTrophyAchievementProgressCount(), 2);
}

TEST_F(PlayerSaveTest, AnUndefinedCurrentCharacterOrBoardReadsAsTheDefault) {
    struct Case {
        int32_t character;
        int32_t board;
        CharacterId expectedCharacter;
        BoardId expectedBoard;
    };
    // Ids 8 and 103 are defined and come back unchanged. The others are not, and read as slick and
    // the normal board.
    const Case cases[] = {
        {8, 103, CharacterId::lucy, BoardId::rotoBoard},
        {85, 104, CharacterId::slick, BoardId::normal},
        {-1, -1, CharacterId::slick, BoardId::normal},
        {999, 5000, CharacterId::slick, BoardId::normal},
    };
    for (const Case& c : cases) {
        // The cast places a raw number in the record, as an old or damaged file might, without
        // going through the setter.
        PlayerSave::editCloud().currentCharacterId = static_cast<CharacterId>(c.character);
        PlayerSave::editCloud().currentBoardId = static_cast<BoardId>(c.board);
        PlayerSave::editCloud().previousBoardId = static_cast<BoardId>(c.board);
        EXPECT_EQ(PlayerSave::currentCharacterId(), c.expectedCharacter) << c.character;
        EXPECT_EQ(PlayerSave::currentBoardId(), c.expectedBoard) << c.board;
        EXPECT_EQ(PlayerSave::previousBoardId(), c.expectedBoard) << c.board;
    }
}

// Points the resource system at a temporary folder where dusk has two extra outfits, and puts the
// former root back afterwards, because that root is shared by the whole process.
class PlayerSaveOutfitTest : public PlayerSaveTest {
protected:
    void SetUp() override {
        PlayerSaveTest::SetUp();
        previousRoot = engine::Resources::Root();
        const auto resources = dir.path() / "resources";
        // Writing a file does not create its folders, so they have to exist first.
        std::filesystem::create_directories(resources / "Info");
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // the new root is set.
        std::ofstream(resources / "Info" / "Outfits.json")
            << R"({"outfitSets": [{"_serializedCharacter": "dusk", "outfitList": [{"title": "A"}, {"title": "B"}]}]})";
        engine::Resources::SetRoot(resources.string());
    }
    void TearDown() override {
        // Restored before the base fixture is taken down, so that no later code reads from this
        // test's folder.
        engine::Resources::SetRoot(previousRoot);
        PlayerSaveTest::TearDown();
    }
    std::string previousRoot;
};

// The outfit index is not a value of its own: it is looked up in InventorySave's selections for
// the current character. Index 0 is the default look, and dusk's two outfits are 1 and 2.
TEST_F(PlayerSaveOutfitTest, TheCurrentOutfitIsTheCurrentCharactersSelection) {
    PlayerSave::SetCurrentCharacterId(CharacterId::dusk);
    EXPECT_EQ(PlayerSave::currentOutfitIndex(), 0);
    PlayerSave::SetCurrentOutfitIndex(2);
    EXPECT_EQ(PlayerSave::currentOutfitIndex(), 2);
    EXPECT_EQ(InventorySave::selectedOutfits().at(CharacterId::dusk), 2);

    InventorySave::selectedOutfits()[CharacterId::dusk] = 3; // past dusk's outfits
    // The stored 3 is out of range, so the getter answers 0.
    EXPECT_EQ(PlayerSave::currentOutfitIndex(), 0);
    PlayerSave::SetCurrentOutfitIndex(0);
    // Choosing the default look removes the entry instead of storing a 0.
    EXPECT_FALSE(InventorySave::selectedOutfits().contains(CharacterId::dusk));

    PlayerSave::SetCurrentCharacterId(CharacterId::lucy); // no outfits at all
    // The character has no outfits in the resource file, so even index 1 is out of range and reads
    // as 0.
    InventorySave::selectedOutfits()[CharacterId::lucy] = 1;
    EXPECT_EQ(PlayerSave::currentOutfitIndex(), 0);
}

} // namespace
