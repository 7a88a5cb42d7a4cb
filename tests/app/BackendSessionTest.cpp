// Sessions of the built headless game against one loopback HTTPS server that stands
// for the whole live service (--backend): the settings come down, the cloud save
// commits and the runs' scores reach the tournament; with the server gone, or silent
// from some point on, the session plays offline, says so and ends.
#include "LoopbackBackend.h"
#include "ReportSchema.h"
#include "RunnerProcess.h"
#include "SavedAnalytics.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "support/FileTestSupport.h"
#include "support/OnlineSettingsCache.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using runnertest::ReadText;

constexpr const char* kSalt = "loopback-backend-salt";
constexpr const char* kSaltVariable = "RUNNER_SETTINGS_CHECK_SALT";
constexpr uint64_t kSocialId = 100000000000001;
// Base64 of 30 bytes: the test deployment's analytics signing key, handed over in the environment.
constexpr const char* kAnalyticsKey = "bG9vcGJhY2stb25seS1hbmFseXRpY3Mta2V5LTMw";
constexpr const char* kAnalyticsKeyVariable = "RUNNER_ANALYTICS_KEY";
// Analytics on, and the device (sampling key 0.05) in the sample.
const std::vector<std::pair<std::string, std::string>> kAnalyticsOn = {{"varnok_analytics_enabled", "true"},
                                                                       {"varnok_analytics_sampling_threshold", "0.1"}};

// The service's UTC time form, `hours` from now.
std::string UtcFromNow(int hours) {
    const std::time_t at = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) + hours * 3600;
    std::tm parts{};
    gmtime_r(&at, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    return text;
}

// A settings document the service signs with its salt: the check line, then the body.
std::string SignedDocument(const std::string& body) {
    BuildConfiguration values = BuildConfiguration::Get();
    values.settingsCheckSalt = kSalt;
    BuildConfiguration::Replace(values);
    const std::string line = Info::OnlineSettings::ComputeChecksum(body);
    BuildConfiguration::Restore();
    return line + "\r\n" + body;
}

class BackendSession : public ::testing::Test {
protected:
    void SetUp() override {
        data = folder / "data";
        roots = folder / "roots.pem";
        std::ofstream(roots) << backend.RootPem();
        ::setenv(kSaltVariable, kSalt, 1);
        std::string document;
        for (const auto& [key, value] : kAnalyticsOn)
            document += "[" + key + "] " + value + "\n";
        backend.ServeSettings(SignedDocument(document + "[event_hide_timer] false\n"));
        std::lock_guard lock(backend.tournament.mutex);
        // The simulated social network's account and token, which the tournament checks.
        backend.tournament.socialTokens[kSocialId] = "simulated-access";
        TournamentServiceFake::TournamentState& us = backend.tournament.AddTournament("US", "us-week-3");
        us.sequenceId = 3;
        us.start = UtcFromNow(-48);
        us.end = UtcFromNow(96);
        us.next = UtcFromNow(97);
    }
    void TearDown() override {
        ::unsetenv(kSaltVariable);
        ::unsetenv(kAnalyticsKeyVariable);
    }
    // One launch to its end: the exit status, or -1.
    int Run(std::vector<std::string> args) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = runnertest::SpawnRunner(std::move(args), folder / "out.txt", folder / "err.txt");
        const int status = runnertest::ExitStatus(pid);
        took = std::chrono::steady_clock::now() - start;
        return status;
    }
    std::vector<std::string> Session(const std::string& base, int runs, std::vector<std::string> more = {}) const {
        std::vector<std::string> args = {"--quiet",
                                         "--data",
                                         data.string(),
                                         "--language",
                                         "en-US",
                                         "--runs",
                                         std::to_string(runs),
                                         "--seed",
                                         "5",
                                         "--skill",
                                         "4",
                                         "--report",
                                         (folder / "report.json").string(),
                                         "--backend",
                                         base,
                                         "--backend-roots",
                                         roots.string()};
        args.insert(args.end(), more.begin(), more.end());
        if (std::getenv("BACKEND_VERBOSE")) args.erase(args.begin());
        return args;
    }
    std::string Output() const { return ReadText(folder / "out.txt"); }
    std::string Errors() const { return ReadText(folder / "err.txt"); }
    // The runs the report lists, or -1 when it cannot be read.
    int ReportedRuns() const {
        rapidjson::Document report;
        if (report.Parse(runnertest::ReadReport(folder / "report.json").c_str()).HasParseError() ||
            !report.HasMember("runs"))
            return -1;
        return static_cast<int>(report["runs"].Size());
    }
    bool SettingsCached() const { return fs::exists(data / Info::OnlineSettings::CACHE_FILE_NAME); }

    // First, so that it goes last: the server's threads are joined before the folder
    // (and the descriptors its removal opens) goes.
    const TempFolder temp{"runner-backend"};
    const fs::path folder = temp.path();
    LoopbackBackend backend;
    fs::path data, roots;
    std::chrono::steady_clock::duration took{};
};

