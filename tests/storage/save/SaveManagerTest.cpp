/*
 * Runs the static save manager through start-up, sign-ins, refreshes and developer deletions
 * against real files in a per-test folder. A test usually puts files and the saved tag in place
 * first, calls Init, and then creates its Announcements, so that the events of start-up are not
 * counted. After the step it compares three views: the facades for the records in memory, a
 * separate SaveGame or the file system for what is on disk, and the doubles for what the
 * neighbouring services were told. Saves go through a background writer, so a test waits for the
 * writes before it looks at the disk. The manager's state is static, so loops over cases that need
 * a clean start reset it themselves.
 */
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "SaveTestSupport.h"

#include "storage/save/facades/DataManagerRecords.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PreferencesSave.h"
#include "storage/save/facades/UserSave.h"

using Data::Save::Internal::CloudData;
using Tessal::Common::Utility::ArgumentException;

namespace {

// What the save manager announced during one step.
struct Announcements {
    // Counting starts at construction, so an object created after Init leaves out what start-up
    // announces. The handlers capture this, so the object has to stay where it was built while
    // they are subscribed.
    Announcements() {
        connections.push_back(SaveManager::saveGameChanged.Subscribe([this] { ++changed; }));
        connections.push_back(SaveManager::accountSwitched.Subscribe([this] { ++switched; }));
        connections.push_back(SaveManager::saveFileMigrated.Subscribe([this](bool first, bool remigrate) {
            migrated.push_back({first, remigrate});
        }));
        connections.push_back(
            SaveManager::saveGameReadFailed.Subscribe([this](DataFileType t) { readFailed.push_back(t); }));
    }
    int changed = 0;
    int switched = 0;
    // One pair per migration: whether no tag was saved before, then whether a remigration is asked
    // for.
    std::vector<std::pair<bool, bool>> migrated;
    std::vector<DataFileType> readFailed;
    // Declared last and so destroyed first, before the counters and lists the handlers write to.
    std::vector<Connection> connections;
};

} // namespace

// The helpers open a SaveGame of their own on the same folder, so they neither use nor change the
// records the manager holds in memory.
class SaveManagerTest : public SaveTest {
protected:
    // Writes records straight to the save folder, as an earlier run would have.
    void WriteCloud(const std::string& file, int32_t coins) {
        // SaveFolder() waits for the save writer, so a helper called after a save works on the
        // finished files. Loading before the edit keeps the values already stored there; only the
        // coins differ after Save.
        SaveGame game(SaveFolder(), "local", file, nullptr, nullptr);
        game.Load();
        game.cloud().coins = coins;
        game.Save();
    }
    void WriteLocal(bool cloudSaveEverEnabled) {
        SaveGame game(SaveFolder(), "local", "cloud", nullptr, nullptr);
        game.Load();
        game.local().cloudSaveEverEnabled = cloudSaveEverEnabled;
        game.Save();
    }
    int32_t CoinsOnDisk(const std::string& file) {
        SaveGame game(SaveFolder(), "local", file, nullptr, nullptr);
        // No test writes -1, so if Load leaves the record untouched the result cannot pass for
        // stored progress.
        game.cloud().coins = -1;
        game.Load();
        return game.cloud().coins;
    }
    // The event carries no argument, so the tag has to be in place before it fires for the manager
    // to find the new account.
    void SignIn(const std::string& tag) {
        SaveAccount::SetTessalTagForTests(tag);
        SaveAccount::authenticated.Invoke();
    }
};

// The first two fields set up the device, the other four are what the sign-in should lead to.
// firstTag and shouldRemigrate are compared only when carriesOver is true, because otherwise no
// migration is announced.
struct TagCase {
    std::string savedTag; // the tag of the current cloud file; the sign-in is with "B"
    bool everEnabled;
    bool carriesOver;
    bool firstTag;
    bool shouldRemigrate;
    std::string oldTags;
};

// GoogleTest finds this overload through the argument's type and uses it to describe the parameter
// in failure messages.
void PrintTo(const TagCase& c, std::ostream* os) {
    *os << "saved tag '" << c.savedTag << "', ever enabled " << c.everEnabled;
}

