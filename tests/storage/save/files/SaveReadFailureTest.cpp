#include "storage/save/SaveTestSupport.h"

#include "storage/save/files/SaveGame.h"

#include <fcntl.h>
#include <map>
#include <unistd.h>

// A record file that cannot be read, or that holds no record, never costs the
// progress in it: an unreadable one stays in place and is not written over, a
// damaged one is moved aside before its backups are tried, and the log says what
// happened to which file.
namespace {

using Tessal::Common::Utility::SafeFileSystem;

struct Game {
    explicit Game(std::shared_ptr<SafeFileSystem> folder)
        : save(
              std::move(folder), "local", "cloud", [this](DataFileType t) { readFailures.push_back(t); },
              [this](DataFileType t) { writeFailures.push_back(t); }) {}
    // A save, and its writes done: what the test reads next is what it wrote.
    void SaveAndWait() {
        save.Save();
        save.WaitForWrites();
    }
    SaveGame save;
    std::vector<DataFileType> readFailures;
    std::vector<DataFileType> writeFailures;
};

// Six saves of coins 1..6: the file holds 6 and its backups 5 (newest) down to 1.
void WriteGenerations(const std::shared_ptr<SafeFileSystem>& folder) {
    Game writer(folder);
    for (int32_t coins = 1; coins <= 6; ++coins) {
        writer.save.cloud().coins = coins;
        writer.SaveAndWait();
    }
}

std::string Generation(const std::string& name, int k) {
    std::string path = name;
    for (int i = 0; i < k; ++i)
        path += ".bak";
    return path;
}

void BreakChecksum(const std::filesystem::path& file) {
    std::vector<uint8_t> bytes = TempDir::Read(file);
    bytes.back() ^= 0x5A;
    TempDir::Write(file, bytes);
}

// The cloud record's entries in the save folder with their bytes (a symbolic link
// as its target).
std::map<std::string, std::string> CloudFiles(const std::filesystem::path& folder) {
    std::map<std::string, std::string> state;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto& path = entry.path();
        if (path.filename().string().rfind("cloud", 0) != 0) continue;
        if (std::filesystem::is_symlink(path)) {
            state[path.filename().string()] = "-> " + std::filesystem::read_symlink(path).string();
        } else {
            std::vector<uint8_t> bytes = TempDir::Read(path);
            state[path.filename().string()] = std::string(bytes.begin(), bytes.end());
        }
    }
    return state;
}

struct Unreadable {
    const char* name;
    const char* reason; // in the error text
    std::function<void(const std::filesystem::path&)> make;
    std::function<void(const std::filesystem::path&, const std::vector<uint8_t>&)> mend;
};

// A file whose bytes cannot be read: no permission to read it, or an I/O error
// (here a link to the process's own memory, whose first page is never mapped).
std::vector<Unreadable> UnreadableFiles() {
    std::vector<Unreadable> ways;
    if (::geteuid() != 0) // permissions do not stop the superuser
        ways.push_back(
            {"no read permission", "Permission denied",
             [](const std::filesystem::path& f) { std::filesystem::permissions(f, std::filesystem::perms::none); },
             [](const std::filesystem::path& f, const std::vector<uint8_t>&) {
                 std::filesystem::permissions(f,
                                              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
             }});
    ways.push_back({"an I/O error", "Input/output error",
                    [](const std::filesystem::path& f) {
                        std::filesystem::remove(f);
                        std::filesystem::create_symlink("/proc/self/mem", f);
                    },
                    [](const std::filesystem::path& f, const std::vector<uint8_t>& bytes) {
                        std::filesystem::remove(f);
                        TempDir::Write(f, bytes);
                    }});
    return ways;
}

} // namespace

