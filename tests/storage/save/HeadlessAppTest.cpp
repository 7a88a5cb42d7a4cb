#include <algorithm>

#include "HeadlessApp.h"
#include "SaveTestSupport.h"

#include <iostream>
#include <random>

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
    bool AnyFileKeptAside() const {
        for (const auto& entry : std::filesystem::directory_iterator(Data() / "Save"))
            if (entry.path().extension() == ".damaged") return true;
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

TEST_F(HeadlessAppTest, KillingTheAppDuringItsSavesLosesNothing) {
    constexpr int kKills = 160;
    ASSERT_EQ(headless::Run(Arguments()).exitCode, 0);
    const int span = headless::Traced(Arguments()).CountStops(); // a whole run: load, count, save, quit
    ASSERT_GT(span, 20);
    int32_t saved = LoadAppSave().sessions;
    ASSERT_EQ(saved, 2);

    std::mt19937 random(20260102);
    int completed = 0;
    for (int i = 0; i < kKills; ++i) {
        // Every tenth run is let finish, so the save keeps moving on. Of the others, half
        // stop anywhere and half in the last quarter of the run, where the saves are.
        const bool finish = i % 10 == 9;
        const int from = i % 2 == 0 ? 0 : span - span / 4;
        const int stopAt = finish ? span * 2 : from + static_cast<int>(random() % static_cast<uint32_t>(span - from));
        headless::Traced(Arguments()).KillAt(stopAt);

        Loaded loaded = LoadAppSave();
        ASSERT_EQ(loaded.readFailures, 0u) << "kill " << i << " at stop " << stopAt << " of " << span;
        ASSERT_FALSE(AnyFileKeptAside()) << "kill " << i << " at stop " << stopAt;
        ASSERT_TRUE(loaded.sessions == saved || loaded.sessions == saved + 1)
            << "kill " << i << " at stop " << stopAt << ": had " << saved << " sessions, now " << loaded.sessions;
        if (finish) {
            EXPECT_EQ(loaded.sessions, saved + 1) << "a finished run saves its session";
        }
        completed += loaded.sessions - saved;
        saved = loaded.sessions;
    }
    std::cout << "[crash] " << kKills << " runs over " << span << " system-call stops each, " << completed
              << " sessions saved, last session " << saved << "\n";
    EXPECT_GE(completed, kKills / 10);
}
