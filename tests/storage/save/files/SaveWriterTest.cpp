#include "storage/save/SaveTestSupport.h"

#include "engine/loop/Engine.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/files/SaveGame.h"
#include "storage/save/files/SaveWriter.h"
#include "storage/save/services/ZurEraSave.h"

#include <any>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include <boost/describe/class.hpp>

#include "storage/serialization/BsonSerializerExtensions.h"
#include "storage/serialization/TessalSerializer.h"

using Data::Save::Internal::CloudData;

namespace {

using Tessal::Common::Utility::IDirectory;
using Tessal::Common::Utility::IFile;

// Holds every durable write (IFile::Save) at its start until the test lets it go,
// counting the writes that began: the test can act while the writer thread is in
// the middle of a write.
class Gate {
public:
    void Close() {
        std::lock_guard lock(m_mutex);
        m_open = false;
    }
    void Open() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // On the writer thread.
    void PassThrough() {
        std::unique_lock lock(m_mutex);
        ++m_entered;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_open; });
    }
    // Waits until `count` writes began.
    void AwaitEntered(int count) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_entered >= count; });
    }
    int Entered() {
        std::lock_guard lock(m_mutex);
        return m_entered;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = true;
    int m_entered = 0;
};

// The save folder with its writes going through the gate.
class GatedFolder : public IDirectory, public std::enable_shared_from_this<GatedFolder> {
public:
    using Stream = Tessal::Common::Utility::Stream;
    GatedFolder(std::shared_ptr<IDirectory> real, Gate& gate) : m_real(std::move(real)), m_gate(gate) {}

    class File : public IFile {
    public:
        File(std::shared_ptr<IFile> real, std::shared_ptr<GatedFolder> folder)
            : m_real(std::move(real)), m_folder(std::move(folder)) {}
        std::string name() const override { return m_real->name(); }
        bool exists() const override { return m_real->exists(); }
        std::string GetPath(const IDirectory* relativeTo) const override { return m_real->GetPath(relativeTo); }
        std::shared_ptr<IDirectory> GetParent() const override { return m_folder; }
        int64_t GetSize() const override { return m_real->GetSize(); }
        void Delete() override { m_real->Delete(); }
        void CopyTo(const IFile& to, bool overwrite) override { m_real->CopyTo(to, overwrite); }
        void MoveTo(const IFile& to) override { m_real->MoveTo(to); }
        std::unique_ptr<Stream> OpenRead() override { return m_real->OpenRead(); }
        std::unique_ptr<Stream> OpenWrite(bool replace) override { return m_real->OpenWrite(replace); }
        void Save(const Tessal::Common::Utility::WriteDataFunc& write) override {
            m_folder->m_gate.PassThrough();
            m_real->Save(write);
        }
        std::any Load(const Tessal::Common::Utility::ReadDataFunc& read) override { return m_real->Load(read); }
        bool Revert() override { return m_real->Revert(); }

    private:
        std::shared_ptr<IFile> m_real;
        std::shared_ptr<GatedFolder> m_folder;
    };

    std::string name() const override { return m_real->name(); }
    bool exists() const override { return m_real->exists(); }
    std::string GetPath(const IDirectory* relativeTo) const override { return m_real->GetPath(relativeTo); }
    std::shared_ptr<IDirectory> GetParent() const override { return nullptr; }
    std::vector<std::shared_ptr<IDirectory>> GetSubdirectories() const override { return m_real->GetSubdirectories(); }
    std::vector<std::shared_ptr<IFile>> GetFiles() const override { return m_real->GetFiles(); }
    std::shared_ptr<IFile> File(const std::string& path) const override {
        return std::make_shared<class File>(m_real->File(path),
                                            std::const_pointer_cast<GatedFolder>(shared_from_this()));
    }
    std::shared_ptr<IDirectory> Subdirectory(const std::string& path) const override {
        return m_real->Subdirectory(path);
    }
    std::string ToRelativePath(const std::string& path) const override { return m_real->ToRelativePath(path); }
    void Delete(bool recursive) override { m_real->Delete(recursive); }

private:
    std::shared_ptr<IDirectory> m_real;
    Gate& m_gate;
};

