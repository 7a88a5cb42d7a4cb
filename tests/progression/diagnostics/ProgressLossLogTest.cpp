/*
 * Checks how a fall in the progress score between two saves becomes analytics events. A save
 * stores a baseline in PlayerPrefs and a later save is compared with it; a lower score gives one
 * event with the circumstances and a second with extra info. SaveWithScore drives that path, while
 * Reports and Parameters read back what the fixture's analytics recorded. The log is used through
 * static calls, so each test starts by resetting it and ends by resetting it again. A queued
 * refresh, a busy cloud or a quitting app holds the report back.
 */
#include "progression/diagnostics/ProgressLossLog.h"

#include "engine/loop/Application.h"
#include "engine/resources/PlayerPrefs.h"
#include "progression/SourcesFixture.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"

namespace {

class ProgressLossLogTest : public SourcesTest {
protected:
    void SetUp() override {
        SourcesTest::SetUp();
        // Static state outlives a test, so it is cleared before Init sets the log up again.
        ProgressLossLog::ResetState();
        ProgressLossLog::Init();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the log goes first, while what the base fixture
        // set up still stands.
        ProgressLossLog::ResetForTests();
        SourcesTest::TearDown();
    }
    // A save whose score is `score`: a new save game scores 2, each completed run adds one.
    static void SaveWithScore(int32_t score) {
        // Only the run count varies, so a score of 40 is stored as 38 runs plus the 2 of an
        // otherwise new save game.
        PlayerSave::SetCompletedRunCount(score - 2);
        SaveManager::Save();
    }
    // The pointers lead into analytics.events, so clearing the events leaves them dangling; fetch
    // them anew after that.
    std::vector<const RecordedEvent*> Reports() const {
        std::vector<const RecordedEvent*> found;
        // A prefix match, so that both the main event and its "Extra Info" companion are found.
        for (const auto& e : analytics.events)
            if (e.name.rfind("Progress Loss", 0) == 0) found.push_back(&e);
        return found;
    }
    // Keeps the order in which the parameters are iterated, so comparing with a list checks their
    // order as well as their values.
    static std::vector<std::string> Parameters(const RecordedEvent& e) {
        std::vector<std::string> all;
        for (const auto& [key, value] : e.parameters)
            all.push_back(key + "=" + value);
        return all;
    }
};

// Without a stored baseline there is nothing to compare with, so the first save only writes the
// four keys. The flag is kept as the text "False", not as a number.
TEST_F(ProgressLossLogTest, TheFirstSaveStoresTheBaselineOfANewSaveGame) {
    EXPECT_EQ(ProgressLossLog::currentProgressScore(), 2);
    SaveManager::Save();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ProgressLossLog::PROGRESS_KEY), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetString(ProgressLossLog::CLOUD_SAVE_STATE_KEY), "Inactive");
    EXPECT_EQ(engine::PlayerPrefs::GetString(ProgressLossLog::APP_VERSION_KEY), "5.12.0");
    EXPECT_EQ(engine::PlayerPrefs::GetString(ProgressLossLog::CLOUD_SAVE_ENABLED_KEY), "False");
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ProgressLossLogTest, TheScoreCountsRunsMultiplierAndCollection) {
    PlayerSave::SetCompletedRunCount(10);
    PlayerSave::SetCurrentMissionSet(4);
    InventorySave::unlockedBoards().push_back(Info::Boards::BoardId::starboard);
    InventorySave::unlockedCharacters().push_back(Characters::CharacterId::volt);
    InventorySave::unlockedOutfits()[Characters::CharacterId::volt] = {1, 2};
    InventorySave::upgrades()[UpgradeType::jetpack] = 3;
    // 10 runs, 5 for mission set 4 (set plus one), 1 board, 2 characters (volt and the one a new
    // save already has), 2 outfits and 3 upgrade levels make 23.
    EXPECT_EQ(ProgressLossLog::currentProgressScore(), 10 + 5 + 1 + 2 + 2 + 3);
}

