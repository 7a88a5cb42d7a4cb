// The built headless game in its country's tournament on a loopback HTTPS service:
// the runs' scores reach the service, and a later launch on the same data folder
// keeps the player's keys and is paid the week that ended meanwhile.
#include "ReportSchema.h"
#include "RunnerProcess.h"
#include "SavedTournament.h"
#include "support/FileTestSupport.h"
#include "support/TestCertificates.h"
#include "tournament/TournamentServiceFake.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

using runnertest::ReadText;

// The service's UTC time form, `hours` from now.
std::string UtcFromNow(int hours) {
    const std::time_t at = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) + hours * 3600;
    std::tm parts{};
    gmtime_r(&at, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    return text;
}

class TournamentLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        data = folder / "data";
        roots = folder / "roots.pem";
        std::ofstream(roots) << authority.RootPem();
    }

    // One launch to its end, its output and errors in files of the test: the exit status or -1.
    int Run(std::vector<std::string> args) {
        const pid_t pid = runnertest::SpawnRunner(std::move(args), folder / "out.txt", folder / "err.txt");
        return runnertest::ExitStatus(pid);
    }
    std::vector<std::string> Joining(std::vector<std::string> args) {
        std::vector<std::string> all{"--quiet",      "--data",       data.string(),        "--language",  "en-US",
                                     "--tournament", fake.baseUrl(), "--tournament-roots", roots.string()};
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }
    // What the service was asked, a line each, for failure messages.
    std::string Paths() {
        std::string text;
        for (const TournamentServiceFake::Exchange& e : fake.Exchanges())
            text += e.method + " " + e.target + "\n";
        return text;
    }
    std::string Output() const { return ReadText(folder / "out.txt"); }
    std::string Errors() const { return ReadText(folder / "err.txt"); }

    // First, so that it goes last: the server's threads are joined before the folder
    // (and the descriptors its removal opens) goes.
    const TempFolder temp{"runner-tournament"};
    const fs::path folder = temp.path();
    testcerts::Authority authority;
    TournamentServiceFake fake{authority};
    fs::path data, roots;
};