// Two records alike but for their types: one described before the writer's first
// job, one after it (only the exit test below uses them).
struct EarlyRecord {
    std::string name = "a name too long to live inside the string itself";
    int32_t level = 3;
};
BOOST_DESCRIBE_STRUCT(EarlyRecord, (), (name, level))
struct LateRecord {
    std::string name = "a name too long to live inside the string itself";
    int32_t level = 3;
};
BOOST_DESCRIBE_STRUCT(LateRecord, (), (name, level))

int32_t CoinsOnDisk(const std::shared_ptr<IDirectory>& folder) {
    SaveGame reader(folder, "local", "cloud", nullptr, nullptr);
    reader.cloud().coins = -1;
    reader.Load();
    return reader.readCloud().coins;
}

class SaveWriterTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        Globals::DEBUG = false; // two records: local and cloud
    }
    void TearDown() override {
        gate.Open();
        SaveTest::TearDown();
    }
    std::shared_ptr<IDirectory> Gated() { return std::make_shared<GatedFolder>(SaveFolder(), gate); }
    Gate gate;
};

} // namespace

TEST_F(SaveWriterTest, ASaveAskedForDuringAWriteIsWrittenAfterIt) {
    SaveGame game(Gated(), "local", "cloud", nullptr, nullptr);
    game.Save();
    game.WaitForWrites();
    gate.Close();
    const int before = gate.Entered();

    game.cloud().coins = 1;
    game.Save(); // returns while its write waits at the gate
    gate.AwaitEntered(before + 1);
    game.cloud().coins = 2;
    game.Save(); // asked for during that write
    game.cloud().coins = 3;
    game.Save(); // and again before the second one began: it takes the second one's place
    gate.Open();
    game.WaitForWrites();

    EXPECT_EQ(CoinsOnDisk(SaveFolder()), 3);
    EXPECT_EQ(gate.Entered(), before + 2) << "the write of 1, then one write of the newest record";
    EXPECT_TRUE(game.lastSaveErrors().empty());
}

TEST_F(SaveWriterTest, AWriteTakesTheRecordAsItWasWhenTheSaveWasAskedFor) {
    SaveGame game(Gated(), "local", "cloud", nullptr, nullptr);
    game.cloud().coins = 5;
    game.cloud().managerData->localPlayerPublicKey = "before";
    gate.Close();
    game.Save();
    gate.AwaitEntered(1);
    // Changed while the writer encodes and writes: the shared parts too.
    game.cloud().coins = 6;
    game.cloud().managerData->localPlayerPublicKey = "after";
    gate.Open();
    game.WaitForWrites();

    SaveGame reader(SaveFolder(), "local", "cloud", nullptr, nullptr);
    reader.Load();
    EXPECT_EQ(reader.readCloud().coins, 5);
    EXPECT_EQ(reader.readCloud().managerData->localPlayerPublicKey, "before");
}

