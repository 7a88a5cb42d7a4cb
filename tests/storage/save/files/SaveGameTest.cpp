/*
 * These tests run SaveGame against real files in a temporary folder and check what lands on disk,
 * what loads back and which failures are reported. Most follow one path: a Game changes a record,
 * saves and waits for the writer, then a second Game on the same folder loads it. Damage is made
 * between the two by editing the files directly. Failures show up in the handler lists, the flurry
 * events, the log and lastSaveErrors. Inode numbers tell a rewritten file from an untouched one,
 * since a write puts a new file under the name.
 */
#include <algorithm>

#include "storage/save/SaveTestSupport.h"

#include "storage/save/files/SaveGame.h"

#include <any>
#include <limits>
#include <memory>

using Data::Save::Internal::CloudData;

namespace {

// A save game over the test's save folder whose failure handlers are counted.
struct Game {
    // Both handlers capture this, so a Game must stay at its address; a moved or copied one would
    // still report to the old object.
    explicit Game(std::shared_ptr<Tessal::Common::Utility::IDirectory> folder)
        : save(
              std::move(folder), "local", "cloud", [this](DataFileType t) { readFailures.push_back(t); },
              [this](DataFileType t) { writeFailures.push_back(t); }) {}
    // A save, and its writes done: what the test reads next is what it wrote.
    void SaveAndWait() {
        save.Save();
        // Failed writes have reached writeFailures when this returns, so a test can check the list
        // straight away.
        save.WaitForWrites();
    }
    SaveGame save;
    std::vector<DataFileType> readFailures;
    std::vector<DataFileType> writeFailures;
};

// Flips one payload byte: the frame's checksum no longer matches.
void BreakChecksum(const std::filesystem::path& file) {
    std::vector<uint8_t> bytes = TempDir::Read(file);
    // A fatal assertion returns from this helper only, which is why the function returns void. It
    // also keeps back() away from an empty vector.
    ASSERT_GT(bytes.size(), 40u);
    // XOR with a value other than zero is certain to change the byte, whatever it held.
    bytes.back() ^= 0x5A;
    TempDir::Write(file, bytes);
}

// Six saves of coins 1..6: the file holds 6 and its backups 5 (newest) down to 1.
void WriteGenerations(const std::shared_ptr<Tessal::Common::Utility::SafeFileSystem>& folder) {
    Game writer(folder);
    for (int32_t coins = 1; coins <= 6; ++coins) {
        // The value has to differ each time, because an unchanged record is not written and would
        // shift no backup. After the second save the file holds 2 and cloud.bak holds 1; after the
        // sixth, 1 has moved to the fifth backup.
        writer.save.cloud().coins = coins;
        writer.SaveAndWait();
    }
}

// Each older generation carries one more suffix: k = 0 gives cloud itself, k = 2 gives
// cloud.bak.bak, and k = 5 is the oldest one WriteGenerations leaves.
std::string Generation(const std::string& name, int k) {
    std::string path = name;
    for (int i = 0; i < k; ++i)
        path += ".bak";
    return path;
}

// The save folder as it is, except that no file in it can be moved: a file that
// fails to load cannot be set aside.
class NoMovesFolder : public Tessal::Common::Utility::IDirectory, public std::enable_shared_from_this<NoMovesFolder> {
public:
    using IFile = Tessal::Common::Utility::IFile;
    using IDirectory = Tessal::Common::Utility::IDirectory;
    using Stream = Tessal::Common::Utility::Stream;

    // Wraps the real folder and forwards to it; the refusal sits in the File objects handed out by
    // File().
    explicit NoMovesFolder(std::shared_ptr<IDirectory> real) : m_real(std::move(real)) {}

