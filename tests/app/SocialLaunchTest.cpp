// The built headless game with the social network and a loopback social backend:
// the player logs in through the simulated session, registers, and the game overs
// report the runs as the reporting rules say.
#include "ReportSchema.h"
#include "RunnerProcess.h"
#include "social/SocialBackendFake.h"
#include "social/backend/SocialBackendClient.h"
#include "support/FileTestSupport.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using runnertest::ReadText;

// Each launch is a process of its own, so a test sees it only through its exit status, its two
// output files, its report and the requests that reach the fake backend. A test therefore sets the
// backend's reply first, then launches, then reads. Each test gets a fresh fixture, hence a fresh
// folder and backend.
class SocialLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        roots = folder / "roots.pem";
        // The stream is a temporary, closed at the end of this statement, so the certificate is
        // wholly on disk before a launch is pointed at it.
        std::ofstream(roots) << authority.RootPem();
    }
    // Waits for the launch to end, so the output files and the fake's exchanges can be read as
    // soon as it returns. Further launches in one test write to the same two paths: copy Output()
    // before launching again if the earlier text is still needed.
    int Run(std::vector<std::string> args) {
        const pid_t pid = runnertest::SpawnRunner(std::move(args), folder / "out.txt", folder / "err.txt");
        return runnertest::ExitStatus(pid);
    }
    std::string Output() const { return ReadText(folder / "out.txt"); }
    std::string Errors() const { return ReadText(folder / "err.txt"); }

    // First, so that it goes last: the server's threads are joined before the folder
    // (and the descriptors its removal opens) goes.
    const TempFolder temp{"runner-social"};
    const fs::path folder = temp.path();
    testcerts::Authority authority;
    // Built from the authority, so it has to be declared after it; the authority then also
    // outlives the server.
    SocialBackendFake fake{authority};
    fs::path roots;
};

TEST_F(SocialLaunch, TheSessionLogsInRegistersAndReportsTheRuns) {
    // The build's own salt checks the reply, as the backend shares it.
    const std::string checked = std::string("42") + "0" + "0" + "0" + "1";
    // The checksum covers the reply's values joined in the order they appear, user id, score,
    // meters, games and rank, here "420001". Changing a value in the reply means changing the
    // joined string too.
    fake.Reply("/register2.php", "<result>[userid]42[score]0[meters]0[games]0[rank]1[checksum]" +
                                     Social::SocialBackendClient::GetChecksum(checked) + "</result>");
    const fs::path report = folder / "report.json";
    ASSERT_EQ(
        Run({"--quiet", "--data", (folder / "data").string(), "--language", "en-US", "--social-backend", fake.baseUrl(),
             "--social-roots", roots.string(), "--runs", "6", "--seed", "5", "--report", report.string()}),
        0)
        << Errors();
    EXPECT_NE(Output().find("runner: social network: logged in"), std::string::npos) << Output();
    EXPECT_NE(Output().find("runner: social backend: registered as user 42"), std::string::npos) << Output();
    // The backend names no friends: the game over offers the login among the placeholders.
    EXPECT_NE(Output().find("runner: game-over friends strip: the player unranked, 0 friends, 12 placeholders, an "
                            "add-friends cell"),
              std::string::npos)
        << Output();

    const auto registered = fake.Exchanges("/register2.php");
    ASSERT_FALSE(registered.empty());
    EXPECT_EQ(registered[0].fields.at("fbid"), "100000000000001");

    rapidjson::Document runs;
    ASSERT_FALSE(runs.Parse(runnertest::ReadReport(report).c_str()).HasParseError());
    // Ties the report to the six runs asked for, since the expected reports below are worked out
    // from these entries.
    ASSERT_EQ(runs["runs"].Size(), 6u);
    // A new best is reported at once; other runs wait for five unreported ones.
    std::vector<std::string> expected;
    // Replays the reporting rule over the final scores. Each expected entry is the number of runs
    // held back before the reporting one, which does not count itself. Scores of 100, 80 and 120
    // give "0" for the first, hold the second back, then give "1" for the third.
    int best = 0, unreported = 0;
    for (const auto& run : runs["runs"].GetArray()) {
        const int score = run["finalScore"].GetInt();
        // Strictly greater, and the best starts at 0: a run that equals the best, or a first run
        // that scores 0, is held back.
        const bool newBest = score > best;
        if (newBest) best = score;
        if (newBest || unreported >= 5) {
            expected.push_back(std::to_string(unreported));
            unreported = 0;
        } else {
            ++unreported;
        }
    }
    std::vector<std::string> games;
    for (const auto& e : fake.Exchanges("/report2.php")) {
        games.push_back(e.fields.at("games"));
        EXPECT_EQ(e.fields.at("userid"), "42");
    }
    // Compares whole lists, so a missing, an extra or a misordered report fails as surely as a
    // wrong count.
    EXPECT_EQ(games, expected) << ReadText(report);
}