TEST_F(SaveWriterTest, ASaveWithNothingChangedHandsNothingToTheWriter) {
    struct Case {
        const char* what;
        void (*between)(SaveGame& game);
        uint64_t handedOver; // records the second save gave the writer
        int written;         // files it wrote
    };
    const Case cases[] = {
        {"nothing", [](SaveGame&) {}, 0, 0},
        {"records read", [](SaveGame& g) { (void)(g.readCloud().coins + g.readLocal().missionsVersion); }, 0, 0},
        {"the cloud record reached for writing, its bytes the same", [](SaveGame& g) { (void)g.cloud(); }, 1, 0},
        {"both changed",
         [](SaveGame& g) {
             g.cloud().coins = 7;
             g.local().missionsVersion = 2;
         },
         2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(SavePath());
        SaveGame game(Gated(), "local", "cloud", nullptr, nullptr);
        game.Save();
        game.WaitForWrites();
        const int writesBefore = gate.Entered();
        const uint64_t jobsBefore = SaveWriter::Instance().SubmittedCount();
        c.between(game);
        game.Save();
        EXPECT_EQ(SaveWriter::Instance().SubmittedCount() - jobsBefore, c.handedOver);
        game.WaitForWrites();
        EXPECT_EQ(gate.Entered() - writesBefore, c.written);
    }
}

TEST_F(SaveWriterTest, AFailedWriteReachesItsHandlersOnTheMainThreadAtTheNextFrame) {
    SaveManager::Init();
    SaveManager::Save();
    SaveManager::WaitForWrites();
    std::vector<DataFileType> failed;
    Connection heard = SaveManager::saveGameWriteFailed.Subscribe([&](DataFileType t) { failed.push_back(t); });
    std::filesystem::create_directories(SavePath("cloud.temp")); // the temporary file cannot be written
    SaveAccount::SetTessalTagForTests("");

    InventorySave::SetCoins(12);
    SaveManager::Save();
    EXPECT_TRUE(failed.empty()) << "the save returned before its write";
    SaveWriter::Instance().WaitAll(); // written (and failed) on the writer thread, not yet told
    EXPECT_TRUE(failed.empty()) << "handlers run on the main thread only";
    engine::Engine::Step(clock, 1.0 / 60);
    EXPECT_EQ(failed, std::vector<DataFileType>{DataFileType::CloudData});
    EXPECT_EQ(flurry.Count("FileSystem save error"), 1u);
    const std::vector<std::string> errors = SaveManager::LastSaveErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("cloud: ", 0), 0u) << errors[0];

    // Tried again at the next save, though nothing changed since.
    std::filesystem::remove_all(SavePath("cloud.temp"));
    SaveManager::Save();
    SaveManager::WaitForWrites();
    EXPECT_TRUE(SaveManager::LastSaveErrors().empty());
    EXPECT_EQ(CoinsOnDisk(SaveFolder()), 12);
}

TEST_F(SaveWriterTest, TheThrowAwaySaveSharesNothingWithThePlayersRecords) {
    SaveManager::Init();
    ZurEraSave::managerData()->localPlayerPublicKey = "player";
    SaveManager::BeginThrowAwaySave();
    ZurEraSave::managerData()->localPlayerPublicKey = "tool";
    InventorySave::SetCoins(999);
    SaveManager::EndThrowAwaySave();
    EXPECT_EQ(ZurEraSave::managerData()->localPlayerPublicKey, "player");
    EXPECT_EQ(InventorySave::coins(), 0);
}