class AccountTagTest : public SaveManagerTest, public ::testing::WithParamInterface<TagCase> {};

// Two files with different amounts show which one won. Carrying over keeps 11 coins in memory and
// overwrites cloudB with 11; switching loads the 42 of cloudB and leaves it alone. In both cases
// the file that was current before still holds 11.
TEST_P(AccountTagTest, ASignInWithANewTagCarriesTheProgressOverOrSwitchesAccounts) {
    const TagCase& c = GetParam();
    // Follows the manager's naming for plain letters: an empty tag gives "cloud", "A" gives
    // "cloudA".
    const std::string currentFile = c.savedTag.empty() ? "cloud" : "cloud" + c.savedTag;
    WriteCloud(currentFile, 11); // this device's progress
    WriteCloud("cloudB", 42);    // the other account's file
    WriteLocal(c.everEnabled);
    // Has to be stored before Init, which picks the cloud file to load from the saved tag.
    engine::PlayerPrefs::SetString(SaveManager::LAST_USED_TESSALTAG_KEY, c.savedTag);
    SaveManager::Init();
    // Stops here when the wrong file was loaded, since the comparisons below assume a start from
    // 11 coins.
    ASSERT_EQ(UserSave::cloud().coins, 11);

    Announcements heard;
    SignIn("B");

    EXPECT_EQ(UserSave::cloud().coins, c.carriesOver ? 11 : 42) << "the facade sees the active record";
    EXPECT_EQ(CoinsOnDisk("cloudB"), c.carriesOver ? 11 : 42);
    EXPECT_EQ(CoinsOnDisk(currentFile), 11) << "the old file stays on disk unchanged";
    if (c.carriesOver) {
        EXPECT_EQ(heard.migrated, (std::vector<std::pair<bool, bool>>{{c.firstTag, c.shouldRemigrate}}));
        EXPECT_EQ(heard.switched, 0);
    } else {
        EXPECT_TRUE(heard.migrated.empty());
        EXPECT_EQ(heard.switched, 1);
    }
    EXPECT_EQ(heard.changed, 1);
    EXPECT_EQ(SaveManager::GetSavedTessalTag(), "B");
    // An empty tag is not remembered when it is replaced, so the list stays empty in the first two
    // rows and becomes "A" in the others.
    EXPECT_EQ(SaveManager::GetOldTessalTags(), c.oldTags);
    // One refresh with both flags combined, not one for each. It starts at once because the cloud
    // save double is idle.
    EXPECT_EQ(refresh.started, std::vector<RefreshType>{RefreshType::UI | RefreshType::Data});
}

// The four combinations of saved tag and ever enabled. Progress carries over in three of them;
// only a different saved tag on a device that has had cloud save enabled makes the sign-in a
// switch of accounts.
INSTANTIATE_TEST_SUITE_P(SavedTagTimesEverEnabled, AccountTagTest,
                         ::testing::Values(TagCase{"", false, true, true, true, ""},
                                           TagCase{"", true, true, true, false, ""},
                                           TagCase{"A", false, true, false, true, "A"},
                                           TagCase{"A", true, false, false, false, "A"}),
                         [](const ::testing::TestParamInfo<TagCase>& info) {
                             // Test names have to be unique and made of letters, digits and
                             // underscores, so the tag itself is not used. The first row becomes
                             // NoSavedTag_NeverEnabled.
                             return std::string(info.param.savedTag.empty() ? "NoSavedTag" : "AnotherTag") +
                                    (info.param.everEnabled ? "_EverEnabled" : "_NeverEnabled");
                         });