    // Forwards everything to the real file except copying and moving, which throw. Save is
    // forwarded too, so when a later save leaves the file alone, it is not this class that stopped
    // it.
    class File : public IFile {
    public:
        File(std::shared_ptr<IFile> real, std::shared_ptr<NoMovesFolder> folder)
            : m_real(std::move(real)), m_folder(std::move(folder)) {}
        std::string name() const override { return m_real->name(); }
        bool exists() const override { return m_real->exists(); }
        std::string GetPath(const IDirectory* relativeTo) const override { return m_real->GetPath(relativeTo); }
        // Answers with the wrapper rather than the real folder, so a file looked up through its
        // parent also refuses to move.
        std::shared_ptr<IDirectory> GetParent() const override { return m_folder; }
        int64_t GetSize() const override { return m_real->GetSize(); }
        void Delete() override { m_real->Delete(); }
        // Copying is refused as well, so a copy cannot stand in for a move.
        void CopyTo(const IFile&, bool) override { Refuse(); }
        void MoveTo(const IFile&) override { Refuse(); }
        std::unique_ptr<Stream> OpenRead() override { return m_real->OpenRead(); }
        std::unique_ptr<Stream> OpenWrite(bool replace) override { return m_real->OpenWrite(replace); }
        void Save(const Tessal::Common::Utility::WriteDataFunc& write) override { m_real->Save(write); }
        std::any Load(const Tessal::Common::Utility::ReadDataFunc& read) override { return m_real->Load(read); }
        bool Revert() override { return m_real->Revert(); }

    private:
        [[noreturn]] static void Refuse() { throw Tessal::Common::Utility::IOException("Operation not permitted"); }
        std::shared_ptr<IFile> m_real;
        // Keeps the wrapper alive as long as one of its files is in use. The folder stores no
        // File, so this forms no ownership cycle.
        std::shared_ptr<NoMovesFolder> m_folder;
    };

    std::string name() const override { return m_real->name(); }
    bool exists() const override { return m_real->exists(); }
    std::string GetPath(const IDirectory* relativeTo) const override { return m_real->GetPath(relativeTo); }
    std::shared_ptr<IDirectory> GetParent() const override { return nullptr; }
    std::vector<std::shared_ptr<IDirectory>> GetSubdirectories() const override { return m_real->GetSubdirectories(); }
    std::vector<std::shared_ptr<IFile>> GetFiles() const override { return m_real->GetFiles(); }
    // Every call makes a new wrapper around the real file of that path. The folder itself must be
    // owned by a shared_ptr, because shared_from_this throws otherwise.
    std::shared_ptr<IFile> File(const std::string& path) const override {
        // The word class is needed because the member function File hides the nested type of the
        // same name. The cast is needed because a const method only gets a shared_ptr to const.
        return std::make_shared<class File>(m_real->File(path),
                                            std::const_pointer_cast<NoMovesFolder>(shared_from_this()));
    }
    std::shared_ptr<IDirectory> Subdirectory(const std::string& path) const override {
        return m_real->Subdirectory(path);
    }
    std::string ToRelativePath(const std::string& path) const override { return m_real->ToRelativePath(path); }
    void Delete(bool recursive) override { m_real->Delete(recursive); }

private:
    std::shared_ptr<IDirectory> m_real;
};

} // namespace

TEST_F(SaveTest, ARecordIsWrittenOnlyWhenItsBytesChanged) {
    Game game(SaveFolder());
    game.SaveAndWait();
    const ino_t first = InodeOf(SavePath("cloud"));
    // The inode is the reference for the comparisons below, so a missing file must stop the test
    // here.
    ASSERT_NE(first, 0u);

    game.SaveAndWait();
    EXPECT_EQ(InodeOf(SavePath("cloud")), first) << "an unchanged record is not written again";
    EXPECT_FALSE(SaveFileExists("cloud.bak"));

    // One changed field gives the record new bytes: the file is replaced and the former one
    // becomes cloud.bak.
    game.save.cloud().coins = 10;
    game.SaveAndWait();
    EXPECT_NE(InodeOf(SavePath("cloud")), first);
    EXPECT_TRUE(SaveFileExists("cloud.bak"));
    EXPECT_TRUE(game.writeFailures.empty());
}