TEST_F(SaveTest, AFileThatCannotBeReadIsNeverWrittenOverNorAreItsBackupsShifted) {
    for (const Unreadable& way : UnreadableFiles()) {
        SCOPED_TRACE(way.name);
        std::filesystem::remove_all(SavePath());
        log->Clear();
        WriteGenerations(SaveFolder());
        const std::vector<uint8_t> progress = TempDir::Read(SavePath("cloud"));
        way.make(SavePath("cloud"));
        const auto before = CloudFiles(SavePath());

        Game game(SaveFolder());
        game.save.Load();
        EXPECT_EQ(game.readFailures, std::vector<DataFileType>{DataFileType::CloudData});
        EXPECT_EQ(game.save.cloud().coins, 0);
        EXPECT_TRUE(log->Contains(engine::LogType::Error, SavePath("cloud").string())) << "the error names the file";
        EXPECT_TRUE(log->Contains(engine::LogType::Error, way.reason)) << "and says why";
        EXPECT_TRUE(log->Contains(engine::LogType::Error, "cloud is not written until it can be read"));

        // Five more sessions, each changing the record: the file and its backups stay.
        for (int32_t session = 1; session <= 5; ++session) {
            game.save.cloud().coins = 100 + session;
            game.SaveAndWait();
        }
        EXPECT_EQ(CloudFiles(SavePath()), before) << "no file of the cloud record was touched";
        EXPECT_EQ(game.writeFailures.size(), 5u);
        ASSERT_EQ(game.save.lastSaveErrors().size(), 1u);
        EXPECT_NE(game.save.lastSaveErrors()[0].find(way.reason), std::string::npos) << game.save.lastSaveErrors()[0];
        EXPECT_EQ(log->Count(engine::LogType::Error), 1u) << "said once, not at every save";

        // Once it reads again the progress is all there, and saving goes on.
        way.mend(SavePath("cloud"), progress);
        Game later(SaveFolder());
        later.save.Load();
        EXPECT_EQ(later.save.cloud().coins, 6);
        later.save.cloud().coins = 7;
        later.SaveAndWait();
        EXPECT_TRUE(later.save.lastSaveErrors().empty());
        EXPECT_EQ(TempDir::Read(SavePath("cloud.bak")), progress);
    }
}

TEST_F(SaveTest, AFileThatReadsAgainIsWrittenAgainByTheSameSaveGame) {
    WriteGenerations(SaveFolder());
    const std::vector<uint8_t> progress = TempDir::Read(SavePath("cloud"));
    const Unreadable way = UnreadableFiles().back();
    way.make(SavePath("cloud"));
    Game game(SaveFolder());
    game.save.Load();
    game.SaveAndWait();
    EXPECT_FALSE(game.save.lastSaveErrors().empty());

    way.mend(SavePath("cloud"), progress);
    game.save.Load(); // as the start-up's second read, or an app refresh
    EXPECT_EQ(game.save.cloud().coins, 6);
    game.save.cloud().coins = 8;
    game.SaveAndWait();
    EXPECT_TRUE(game.save.lastSaveErrors().empty());
    EXPECT_EQ(TempDir::Read(SavePath("cloud.bak")), progress);
}

TEST_F(SaveTest, WhenNoGenerationLoadsTheFirstDamagedFileIsKeptAndTheLogSaysNothingWasRecovered) {
    WriteGenerations(SaveFolder());
    for (int k = 0; k <= 5; ++k)
        BreakChecksum(SavePath(Generation("cloud", k)));
    const std::vector<uint8_t> first = TempDir::Read(SavePath("cloud"));
    const std::vector<uint8_t> oldest = TempDir::Read(SavePath(Generation("cloud", 5)));
    const ino_t firstInode = InodeOf(SavePath("cloud"));

    SaveManager::Init(); // reads the records twice, as every start does
    EXPECT_EQ(cloudSave.readFailures, std::vector<DataFileType>{DataFileType::CloudData})
        << "the second read finds nothing more to report";
    EXPECT_EQ(TempDir::Read(SavePath("cloud.damaged")), first) << "the file that failed first";
    EXPECT_EQ(InodeOf(SavePath("cloud.damaged")), firstInode) << "moved, not copied";
    EXPECT_EQ(TempDir::Read(SavePath("cloud.damaged.2")), oldest) << "the last generation tried, beside it";
    // Start-up saves the fresh record once the legacy migration has run; nothing of
    // the damaged file is in it, and no backup generation holds the damaged bytes.
    if (SaveFileExists("cloud")) {
        EXPECT_NE(TempDir::Read(SavePath("cloud")), first);
    }
    EXPECT_FALSE(SaveFileExists("cloud.bak"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Nothing of cloud could be recovered: none of its 5 backups "
                                                      "could be loaded. The record starts anew; the damaged file "
                                                      "is kept as cloud.damaged."));
    EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
    EXPECT_EQ(log->Count(engine::LogType::Warning), 1u) << "one warning: the file was moved aside";

    // A later failure gets a name of its own.
    SaveManager::Save();
    SaveManager::WaitForWrites();
    BreakChecksum(SavePath("cloud"));
    SaveManager::Load();
    EXPECT_EQ(TempDir::Read(SavePath("cloud.damaged")), first);
    EXPECT_TRUE(SaveFileExists("cloud.damaged.3"));
}

