#include <algorithm>

#include "HeadlessApp.h"
#include "SaveTestSupport.h"
#include "storage/save/files/SaveGame.h"

#include <chrono>
#include <iostream>
#include <random>

// The kill tests' runs are shared out among shards with folders and random points
// of their own, so that ctest runs them side by side.
constexpr int kKillShards = 4;

// The headless app keeps the player's save in the data folder it is given: a
// second run continues from the first, and killing it anywhere, saves included,
// never costs a completed session nor leaves a file it cannot read.
class HeadlessAppTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        // Read the app's save as the app reads it: the local-debug file only in debug builds.
#ifdef NDEBUG
        Globals::DEBUG = false;
#else
        Globals::DEBUG = true;
#endif
    }
    std::vector<std::string> Arguments() const {
        return {"--frames", "2", "--quiet", "--data", Data().string()};
    }
    std::filesystem::path Data() const {
        return dir.path() / "app";
    }

    struct Loaded {
        int32_t sessions = 0;
        size_t readFailures = 0;
    };
    // The app's save as a fresh start would read it.
    Loaded LoadAppSave() const {
        Loaded loaded;
        auto folder = Tessal::Common::Utility::SafeFileSystem::Create((Data() / "Save").string(), std::nullopt, 5);
        SaveGame game(
            folder, "local", "cloud", [&](DataFileType) { ++loaded.readFailures; }, nullptr);
        game.Load();
        loaded.sessions = game.cloud().currentSessionCount;
        return loaded;
    }
    // One shard of the kills: its runs start from a save of their own.
    void KillRuns(bool traced, int shard);
    bool AnyFileKeptAside() const {
        for (const auto& entry : std::filesystem::directory_iterator(Data() / "Save"))
            if (entry.path().filename().string().find(".damaged") != std::string::npos) return true;
        return false;
    }
};

TEST_F(HeadlessAppTest, ASecondRunSeesTheFirstRunsSave) {
    headless::Result first = headless::Run(Arguments());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("runner: session 1\n"), std::string::npos) << first.output;
    EXPECT_EQ(LoadAppSave().sessions, 1);

    headless::Result second = headless::Run(Arguments());
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("runner: session 2\n"), std::string::npos) << second.output;
    Loaded loaded = LoadAppSave();
    EXPECT_EQ(loaded.sessions, 2);
    EXPECT_EQ(loaded.readFailures, 0u);
}

// The signal comes once the session has started, long before its frames would end;
// the program ends as one ended by the signal does (128 plus its number), after its save.
TEST_F(HeadlessAppTest, AStopSignalEndsTheSessionAsAQuitDoesAndKeepsItsSave) {
    ASSERT_EQ(headless::Run(Arguments()).exitCode, 0);
    for (int signal : {SIGTERM, SIGINT}) {
        const int32_t before = LoadAppSave().sessions;
        headless::Result stopped = headless::SignalOnOutput(
            {"--seconds", "100000000", "--quiet", "--data", Data().string()}, "runner: session", signal);
        EXPECT_EQ(stopped.exitCode, 128 + signal) << "signal " << signal << "\n" << stopped.output;
        EXPECT_NE(stopped.output.find(" frames, "), std::string::npos) << stopped.output;
        EXPECT_NE(stopped.output.find(std::string(", cut short by ") + (signal == SIGINT ? "SIGINT" : "SIGTERM")),
                  std::string::npos)
            << stopped.output;
        EXPECT_EQ(LoadAppSave().sessions, before + 1) << "signal " << signal;
    }
}

TEST_F(HeadlessAppTest, ARunWhoseSaveFailsSaysSoAndEndsWithStatusOneQuietOrNot) {
    // "Save" is a file where the save folder should be: nothing can be written.
    std::filesystem::create_directories(Data());
    TempDir::Write(Data() / "Save", BytesOf("not a folder"));
    for (bool quiet : {true, false}) {
        std::vector<std::string> args{"--frames", "2", "--data", Data().string()};
        if (quiet) args.push_back("--quiet");
        headless::Result run = headless::Run(args);
        EXPECT_EQ(run.exitCode, 1) << run.errors;
        EXPECT_NE(run.errors.find("runner: the save was not written"), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("[Error] [SaveGame] Error while saving data"), std::string::npos)
            << "--quiet hides no error: " << run.errors;
    }
}