TEST_F(SaveTest, TheFirstSaveAfterALoadAlwaysWrites) {
    // The temporary lives until the end of this statement, and its writes are done by then.
    Game(SaveFolder()).SaveAndWait();
    const ino_t written = InodeOf(SavePath("local"));

    Game reloaded(SaveFolder());
    reloaded.save.Load();
    reloaded.SaveAndWait();
    EXPECT_NE(InodeOf(SavePath("local")), written) << "the loaded bytes are not taken as already written";
    const ino_t rewritten = InodeOf(SavePath("local"));
    // By now this SaveGame has written the bytes itself, so an equal record is skipped again.
    reloaded.SaveAndWait();
    EXPECT_EQ(InodeOf(SavePath("local")), rewritten);
}

// A stored record may hold anything (a damaged or hand-edited file): a count the
// game never makes negative loads as 0, logged, and the next save writes it so;
// the counts whose -1 means "none yet" and every count in range load as stored.
TEST_F(SaveTest, ACountTheGameNeverMakesNegativeLoadsAsZeroAndTheRepairIsLogged) {
    constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* field;
        // A pointer to member lets one loop write and read a different field for each row; field
        // holds the name the log is expected to use.
        int32_t CloudData::*member;
        int32_t stored, loaded;
    };
    // The limits are among the rows on purpose. kLeast has no positive counterpart in int32_t, so
    // a repair has to replace the value and cannot just negate it. The last four rows hold a -1
    // that must survive.
    const Case cases[] = {
        {"coins", &CloudData::coins, -180000, 0},
        {"coins", &CloudData::coins, kLeast, 0},
        {"coins", &CloudData::coins, kMost, kMost},
        {"coins", &CloudData::coins, 0, 0},
        {"keys", &CloudData::keys, -1, 0},
        {"keys", &CloudData::keys, 12, 12},
        {"unrewardedCoins", &CloudData::unrewardedCoins, -16, 0},
        {"highScore", &CloudData::highScore, -5000, 0},
        {"completedRunCount", &CloudData::completedRunCount, -38, 0},
        {"missionSetCompletedCount", &CloudData::missionSetCompletedCount, -2, 0},
        {"timesHighScoreBeaten", &CloudData::timesHighScoreBeaten, -3, 0},
        {"currentSessionCount", &CloudData::currentSessionCount, kLeast, 0},
        {"currentSessionCount", &CloudData::currentSessionCount, 7, 7},
        {"numberOfHoverboardsUsed", &CloudData::numberOfHoverboardsUsed, -1, 0},
        {"inAppLegacyPurchaseCount", &CloudData::inAppLegacyPurchaseCount, -1, 0},
        {"inAppConsumablePurchaseCount", &CloudData::inAppConsumablePurchaseCount, -4, 0},
        {"inAppRestoredPurchaseCount", &CloudData::inAppRestoredPurchaseCount, -1, 0},
        {"inAppNonConsumablePurchaseCount", &CloudData::inAppNonConsumablePurchaseCount, -9, 0},
        {"runsCompletedInCurrentMissionSet", &CloudData::runsCompletedInCurrentMissionSet, -1, -1},
        {"currentMissionSet", &CloudData::currentMissionSet, -1, -1},
        {"varnokAnalyticsCurrentSession", &CloudData::varnokAnalyticsCurrentSession, -1, -1},
        {"localNotificationsEnabled", &CloudData::localNotificationsEnabled, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.stored));
        // Each row starts without files, so neither a record nor a backup of the row before can be
        // loaded.
        std::filesystem::remove_all(SavePath());
        {
            Game writer(SaveFolder());
            writer.save.cloud().*c.member = c.stored;
            writer.save.cloud().coins += c.member == &CloudData::coins ? 0 : 25; // a neighbour in range stays
            writer.SaveAndWait();
        }
        // Drops what the writer logged, so the counts below belong to the load alone.
        log->Clear();
        Game game(SaveFolder());
        game.save.Load();
        EXPECT_EQ(game.save.cloud().*c.member, c.loaded);
        if (c.member != &CloudData::coins) {
            EXPECT_EQ(game.save.cloud().coins, 25);
        }
        const std::string repair = "cloud held counts below 0, loaded as 0: " + std::string(c.field) + " ";
        // The warning is expected exactly when the value was changed: coins stored as -180000 must
        // be named with that number, while keys stored as 12 or currentMissionSet stored as -1
        // must log nothing. The count that follows shows that no second field was reported.
        EXPECT_EQ(log->Contains(engine::LogType::Warning, repair + std::to_string(c.stored)), c.loaded != c.stored);
        EXPECT_EQ(log->Count(engine::LogType::Warning), c.loaded != c.stored ? 1u : 0u);
        // A repaired count is not a failed read, so the handler stays silent.
        EXPECT_TRUE(game.readFailures.empty());

        game.SaveAndWait();
        // A third SaveGame reads the file back, which shows that the repaired value reached the
        // disk and not just the memory.
        Game next(SaveFolder());
        next.save.Load();
        EXPECT_EQ(next.save.cloud().*c.member, c.loaded) << "written as repaired";
    }
}