TEST_F(SaveManagerTest, SigningInWithTheSavedTagOrWhileOptedOutChangesNothing) {
    struct Case {
        const char* what;
        std::string tag;
        bool optedOut;
    };
    for (const Case& c : {Case{"the saved tag", "A", false}, Case{"opted out", "B", true}}) {
        // The manager keeps its state between the cases, so without the reset the second one would
        // start from the first one's records and options.
        SaveManager::ResetForTests();
        engine::PlayerPrefs::SetString(SaveManager::LAST_USED_TESSALTAG_KEY, "A");
        SaveManager::Init();
        // Set after Init, because a facade used earlier would initialise the manager itself and
        // log an error.
        PreferencesSave::SetCloudSaveOptedOut(c.optedOut);
        // The refresh double lives for the whole test, so what was recorded up to here has to be
        // dropped before the sign-in.
        refresh.started.clear();
        Announcements heard;
        SignIn(c.tag);
        EXPECT_EQ(heard.changed, 0) << c.what;
        // Neither count can be negative, so a sum of 0 means that there was no switch and no
        // migration.
        EXPECT_EQ(heard.switched + static_cast<int>(heard.migrated.size()), 0) << c.what;
        EXPECT_EQ(SaveManager::GetSavedTessalTag(), "A") << c.what;
        EXPECT_TRUE(refresh.started.empty()) << c.what;
    }
}

TEST_F(SaveManagerTest, TheRefreshAfterAnAccountChangeWaitsWhileCloudSaveIsBusy) {
    SaveManager::Init();
    // Busy before the sign-in, so the account change finds an operation running and queues its
    // refresh instead of starting it.
    cloudSave.busy = true;
    SignIn("T");
    EXPECT_EQ(refresh.queued, 1);
    EXPECT_TRUE(refresh.started.empty());
}

TEST_F(SaveManagerTest, SwitchingToAnAccountWithoutACloudFileGivesDefaultsAndReportsIt) {
    engine::PlayerPrefs::SetString(SaveManager::LAST_USED_TESSALTAG_KEY, "T");
    WriteCloud("cloudT", 30);
    // Makes the sign-in below a switch. Had cloud save never been enabled, the 30 coins of T would
    // be carried over to U and no file would be missed.
    WriteLocal(true);
    SaveManager::Init();
    // The once-per-installation quiet read of a missing file is used up on this device.
    engine::PlayerPrefs::SetInt("savedata_filenotfound_once-Data.Save.Internal.CloudData", 1);
    Announcements heard;
    SignIn("U");
    // 0 coins and 5 keys are the values of a new cloud record, so nothing of T's 30 coins reaches
    // U.
    EXPECT_EQ(UserSave::cloud().coins, 0);
    EXPECT_EQ(UserSave::cloud().keys, 5);
    EXPECT_EQ(heard.readFailed, std::vector<DataFileType>{DataFileType::CloudData});
    // The cloud save service is told directly, in addition to the event the listeners receive.
    EXPECT_EQ(cloudSave.readFailures, std::vector<DataFileType>{DataFileType::CloudData});
    EXPECT_EQ(heard.switched, 1);
    EXPECT_EQ(SaveManager::GetOldTessalTags(), "T");
}

// Each save moves the tag it replaces to the end of the list, unless that tag is empty: after "B"
// the list is "A", after "C" it is "A, B". The tag in use is not part of it.
TEST_F(SaveManagerTest, ReplacedTagsAreKeptOldestFirst) {
    for (const char* tag : {"", "A", "B", "C"})
        SaveManager::SaveTessalTag(tag);
    EXPECT_EQ(SaveManager::GetSavedTessalTag(), "C");
    EXPECT_EQ(SaveManager::GetOldTessalTags(), "A, B");
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(SaveManager::GetOldTessalTags(), "A, B") << "the preference store was flushed";
}

TEST_F(SaveManagerTest, TheFirstLaunchCreatesTheFolderAndTheFirstSaveWritesTheRecords) {
    // Subscribed before Init, unlike in the other tests, because here the announcements of
    // start-up are what is checked.
    Announcements heard;
    SaveManager::Init();
    EXPECT_TRUE(std::filesystem::is_directory(SavePath()));
    // The saved tag reads as empty either way, so only the key itself shows that start-up stored a
    // value.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(SaveManager::LAST_USED_TESSALTAG_KEY));
    EXPECT_EQ(SaveManager::GetSavedTessalTag(), "");
    EXPECT_TRUE(heard.readFailed.empty()) << "both start-up reads of the missing files stay quiet";
    EXPECT_EQ(heard.changed, 2) << "once by the set-up, once at the end of Init";
    EXPECT_TRUE(SaveManager::hasInited());
    EXPECT_TRUE(SaveFileExists("local")) << "the preference-key migration of a fresh install saves its version";
    SaveManager::Save();
    SaveManager::WaitForWrites();
    EXPECT_TRUE(SaveFileExists("local"));
    EXPECT_TRUE(SaveFileExists("cloud"));
}