// The process exits while a write is under way: the statics made after the
// writer's first job (as a record type first saved then) are destroyed before the
// exit waits for the writes, and the write must not find its type's description
// gone with them.
TEST(SaveWriterExitTest, AWriteUnderWayAtExitStillHasTheTypesDescribedAfterTheFirstJob) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a process of its own, its writer not started yet
    EXPECT_EXIT(
        {
            using Tessal::Common::Utility::BsonSerializerExtensions;
            Tessal::Common::Serialization::TessalSerializer serializer;
            const std::vector<uint8_t> expected = BsonSerializerExtensions::ToBson(serializer, EarlyRecord{});
            static std::atomic<bool> exiting{false};
            SaveWriter::Instance().Submit(&exiting, [expected] {
                exiting.wait(false);
                Tessal::Common::Serialization::TessalSerializer writer;
                try {
                    if (BsonSerializerExtensions::ToBson(writer, LateRecord{}) == expected) return;
                } catch (...) {
                }
                std::_Exit(3); // the writer would swallow a throw
            });
            // Destroyed at exit after the description made below, before the exit waits for the writes.
            struct LetTheWriteGoOn {
                ~LetTheWriteGoOn() {
                    exiting = true;
                    exiting.notify_all();
                }
            };
            static LetTheWriteGoOn letGo;
            (void)storage::TypeOf<LateRecord>().Record();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// A snapshot replaced before it was written is freed with the job that replaced it,
// on the writer thread: freeing a whole record costs the frame nothing.
TEST(SaveWriterReplaceTest, AReplacedJobNeverRunsAndIsFreedOnTheWriterThread) {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool release = false;
    std::thread::id freedOn;
    int replacedRuns = 0;
    int newerRuns = 0;
    struct Snapshot {
        std::mutex& mutex;
        std::thread::id& freedOn;
        ~Snapshot() {
            std::lock_guard lock(mutex);
            freedOn = std::this_thread::get_id();
        }
    };
    const int blocker = 0;
    const int record = 0;
    SaveWriter& writer = SaveWriter::Instance();
    writer.Submit(&blocker, [&] {
        std::unique_lock lock(mutex);
        started = true;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
    });
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started; }); // the writer is busy: the next jobs wait
    }
    writer.Submit(&record, [&, snapshot = std::make_shared<Snapshot>(mutex, freedOn)] {
        std::lock_guard lock(mutex);
        ++replacedRuns;
    });
    writer.Submit(&record, [&] {
        std::lock_guard lock(mutex);
        ++newerRuns;
    });
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(freedOn, std::thread::id()) << "freed by the thread that asked for the save";
        release = true;
        changed.notify_all();
    }
    writer.WaitAll();
    std::lock_guard lock(mutex);
    EXPECT_EQ(replacedRuns, 0);
    EXPECT_EQ(newerRuns, 1);
    EXPECT_NE(freedOn, std::thread::id());
    EXPECT_NE(freedOn, std::this_thread::get_id());
}

// A ticket taken after a record's save is done only once that save, or the newer
// snapshot that took its place, is written: never while the replacement waits or runs.
TEST(SaveWriterTicketTest, ATicketIsDoneOnlyOnceEveryJobHandedInUpToItRan) {
    std::mutex mutex;
    std::condition_variable changed;
    int step = 0;    // how far the test let the jobs go
    int reached = 0; // how far the jobs got
    const auto hold = [&](int arrive, int leave) {
        std::unique_lock lock(mutex);
        reached = arrive;
        changed.notify_all();
        changed.wait(lock, [&] { return step >= leave; });
    };
    const auto let = [&](int to) {
        std::lock_guard lock(mutex);
        step = to;
        changed.notify_all();
    };
    const auto awaitReached = [&](int what) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return reached >= what; });
    };
    const int blocker = 0;
    const int record = 0;
    const int other = 0;
    SaveWriter& writer = SaveWriter::Instance();
    writer.WaitAll();
    const uint64_t before = writer.Ticket();
    EXPECT_TRUE(writer.Done(before)) << "nothing is waiting";

    writer.Submit(&blocker, [&] { hold(1, 1); });
    awaitReached(1);
    bool olderRan = false;
    writer.Submit(&record, [&] { olderRan = true; });
    const uint64_t payout = writer.Ticket();
    EXPECT_FALSE(writer.Done(payout));
    // A newer snapshot of the record takes the older one's place, and a job of
    // another record waits behind it.
    writer.Submit(&record, [&] { hold(2, 2); });
    writer.Submit(&other, [] {});
    let(1);
    awaitReached(2);
    EXPECT_FALSE(writer.Done(payout)) << "the replacement holding the payout is still being written";
    EXPECT_TRUE(writer.Done(before));
    let(2);
    writer.WaitAll();
    EXPECT_TRUE(writer.Done(payout));
    EXPECT_TRUE(writer.Done(writer.Ticket()));
    EXPECT_FALSE(olderRan);
}