TEST_F(SaveTest, SaveCompleteIsRaisedAfterEverySaveWrittenOrNot) {
    SaveManager::Init();
    int completed = 0;
    // Subscribed after Init, so a save made during start-up is not counted.
    Connection c = SaveManager::saveComplete.Subscribe([&] { ++completed; });
    SaveManager::Save();
    SaveManager::WaitForWrites();
    const ino_t written = InodeOf(SavePath("cloud"));
    SaveManager::Save();
    SaveManager::WaitForWrites();
    // The same inode shows that the second save wrote nothing, yet it still counts towards the two
    // completions.
    EXPECT_EQ(InodeOf(SavePath("cloud")), written);
    EXPECT_EQ(completed, 2);
}

TEST_F(SaveTest, ABrokenChecksumIsRecoveredFromTheFirstBackup) {
    WriteGenerations(SaveFolder());
    // The bytes are taken before the load, which moves the file away. The lambda runs at once and
    // lets the result be const.
    const std::vector<uint8_t> damaged = [&] {
        BreakChecksum(SavePath("cloud"));
        return TempDir::Read(SavePath("cloud"));
    }();

    Game game(SaveFolder());
    game.save.Load();
    EXPECT_EQ(game.save.cloud().coins, 5);
    EXPECT_EQ(game.readFailures, std::vector<DataFileType>{DataFileType::CloudData});
    // One load error for the file itself; the first backup loads, so no further one follows.
    EXPECT_EQ(flurry.Count("FileSystem load error"), 1u);
    EXPECT_EQ(flurry.Count("FileSystem recover error"), 0u);
    // With the broken file moved out of the chain, 5 becomes cloud, 4 becomes cloud.bak and 1 ends
    // in the fourth backup, which leaves the fifth name free.
    EXPECT_EQ(TempDir::Read(SavePath("cloud.damaged")), damaged) << "the damaged file is kept aside";
    // The backup became the file; the older generations moved up one.
    EXPECT_FALSE(SaveFileExists(Generation("cloud", 5)));
}

TEST_F(SaveTest, WithEveryBackupBrokenTheRecordKeepsItsContentAndTheDamageIsKept) {
    WriteGenerations(SaveFolder());
    // Covers the file and its five backups, six in all, so that every step of the recovery fails.
    for (int k = 0; k <= 5; ++k)
        BreakChecksum(SavePath(Generation("cloud", k)));
    const std::vector<uint8_t> damaged = TempDir::Read(SavePath("cloud"));

    Game game(SaveFolder());
    game.save.cloud().coins = 77; // what the record held before the load
    game.save.Load();
    EXPECT_EQ(game.save.cloud().coins, 77);
    // The handler hears of the record once, although six files failed and each is counted as a
    // load error below.
    EXPECT_EQ(game.readFailures.size(), 1u);
    EXPECT_EQ(flurry.Count("FileSystem load error"), 6u);
    EXPECT_EQ(flurry.ParametersOf("FileSystem recover error"), std::vector<std::string>{"Revert failed"});

    // Saving goes on, and the damaged content is not rotated out of reach.
    for (int i = 0; i < 7; ++i) {
        // Seven saves with seven different values are more than the file and its five backups can
        // hold, so damaged bytes left in that chain would be gone by the end. The last value is
        // 106.
        game.save.cloud().coins = 100 + i;
        game.SaveAndWait();
    }
    EXPECT_EQ(TempDir::Read(SavePath("cloud.damaged")), damaged);
    Game later(SaveFolder());
    later.save.Load();
    EXPECT_EQ(later.save.cloud().coins, 106);
}