TEST_F(SaveTest, ABrokenFileWithAGoodBackupIsRecoveredAndSaysFromWhich) {
    WriteGenerations(SaveFolder());
    BreakChecksum(SavePath("cloud"));
    BreakChecksum(SavePath("cloud.bak"));
    Game game(SaveFolder());
    game.save.Load();
    EXPECT_EQ(game.save.cloud().coins, 4);
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "it is kept as cloud.damaged, and its backups are tried"));
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "cloud was recovered from backup generation 2"));
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

TEST_F(SaveTest, AFileLargerThanAnyRecordIsRefusedUnreadAndMovedAsideWithoutACopy) {
    WriteGenerations(SaveFolder());
    constexpr off_t kSize = off_t{2} << 30; // sparse: nothing of it is on the disk
    {
        int fd = ::open(SavePath("cloud").c_str(), O_WRONLY | O_TRUNC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, kSize), 0);
        ::close(fd);
    }
    Game game(SaveFolder());
    game.save.Load();
    EXPECT_EQ(game.save.cloud().coins, 5) << "recovered from the newest backup";
    EXPECT_EQ(game.readFailures.size(), 1u);
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "cloud is 2147483648 bytes long, more than a record file "
                                                        "can be (16777216 bytes)"));
    struct stat aside {};
    ASSERT_EQ(::stat(SavePath("cloud.damaged").c_str(), &aside), 0);
    EXPECT_EQ(aside.st_size, kSize);
    EXPECT_LT(aside.st_blocks, 64) << "the damaged file was renamed, not written out as a copy";
}

TEST_F(SaveTest, ARecordLargerThanTheLoadTakesIsNotWrittenAndTheLastGenerationStays) {
    WriteGenerations(SaveFolder());
    const auto before = CloudFiles(SavePath());
    Game game(SaveFolder());
    game.save.Load();
    ASSERT_EQ(game.save.cloud().coins, 6);
    struct Case {
        size_t entries;
        bool written;
    };
    // About 12 bytes an entry: the first stays well inside the limit, the second beyond it.
    const Case cases[] = {{2'000'000, false}, {1000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        game.writeFailures.clear();
        game.save.cloud().coins = 7;
        game.save.cloud().currentMissionProgress.assign(c.entries, 1);
        game.save.Save();
        // The writer thread writes; its outcome reaches the handler once the writes are done.
        game.save.WaitForWrites();
        if (c.written) {
            EXPECT_TRUE(game.writeFailures.empty());
            EXPECT_TRUE(game.save.lastSaveErrors().empty());
            continue;
        }
        EXPECT_EQ(game.writeFailures, std::vector<DataFileType>{DataFileType::CloudData});
        ASSERT_EQ(game.save.lastSaveErrors().size(), 1u);
        EXPECT_NE(game.save.lastSaveErrors()[0].find("more than a record file can be (16777216 bytes)"),
                  std::string::npos)
            << game.save.lastSaveErrors()[0];
        EXPECT_EQ(CloudFiles(SavePath()), before) << "no generation shifted, no temporary left";
        Game next(SaveFolder());
        next.save.Load();
        EXPECT_TRUE(next.readFailures.empty()) << "the next start loads the file itself";
        EXPECT_EQ(next.save.cloud().coins, 6);
    }
}