TEST_F(TournamentLaunch, ASessionJoinsTheCountrysTournamentAndTheNextLaunchKeepsItsKeysAndIsPaidTheWeek) {
    {
        std::lock_guard lock(fake.mutex);
        TournamentServiceFake::TournamentState& us = fake.AddTournament("US", "us-week-7");
        us.sequenceId = 7;
        us.start = UtcFromNow(-72);
        us.end = UtcFromNow(72);
        us.next = UtcFromNow(73);
        TournamentServiceFake::TournamentState& de = fake.AddTournament("DE", "de-week-7");
        de.start = us.start;
        de.end = us.end;
        de.next = us.next;
        // Challengers the service matches the player with, low enough for the runs to pass;
        // without a social-network id, so no picture is asked for.
        us.scores = {{"c1", 40}, {"c2", 90}, {"c3", 160}};
        fake.matchedPlayers = {R"({"FacebookId":"0","PublicKey":"c1","PlayerName":"Ana"})",
                               R"({"FacebookId":"0","PublicKey":"c2","PlayerName":"Bo"})",
                               R"({"FacebookId":"0","PublicKey":"c3","PlayerName":"Cy"})"};
    }
    // The player has played the tutorial run in an earlier session, offline: that run shows
    // no friend marker, and its score would rank the player above the challengers.
    ASSERT_EQ(Run({"--quiet", "--data", data.string(), "--language", "en-US", "--runs", "1", "--seed", "5"}), 0)
        << Errors();
    ASSERT_EQ(fake.Exchanges().size(), 0u) << "offline";
    const fs::path report = folder / "report.json";
    ASSERT_EQ(Run(Joining({"--runs", "3", "--seed", "5", "--skill", "4", "--report", report.string()})), 0) << Errors();

    rapidjson::Document runs;
    ASSERT_FALSE(runs.Parse(runnertest::ReadReport(report).c_str()).HasParseError());
    ASSERT_TRUE(runs.HasMember("runs") && runs["runs"].IsArray());
    ASSERT_EQ(runs["runs"].Size(), 3u);
    // A score goes to the service when it beats the player's best of the week so far.
    std::vector<int> expected;
    for (const auto& run : runs["runs"].GetArray()) {
        const int score = run["finalScore"].GetInt();
        if (score > 0 && (expected.empty() || score > expected.back())) expected.push_back(score);
    }
    ASSERT_FALSE(expected.empty());
    // The friend marker's targets in the runs were the tournament's players (the first
    // run's, before any tournament score exists), each passed below the run's score.
    std::vector<int> passed;
    for (const auto& run : runs["runs"].GetArray()) {
        ASSERT_TRUE(run.HasMember("ghostsPassed") && run["ghostsPassed"].IsArray());
        for (const auto& score : run["ghostsPassed"].GetArray()) {
            EXPECT_LT(score.GetInt(), run["score"].GetInt() + 1);
            passed.push_back(score.GetInt());
        }
    }
    for (const int challenger : {40, 90, 160})
        EXPECT_NE(std::find(passed.begin(), passed.end(), challenger), passed.end())
            << challenger << " passed in none of the runs\n"
            << Paths() << ReadText(report);

    const std::vector<TournamentServiceFake::Exchange> created = fake.Exchanges("/players/createplayer");
    ASSERT_EQ(created.size(), 1u) << "one registration\n" << Paths() << Output() << Errors();
    const std::vector<TournamentServiceFake::Exchange> latest =
        fake.Exchanges("/tournaments/getlatesttournamentidbycountry");
    ASSERT_FALSE(latest.empty());
    for (const auto& e : latest)
        EXPECT_NE(e.target.find("Country=US"), std::string::npos) << "the device's country: " << e.target;
    std::string privateKey, publicKey;
    {
        std::lock_guard lock(fake.mutex);
        ASSERT_EQ(fake.players.size(), 1u);
        privateKey = fake.players[0].privateKey;
        publicKey = fake.players[0].publicKey;
    }
    std::vector<int> sent;
    for (const auto& e : fake.Exchanges("/scores/submitscore")) {
        rapidjson::Document body;
        ASSERT_FALSE(body.Parse(e.body.c_str()).HasParseError()) << e.body;
        EXPECT_STREQ(body["TournamentId"].GetString(), "us-week-7");
        EXPECT_EQ(body["PrivateKey"].GetString(), privateKey);
        sent.push_back(body["Score"].GetInt());
    }
    EXPECT_EQ(sent, expected) << Output();
    EXPECT_EQ(fake.ScoreOf(publicKey), expected.back());
    EXPECT_NE(Output().find("runner: tournament us-week-7 of US, week 7, score " + std::to_string(expected.back()) +
                            " submitted\n"),
              std::string::npos)
        << Output();
    EXPECT_EQ(Output().find("reward paid"), std::string::npos) << "the week is still on";

    // The week ends on the service and its standings are calculated: the player's best
    // lands in the second of three bands.
    {
        std::lock_guard lock(fake.mutex);
        TournamentServiceFake::TournamentState& us = fake.tournaments["US"];
        us.divisions = {{expected.back() + 1000, 1}, {expected.back() + 1, 2}, {1, 5}};
        us.end = UtcFromNow(-1);
        us.next = UtcFromNow(1);
        us.calculated = UtcFromNow(0);
    }
    const size_t exchangesBefore = fake.Exchanges().size();
    ASSERT_EQ(Run(Joining({"--frames", "120"})), 0) << Errors();
    std::vector<TournamentServiceFake::Exchange> second = fake.Exchanges();
    second.erase(second.begin(), second.begin() + static_cast<std::ptrdiff_t>(exchangesBefore));
    ASSERT_FALSE(second.empty()) << "the second launch asked the service";
    SCOPED_TRACE(Paths() + Output());
    for (const auto& e : second) {
        EXPECT_EQ(e.path.find("/players/createplayer"), std::string::npos) << "no new registration";
        EXPECT_EQ(e.path.find("/facebook/"), std::string::npos) << e.path;
    }
    {
        std::lock_guard lock(fake.mutex);
        EXPECT_EQ(fake.players.size(), 1u);
    }
    EXPECT_NE(Output().find("runner: tournament week 7 finished: rank 2 with " + std::to_string(expected.back()) +
                            ", reward paid\n"),
              std::string::npos)
        << Output();

    const SavedTournament saved = SavedTournament::Read(data.string());
    EXPECT_EQ(saved.awardedResultId, "us-week-7");
    ASSERT_TRUE(saved.privateKey);
    EXPECT_EQ(*saved.privateKey, privateKey) << "the keys were kept";

    // A third launch pays nothing again.
    ASSERT_EQ(Run(Joining({"--frames", "60"})), 0) << Errors();
    EXPECT_EQ(Output().find("reward paid"), std::string::npos) << Output();
}

// What the tournament's options refuse, before anything is written.
TEST_F(TournamentLaunch, TheTournamentOptionsRefuseWhatTheyCannotUse) {
    std::ofstream(folder / "not-pem.txt") << "just text\n";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a plain http address", {"--tournament", "http://127.0.0.1:1/api"}, "is not an https address"},
        {"no host", {"--tournament", "https:///api"}, "names no host"},
        {"a space in the address", {"--tournament", "https://a b/api"}, "a space"},
        {"roots without a service", {"--tournament-roots", roots.string()}, "--tournament"},
        {"roots that are no certificates",
         {"--tournament", "https://localhost/api", "--tournament-roots", (folder / "not-pem.txt").string()},
         "no PEM certificate"},
        {"roots that are missing",
         {"--tournament", "https://localhost/api", "--tournament-roots", (folder / "missing.pem").string()},
         "cannot read the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args{"--quiet", "--data", data.string(), "--frames", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(Run(args), 2);
        EXPECT_NE(Errors().find(c.message), std::string::npos) << Errors();
        EXPECT_FALSE(fs::exists(data)) << "nothing was written";
    }
    EXPECT_TRUE(fake.Exchanges().empty());
}

} // namespace