TEST_F(SaveTest, AnUnreadableDocumentIsRecoveredFromTheBackupsToo) {
    WriteGenerations(SaveFolder());
    // A sound frame around bytes that are no BSON document.
    SaveFolder()->File("cloud")->Save([](Tessal::Common::Utility::Stream& s) {
        const uint8_t garbage[] = {3, 0, 0, 0, 0xFF, 0xFF};
        // Written through the file's own Save, so the checksum fits and the backups shift: the
        // good record with 6 coins becomes cloud.bak. The load therefore gets past the frame and
        // fails on the content.
        s.Write(garbage);
    });

    Game game(SaveFolder());
    game.save.Load();
    EXPECT_EQ(game.save.cloud().coins, 6) << "the generation before the bad write";
    EXPECT_EQ(game.readFailures.size(), 1u);
    EXPECT_EQ(flurry.Count("FileSystem recover error"), 0u);
    EXPECT_TRUE(SaveFileExists("cloud.damaged"));
}

// The damaged file must be moved aside before a backup may take its place. When that move fails
// the recovery ends there, because going on would overwrite the only copy of the damaged bytes.
TEST_F(SaveTest, WhenTheDamagedFileCannotBeKeptAsideNoBackupIsTried) {
    WriteGenerations(SaveFolder());
    BreakChecksum(SavePath("cloud"));
    const std::vector<uint8_t> damaged = TempDir::Read(SavePath("cloud"));
    const std::vector<uint8_t> newest = TempDir::Read(SavePath("cloud.bak"));

    // Made with make_shared, as the folder's File() needs a shared owner.
    Game refusing(std::make_shared<NoMovesFolder>(SaveFolder()));
    SaveGame& game = refusing.save;
    game.Load();
    EXPECT_EQ(refusing.readFailures.size(), 1u);
    EXPECT_EQ(flurry.Count("FileSystem recover error"), 1u);
    EXPECT_EQ(TempDir::Read(SavePath("cloud")), damaged) << "the file stays where it is";
    // A recovery would have moved every generation up by one and emptied the fifth name, so its
    // presence shows that none was tried.
    EXPECT_TRUE(SaveFileExists(Generation("cloud", 5)));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[SaveGame] Could not move the unreadable cloud aside"));

    // Nor is it written over, or its backups shifted, by the saves that follow.
    for (int32_t coins = 50; coins < 56; ++coins) {
        // Each value is new, so each of the six saves has something to write and is held back,
        // giving six write failures.
        game.cloud().coins = coins;
        game.Save();
        game.WaitForWrites();
    }
    EXPECT_EQ(TempDir::Read(SavePath("cloud")), damaged);
    EXPECT_EQ(TempDir::Read(SavePath("cloud.bak")), newest);
    EXPECT_EQ(refusing.writeFailures.size(), 6u);
    // The list describes the last save only: one entry after six failed saves.
    ASSERT_EQ(game.lastSaveErrors().size(), 1u);
    // rfind with position 0 only matches at the start, so this tests the prefix.
    EXPECT_EQ(game.lastSaveErrors()[0].rfind("cloud: held back: ", 0), 0u) << game.lastSaveErrors()[0];
}