TEST_F(ProgressLossLogTest, ADropIsReportedFullOrPartialWithItsCircumstances) {
    struct Case {
        int32_t after;
        const char* kind;
    };
    // A fall to 2, the score of a new save game, counts as full; 39 is just one below the baseline
    // of 40 and counts as partial.
    for (const Case& c : {Case{2, "Progress Loss Full"}, Case{39, "Progress Loss Partial"}}) {
        SCOPED_TRACE(c.kind);
        analytics.events.clear();
        SaveWithScore(40);
        // A failed read of the local data leaves "Corrupted File" at False below; the next test
        // passes CloudData and gets True.
        ProgressLossLog::OnProgressReadFailed(DataFileType::LocalData);
        // The flag and the name are joined in the report as "AutoTheirs".
        ProgressLossLog::OnConflictResolved(true, "Theirs");
        // Four names go in but three are kept, so "Commit", the oldest, is missing from the
        // expected list.
        for (const char* name : {"Commit", "CommitAsync", "UpdateAsync", "AppResume"})
            ProgressLossLog::LogCloudSaveEvent(name);
        SaveWithScore(c.after);

        const auto reports = Reports();
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_EQ(reports[0]->name, c.kind);
        EXPECT_EQ(Parameters(*reports[0]),
                  (std::vector<std::string>{"Cloud State New=Inactive", "Cloud State Old=Inactive",
                                            "Did account switch=False", "Corrupted File=False", "Write failure=False",
                                            "App Refreshed=False"}));
        EXPECT_EQ(reports[1]->name, std::string(c.kind) + " Extra Info");
        EXPECT_EQ(
            Parameters(*reports[1]),
            (std::vector<std::string>{"Conflict resolution=AutoTheirs", "Migration done=None", "Version Changed=False",
                                      "Previous Version=unchanged", "CloudSave Enabled=False",
                                      "CloudSave Events=CommitAsync,UpdateAsync,AppResume"}));
        // Reporting uses up the baseline. The next round therefore stores 40 as a new one instead
        // of comparing with the score left by this round.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(ProgressLossLog::PROGRESS_KEY));
        // With nothing queued the report goes out within the save itself, and no routine is left
        // waiting for frames.
        EXPECT_FALSE(ProgressLossLog::routineInProgress());
    }
    // The circumstances of the last round can still be read after its events were sent. The dump
    // also holds "Was Full Reset", which neither event carries.
    EXPECT_EQ(ProgressLossLog::GetProgressLossDump(),
              "Current Cloud State - Inactive, Old Cloud State - Inactive, Did Account Switch - False, Corrupted Save "
              "- False, App Refreshed - False, Was Full Reset - False, Migration Done - None, Write Failure - False, "
              "Conflict resolution - AutoTheirs, App Version Changed - False, Cloud Save Enabled - False, Cloud Save "
              "Events - CommitAsync,UpdateAsync,AppResume");
}

TEST_F(ProgressLossLogTest, ANewVersionAndTheCloudRecordsTroublesAreReported) {
    SaveWithScore(40);
    // Changed after the baseline was stored, so 5.12.0 becomes the previous version. The cloud
    // state set next differs from the stored "Inactive" in the same way.
    device.version = "5.13.0";
    cloud.current = CloudSaveStatus::State::Error;
    cloud.error = CloudSaveStatus::ErrorState::Unauthenticated;
    ProgressLossLog::OnProgressReadFailed(DataFileType::CloudData);
    ProgressLossLog::OnWriteFailure(DataFileType::CloudData);
    ProgressLossLog::OnAccountSwitch();
    ProgressLossLog::OnSaveMigrated(false, true);
    // Two flags in one call. This only notes that a refresh happened; as none is queued, the save
    // below still reports at once.
    ProgressLossLog::OnAppRefresh(RefreshType::UI | RefreshType::Data);
    SaveWithScore(30);

    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(Parameters(*reports[0]),
              (std::vector<std::string>{"Cloud State New=Error|Unauthenticated", "Cloud State Old=Inactive",
                                        "Did account switch=True", "Corrupted File=True", "Write failure=True",
                                        "App Refreshed=True"}));
    EXPECT_EQ(reports[1]->parameters.at("Version Changed"), "True");
    EXPECT_EQ(reports[1]->parameters.at("Previous Version"), "5.12.0");
    EXPECT_EQ(reports[1]->parameters.at("Migration done"), "remigrated");
    // No cloud operation was logged in this test, and an empty queue is written as "None".
    EXPECT_EQ(reports[1]->parameters.at("CloudSave Events"), "None");
}