// Letters, digits, '_' and '-' stay as they are; the other bytes in these cases become a percent
// sign and two upper-case hex digits. The escape works on bytes, not characters, so the two UTF-8
// bytes C3 A9 give "%C3%A9".
TEST_F(SaveManagerTest, TheAccountTagBecomesASafeFileName) {
    struct Case {
        std::string tag;
        std::string file;
    };
    const Case cases[] = {
        {"Ab9_-", "cloudAb9_-"},
        {"../../evil", "cloud%2E%2E%2F%2E%2E%2Fevil"},
        {".bak", "cloud%2Ebak"}, // would otherwise be the backup of the file "cloud"
        {"a/b\\c", "clouda%2Fb%5Cc"},
        {"5", "cloud5"},
        {"\xC3\xA9", "cloud%C3%A9"},
        {"a~b c", "clouda%7Eb%20c"},
        {"", "cloud"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveManager::GetCloudFileName(c.tag), c.file) << c.tag;

    // The same tag taken through a real sign-in, to show that the file is written under the
    // escaped name and inside the save folder.
    SaveManager::Init();
    SignIn("../../evil");
    EXPECT_TRUE(SaveFileExists("cloud%2E%2E%2F%2E%2E%2Fevil"));
    // An empty argument stands for the account in use here, not for the plain file "cloud".
    EXPECT_EQ(SaveManager::GetCloudFileFullPath(""), SavePath("cloud%2E%2E%2F%2E%2E%2Fevil").string());
    // Where two steps up from the Save folder would have led.
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "evil"));
    EXPECT_THROW(SaveFolder()->File("../outside"), ArgumentException) << "the file system keeps to its root";
}

TEST_F(SaveManagerTest, DeveloperOperationsOnlyWorkInDebugBuilds) {
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* message;
    };
    const Case cases[] = {
        {"switch", [] { SaveManager::DebugSaveGameChange("QA1"); }, "you cannot switch to another save game"},
        {"folder", [] { SaveManager::DeleteFolderDebug(); }, "you cannot delete files with current project settings!"},
        {"files", [] { SaveManager::DeleteFilesDebug(true, true); },
         "you cannot delete files with current project settings!"},
    };
    // Leaves 8 coins in memory and files on disk while DEBUG is still on, so that there is
    // something for the refused operations to change.
    SaveManager::Init();
    UserSave::editCloud().coins = 8;
    SaveManager::Save();
    SaveManager::WaitForWrites();
    // Global state; the fixture's SetUp turns it on again for the next test.
    Globals::DEBUG = false;
    for (const Case& c : cases) {
        Announcements heard;
        c.run();
        EXPECT_EQ(heard.changed, 0) << c.what;
        EXPECT_TRUE(
            log->Contains(engine::LogType::Error, std::string("[SaveGame] DEBUG is not enabled - ") + c.message))
            << c.what;
    }
    EXPECT_EQ(SaveManager::GetSavedTessalTag(), "");
    EXPECT_EQ(UserSave::cloud().coins, 8);
    EXPECT_TRUE(SaveFileExists("local"));
}

// T has no cloud file here, so the 64 coins can come only from cloudQA1. No sign-in takes place;
// the call itself changes the saved tag.
TEST_F(SaveManagerTest, TheDeveloperSwitchLoadsTheFilesOfAnyTag) {
    engine::PlayerPrefs::SetString(SaveManager::LAST_USED_TESSALTAG_KEY, "T");
    WriteCloud("cloudQA1", 64);
    SaveManager::Init();
    SaveManager::DebugSaveGameChange("QA1");
    EXPECT_EQ(SaveManager::GetSavedTessalTag(), "QA1");
    EXPECT_EQ(UserSave::cloud().coins, 64);
}

