/*
 * Starts the runner binary as a child process with chosen arguments and environment, then judges
 * it from outside by exit code, captured stdout and stderr, and the files it leaves. The fixture's
 * Run wraps headless::Run, pointing HOME into a temporary folder and dropping XDG_DATA_HOME so
 * that the real user's data stays out of reach. Tables of cases cover refused and accepted
 * arguments, and the later tests follow where the save lands and what a plain run logs.
 */
#include "HeadlessApp.h"

#include "storage/files/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

// The headless game's command line, as a user types it: counts are decimal whole
// numbers, values are range-checked, a bad argument is named and ends the run with
// status 2 before anything is written, and the player's data goes to the user's
// data folder unless --data says otherwise.
namespace {

class HeadlessCommandLineTest : public ::testing::Test {
protected:
    // A home of its own and an empty working folder, which must stay empty.
    std::vector<std::string> Environment() const { return {"HOME=" + (dir.path() / "home").string(), "XDG_DATA_HOME"}; }
    // The working folder has to exist first, since the child exits with 126 when it cannot change
    // into it. Extra entries may set XDG_DATA_HOME although the base list removes it: a bare name
    // only drops the inherited value, and every "NAME=value" is added afterwards.
    headless::Result Run(const std::vector<std::string>& args, std::vector<std::string> environment = {}) const {
        std::filesystem::create_directories(Working());
        std::vector<std::string> env = Environment();
        env.insert(env.end(), environment.begin(), environment.end());
        return headless::Run(args, env, Working().string());
    }
    std::filesystem::path Working() const { return dir.path() / "work"; }
    // With XDG_DATA_HOME unset, the XDG convention falls back to .local/share under HOME.
    std::filesystem::path DefaultData() const { return dir.path() / "home" / ".local" / "share" / "runner"; }
    // A folder that was never created counts as empty, as the default data folder is when a run is
    // refused early.
    bool Empty(const std::filesystem::path& folder) const {
        return !std::filesystem::exists(folder) || std::filesystem::is_empty(folder);
    }

    TempDir dir;
};

} // namespace

TEST_F(HeadlessCommandLineTest, AnArgumentThatCannotBeRunIsNamedAndEndsWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Some messages stop before the upper limit, so that limit is left open here.
    // 99999999999999999999 is all digits but exceeds 64 bits, so it must fail on range, while 1e20
    // fails on its form; 2147483648 is one past the largest 32-bit signed value.
    const Case cases[] = {
        {{"--frames", "1e30"}, "--frames: '1e30' is not a whole number"},
        {{"--frames", "nan"}, "--frames: 'nan' is not a whole number"},
        {{"--frames", "inf"}, "--frames: 'inf' is not a whole number"},
        {{"--frames", "2.7"}, "--frames: '2.7' is not a whole number"},
        {{"--frames", "0x10"}, "--frames: '0x10' is not a whole number"},
        {{"--frames", "-1"}, "--frames: '-1' is not between 0 and"},
        {{"--frames", "99999999999999999999"}, "--frames: '99999999999999999999' is not between 0 and"},
        {{"--seed", "1e20"}, "--seed: '1e20' is not a whole number"},
        {{"--seed", "2147483648"}, "--seed: '2147483648' is not between -2147483648 and 2147483647"},
        {{"--seconds", "1e30"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds: 'nan' is not a decimal number"},
        {{"--seconds", "inf"}, "--seconds: 'inf' is not a decimal number"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--frames", "5", "--seconds", "1"}, "--frames excludes --seconds"},
        {{"--data", "--quiet"}, "--data: '--quiet' looks like an option"},
        {{"--data="}, "--data"},
        {{"--frames"}, "--frames"},
        {{"--bogus"}, "--bogus"},
    };
    for (const Case& c : cases) {
        headless::Result run = Run(c.args);
        std::string line;
        for (const auto& a : c.args)
            line += a + " ";
        // Status 2 also tells a refusal from a failed launch, which gives 126 or 127, and from
        // death by a signal, which gives -1.
        EXPECT_EQ(run.exitCode, 2) << line << run.errors;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << line << "said: " << run.errors;
        EXPECT_TRUE(Empty(Working())) << line << "wrote into the working folder";
        EXPECT_TRUE(Empty(DefaultData())) << line << "wrote player data";
    }
}

TEST_F(HeadlessCommandLineTest, CountsAndTimesAreReadAsWritten) {
    struct Case {
        std::vector<std::string> args;
        std::string summary;
    };
    // The figures rest on 60 frames a second: 10 / 60 gives 0.167 s, 0.5 s gives 30 frames and
    // 1e-1 s gives 6. "010" must give 10, where an octal reading would give 8.
    const Case cases[] = {
        {{"--frames=10"}, "runner: 10 frames, 0.167 s simulated"},
        {{"--frames", "010"}, "runner: 10 frames"},
        {{"--frames", "0"}, "runner: 0 frames"},
        {{"--seconds", "0.5"}, "runner: 30 frames, 0.500 s simulated"},
        {{"--seconds=1e-1"}, "runner: 6 frames"},
        {{"--seed", "-7", "--frames", "1"}, "runner: 1 frames"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--quiet");
        headless::Result run = Run(args);
        EXPECT_EQ(run.exitCode, 0) << c.args[0] << run.errors;
        EXPECT_NE(run.output.find(c.summary), std::string::npos) << c.args[0] << ": " << run.output;
    }
}

TEST_F(HeadlessCommandLineTest, ThePlayersDataGoesToTheUserDataFolderUnlessGiven) {
    headless::Result help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("(default: " + DefaultData().string() + ")"), std::string::npos) << help.output;

    ASSERT_EQ(Run({"--frames", "1", "--quiet"}).exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(DefaultData() / "Save" / "cloud"));
    EXPECT_TRUE(Empty(Working())) << "nothing in the folder the game was started from";

    const std::filesystem::path xdg = dir.path() / "xdg";
    // HOME is still set here, so this shows that XDG_DATA_HOME takes precedence over it.
    ASSERT_EQ(Run({"--frames", "1", "--quiet"}, {"XDG_DATA_HOME=" + xdg.string()}).exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(xdg / "runner" / "Save" / "cloud"));

    const std::filesystem::path chosen = dir.path() / "chosen";
    ASSERT_EQ(Run({"--frames", "1", "--quiet", "--data", chosen.string()}).exitCode, 0);
    // A folder given by --data is used as it is, with no "runner" level added.
    EXPECT_TRUE(std::filesystem::exists(chosen / "Save" / "cloud"));

    // Calls headless::Run directly because the fixture's Run would set HOME again. The working
    // folder already exists from the runs above.
    headless::Result homeless = headless::Run({"--frames", "1"}, {"HOME", "XDG_DATA_HOME"}, Working().string());
    EXPECT_EQ(homeless.exitCode, 2);
    EXPECT_NE(homeless.errors.find("give one with --data DIR"), std::string::npos) << homeless.errors;
}

TEST_F(HeadlessCommandLineTest, ANormalRunPrintsNothingThatLooksLikeAFault) {
    // Run without --quiet, so that output the option might hold back is searched too.
    headless::Result run = Run({"--frames", "5"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("[Warning]"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("[Error]"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("[Exception]"), std::string::npos) << run.errors;
}