TEST_F(SocialLaunch, TheSocialLoginRewardIsPaidOnceAcrossLaunches) {
    const std::string checked = std::string("42") + "0" + "0" + "0" + "1";
    fake.Reply("/register2.php", "<result>[userid]42[score]0[meters]0[games]0[rank]1[checksum]" +
                                     Social::SocialBackendClient::GetChecksum(checked) + "</result>");
    // Both launches use these same arguments, the data folder above all: it is what the second
    // launch shares with the first on the player's side.
    const std::vector<std::string> args = {"--quiet",
                                           "--data",
                                           (folder / "data").string(),
                                           "--language",
                                           "en-US",
                                           "--social-backend",
                                           fake.baseUrl(),
                                           "--social-roots",
                                           roots.string(),
                                           "--runs",
                                           "1",
                                           "--seed",
                                           "5"};
    const std::string paid = "runner: social-login reward paid: 5000 coins";
    ASSERT_EQ(Run(args), 0) << Errors();
    const std::string first = Output();
    EXPECT_NE(first.find("runner: social network: logged in"), std::string::npos) << first;
    const size_t at = first.find(paid);
    // Has to stop the test on a miss: npos + 1 wraps round to 0, and the search for a second
    // payment would start from the beginning.
    ASSERT_NE(at, std::string::npos) << first;
    EXPECT_EQ(first.find(paid, at + 1), std::string::npos) << "paid twice in one session:\n" << first;
    // The next launch logs in again and finds the reward paid.
    ASSERT_EQ(Run(args), 0) << Errors();
    const std::string second = Output();
    EXPECT_NE(second.find("runner: social network: logged in"), std::string::npos) << second;
    // The login line checked just above keeps this from passing merely because the second launch
    // never logged in.
    EXPECT_EQ(second.find(paid), std::string::npos) << second;
}

TEST_F(SocialLaunch, ASecondLoginInTheSameSessionPaysNothingMore) {
    const std::string checked = std::string("42") + "0" + "0" + "0" + "1";
    fake.Reply("/register2.php", "<result>[userid]42[score]0[meters]0[games]0[rank]1[checksum]" +
                                     Social::SocialBackendClient::GetChecksum(checked) + "</result>");
    ASSERT_EQ(
        Run({"--quiet", "--data", (folder / "data").string(), "--language", "en-US", "--social-backend", fake.baseUrl(),
             "--social-roots", roots.string(), "--social-logins", "2", "--runs", "1", "--seed", "5"}),
        0)
        << Errors();
    const std::string out = Output();
    // The newline is part of the text, so only a line that ends there matches.
    const std::string loggedIn = "runner: social network: logged in\n";
    const size_t first = out.find(loggedIn);
    ASSERT_NE(first, std::string::npos) << out;
    // Each search starts from the place found before it, which proves the order: logged in, logged
    // out, logged in again.
    const size_t again = out.find("runner: social network: logged out, logging in again", first);
    ASSERT_NE(again, std::string::npos) << out;
    EXPECT_NE(out.find(loggedIn, again), std::string::npos) << "the second login ended logged in:\n" << out;
    const std::string paid = "runner: social-login reward paid: 5000 coins";
    const size_t at = out.find(paid);
    ASSERT_NE(at, std::string::npos) << out;
    // Output offsets stand for time here: a payment before the second login began belongs to the
    // first.
    EXPECT_LT(at, again) << "the first login paid";
    EXPECT_EQ(out.find(paid, at + 1), std::string::npos) << "paid again:\n" << out;
    EXPECT_NE(out.find("runner: social network: connected, no reward to pay", again), std::string::npos)
        << "the second login's payout found the reward paid:\n"
        << out;
}

} // namespace