TEST_F(SaveManagerTest, DeletingTheFolderStartsAFreshUnloadedSaveGame) {
    SaveManager::Init();
    UserSave::editCloud().coins = 8;
    SaveManager::Save();
    SaveManager::WaitForWrites();
    Announcements heard;
    SaveManager::DeleteFolderDebug();
    // Checked before the next Save, which creates the folder again.
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(UserSave::cloud().coins, 0);
    EXPECT_EQ(heard.changed, 1);
    SaveManager::Save();
    SaveManager::WaitForWrites();
    EXPECT_TRUE(SaveFileExists("cloud"));
}

// Saves two different values, because the second save is the one that turns the first file into
// local.bak. The numbered copy is written by hand.
TEST_F(SaveManagerTest, DeletingTheLocalFilesLeavesBackupsAndTheDebugFile) {
    SaveManager::Init();
    UserSave::SetLastVersionRated("1.0");
    SaveManager::Save();
    SaveManager::WaitForWrites();
    UserSave::SetLastVersionRated("1.1");
    SaveManager::Save();
    SaveManager::WaitForWrites();
    TempDir::Write(SavePath("local.3"), BytesOf("slot copy"));
    // Kept as bytes, so that a later rotation shows even though the backup would still exist.
    const std::vector<uint8_t> backup = TempDir::Read(SavePath("local.bak"));

    // The first flag stands for the local files, the second for the cloud files. The numbered copy
    // goes together with the main file, while local.bak stays.
    SaveManager::DeleteFilesDebug(true, false);
    EXPECT_FALSE(SaveFileExists("local"));
    EXPECT_FALSE(SaveFileExists("local.3"));
    EXPECT_TRUE(SaveFileExists("local_debug"));
    EXPECT_TRUE(SaveFileExists("cloud"));
    EXPECT_TRUE(log->Contains(engine::LogType::Log, "File deleted: " + SavePath("local").string()));

    SaveManager::Save();

    SaveManager::WaitForWrites();
    EXPECT_EQ(TempDir::Read(SavePath("local.bak")), backup) << "no backup rotated for the new file";
    // A separate SaveGame reads the disk, so the empty version comes from the new file and shows
    // that neither "1.1" nor the backed-up "1.0" returned.
    SaveGame reread(SaveFolder(), "local", "cloud", nullptr, nullptr);
    reread.Load();
    EXPECT_EQ(reread.local().lastVersionRated, "") << "a default local record";
}

// A write still queued on the save writer when a developer deletion runs must not
// bring the deleted files back afterwards.
TEST_F(SaveManagerTest, ADeletionWaitsForTheWritesStillQueued) {
    struct Case {
        const char* name;
        std::function<void()> deletion;
        std::filesystem::path gone;
    };
    // The paths are worked out before the writer is held up. SavePath waits for the writer, so
    // calling it later would empty the queue the test depends on.
    const Case cases[] = {
        {"local files", [] { SaveManager::DeleteFilesDebug(true, false); }, SavePath("local")},
        {"cloud files", [] { SaveManager::DeleteFilesDebug(false, true); }, SavePath("cloud")},
        {"folder", [] { SaveManager::DeleteFolderDebug(); }, SavePath()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveManager::ResetForTests();
        SaveManager::Init();
        // Lets the writes of start-up finish, so that the job below holds up the save under test
        // and not leftovers.
        SaveManager::WaitForWrites();
        // Holds the writer until the deletion has returned, or for a while when the
        // deletion itself waits for the writer.
        std::mutex mutex;
        std::condition_variable released;
        bool open = false;
        // A deletion that waits for the writer blocks the thread that would set open, so without
        // the limit of 500 ms the two would wait for each other forever. The predicate covers
        // spurious wake-ups and the case that open is set before the job starts to wait.
        SaveWriter::Instance().Submit(&mutex, [&] {
            std::unique_lock lock(mutex);
            released.wait_for(lock, std::chrono::milliseconds(500), [&] { return open; });
        });
        UserSave::SetLastVersionRated("queued");
        UserSave::editCloud().coins = 9;
        SaveManager::Save();
        c.deletion();
        {
            // The job reads open under the same mutex. The inner scope gives the lock back before
            // the notification, so the woken job can take it.
            std::lock_guard lock(mutex);
            open = true;
        }
        released.notify_all();
        // The job refers to the mutex, the condition and the flag of this loop pass, so it has to
        // finish before they go out of scope. It also gives a late write the chance to show itself
        // before the check.
        SaveManager::WaitForWrites();
        EXPECT_FALSE(std::filesystem::exists(c.gone)) << "a queued write brought it back";
    }
}

TEST_F(SaveManagerTest, AFacadeUsedBeforeInitInitialisesTheSaveAndSaysSo) {
    EXPECT_EQ(OnboardingSave::currentSessionCount(), 0);
    EXPECT_TRUE(SaveManager::hasInited());
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "SaveManager lazy initialized while not in editor"));
    // Taken after the first use, so a second message from the next facade call would raise the
    // count.
    const size_t errors = log->Count(engine::LogType::Error);
    UserSave::SetIsOffline(true);
    EXPECT_EQ(log->Count(engine::LogType::Error), errors) << "logged once";
}