TEST_F(SaveTest, AMissingFileIsQuietOncePerRecordTypeAndInstallation) {
    {
        Game first(SaveFolder());
        first.save.Load();
        first.save.Load(); // the start-up reads twice; the second read stays quiet as well
        EXPECT_TRUE(first.readFailures.empty());
        EXPECT_EQ(flurry.Count("FileSystem load error"), 0u);
        // The mark is kept in PlayerPrefs under the record's type name, so it outlives the
        // SaveGame that set it.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("savedata_filenotfound_once-Data.Save.Internal.CloudData"), 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("savedata_filenotfound_once-Data.Save.Internal.LocalData"), 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("savedata_filenotfound_once-Data.Save.Internal.LocalDebugData"), 1);
    }
    // A new SaveGame finds the marks already set, so the same missing files now count as failures,
    // one for each of the three records.
    Game later(SaveFolder());
    later.save.cloud().coins = 9;
    later.save.Load();
    EXPECT_EQ(later.save.cloud().coins, 9) << "a missing file leaves the record as it was";
    // The order is part of the check: local, then cloud, then local debug.
    EXPECT_EQ(later.readFailures, (std::vector<DataFileType>{DataFileType::LocalData, DataFileType::CloudData,
                                                             DataFileType::LocalDebugData}));
    EXPECT_EQ(flurry.Count("FileSystem load error"), 3u);
    EXPECT_FALSE(SaveFileExists("cloud.damaged")) << "nothing to keep aside or recover";
}

TEST_F(SaveTest, TheLocalDebugRecordIsReadAndWrittenOnlyInDebugBuilds) {
    struct Case {
        bool debug;
        bool written;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        // Removes the files of the case before, so a local_debug found below was written by this
        // one.
        std::filesystem::remove_all(SavePath());
        Globals::DEBUG = c.debug;
        Game game(SaveFolder());
        // The record is changed in both cases, so only the debug flag decides whether its file
        // appears.
        game.save.localDebug().disableAdSystem = true;
        game.SaveAndWait();
        EXPECT_EQ(SaveFileExists("local_debug"), c.written) << "debug " << c.debug;
        EXPECT_TRUE(SaveFileExists("local"));
    }
}

TEST_F(SaveTest, AFailedWriteReachesTheWriteHandlerAndIsTriedAgain) {
    Game game(SaveFolder());
    // A directory now has the name of the cloud record's temporary file, so that one write fails
    // while the other records are unaffected.
    std::filesystem::create_directories(SavePath("cloud.temp")); // the temporary file cannot be written
    game.save.cloud().coins = 3;
    game.SaveAndWait();
    EXPECT_EQ(game.writeFailures, std::vector<DataFileType>{DataFileType::CloudData});
    EXPECT_TRUE(SaveFileExists("local")) << "the other records are still written";
    EXPECT_EQ(flurry.Count("FileSystem save error"), 1u);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[SaveGame] Error while saving data: "));

    std::filesystem::remove_all(SavePath("cloud.temp"));
    // Bytes count as written only after a write succeeded; otherwise this save would be skipped as
    // unchanged and the 3 coins would never reach the disk.
    game.SaveAndWait(); // same bytes as the failed attempt: written all the same
    Game reloaded(SaveFolder());
    reloaded.save.Load();
    EXPECT_EQ(reloaded.save.cloud().coins, 3);
}

TEST_F(SaveTest, MigrateToCloudWritesTheRecordUnderTheNewNameAndLeavesTheOldFile) {
    Game game(SaveFolder());
    game.save.cloud().coins = 12;
    game.SaveAndWait();
    const std::vector<uint8_t> old = TempDir::Read(SavePath("cloud"));
    // Changed but not saved, which tells the two sources apart: the new file must hold the 13 from
    // memory, not the 12 from the old file.
    game.save.cloud().coins = 13;
    game.save.MigrateToCloud("cloudT");
    EXPECT_EQ(TempDir::Read(SavePath("cloud")), old);
    Game other(SaveFolder());
    // Built directly because Game always uses the name cloud.
    SaveGame moved(SaveFolder(), "local", "cloudT", nullptr, nullptr);
    moved.Load();
    EXPECT_EQ(moved.cloud().coins, 13);
}