TEST_F(BackendSession, OneServerServesTheSettingsTheCloudSaveAndTheTournament) {
    // A device the cached settings bring into the analytics sample, with the signing key.
    fs::create_directories(data);
    fs::permissions(data, fs::perms::owner_all);
    const fs::path cache = data / Info::OnlineSettings::CACHE_FILE_NAME;
    settingscache::Write(cache.string(), kAnalyticsOn, BuildConfiguration::Get().settingsFileSecret);
    const std::string cachedBefore = ReadText(cache);
    SavedAnalytics::WriteSamplingKey(data.string(), 0.05f);
    ::setenv(kAnalyticsKeyVariable, kAnalyticsKey, 1);

    ASSERT_EQ(Run(Session(backend.Url(), 2)), 0) << Errors();
    SCOPED_TRACE(backend.Paths() + Output() + Errors());
    EXPECT_EQ(ReportedRuns(), 2);

    // The settings document came from the base and was taken: it replaced the cache.
    EXPECT_GE(backend.SettingsRequests(), 1);
    EXPECT_NE(ReadText(cache), cachedBefore);

    // The analytics of the session were uploaded below the base.
    EXPECT_GE(backend.AnalyticsUploads(), 1);

    // Cloud save: signed in at the account service, switched on, and a commit stored
    // the progress.
    EXPECT_GE(backend.cloud.Logins(), 1);
    EXPECT_NE(Output().find("runner: cloud save: switched on: Active"), std::string::npos);
    bool committed = false;
    for (const CloudSaveTestService::Received& r : backend.cloud.Requests())
        committed = committed || (r.method == "POST" && !r.items.empty());
    EXPECT_TRUE(committed);
    EXPECT_FALSE(backend.cloud.Items().empty());

    // Tournament: joined, and the best score sent.
    EXPECT_EQ(backend.tournament.Exchanges("/players/createplayer").size(), 1u);
    const auto submitted = backend.tournament.Exchanges("/scores/submitscore");
    ASSERT_FALSE(submitted.empty());
    EXPECT_NE(Output().find("runner: tournament us-week-3 of US, week 3, score "), std::string::npos);
    std::string publicKey;
    {
        std::lock_guard lock(backend.tournament.mutex);
        ASSERT_EQ(backend.tournament.players.size(), 1u);
        publicKey = backend.tournament.players[0].publicKey;
    }
    EXPECT_GT(backend.tournament.ScoreOf(publicKey), 0);
    EXPECT_NE(Output().find("runner: tournament screen: the standings\n"), std::string::npos);

    // The social backend is reached below the same base.
    EXPECT_FALSE(backend.social.Exchanges("/register2.php").empty());

    // The session's line names the services that answered.
    const std::string out = Output();
    const size_t line = out.find("runner: backend: answered: ");
    ASSERT_NE(line, std::string::npos);
    const std::string answered = out.substr(line, out.find('\n', line) - line);
    for (const char* service : {"settings ", "tournament ", "account ", "cloud save ", "social backend ", "analytics "})
        EXPECT_NE(answered.find(service), std::string::npos) << service << " in " << answered;
    EXPECT_EQ(answered.find("no answer"), std::string::npos) << answered;
    // The salt and the key stay configuration.
    EXPECT_EQ((out + Errors()).find(kSalt), std::string::npos);
    EXPECT_EQ((out + Errors()).find(kAnalyticsKey), std::string::npos);
}

// A service whose replies are refusals (an error status) did not answer: the line
// counts it among the services tried, with its replies by status, never among those
// that answered.
TEST_F(BackendSession, AServiceThatOnlyRefusesIsTriedNotAnswered) {
    backend.RefuseBelow("/settings", 500);
    backend.RefuseBelow("/tournament", 503);
    ASSERT_EQ(Run(Session(backend.Url(), 1)), 0) << Errors();
    const std::string out = Output();
    SCOPED_TRACE(backend.Paths() + out);
    const size_t at = out.find("runner: backend: ");
    ASSERT_NE(at, std::string::npos);
    const std::string line = out.substr(at, out.find('\n', at) - at);
    const size_t tried = line.find("(tried: ");
    ASSERT_NE(tried, std::string::npos) << line;
    const std::string answered = line.substr(0, tried);
    const std::string outcomes = line.substr(tried);
    for (const char* service : {"settings", "tournament"})
        EXPECT_EQ(answered.find(std::string(service) + " "), std::string::npos) << service << " did not answer";
    EXPECT_NE(outcomes.find("settings: "), std::string::npos);
    EXPECT_NE(outcomes.find("refused (HTTP 500)"), std::string::npos);
    EXPECT_NE(outcomes.find("tournament: "), std::string::npos);
    EXPECT_NE(outcomes.find("refused (HTTP 503)"), std::string::npos);
    // The services that did answer are still counted.
    EXPECT_NE(answered.find("cloud save "), std::string::npos) << answered;
}