// 3 is on disk and 4 only in memory. A refresh of the UI alone leaves the 4 in place; one with the
// data flag reads the 3 back and announces a single change.
TEST_F(SaveManagerTest, ADataRefreshReloadsTheRecordsAndDropsUnsavedChanges) {
    SaveManager::Init();
    OnboardingSave::SetCurrentSessionCount(3);
    SaveManager::Save();
    SaveManager::WaitForWrites();
    OnboardingSave::SetCurrentSessionCount(4);
    Announcements heard;
    AppRefresh::refresh.Invoke(RefreshType::UI);
    EXPECT_EQ(heard.changed, 0);
    AppRefresh::refresh.Invoke(RefreshType::Data);
    EXPECT_EQ(OnboardingSave::currentSessionCount(), 3);
    EXPECT_EQ(heard.changed, 1);
}

TEST_F(SaveManagerTest, WithoutAUserDataFolderNothingIsWrittenAnywhere) {
    engine::Application::SetPersistentDataPath("");
    // With an empty base path, "Save" would resolve against the working directory. Comparing with
    // the state before keeps a folder that already exists there from failing the test.
    const auto cwdBefore = std::filesystem::exists("Save");
    SaveManager::Init();
    OnboardingSave::SetCurrentSessionCount(2);
    SaveManager::Save();
    SaveManager::WaitForWrites();
    EXPECT_EQ(OnboardingSave::currentSessionCount(), 2) << "the records work in memory";
    EXPECT_EQ(SaveManager::GetCloudFolderFullPath(), "");
    EXPECT_EQ(SaveManager::GetCloudFileFullPath("T"), "");
    EXPECT_EQ(std::filesystem::exists("Save"), cwdBefore);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[SaveGame] No user-data folder is known"));
}

// Walks through the order of the sources: an installed account with a tag comes first, an
// installed one with an empty tag gives way to the saved tag, and the tag set for tests counts
// only when no account is installed.
TEST_F(SaveManagerTest, TheInstalledAccountGivesTheTagAndAnEmptyOneFallsBackToTheSavedTag) {
    struct Account : ISaveAccount {
        std::string live = "live";
        std::string tessalTag() const override { return live; }
    } account;
    engine::PlayerPrefs::SetString(SaveManager::LAST_USED_TESSALTAG_KEY, "saved");
    SaveAccount::SetTessalTagForTests("stand-in");
    SaveAccount::Install(&account);
    EXPECT_EQ(SaveManager::GetTessalTag(), "live");
    account.live = ""; // signed out, or the login expired
    EXPECT_EQ(SaveManager::GetTessalTag(), "saved");
    // The account is a local variable and was installed by its address, so it has to be removed
    // before the test ends.
    SaveAccount::Remove(SaveAccount::instance());
    EXPECT_EQ(SaveAccount::instance(), nullptr);
    EXPECT_EQ(SaveManager::GetTessalTag(), "stand-in");
}