// A drop seen while a refresh is queued starts a routine that waits and then looks at the score
// again. It measures against 40, the score before the first drop: 30 is still a loss although the
// stored baseline has fallen to 20, while 40 is none.
TEST_F(ProgressLossLogTest, ADropDuringARefreshIsReportedAfterItOnlyIfStillTrue) {
    struct Case {
        const char* name;
        int32_t scoreAfterRefresh;
        size_t reports;
    };
    for (const Case& c : {Case{"still lower", 30, 2u}, Case{"recovered", 40, 0u}}) {
        SCOPED_TRACE(c.name);
        analytics.events.clear();
        // Clears what the previous round left, so that both rounds start alike.
        ProgressLossLog::ResetState();
        SaveWithScore(40);
        refresh.queued = 1;
        SaveWithScore(30);
        SaveWithScore(20); // a further drop only lowers the baseline
        EXPECT_EQ(engine::PlayerPrefs::GetInt(ProgressLossLog::PROGRESS_KEY), 20);
        // The wait depends on the queue and not on a number of frames, so several frames change
        // nothing.
        for (int i = 0; i < 5; ++i)
            Frame();
        EXPECT_TRUE(Reports().empty());
        EXPECT_TRUE(ProgressLossLog::routineInProgress());
        refresh.queued = 0;
        // The empty queue alone is not enough: a busy cloud holds the report back too.
        cloud.busy = true;
        Frame();
        EXPECT_TRUE(Reports().empty());
        // Set without a save, so the routine must read the current score rather than the last
        // saved one.
        PlayerSave::SetCompletedRunCount(c.scoreAfterRefresh - 2);
        cloud.busy = false;
        Frame();
        EXPECT_EQ(Reports().size(), c.reports);
        EXPECT_FALSE(ProgressLossLog::routineInProgress());
    }
}

TEST_F(ProgressLossLogTest, TheQueueKeepsTheLastThreeOperations) {
    SaveWithScore(10);
    ProgressLossLog::LogCloudSaveEvent("UpdateMetadata");
    ProgressLossLog::LogCloudSaveEvent("HandleConflict");
    SaveWithScore(9);
    // Both operations are listed, oldest first, separated by a comma.
    EXPECT_EQ(Reports().at(1)->parameters.at("CloudSave Events"), "UpdateMetadata,HandleConflict");
}

TEST_F(ProgressLossLogTest, AnEqualOrHigherScoreOnlyMovesTheBaseline) {
    SaveWithScore(10);
    SaveWithScore(10);
    SaveWithScore(12);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ProgressLossLog::PROGRESS_KEY), 12);
    EXPECT_TRUE(Reports().empty());
}

// A save made while the app quits cannot wait for frames: the drop stays in the
// stored baseline, for the first save of the next start to report.
TEST_F(ProgressLossLogTest, ADropSavedWhileTheAppQuitsKeepsTheBaselineAndReportsNothing) {
    SaveWithScore(40);
    engine::Application::Quit();
    // The save itself must still work while the app quits; only the report is given up.
    EXPECT_NO_THROW(SaveWithScore(30));
    EXPECT_TRUE(Reports().empty());
    EXPECT_FALSE(ProgressLossLog::routineInProgress());
    // Unlike a drop during a refresh, which lowers the baseline at once, this one leaves 40 in
    // place although the saved score is 30.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ProgressLossLog::PROGRESS_KEY), 40);
}

} // namespace