TEST_F(BackendSession, AServiceNamedApartKeepsItsOwnAddress) {
    TournamentServiceFake apart(backend.authority);
    {
        std::lock_guard lock(apart.mutex);
        apart.socialTokens[kSocialId] = "simulated-access";
        TournamentServiceFake::TournamentState& us = apart.AddTournament("US", "us-apart");
        us.start = UtcFromNow(-48);
        us.end = UtcFromNow(96);
        us.next = UtcFromNow(97);
    }
    ASSERT_EQ(Run(Session(backend.Url(), 1, {"--tournament", apart.baseUrl()})), 0) << Errors();
    SCOPED_TRACE(backend.Paths() + Output());
    EXPECT_FALSE(apart.Exchanges("/players/createplayer").empty());
    EXPECT_TRUE(backend.tournament.Exchanges().empty());
    // The other services stay below the base.
    EXPECT_GE(backend.SettingsRequests(), 1);
    EXPECT_GE(backend.cloud.Logins(), 1);
}

// A server that stops answering after the first score reached the tournament: every
// later exchange waits in vain. The session gives up on each at its bound, plays its
// runs and ends.
TEST_F(BackendSession, AServerThatFallsSilentMidSessionDoesNotHoldTheSessionForEver) {
    backend.SilenceAfter("/scores/submitscore");
    const int status = Run(Session(backend.Url(), 3));
    const size_t heard = backend.Requests();
    backend.Release();
    ASSERT_EQ(status, 0) << Errors();
    SCOPED_TRACE(backend.Paths() + Output());
    EXPECT_EQ(ReportedRuns(), 3);
    EXPECT_GT(heard, 0u);
    EXPECT_LT(took, std::chrono::minutes(4));
}

TEST_F(BackendSession, TheBackendOptionsRefuseWhatTheyCannotUse) {
    std::ofstream(folder / "not-pem.txt") << "just text\n";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a plain http address", {"--backend", "http://127.0.0.1:1"}, "is not an https address"},
        {"no host", {"--backend", "https:///live"}, "names no host"},
        {"a query", {"--backend", "https://localhost/live?x=1"}, "a query"},
        {"a fragment", {"--backend", "https://localhost/live#top"}, "a fragment"},
        {"a user part", {"--backend", "https://me@localhost/live"}, "user information"},
        {"a space", {"--backend", "https://local host/live"}, "a space"},
        {"roots without a service", {"--backend-roots", roots.string()}, "--backend"},
        {"roots that are no certificates",
         {"--backend", "https://localhost/live", "--backend-roots", (folder / "not-pem.txt").string()},
         "no PEM certificate"},
        {"repeated logins without a social backend", {"--social-logins", "2"}, "--social-backend or --backend"},
        {"a service named apart over http",
         {"--backend", "https://localhost/live", "--tournament", "http://localhost/api"},
         "is not an https address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args{"--quiet", "--data", data.string(), "--frames", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(Run(args), 2);
        EXPECT_NE(Errors().find(c.message), std::string::npos) << Errors();
        EXPECT_FALSE(fs::exists(data)) << "nothing was written";
    }
    EXPECT_EQ(backend.Requests(), 0u);
}

// The base names a port where nothing listens.
using OfflineSession = BackendSession;

TEST_F(OfflineSession, WithTheServerGoneTheSessionPlaysOfflineAndSaysSo) {
    std::string gone;
    {
        HttpTestServer closed(backend.authority);
        closed.Start();
        gone = closed.Url("", "localhost");
    }
    ASSERT_EQ(Run(Session(gone, 2)), 0) << Errors();
    const std::string out = Output();
    SCOPED_TRACE(out);
    EXPECT_EQ(ReportedRuns(), 2);
    EXPECT_NE(out.find("runner: backend: no answer from the live service, the session played offline (tried: "),
              std::string::npos);
    EXPECT_NE(out.find("runner: tournament: none joined"), std::string::npos);
    // The player's look at the standings found the tournament screen's offline panel,
    // with the failure and its button to try again.
    EXPECT_NE(out.find("runner: tournament screen: offline panel, try again"), std::string::npos);
    // Without the social backend the game over's friends strip has no friends to rank
    // the player among: placeholders and the cell that offers to add friends.
    EXPECT_NE(out.find("runner: game-over friends strip: the player unranked, 0 friends, 12 placeholders, an "
                       "add-friends cell"),
              std::string::npos);
    EXPECT_FALSE(SettingsCached());
    // Refused connections end at once: no service's time-out is waited out.
    EXPECT_LT(took, std::chrono::seconds(90));
}

} // namespace