TEST_F(SaveTest, TheSerializedViewLeavesTheTournamentKeyOutAndAnImportKeepsIt) {
    Game game(SaveFolder());
    game.save.cloud().managerData->localPlayerPrivateKey = "s3cret-key";
    game.save.cloud().managerData->localPlayerPublicKey = "pub";
    game.save.cloud().coins = 21;

    SaveDataStrings texts = game.save.debug_dataSerialized();
    EXPECT_EQ(texts.cloud.find("s3cret-key"), std::string::npos);
    // The field name is missing too, so the text does not even show that a key was left out.
    EXPECT_EQ(texts.cloud.find("localPlayerPrivateKey"), std::string::npos);
    EXPECT_NE(texts.cloud.find("\"coins\": 21"), std::string::npos);
    EXPECT_EQ(game.save.cloud().managerData->localPlayerPrivateKey, "s3cret-key") << "the record keeps its key";

    // Importing the export back keeps the key; another player's export does not get it.
    game.save.SetDebug_dataSerialized({"", texts.cloud, ""});
    EXPECT_EQ(game.save.cloud().managerData->localPlayerPrivateKey, "s3cret-key");
    std::string other = texts.cloud;
    // Five characters are replaced, the three letters and their two quotes. With a different
    // public key the import counts as another player's, and the private key held so far is
    // dropped.
    other.replace(other.find("\"pub\""), 5, "\"someone\"");
    game.save.SetDebug_dataSerialized({"", other, ""});
    EXPECT_FALSE(game.save.cloud().managerData->localPlayerPrivateKey.has_value());
}

TEST_F(SaveTest, WritingTheSerializedViewReplacesOnlyRecordsWithText) {
    Game game(SaveFolder());
    game.save.cloud().coins = 4;
    game.save.local().missionsVersion = 1;
    SaveDataStrings texts = game.save.debug_dataSerialized();
    // 20 is the length of the text being replaced, from the opening quote to the digit 1.
    texts.local.replace(texts.local.find("\"missionsVersion\": 1"), 20, "\"missionsVersion\": 8");

    // Changed after the export, whose cloud text still says 4, so a cloud record that was imported
    // by mistake would show.
    game.save.cloud().coins = 5;
    game.save.SetDebug_dataSerialized({texts.local, "", ""});
    EXPECT_EQ(game.save.local().missionsVersion, 8);
    EXPECT_EQ(game.save.cloud().coins, 5) << "an empty text leaves its record alone";

    // A text that cannot be parsed leaves the record as it was, with the 8 from the import before,
    // and is reported in the log.
    game.save.SetDebug_dataSerialized({"{ not json", "", ""});
    EXPECT_EQ(game.save.local().missionsVersion, 8);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "The imported local text could not be read"));
}

TEST_F(SaveTest, DeletingARecordFileRemovesOnlyThatFile) {
    Game game(SaveFolder());
    game.SaveAndWait();
    ASSERT_TRUE(SaveFileExists("cloud"));
    game.save.cloudFile().Delete();
    EXPECT_FALSE(SaveFileExists("cloud"));
    EXPECT_TRUE(SaveFileExists("local"));
    // Deleting a missing file is no error, as the empty error log below confirms.
    game.save.cloudFile().Delete(); // nothing left to delete
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
    // The change gives the next save new bytes to write.
    game.save.cloud().coins = 1;
    game.SaveAndWait();
    EXPECT_TRUE(SaveFileExists("cloud")) << "the next change writes it again";
}

// Making the object is enough: this test neither loads nor saves, so it can do without a folder.
TEST_F(SaveTest, ASaveGameWorksOutItsRecordsCopiesAsItIsMade) {
    // A pending reward first appears at a game over: its snapshot must build nothing then.
    const Game game(nullptr);
    // The flag belongs to the type, not to one SaveGame, and must be set as soon as the
    // constructor has returned.
    EXPECT_TRUE(storage::TypeOf<UI::Screens::RewardManagement::CelebrationReward>().m_recordBuilt.load());
}