TEST_F(HeadlessAppTest, ARecordThatCannotBeReadOutlivesTheSessionsThatFollow) {
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(headless::Run(Arguments()).exitCode, 0);
    const std::filesystem::path cloud = Data() / "Save" / "cloud";
    const std::vector<uint8_t> progress = TempDir::Read(cloud);
    const std::vector<uint8_t> backup = TempDir::Read(cloud.string() + ".bak");
    // An I/O error on every read of the file (a link to the reader's own memory).
    std::filesystem::remove(cloud);
    std::filesystem::create_symlink("/proc/self/mem", cloud);

    for (int session = 0; session < 6; ++session) {
        headless::Result run = headless::Run(Arguments());
        EXPECT_EQ(run.exitCode, 1) << run.errors;
        EXPECT_NE(run.errors.find("Could not read '" + cloud.string() + "': Input/output error"), std::string::npos)
            << "which file, and why: " << run.errors;
        EXPECT_NE(run.errors.find("cloud is not written until it can be read"), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("runner: the save was not written"), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("runner:   cloud: held back: "), std::string::npos) << run.errors;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(cloud)) << "the file was never replaced";
    EXPECT_EQ(TempDir::Read(cloud.string() + ".bak"), backup) << "nor were its backups shifted";

    // Once the file reads again, the progress goes on from where it was.
    std::filesystem::remove(cloud);
    TempDir::Write(cloud, progress);
    headless::Result mended = headless::Run(Arguments());
    EXPECT_EQ(mended.exitCode, 0) << mended.errors;
    EXPECT_NE(mended.output.find("runner: session 3\n"), std::string::npos) << mended.output;
}

// Kills runs of the app at random points: at system calls under ptrace, or at
// wall-clock times where ptrace is refused (under a tracer, in sandboxes). 160 kills
// in all, over the shards.
void HeadlessAppTest::KillRuns(bool traced, int shard) {
    constexpr int kKills = 160 / kKillShards;
    ASSERT_EQ(headless::Run(Arguments()).exitCode, 0);
    // A whole run (load, count, save, quit) in system-call stops or in nanoseconds.
    int64_t span = 0;
    if (traced) {
        span = headless::Traced(Arguments()).CountStops();
        ASSERT_GT(span, 20);
    } else {
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(headless::Run(Arguments()).exitCode, 0);
        span = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    }
    int32_t saved = LoadAppSave().sessions;
    ASSERT_EQ(saved, 2);

    std::mt19937_64 random(20260102 + static_cast<uint64_t>(shard));
    int completed = 0;
    for (int i = 0; i < kKills; ++i) {
        // Every tenth run is let finish, so the save keeps moving on. Of the others, half
        // stop anywhere and half in the last quarter of the run, where the saves are.
        const bool finish = i % 10 == 9;
        const int64_t from = i % 2 == 0 ? 0 : span - span / 4;
        const int64_t stopAt = from + static_cast<int64_t>(random() % static_cast<uint64_t>(span - from));
        // A run let finish is not killed at all: on a loaded machine it may take far
        // longer than the run that was measured.
        if (finish)
            ASSERT_EQ(headless::Run(Arguments()).exitCode, 0);
        else if (traced)
            headless::Traced(Arguments()).KillAt(static_cast<int>(stopAt));
        else
            headless::KillAfter(Arguments(), std::chrono::nanoseconds(stopAt));

        Loaded loaded = LoadAppSave();
        ASSERT_EQ(loaded.readFailures, 0u) << "kill " << i << " at " << stopAt << " of " << span;
        ASSERT_FALSE(AnyFileKeptAside()) << "kill " << i << " at " << stopAt;
        ASSERT_TRUE(loaded.sessions == saved || loaded.sessions == saved + 1)
            << "kill " << i << " at " << stopAt << ": had " << saved << " sessions, now " << loaded.sessions;
        if (finish) {
            EXPECT_EQ(loaded.sessions, saved + 1) << "a finished run saves its session";
        }
        completed += loaded.sessions - saved;
        saved = loaded.sessions;
    }
    std::cout << "[crash] shard " << shard << ": " << kKills << " runs over " << span
              << (traced ? " system-call stops" : " ns (untraced, timed kills)") << " each, " << completed
              << " sessions saved, last session " << saved << "\n";
    EXPECT_GE(completed, kKills / 10);
}

class HeadlessAppKillTest : public HeadlessAppTest, public ::testing::WithParamInterface<int> {};

TEST_P(HeadlessAppKillTest, KillingTheAppDuringItsSavesLosesNothing) {
    KillRuns(headless::PtraceAllowed(), GetParam());
}

TEST_P(HeadlessAppKillTest, KillingTheAppAtRandomTimesLosesNothing) {
    KillRuns(false, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shards, HeadlessAppKillTest, ::testing::Range(0, kKillShards));
